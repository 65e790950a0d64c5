#!/usr/bin/env python3
"""The browser build as a phone meets it, measured in headless Chromium (SwiftShader's WebGL 2) on
the folder scripts/web --dist writes:
  - the download before the first frame, brotli- and gzip-compressed (the songs come after it and
    are counted apart);
  - the first frame on this machine's loopback, in a fresh browser (nothing kept) and once the
    offline worker keeps the game;
  - on a slow phone link (150 ms, 1.6 Mbit/s), when the page first shows its loading bar and how the
    bar fills. DevTools' network throttling leaves this headless Chromium's requests alone (seen: a
    500 ms latency asked for, the page's first byte at 27 ms), so the link is made slow by the server
    here, which also sends the brotli copies as a web server would;
  - the frame rate of stage 1-3 at 390 x 844 (a phone held upright, 3x screen drawn at 2x).

    scripts/web --dist build/web-dist && python3 bench/web_phone.py [--dist build/web-dist] [--frames N]
"""

import argparse
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from devtools import Chromium, FolderServer, QuietHandler  # noqa: E402

LATENCY = 0.150
BYTES_PER_SECOND = 1.6e6 / 8


class SlowHandler(QuietHandler):
    """Every answer comes a round trip late and at the link's rate; a file with a brotli copy beside
    it is sent as that copy to a browser that takes brotli."""

    def do_GET(self):
        time.sleep(LATENCY)
        path = self.translate_path(self.path)
        brotli = "br" in self.headers.get("Accept-Encoding", "") and os.path.isfile(path + ".br")
        if not os.path.isfile(path):
            return super().do_GET()
        body = open(path + ".br" if brotli else path, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        if brotli:
            self.send_header("Content-Encoding", "br")
        self.end_headers()
        try:
            for start in range(0, len(body), 4096):
                self.wfile.write(body[start:start + 4096])
                time.sleep(4096 / BYTES_PER_SECOND)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser went before the file was through (the bench is over)



# What the page shows of its loading, noted every animation frame from the document's start.
WATCH_LOADING = """(() => {
  window.loadingSeen = [];
  const look = () => {
    const status = document.getElementById('status'), bar = document.getElementById('bar');
    if (status && bar) {
      const shown = !status.hidden && !bar.hidden && getComputedStyle(bar).display != 'none';
      const fill = document.getElementById('fill').style.width || '0%';
      const last = loadingSeen[loadingSeen.length - 1];
      if (!last || last[1] != shown || last[2] != fill) loadingSeen.push([performance.now(), shown, fill]);
    }
    if (!(window.Module && Module.pobbinFirstFrame)) requestAnimationFrame(look);
  };
  look();
})()"""


def download(dist):
    before, songs = {"br": 0, "gz": 0, "raw": 0}, {"br": 0, "gz": 0, "raw": 0}
    for root, _, files in os.walk(dist):
        for name in files:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, dist)
            base, kind = (rel[:-3], rel[-2:]) if rel.endswith((".br", ".gz")) else (rel, "raw")
            # The manifest and the icons are fetched by the browser beside the page, the worker
            # fetches everything again for its copy later: the first load is the page and what it runs.
            target = songs if base.startswith("music/") else before
            if base.startswith("icons/") and base != "icons/icon-32.png":
                continue
            target[kind] += os.path.getsize(path)
    return before, songs


def first_frame(server, reuse=None):
    browser = reuse or Chromium(1280, 720)
    try:
        page = browser.new_page()
        page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
        page.navigate(server.url("index.html?seed=1"))
        value = page.wait_for("window.Module && Module.pobbinFirstFrame", timeout=60)
        page.call("Page.close")
        page.close()
        return value
    finally:
        if reuse is None:
            browser.close()


