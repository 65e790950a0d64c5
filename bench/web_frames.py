#!/usr/bin/env python3
"""The browser build's figures, measured in headless Chromium with SwiftShader's WebGL 2:
the download (.wasm + .js + data) gzip-compressed, the time from page load to the first frame,
and stage 1-3's frames at 1280x720 and as a phone held upright at 390x844 (the browser's frame
interval and the game's own time in each frame), with the desktop's bench_render beside them when a
native build has it.

    scripts/web --build && python3 bench/web_frames.py [--frames N] [--loads N] [--desktop BENCH_RENDER]
"""

import argparse
import gzip
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from devtools import Chromium, FolderServer  # noqa: E402


def download_size(build):
    total = compressed = 0
    for name in ("pobbin.wasm", "pobbin.js", "pobbin.data", "index.html"):
        data = open(os.path.join(build, name), "rb").read()
        total += len(data)
        compressed += len(gzip.compress(data, 9))
    return total, compressed


def first_frames(browser, server, loads):
    page = browser.page()
    page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
    times = []
    for _ in range(loads):
        page.navigate(server.url("index.html?seed=1"))
        value = page.wait_for("window.Module && Module.pobbinFirstFrame", timeout=30)
        if value:
            times.append(value)
        page.navigate("about:blank")
        time.sleep(0.3)
    page.close()
    return times


# The page sizes measured: a desktop window and a phone held upright.
SIZES = ((1280, 720, False), (390, 844, True))


def frames(browser, server, count, width, height, mobile):
    page = browser.page()
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=mobile)
    page.navigate(server.url("index.html?stage=1-3&seed=1"))  # a stage that opens without a tutorial
    page.wait_for("(() => { const s = window.pobbinState && pobbinState(); return s && s.hero && s.hero.accepts; })()",
                  timeout=30)
    page.evaluate("Module.pobbinFrameTimes = []")
    page.wait_for("Module.pobbinFrameTimes.length >= %d" % (count + 1), timeout=count / 10 + 30, interval=0.5)
    samples = page.evaluate("Module.pobbinFrameTimes")[: count + 1]
    renderer = page.evaluate("(() => { const gl = document.createElement('canvas').getContext('webgl2');"
                             " if (!gl) return 'no WebGL 2'; const info = gl.getExtension('WEBGL_debug_renderer_info');"
                             " return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER); })()")
    page.close()
    intervals = [b[0] - a[0] for a, b in zip(samples, samples[1:])]
    work = [s[1] for s in samples[1:]]
    return intervals, work, renderer


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p / 100 * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "test", "bench_render"))
    args = parser.parse_args()

    total, compressed = download_size(args.build)
    print("download: %.2f MB, %.2f MB gzip-compressed (wasm + js + data + page)" % (total / 1e6, compressed / 1e6))
    server = FolderServer(args.build)
    try:
        browser = Chromium(1280, 720)
        try:
            loads = first_frames(browser, server, args.loads)
            if loads:
                print("first frame: median %.0f ms after the page starts loading (%d loads, %.0f to %.0f ms)"
                      % (statistics.median(loads), len(loads), min(loads), max(loads)))
            paced = [frames(browser, server, args.frames, *size) for size in SIZES]
        finally:
            browser.close()
        # Without the display's pacing the animation frames come as fast as the browser draws them.
        browser = Chromium(1280, 720, ["--disable-gpu-vsync", "--disable-frame-rate-limit"])
        try:
            unpaced = [frames(browser, server, args.frames, *size) for size in SIZES]
        finally:
            browser.close()
    finally:
        server.close()
    for label, runs in (("paced at 60 Hz", paced), ("unpaced", unpaced)):
        for (width, height, _), (intervals, work, renderer) in zip(SIZES, runs):
            print("browser %s, stage 1-3 at %d x %d, %d frames: frame interval median %.2f ms, 99th percentile"
                  " %.2f ms; the game's own part of a frame median %.2f ms, 99th percentile %.2f ms"
                  % (label, width, height, len(intervals), statistics.median(intervals), percentile(intervals, 99),
                     statistics.median(work), percentile(work, 99)))
    print("  WebGL: %s. The game's part is its frame function on the page's thread; the browser draws the"
          " frame in its GPU process, so the unpaced interval is what one whole frame costs." % paced[0][2])
    if os.access(args.desktop, os.X_OK):
        out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", args.desktop, "--frames", str(args.frames)],
                             capture_output=True, text=True, env={**os.environ, "LIBGL_ALWAYS_SOFTWARE": "1",
                                                                  "SDL_AUDIODRIVER": "dummy", "POBBIN_LOG": "off"})
        for line in out.stdout.splitlines():
            print("desktop " + line)
    else:
        print("desktop: %s is not built (scripts/test builds it); no desktop figure" % args.desktop)
    return 0


if __name__ == "__main__":
    sys.exit(main())
