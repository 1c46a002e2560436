#!/usr/bin/python3
"""The web page in headless Chromium: its first frame against a minimal
page's, the wait dialog's timing, and the CPU it uses while it waits for
a press. Run by hand (see README.md):

    bench/web/run.py build-web [--loads 15] [--waits 3] [--idle 10]
"""
import argparse
import functools
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Put in every page before its own scripts: when the first frame that
# shows the greeting comes (the velmarin page: the frame after its root
# says "running"; the minimal page: the frame after its picture loaded),
# the wait dialog's opening and closing, and each time the program draws
# on a canvas of the dialog (one spinner frame a tick), all by the page's
# own clock, from the navigation's start.
RECORDER = r"""
window.__bench = { frame: null, open: null, close: null, draws: [] };
(function () {
  function frameAfter() {
    requestAnimationFrame(function (t) { if (window.__bench.frame === null) window.__bench.frame = t; });
  }
  new MutationObserver(function () {
    if (document.documentElement.dataset.velmarin === 'running') frameAfter();
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-velmarin'] });
  document.addEventListener('load', function (e) { if (e.target.tagName === 'IMG') frameAfter(); }, true);
  var put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    if (this.canvas.classList.contains('surface')) window.__bench.draws.push(performance.now());
    return put.apply(this, arguments);
  };
  document.addEventListener('DOMContentLoaded', function () {
    new MutationObserver(function () {
      var d = document.getElementById('Form2');
      if (!d) return;
      if (d.open && window.__bench.open === null) window.__bench.open = performance.now();
      if (!d.open && window.__bench.open !== null && window.__bench.close === null) window.__bench.close = performance.now();
    }).observe(document.body, { attributes: true, subtree: true, attributeFilter: ['open'] });
  });
})();
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,1024",
                     "--force-device-scale-factor=1", "--user-data-dir=" + profile):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})
    return driver


def first_frame(driver, url):
    driver.get("about:blank")
    driver.get(url)
    deadline = time.time() + 20
    while time.time() < deadline:
        frame = driver.execute_script("return window.__bench && window.__bench.frame")
        if frame is not None:
            return frame
        time.sleep(0.01)
    raise RuntimeError("no first frame from " + url)


def first_frames(driver, base, loads, label):
    pages, minimal = [], []
    for _ in range(loads):  # taking turns
        pages.append(first_frame(driver, base + "/site/"))
        minimal.append(first_frame(driver, base + "/minimal/"))
    page, least = statistics.median(pages), statistics.median(minimal)
    print(f"first frame, {label}: velmarin {page:.1f} ms, minimal page {least:.1f} ms, "
          f"ratio {page / least:.2f} (medians of {loads})")


def wait(driver, base):
    first_frame(driver, base + "/site/")
    for _ in range(3):
        driver.find_element(By.CSS_SELECTOR, "#Form1 .client button").click()
    deadline = time.time() + 30
    while time.time() < deadline and driver.execute_script("return window.__bench.close") is None:
        time.sleep(0.05)
    record = driver.execute_script("return window.__bench")
    start = record["open"]
    lateness = [draw - (start + 100 * (k + 1)) for k, draw in enumerate(record["draws"])]
    return (record["close"] - start) / 1000, len(record["draws"]), lateness


def cpu_seconds(profile):
    total = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                if profile.encode() not in cmdline.read():
                    continue
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            continue
    return total / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web_tree")
    parser.add_argument("--loads", type=int, default=15)
    parser.add_argument("--waits", type=int, default=3)
    parser.add_argument("--idle", type=float, default=10)
    args = parser.parse_args()

    print("load average before:", " ".join(f"{x:.2f}" for x in os.getloadavg()))
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree(os.path.join(args.web_tree, "site"), os.path.join(folder, "site"))
        os.mkdir(os.path.join(folder, "minimal"))
        shutil.copy(os.path.join(HERE, "minimal.html"), os.path.join(folder, "minimal", "index.html"))
        shutil.copy(os.path.join(ROOT, "assets", "pictures", "greeting.jpg"), os.path.join(folder, "minimal"))
        site = os.path.join(folder, "site")
        sizes = {name: os.path.getsize(os.path.join(site, name)) for name in sorted(os.listdir(site))}
        print("download:", ", ".join(f"{name} {size}" for name, size in sizes.items()),
              f"= {sum(sizes.values())} bytes")
        server = serve(folder)
        base = f"http://127.0.0.1:{server.server_address[1]}"
        profile = os.path.join(folder, "profile")
        driver = browser(profile)
        try:
            first_frames(driver, base, args.loads, "127.0.0.1")
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 40, "downloadThroughput": 10e6 / 8, "uploadThroughput": 10e6 / 8})
            first_frames(driver, base, args.loads, "10 Mbit/s, 40 ms round trip")
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            late = []
            for _ in range(args.waits):
                duration, ticks, lateness = wait(driver, base)
                late += lateness
                print(f"wait: {duration:.3f} s, {ticks} ticks, latest tick {max(lateness):.1f} ms late")
            late.sort()
            print(f"tick lateness over {len(late)} ticks: median {statistics.median(late):.1f} ms, "
                  f"p99 {late[int(0.99 * (len(late) - 1))]:.1f} ms")
            for page, label in (("/site/", "velmarin waiting for a press"), ("/minimal/", "the minimal page")):
                first_frame(driver, base + page)
                before = cpu_seconds(profile)
                time.sleep(args.idle)
                used = cpu_seconds(profile) - before
                print(f"CPU of the browser's processes, {label}: {used:.2f} s in {args.idle:.0f} s")
        finally:
            driver.quit()
            server.shutdown()
    print("load average after:", " ".join(f"{x:.2f}" for x in os.getloadavg()))


if __name__ == "__main__":
    sys.exit(main())
