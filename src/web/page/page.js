(function () {
  'use strict';
  // Everything from the puzzle goes into the page as text (textContent,
  // attributes): nothing it holds is ever read as markup.
  var D = JSON.parse(document.getElementById('kelvano-donnees').textContent);
  var L = D.l, H = D.h, N = L * H, G = D.grille;
  var SVG = 'http://www.w3.org/2000/svg';

  function el(nom, classe) {
    var e = document.createElement(nom);
    if (classe) e.className = classe;
    return e;
  }

  // The solution is kept scrambled in the file, away from a glance at its source.
  function decoder(texte, graine) {
    var brut = atob(texte), octets = new Uint8Array(brut.length), x = graine >>> 0;
    for (var i = 0; i < brut.length; ++i) {
      x = (Math.imul(x, 1103515245) + 12345) & 0x7fffffff;
      octets[i] = brut.charCodeAt(i) ^ ((x >>> 16) & 0xff);
    }
    return Array.from(new TextDecoder().decode(octets));
  }

  // As the editor folds what is typed: no accents, upper case.
  function plier(t) {
    t = t.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toUpperCase()
      .replace(/Œ/g, 'OE').replace(/Æ/g, 'AE').replace(/ß/g, 'SS');
    return t;
  }

  var ouvertes = [];
  var solution = new Array(N).fill('');
  var lettres = new Array(N).fill('');
  var sol = decoder(D.sol, D.graine);
  for (var i = 0; i < N; ++i) {
    if (G[i] === '.') {
      solution[i] = sol[ouvertes.length] || '';
      ouvertes.push(i);
    }
  }

  var defs = {};
  D.defs.forEach(function (d) { defs[d[0]] = d[1]; });
  var mots = D.mots.map(function (m) {
    var cases = [];
    for (var k = 0; k < m[2]; ++k) cases.push(m[1] + (m[0] ? k : k * L));
    return { h: m[0] === 1, cases: cases, def: m[3], indice: m[4] };
  });
  var motH = new Array(N).fill(-1), motV = new Array(N).fill(-1);
  mots.forEach(function (m, k) {
    m.cases.forEach(function (c) { (m.h ? motH : motV)[c] = k; });
  });
  function ligne(i) { return Math.floor(i / L); }
  function colonne(i) { return i % L; }
  function texteIndice(m) { return m.indice || 'pas de définition'; }

  // The page.
  var grille = document.getElementById('grille');
  // The grid holds its rows only; what lies over it (picture, arrows, the
  // typing field) is beside it in the same frame.
  var plateau = document.getElementById('plateau');
  var zone = document.getElementById('zone');
  var indice = document.getElementById('indice');
  var message = document.getElementById('message');
  document.getElementById('titre').textContent = D.titre;
  grille.style.setProperty('--l', String(L));
  grille.setAttribute('aria-rowcount', String(H));
  grille.setAttribute('aria-colcount', String(L));
  var cases = new Array(N), spans = new Array(N);
  for (var r = 0; r < H; ++r) {
    var rang = el('div', 'rang');
    rang.setAttribute('role', 'row');
    for (var c = 0; c < L; ++c) {
      var i2 = r * L + c, g = G[i2];
      var cell = el('div', 'case');
      cell.setAttribute('role', 'gridcell');
      cell.id = 'case-' + i2;
      cell.dataset.i = String(i2);
      if (c === L - 1) cell.classList.add('dc');
      if (r === H - 1) cell.classList.add('dr');
      if (g === '.') {
        cell.classList.add('lettre');
        spans[i2] = cell.appendChild(el('span'));
      } else if (g === '#') {
        cell.classList.add('def');
        cell.style.background = D.fond;
        var texte = cell.appendChild(el('div', 'texte'));
        var blocs = defs[i2] || [];
        blocs.forEach(function (lignes, k) {
          if (k > 0) texte.appendChild(el('div', 'trait'));
          lignes.forEach(function (l) { texte.appendChild(el('span', 'ligne')).textContent = l; });
        });
        var dits = blocs.map(function (b) { return b.length ? b.join(' ') : 'à écrire'; });
        cell.setAttribute('aria-label', 'Ligne ' + (r + 1) + ', colonne ' + (c + 1) + ', case de définition' +
          (dits.length ? ' : ' + dits.join(' ; ') : ''));
      } else {
        cell.classList.add('img');
        cell.setAttribute('aria-label', 'Ligne ' + (r + 1) + ', colonne ' + (c + 1) + ', image');
      }
      cases[i2] = rang.appendChild(cell);
    }
    grille.appendChild(rang);
  }

  var svg = document.createElementNS(SVG, 'svg');
  svg.id = 'fleches';
  svg.setAttribute('aria-hidden', 'true');
  svg.setAttribute('viewBox', '0 0 ' + L * 100 + ' ' + H * 100);
  svg.setAttribute('preserveAspectRatio', 'none');
  D.fleches.forEach(function (f) {
    var p = document.createElementNS(SVG, 'path');
    p.setAttribute('d', D.formes[f[0]]);
    p.setAttribute('transform', 'translate(' + colonne(f[1]) * 100 + ' ' + ligne(f[1]) * 100 + ')');
    svg.appendChild(p);
  });
  var image = null;
  if (D.image) {
    image = el('img');
    image.id = 'image';
    image.alt = 'Image de la grille';
    image.src = D.image.src;
    plateau.appendChild(image);
  }
  plateau.appendChild(svg);

  var saisie = el('input');
  saisie.id = 'saisie';
  saisie.type = 'text';
  saisie.setAttribute('autocomplete', 'off');
  saisie.setAttribute('autocorrect', 'off');
  saisie.setAttribute('autocapitalize', 'characters');
  saisie.setAttribute('spellcheck', 'false');
  saisie.setAttribute('inputmode', 'text');
  saisie.setAttribute('aria-describedby', 'indice');
  plateau.appendChild(saisie);

  // Where the solver is.
  var cur = ouvertes.length ? ouvertes[0] : -1;
  var horizontal = true;
  var surlignees = [];
  var choisie = null;

  function motCourant() {
    if (cur < 0) return null;
    var k = horizontal ? motH[cur] : motV[cur];
    if (k < 0) k = horizontal ? motV[cur] : motH[cur];
    return k < 0 ? null : mots[k];
  }

  function etiquette(i) {
    var t = 'Ligne ' + (ligne(i) + 1) + ', colonne ' + (colonne(i) + 1);
    if (motH[i] >= 0) t += ', horizontal : ' + texteIndice(mots[motH[i]]);
    if (motV[i] >= 0) t += ', vertical : ' + texteIndice(mots[motV[i]]);
    return t + ', ' + (lettres[i] ? 'lettre ' + lettres[i] : 'vide');
  }

  function afficherLettre(i) {
    spans[i].textContent = lettres[i];
    cases[i].setAttribute('aria-label', etiquette(i));
  }

  function afficher() {
    surlignees.forEach(function (i) { cases[i].classList.remove('mot', 'courante'); });
    if (choisie !== null) { cases[choisie].classList.remove('choisie'); choisie = null; }
    surlignees = [];
    if (cur < 0) return;
    var m = motCourant();
    if (m) {
      horizontal = m.h;
      m.cases.forEach(function (i) { cases[i].classList.add('mot'); });
      surlignees = m.cases.slice();
      if (m.def >= 0) { choisie = m.def; cases[m.def].classList.add('choisie'); }
      indice.textContent = (m.h ? '→ ' : '↓ ') + texteIndice(m) + ' (' + m.cases.length + ' lettres)';
    } else {
      indice.textContent = 'Case isolée';
    }
    cases[cur].classList.add('courante');
    surlignees.push(cur);
    var cell = cases[cur];
    saisie.style.left = cell.offsetLeft + 'px';
    saisie.style.top = cell.offsetTop + 'px';
    saisie.style.width = cell.offsetWidth + 'px';
    saisie.style.height = cell.offsetHeight + 'px';
    saisie.setAttribute('aria-label', etiquette(cur) + (m ? ', ' + (m.h ? 'horizontal' : 'vertical') +
      ' en cours, ' + m.cases.length + ' lettres' : ''));
  }

  function aller(i, h) {
    if (i < 0 || G[i] !== '.') return;
    cur = i;
    if (h !== undefined) horizontal = h;
    afficher();
  }

  // Progress, kept in the browser under the puzzle's own key.
  var cle = 'kelvano:' + D.id;
  function sauver() {
    try {
      localStorage.setItem(cle, JSON.stringify(ouvertes.map(function (i) { return lettres[i]; })));
    } catch (e) { /* storage refused (private browsing): play on */ }
  }
  function restaurer() {
    var lu = null;
    try { lu = JSON.parse(localStorage.getItem(cle) || 'null'); } catch (e) { lu = null; }
    if (!Array.isArray(lu) || lu.length !== ouvertes.length) return;
    ouvertes.forEach(function (i, k) {
      var v = typeof lu[k] === 'string' ? plier(lu[k]).slice(0, 1) : '';
      lettres[i] = v;
    });
  }

  var resolue = false;
  function annoncer(texte, bravo) {
    message.textContent = texte;
    message.classList.toggle('bravo', !!bravo);
  }
  function verifierFin() {
    var fini = ouvertes.length > 0 && ouvertes.every(function (i) { return lettres[i] === solution[i]; });
    if (fini && !resolue) annoncer('Bravo ! La grille est résolue.', true);
    else if (!fini && resolue) annoncer('', false);
    resolue = fini;
  }

  function ecrire(i, v) {
    lettres[i] = v;
    cases[i].classList.remove('faux', 'revelee');
    afficherLettre(i);
  }
  function changement() {
    sauver();
    verifierFin();
    afficher();
  }

  function suivante(m, i, pas) {
    var k = m.cases.indexOf(i) + pas;
    return k >= 0 && k < m.cases.length ? m.cases[k] : -1;
  }

  function taper(v) {
    if (cur < 0) return;
    ecrire(cur, v);
    var m = motCourant();
    if (m) {
      var s = suivante(m, cur, 1);
      if (s >= 0) cur = s;
    }
    changement();
  }

  function effacerArriere() {
    if (cur < 0) return;
    if (!lettres[cur]) {
      var m = motCourant();
      var p = m ? suivante(m, cur, -1) : -1;
      if (p >= 0) cur = p;
    }
    ecrire(cur, '');
    changement();
  }

  function deplacer(dx, dy) {
    if (cur < 0) return;
    var c = colonne(cur), r = ligne(cur);
    for (;;) {
      c += dx; r += dy;
      if (c < 0 || r < 0 || c >= L || r >= H) break;
      var i = r * L + c;
      if (G[i] === '.') {
        cur = i;
        break;
      }
    }
    var h = dx !== 0;
    if ((h ? motH : motV)[cur] >= 0) horizontal = h;
    afficher();
  }

  function premiereVide(m) {
    for (var k = 0; k < m.cases.length; ++k) if (!lettres[m.cases[k]]) return m.cases[k];
    return m.cases[0];
  }

  function motVoisin(pas) {
    var m = motCourant();
    var k = m ? mots.indexOf(m) + pas : (pas > 0 ? 0 : mots.length - 1);
    if (k < 0 || k >= mots.length) return false;
    var n = mots[k];
    aller(premiereVide(n), n.h);
    return true;
  }

  saisie.addEventListener('keydown', function (e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    var k = e.key, fait = true;
    if (k === 'ArrowRight') deplacer(1, 0);
    else if (k === 'ArrowLeft') deplacer(-1, 0);
    else if (k === 'ArrowDown') deplacer(0, 1);
    else if (k === 'ArrowUp') deplacer(0, -1);
    else if (k === 'Tab') fait = motVoisin(e.shiftKey ? -1 : 1);
    else if (k === 'Backspace') effacerArriere();
    else if (k === 'Delete') { if (cur >= 0) { ecrire(cur, ''); changement(); } }
    else if (k === ' ' || k === 'Enter') { horizontal = !horizontal; afficher(); }
    else if (k.length === 1) {
      var v = plier(k).slice(0, 1);
      if (/^[A-Z0-9]$/.test(v)) taper(v);
    } else fait = false;
    if (fait) e.preventDefault();
  });
  // Phone keyboards send their letters as input, not as keys.
  saisie.addEventListener('input', function () {
    var v = plier(saisie.value).replace(/[^A-Z0-9]/g, '');
    saisie.value = '';
    for (var k = 0; k < v.length; ++k) taper(v[k]);
  });
  // The field lies over the current cell: a click there is the second click on it.
  saisie.addEventListener('click', function () {
    horizontal = !horizontal;
    afficher();
  });
  saisie.addEventListener('focus', function () { grille.classList.add('focus'); });
  saisie.addEventListener('blur', function () { grille.classList.remove('focus'); });

  grille.addEventListener('click', function (e) {
    var cell = e.target.closest ? e.target.closest('.case') : null;
    if (!cell) return;
    var i = Number(cell.dataset.i);
    if (G[i] === '.') {
      if (i === cur) horizontal = !horizontal;
      aller(i);
    } else if (G[i] === '#') {
      // A clue cell selects its answers in turn.
      var siens = mots.filter(function (m) { return m.def === i; });
      if (siens.length) {
        var k = (siens.indexOf(motCourant()) + 1) % siens.length;
        aller(premiereVide(siens[k]), siens[k].h);
      }
    }
    saisie.focus({ preventScroll: true });
  });

  // The tools.
  function pourTout(liste, fn) { liste.forEach(fn); changement(); }
  document.getElementById('verifier').addEventListener('click', function () {
    var fausses = 0, vides = 0;
    ouvertes.forEach(function (i) {
      if (!lettres[i]) { ++vides; return; }
      var faux = lettres[i] !== solution[i];
      cases[i].classList.toggle('faux', faux);
      if (faux) ++fausses;
    });
    if (!resolue) {
      annoncer((fausses === 0 ? 'Aucune lettre fausse' : fausses === 1 ? '1 lettre fausse' : fausses + ' lettres fausses') +
        (vides ? ', ' + (vides === 1 ? '1 case vide.' : vides + ' cases vides.') : '.'));
    }
    saisie.focus({ preventScroll: true });
  });
  function reveler(liste) {
    pourTout(liste, function (i) {
      if (lettres[i] !== solution[i]) { ecrire(i, solution[i]); cases[i].classList.add('revelee'); }
    });
    saisie.focus({ preventScroll: true });
  }
  document.getElementById('revelerLettre').addEventListener('click', function () {
    if (cur >= 0) reveler([cur]);
  });
  document.getElementById('revelerMot').addEventListener('click', function () {
    var m = motCourant();
    reveler(m ? m.cases : cur >= 0 ? [cur] : []);
  });
  document.getElementById('revelerGrille').addEventListener('click', function () { reveler(ouvertes); });
  var effacer = document.getElementById('effacer');
  var libelleEffacer = effacer.textContent;
  function desarmer() { effacer.textContent = libelleEffacer; effacer.classList.remove('confirmer'); }
  effacer.addEventListener('click', function () {
    // Asked twice: a slip of the finger must not wipe out a whole grid.
    if (!effacer.classList.contains('confirmer')) {
      effacer.textContent = 'Tout effacer ? Confirmer';
      effacer.classList.add('confirmer');
      return;
    }
    desarmer();
    pourTout(ouvertes, function (i) { ecrire(i, ''); });
    annoncer('Grille effacée.');
    saisie.focus({ preventScroll: true });
  });
  effacer.addEventListener('blur', desarmer);

  // Cell size: the whole grid on the screen when it can, never so small a
  // finger misses a cell (the grid then scrolls).
  function dimensionner() {
    var largeur = zone.clientWidth - 8;
    var hauteur = window.innerHeight - zone.getBoundingClientRect().top - 60;
    var cote = Math.min(largeur / L, Math.max(hauteur, 240) / H, 72);
    cote = Math.max(Math.floor(cote), 36);
    grille.style.setProperty('--c', cote + 'px');
    if (image) {
      image.style.left = D.image.x * cote + 'px';
      image.style.top = D.image.y * cote + 'px';
      image.style.width = D.image.l * cote + 'px';
      image.style.height = D.image.h * cote + 'px';
    }
    // Clues set smaller in their own cell when they overflow it.
    var textes = grille.querySelectorAll('.def .texte');
    var tailles = [];
    textes.forEach(function (t) { t.style.fontSize = ''; });
    textes.forEach(function (t) {
      var k = Math.min(1, t.clientWidth / Math.max(t.scrollWidth, 1), t.clientHeight / Math.max(t.scrollHeight, 1));
      tailles.push(k < 1 ? parseFloat(getComputedStyle(t).fontSize) * k * 0.97 : 0);
    });
    textes.forEach(function (t, k) { if (tailles[k]) t.style.fontSize = tailles[k] + 'px'; });
    afficher();
  }

  restaurer();
  ouvertes.forEach(afficherLettre);
  verifierFin();
  dimensionner();
  window.addEventListener('resize', dimensionner);
})();
