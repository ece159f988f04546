#!/usr/bin/env python3
"""The web page played in a real browser: headless Chromium driven through
Selenium (Debian's chromium, chromium-driver and python3-selenium).

navigateur_web.py KELVANO GRILLE.txt [DOSSIER]

Exports GRILLE.txt (a complete puzzle whose clues are markup and scripts)
as a page, then: no script of the puzzle runs and its text shows as text;
typing a whole answer follows its direction; a wrong letter is marked by
"Vérifier"; a reload keeps the letters; typing every letter through the
keyboard gives the solved message; the console holds no error (a policy
violation would be one). Screenshots at phone and desktop sizes go to
DOSSIER (the build folder by default). Exit code 77 (skipped) when the
browser is not installed.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

SAUT = 77


def chromium():
    for nom in ("chromium", "chromium-browser"):
        chemin = shutil.which(nom)
        if chemin:
            return chemin
    return None


def main():
    kelvano, grille = sys.argv[1], sys.argv[2]
    dossier_images = sys.argv[3] if len(sys.argv) > 3 else os.getcwd()
    navigateur = chromium()
    pilote = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        from selenium.common.exceptions import NoAlertPresentException
    except ImportError:
        # Debian's python3-selenium extends Debian's own Python.
        if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        navigateur = None
    if not navigateur or not os.path.exists(pilote):
        print("Chromium, chromedriver or Selenium is missing: skipped")
        return SAUT

    travail = tempfile.mkdtemp(prefix="kelvano-web-")
    try:
        page = os.path.join(travail, "grille.html")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([kelvano, "--exporter", grille, "--web", page, "--titre", "<b>Essai</b>"],
                       check=True, env=env)

        options = webdriver.ChromeOptions()
        options.binary_location = navigateur
        for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--no-first-run",
                  "--disable-dev-shm-usage", "--user-data-dir=" + os.path.join(travail, "profil")):
            options.add_argument(a)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = webdriver.Chrome(service=Service(pilote), options=options)
        try:
            return jouer(driver, page, dossier_images)
        finally:
            driver.quit()
    finally:
        shutil.rmtree(travail, ignore_errors=True)


def verifier(condition, message):
    if not condition:
        raise AssertionError(message)


def jouer(driver, page, dossier_images):
    from selenium.common.exceptions import NoAlertPresentException
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys

    driver.set_window_size(1280, 900)
    driver.get("file://" + page)
    donnees = json.loads(driver.find_element(By.ID, "kelvano-donnees").get_attribute("textContent"))
    L, H, G = donnees["l"], donnees["h"], donnees["grille"]

    # The puzzle's markup shows as text, and runs nothing.
    try:
        driver.switch_to.alert
        raise AssertionError("a script of the puzzle ran (alert)")
    except NoAlertPresentException:
        pass
    verifier(driver.title == "<b>Essai</b>", "title: %r" % driver.title)
    verifier(driver.find_element(By.ID, "titre").text == "<b>Essai</b>", "heading")
    verifier("<script>" in driver.find_element(By.ID, "case-0").text, "clue text: %r" % driver.find_element(By.ID, "case-0").text)
    verifier(len(driver.find_elements(By.CSS_SELECTOR, "#plateau img")) == 1, "only the picture is an image")
    verifier(len(driver.find_elements(By.CSS_SELECTOR, "#fleches path")) == 3, "three arrows")

    def case(i):
        return driver.find_element(By.ID, "case-%d" % i)

    def toucher(i):
        # At the cell's place, as a finger does: on the current cell, the
        # typing field lies over it.
        ActionChains(driver).move_to_element(case(i)).click().perform()

    def lettre(i):
        return case(i).find_element(By.TAG_NAME, "span").text

    def saisie():
        return driver.switch_to.active_element

    # The solution, read back through "Révéler la grille" on a scratch load,
    # then cleared: the test never decodes the page itself.
    driver.find_element(By.ID, "revelerGrille").click()
    ouvertes = [i for i in range(L * H) if G[i] == "."]
    solution = {i: lettre(i) for i in ouvertes}
    verifier(all(len(v) == 1 for v in solution.values()), "revealed letters: %r" % solution)
    effacer = driver.find_element(By.ID, "effacer")
    effacer.click()
    verifier(lettre(ouvertes[0]) == solution[ouvertes[0]], "one click on Effacer must not clear")
    effacer.click()
    verifier(all(lettre(i) == "" for i in ouvertes), "cleared")

    # An answer typed from its clue cell follows its direction.
    toucher(L)  # the second clue cell: its row's answer
    premiere = L + 1
    mot = "".join(solution[premiere + k] for k in range(L - 1))
    saisie().send_keys(mot.lower())
    verifier("".join(lettre(premiere + k) for k in range(L - 1)) == mot, "typed across")

    # A wrong letter, marked by Vérifier.
    toucher(1)
    faux = "Z" if solution[1] != "Z" else "Y"
    saisie().send_keys(faux)
    driver.find_element(By.ID, "verifier").click()
    verifier("faux" in case(1).get_attribute("class"), "wrong letter not marked")
    verifier("1 lettre fausse" in driver.find_element(By.ID, "message").text, driver.find_element(By.ID, "message").text)

    # Reloaded, the letters are still there.
    driver.refresh()
    verifier(lettre(1) == faux and lettre(premiere) == mot[0], "progress lost on reload")

    # Every letter through the keyboard: the solved message. An accent is folded.
    for i in ouvertes:
        toucher(i)
        saisie().send_keys("é" if solution[i] == "E" else solution[i])
    message = driver.find_element(By.ID, "message").text
    verifier("Bravo" in message, "solved message: %r" % message)

    # Keyboard moves: Tab to the next answer, arrows across the clue cells.
    def en_travers():
        a, b = ("mot" in case(L + 2).get_attribute("class"), "mot" in case(2 * L + 1).get_attribute("class"))
        verifier(a != b, "one answer highlighted")
        return a

    toucher(L + 1)
    avant = en_travers()
    toucher(L + 1)
    verifier(en_travers() != avant, "a second click on the cell switches direction")
    saisie().send_keys(Keys.ARROW_DOWN)
    verifier("courante" in case(2 * L + 1).get_attribute("class"), "arrow down")
    saisie().send_keys(Keys.TAB)
    courantes = driver.find_elements(By.CSS_SELECTOR, ".case.courante")
    verifier(len(courantes) == 1, "one current cell after Tab")

    # Screen readers: a grid of rows of cells, each letter cell saying where
    # it is and its clues.
    verifier(driver.execute_script(
        "const g = document.getElementById('grille');"
        "return g.getAttribute('role') === 'grid' && [...g.children].every(r => r.getAttribute('role') === 'row'"
        " && [...r.children].every(c => c.getAttribute('role') === 'gridcell'))"), "grid roles")
    etiquette = case(L + 1).get_attribute("aria-label")
    verifier(etiquette.startswith("Ligne 2, colonne 2, horizontal : ") and "onerror" in etiquette, etiquette)

    driver.save_screenshot(os.path.join(dossier_images, "web-bureau.png"))
    driver.set_window_size(390, 844)
    driver.refresh()
    toucher(L + 1)
    driver.save_screenshot(os.path.join(dossier_images, "web-telephone.png"))
    largeur = driver.execute_script("return document.documentElement.scrollWidth")
    verifier(largeur <= 390, "the page is wider than a phone: %d" % largeur)

    erreurs = [e for e in driver.get_log("browser") if e.get("level") == "SEVERE"]
    verifier(not erreurs, "console errors: %r" % erreurs)
    print("web page played in Chromium: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
