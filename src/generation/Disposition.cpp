// Laying the definition cells: a depth-first search over the cells in
// reading order, each a letter or a definition, where every rule is checked
// as soon as the cells it reads are laid (a rule reads at most two cells
// away), and the cells just ahead must keep one possible kind. Definitions
// come with a probability that grows with the answers they would end, so
// that answers have the usual lengths. An attempt that wanders too long
// starts again with other draws.
#include "Disposition.h"

#include "fill/Hasard.h"

#include <algorithm>
#include <cmath>

namespace kelvano {

namespace {

// Three-valued: what the cells laid so far tell.
enum Tri : std::uint8_t { Non, Oui, Peut };

Tri et(Tri a, Tri b) { return a == Non || b == Non ? Non : (a == Oui && b == Oui ? Oui : Peut); }
Tri ou(Tri a, Tri b) { return a == Oui || b == Oui ? Oui : (a == Non && b == Non ? Non : Peut); }
Tri non(Tri a) { return a == Peut ? Peut : (a == Oui ? Non : Oui); }

// A cell's position in the alternation of the first row or column: the
// cells from the edge (or from the picture) count 0, 1, 2...; even ones
// are definitions.
std::vector<GenreCase> alternance(const Disposition &d)
{
    const int C = d.colonnes();
    const int R = d.rangs();
    std::vector<GenreCase> fixes(std::size_t(C * R), GenreCase::Inconnue);
    auto poser = [&](bool ligne) {
        int depuis = 0;
        const int n = ligne ? C : R;
        for (int i = 0; i < n; ++i) {
            const int c = ligne ? i : 0;
            const int r = ligne ? 0 : i;
            if (d.genre(c, r) == GenreCase::Image) {
                depuis = i + 1;
                continue;
            }
            fixes[std::size_t(r * C + c)] = (i - depuis) % 2 == 0 ? GenreCase::Definition : GenreCase::Lettre;
        }
    };
    poser(true);
    poser(false);
    return fixes;
}

class Disposeur
{
public:
    Disposeur(Disposition &d, int longueurMax) : m_d(d), m_longueurMax(longueurMax)
    {
        m_definitionsMax = definitionsMax(d);
        m_definitions = d.nombre(GenreCase::Definition);
    }

    // Lays the cells `libres` (in reading order), every other cell laid.
    bool chercher(const std::vector<int> &libres, Hasard &tirage, double densite,
                  const Disposition *eviter, int etapesMax);

    // Every rule around cell (c, r), read with what is laid.
    bool coherent(int c, int r) const;
    // The global rules of a complete layout.
    bool complete() const;

private:
    bool bord(int c, int r) const
    {
        return !m_d.dansGrille(c, r) || m_d.genre(c, r) == GenreCase::Image;
    }
    Tri lettre(int c, int r) const
    {
        const GenreCase g = m_d.genre(c, r);
        return g == GenreCase::Lettre ? Oui : (g == GenreCase::Inconnue ? Peut : Non);
    }
    Tri definition(int c, int r) const
    {
        const GenreCase g = m_d.genre(c, r);
        return g == GenreCase::Definition ? Oui : (g == GenreCase::Inconnue ? Peut : Non);
    }
    // The rules anchored at cell (c, r).
    bool respecte(int c, int r) const;
    bool longueursRespectees(int c, int r) const;
    void poser(int c, int r, GenreCase g)
    {
        const GenreCase avant = m_d.genre(c, r);
        m_definitions += (g == GenreCase::Definition) - (avant == GenreCase::Definition);
        m_d.definir(c, r, g);
    }
    bool essayer(int c, int r, GenreCase g);
    bool possible(int c, int r);
    double probabiliteDefinition(int c, int r, double densite) const;
    int suiteLettres(int c, int r, int dc, int dr) const;