def slow_link(folder):
    browser = Chromium(390, 844)
    server = FolderServer(folder, SlowHandler)
    try:
        page = browser.new_page()
        page.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH_LOADING)
        page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        page.navigate(server.url("index.html?seed=1&music=off"))
        first = page.wait_for("window.Module && Module.pobbinFirstFrame", timeout=180, interval=0.5)
        seen = page.evaluate("loadingSeen")
        paint = page.evaluate("(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime")
        response = page.evaluate("performance.getEntriesByType('navigation')[0].responseStart")
        page.close()
        return first, seen, paint, response
    finally:
        browser.close()
        server.close()


def phone_frames(server, count):
    browser = Chromium(390, 844)
    try:
        page = browser.new_page()
        page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.navigate(server.url("index.html?stage=1-3&seed=1"))
        page.wait_for("(() => { const s = window.pobbinState && pobbinState(); return s && s.hero && s.hero.accepts; })()",
                      timeout=60)
        canvas = page.evaluate("pobbinState().canvas")
        sampled = "4x multisampled" if page.evaluate("pobbinState().multisampled") else "single-sampled"
        page.evaluate("Module.pobbinFrameTimes = []")
        page.wait_for("Module.pobbinFrameTimes.length >= %d" % (count + 1), timeout=count / 5 + 30, interval=0.5)
        samples = page.evaluate("Module.pobbinFrameTimes")[: count + 1]
        page.close()
    finally:
        browser.close()
    intervals = [b[0] - a[0] for a, b in zip(samples, samples[1:])]
    return "%s, %s" % (canvas, sampled), intervals, [sample[1] for sample in samples[1:]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dist", default=os.path.join(ROOT, "build", "web-dist"))
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--loads", type=int, default=5)
    args = parser.parse_args()

    before, songs = download(args.dist)
    print("download before the first frame (page, script, wasm, data, tab icon): %.2f MB brotli, %.2f MB gzip, %.2f MB raw"
          % (before["br"] / 1e6, before["gz"] / 1e6, before["raw"] / 1e6))
    print("songs, fetched one by one after the first frame: %.2f MB (Ogg Vorbis; %.2f MB brotli)"
          % (songs["raw"] / 1e6, songs["br"] / 1e6))
    server = FolderServer(args.dist)
    try:
        cold = [first_frame(server) for _ in range(args.loads)]
        browser = Chromium(1280, 720)
        try:
            first_frame(server, browser)
            time.sleep(2)  # the worker has its copy
            warm = [first_frame(server, browser) for _ in range(args.loads)]
        finally:
            browser.close()
        for label, loads in (("fresh browser", cold), ("kept by the worker", warm)):
            loads = [v for v in loads if v]
            if loads:
                print("first frame on localhost, %s: median %.0f ms (%d loads, %.0f to %.0f ms)"
                      % (label, statistics.median(loads), len(loads), min(loads), max(loads)))
        first, seen, paint, response = slow_link(args.dist)
        shown = next((t for t, visible, _ in seen if visible), None)
        print("slow link (150 ms, 1.6 Mbit/s): page's first byte at %.0f ms, first paint at %s ms, loading bar shown at %s ms,"
              " first frame at %s ms" % (response, "%.0f" % paint if paint else "?", "%.0f" % shown if shown else "never",
                                         "%.0f" % first if first else "never"))
        marks = []
        for share in ("0%", "25%", "50%", "75%", "100%"):
            at = next((t for t, visible, fill in seen if visible and int(fill[:-1]) >= int(share[:-1])), None)
            marks.append("%s at %s" % (share, "%.0f ms" % at if at is not None else "never"))
        print("  the bar: " + ", ".join(marks) + " (%d changes)" % len(seen))
        canvas, intervals, work = phone_frames(server, args.frames)
        ordered = sorted(intervals)
        print("stage 1-3 at 390 x 844 (canvas %s), %d frames: %.1f fps (median interval %.2f ms, 99th percentile %.2f ms;"
              " the game's own part of a frame median %.2f ms, the rest is the browser drawing it)"
              % (canvas, len(intervals), 1000 / statistics.mean(intervals), statistics.median(intervals),
                 ordered[min(len(ordered) - 1, int(0.99 * len(ordered)))], statistics.median(work)))
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
