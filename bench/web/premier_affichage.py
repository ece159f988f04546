#!/usr/bin/env python3
"""First paint of an exported page in headless Chromium.

premier_affichage.py PAGE.html [RUNS]: loads the page RUNS times (5 by
default) in a fresh headless Chromium and prints, for each, the first
contentful paint and the end of the page's own script (the grid laid out and
usable), in milliseconds, then the median of each.
"""
import os
import shutil
import statistics
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def main():
    page = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    profil = tempfile.mkdtemp(prefix="kelvano-bench-")
    options = webdriver.ChromeOptions()
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage",
              "--user-data-dir=" + profil):
        options.add_argument(a)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    peintures, pretes = [], []
    try:
        driver.set_window_size(1280, 900)
        for _ in range(runs):
            driver.get("about:blank")
            driver.get("file://" + page)
            time.sleep(1)  # the paint entry is recorded once the frame is shown
            mesure = driver.execute_script(
                "const p = performance.getEntriesByType('paint').find(e => e.name === 'first-contentful-paint');"
                "const n = performance.getEntriesByType('navigation')[0];"
                "return [p ? p.startTime : -1, n ? n.loadEventEnd : -1, document.querySelectorAll('.case').length];")
            peintures.append(mesure[0])
            pretes.append(mesure[1])
            print("first paint %.0f ms, loaded %.0f ms, %d cells" % tuple(mesure))
    finally:
        driver.quit()
        shutil.rmtree(profil, ignore_errors=True)
    print("median: first paint %.0f ms, loaded %.0f ms" % (statistics.median(peintures), statistics.median(pretes)))


if __name__ == "__main__":
    main()