    Disposition &m_d;
    int m_longueurMax;
    int m_definitionsMax = 0;
    int m_definitions = 0;
};

int Disposeur::suiteLettres(int c, int r, int dc, int dr) const
{
    int n = 0;
    for (c += dc, r += dr; m_d.genre(c, r) == GenreCase::Lettre; c += dc, r += dr)
        ++n;
    return n;
}

bool Disposeur::respecte(int c, int r) const
{
    switch (m_d.genre(c, r)) {
    case GenreCase::Lettre: {
        const Tri h = ou(lettre(c - 1, r), lettre(c + 1, r)); // in an answer across
        const Tri v = ou(lettre(c, r - 1), lettre(c, r + 1)); // in an answer down
        // Only along the top edge (of the grid or of the picture) may a
        // letter be in no answer across, only along the left edge in none down.
        if (h == Non && !bord(c, r - 1))
            return false;
        if (v == Non && !bord(c - 1, r))
            return false;
        if (ou(h, v) == Non)
            return false;
        // An answer starting here has a definition cell to announce it.
        if (et(lettre(c + 1, r), non(lettre(c - 1, r))) == Oui
            && ou(definition(c - 1, r), definition(c, r - 1)) == Non)
            return false;
        if (et(lettre(c, r + 1), non(lettre(c, r - 1))) == Oui
            && ou(definition(c, r - 1), definition(c - 1, r)) == Non)
            return false;
        return true;
    }
    case GenreCase::Definition: {
        // The answers it announces: across and down from the cell on its
        // right (D, DB) and from the cell below (BD, B). The one on the
        // right starting down, and the one below starting across, are its
        // own only along an edge; elsewhere the cell before them does.
        const Tri annonces[] = {
            et(lettre(c + 1, r), lettre(c + 2, r)),
            bord(c + 1, r - 1) ? et(lettre(c + 1, r), lettre(c + 1, r + 1)) : Non,
            et(lettre(c, r + 1), lettre(c, r + 2)),
            bord(c - 1, r + 1) ? et(lettre(c, r + 1), lettre(c + 1, r + 1)) : Non,
        };
        int oui = 0, peut = 0;
        for (Tri t : annonces) {
            oui += t == Oui;
            peut += t == Peut;
        }
        if (oui > 2 || oui + peut == 0)
            return false;
        // Inside the grid, where an answer ends.
        if (!bord(c - 1, r) && !bord(c, r - 1)
            && ou(et(lettre(c - 1, r), lettre(c - 2, r)), et(lettre(c, r - 1), lettre(c, r - 2))) == Non)
            return false;
        return true;
    }
    case GenreCase::Inconnue:
    case GenreCase::Image:
        return true;
    }
    return true;
}

bool Disposeur::longueursRespectees(int c, int r) const
{
    if (m_d.genre(c, r) != GenreCase::Lettre)
        return true;
    return suiteLettres(c, r, -1, 0) + 1 + suiteLettres(c, r, 1, 0) <= m_longueurMax
        && suiteLettres(c, r, 0, -1) + 1 + suiteLettres(c, r, 0, 1) <= m_longueurMax;
}

bool Disposeur::coherent(int c, int r) const
{
    if (m_definitions > m_definitionsMax || !longueursRespectees(c, r))
        return false;
    for (int dr = -2; dr <= 2; ++dr) {
        for (int dc = -2; dc <= 2; ++dc) {
            if (m_d.dansGrille(c + dc, r + dr) && !respecte(c + dc, r + dr))
                return false;
        }
    }
    return true;
}

bool Disposeur::possible(int c, int r)
{
    for (GenreCase g : {GenreCase::Lettre, GenreCase::Definition}) {
        poser(c, r, g);
        const bool ok = coherent(c, r);
        poser(c, r, GenreCase::Inconnue);
        if (ok)
            return true;
    }
    return false;
}

bool Disposeur::essayer(int c, int r, GenreCase g)
{
    poser(c, r, g);
    if (!coherent(c, r))
        return false;
    // The cells around still open must keep one possible kind.
    for (int dr = -2; dr <= 2; ++dr) {
        for (int dc = -2; dc <= 2; ++dc) {
            if ((dc || dr) && m_d.dansGrille(c + dc, r + dr) && m_d.genre(c + dc, r + dr) == GenreCase::Inconnue
                && !possible(c + dc, r + dr))
                return false;
        }
    }
    return true;
}

double Disposeur::probabiliteDefinition(int c, int r, double densite) const
{
    // The chance of ending an answer of n letters here grows with n: most
    // answers get 3 to 7 letters.
    auto fin = [this](int n) {
        if (n == 1)
            return 0.0;
        if (n == 0)
            return 0.03; // two definition cells side by side
        return std::min(1.0, 0.045 * std::pow(double(n - 1), 1.6) * 9.0 / m_longueurMax);
    };
    const double h = fin(suiteLettres(c, r, -1, 0));
    const double v = fin(suiteLettres(c, r, 0, -1));
    double p = 1.0 - (1.0 - h) * (1.0 - v);
    // Next to the last row or column a definition leaves a one-letter run,
    // which takes a definition cell more.
    if (c == m_d.colonnes() - 2 || r == m_d.rangs() - 2)
        p *= 0.3;
    return std::clamp(p * densite, 0.0, 1.0);
}

bool Disposeur::chercher(const std::vector<int> &libres, Hasard &tirage, double densite,
                         const Disposition *eviter, int etapesMax)
{
    const int C = m_d.colonnes();
    const int n = int(libres.size());
    for (int i : libres)
        poser(i % C, i / C, GenreCase::Inconnue);
    std::vector<std::uint8_t> essais(std::size_t(n), 0); // kinds tried: bit 0 letter, bit 1 definition
    std::vector<std::uint8_t> premier(std::size_t(n), 0);
    int k = 0;
    int etapes = 0;
    while (k < n) {
        if (++etapes > etapesMax)
            return false;
        const int c = libres[std::size_t(k)] % C;
        const int r = libres[std::size_t(k)] / C;
        poser(c, r, GenreCase::Inconnue);
        std::uint8_t &deja = essais[std::size_t(k)];
        if (deja == 0) {
            double p = probabiliteDefinition(c, r, densite);
            // Laying a zone again: rather not as it was.
            if (eviter)
                p = eviter->genre(c, r) == GenreCase::Definition ? p * 0.5 : std::min(1.0, p * 2.0 + 0.05);
            premier[std::size_t(k)] = tirage.reel() < p ? 2 : 1;
        }
        const std::uint8_t choix = !(deja & premier[std::size_t(k)]) ? premier[std::size_t(k)]
                                                                       : std::uint8_t(3 & ~deja);
        if (deja == 3 || choix == 0) {
            deja = 0;
            if (--k < 0)
                return false;
            continue;
        }
        deja |= choix;
        if (essayer(c, r, choix == 2 ? GenreCase::Definition : GenreCase::Lettre)) {
            if (++k < n)
                essais[std::size_t(k)] = 0;
        }
    }
    return complete();
}

bool Disposeur::complete() const
{
    int lettres = 0;
    int seules = 0; // letters in one answer only
    for (int r = 0; r < m_d.rangs(); ++r) {
        for (int c = 0; c < m_d.colonnes(); ++c) {
            const GenreCase g = m_d.genre(c, r);
            if (g == GenreCase::Inconnue || !respecte(c, r) || !longueursRespectees(c, r))
                return false;
            if (g != GenreCase::Lettre)
                continue;
            ++lettres;
            const bool h = lettre(c - 1, r) == Oui || lettre(c + 1, r) == Oui;
            const bool v = lettre(c, r - 1) == Oui || lettre(c, r + 1) == Oui;
            seules += h != v;
        }
    }
    return m_definitions <= m_definitionsMax && seules * 5 <= lettres;
}

// The alternation of the first row and column is part of every layout.
bool alternanceRespectee(const Disposition &d)
{
    const std::vector<GenreCase> fixes = alternance(d);
    for (int r = 0; r < d.rangs(); ++r) {
        for (int c = 0; c < d.colonnes(); ++c) {
            const GenreCase f = fixes[std::size_t(r * d.colonnes() + c)];
            if (f != GenreCase::Inconnue && d.genre(c, r) != f)
                return false;
        }
    }
    return true;
}

int etapesMax(const OptionsDisposition &o, const std::vector<int> &libres)
{
    return o.etapesMax > 0 ? o.etapesMax : std::max(2000, 4 * int(libres.size()));
}

} // namespace

Disposition::Disposition(int colonnes, int rangs, const QRect &blocImage)
    : m_colonnes(colonnes), m_rangs(rangs), m_bloc(blocImage),
      m_cases(std::size_t(colonnes * rangs), GenreCase::Inconnue), m_fixes(m_cases.size(), false)
{
    for (int r = 0; r < rangs; ++r) {
        for (int c = 0; c < colonnes; ++c) {
            if (blocImage.contains(c, r))
                definir(c, r, GenreCase::Image);
        }
    }
}

int Disposition::nombre(GenreCase g) const
{
    return int(std::count(m_cases.begin(), m_cases.end(), g));
}

GenreCase genreAlternance(const Disposition &d, int c, int r)
{
    if (!d.dansGrille(c, r) || (c != 0 && r != 0))
        return GenreCase::Inconnue;
    return alternance(d)[std::size_t(r * d.colonnes() + c)];
}

int definitionsMax(const Disposition &d)
{
    return (d.colonnes() * d.rangs() - d.nombre(GenreCase::Image)) * 3 / 10;
}

std::optional<Disposition> disposer(const Disposition &depart, const OptionsDisposition &options)
{
    Disposition d = depart;
    const int C = d.colonnes();
    const std::vector<GenreCase> fixes = alternance(d);
    std::vector<int> libres;
    for (int i = 0; i < C * d.rangs(); ++i) {
        const int c = i % C;
        const int r = i / C;
        const GenreCase f = fixes[std::size_t(i)];
        if (d.genre(c, r) == GenreCase::Image || d.fixe(c, r)) {
            if (f != GenreCase::Inconnue && d.genre(c, r) != f && d.genre(c, r) != GenreCase::Image)
                return std::nullopt;
            continue;
        }
        d.definir(c, r, f);
        if (f == GenreCase::Inconnue)
            libres.push_back(i);
    }
    Hasard tirage(options.graine);
    for (int essai = 0; essai < options.essaisMax; ++essai) {
        Disposeur disposeur(d, options.longueurMax);
        if (disposeur.chercher(libres, tirage, options.densite, nullptr, etapesMax(options, libres)))
            return d;
    }
    return std::nullopt;
}

bool redisposer(Disposition &disposition, const QRect &zone, const OptionsDisposition &options)
{
    Disposition d = disposition;
    const std::vector<GenreCase> fixes = alternance(d);
    std::vector<int> libres;
    const QRect z = zone & QRect(0, 0, d.colonnes(), d.rangs());
    for (int r = z.top(); r <= z.bottom(); ++r) {
        for (int c = z.left(); c <= z.right(); ++c) {
            const int i = r * d.colonnes() + c;
            if (d.genre(c, r) == GenreCase::Image || d.fixe(c, r) || fixes[std::size_t(i)] != GenreCase::Inconnue)
                continue;
            d.definir(c, r, GenreCase::Inconnue);
            libres.push_back(i);
        }
    }
    if (libres.empty())
        return false;
    Hasard tirage(options.graine);
    for (int essai = 0; essai < options.essaisMax; ++essai) {
        Disposeur disposeur(d, options.longueurMax);
        if (disposeur.chercher(libres, tirage, options.densite, &disposition, etapesMax(options, libres))
            && !(d == disposition)) {
            disposition = d;
            return true;
        }
    }
    return false;
}

bool dispositionValide(const Disposition &disposition, int longueurMax)
{
    Disposition d = disposition;
    if (d.nombre(GenreCase::Inconnue) > 0 || !alternanceRespectee(d))
        return false;
    return Disposeur(d, longueurMax).complete();
}

} // namespace kelvano
