#!/usr/bin/env python3
"""The browser build, played in headless Chromium (SwiftShader's WebGL 2) as a player would:
the canvas shows the game, the keyboard plays stage 1-1 to the goal, the progress outlives a
reload, on a phone-sized touch screen a swipe steps and a tap jumps, and every screen's tap targets are
a finger's size held upright and sideways.

    tests/web/browser_test.py DIST_DIR      (scripts/test.d/web-tests runs it on what scripts/web --dist writes)
"""

import gzip
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Chromium, FolderServer  # noqa: E402
import png  # noqa: E402
import offline  # noqa: E402
import saves  # noqa: E402
import sound  # noqa: E402
import layouts  # noqa: E402
from playing import STAGE_1_1, check, failures, open_page, press, press_key, state, swipe, swipe_moves, wait_idle, wait_ready  # noqa: E402


def desktop(browser, server):
    page = browser.page()
    open_page(page, server.url("index.html?stage=1-1&seed=1"), 1280, 720)
    ready = wait_ready(page)
    if not check(ready is not None, "the page starts the game (stage 1-1 takes input)"):
        print("\n".join(page.console[-20:]))
        return
    check(ready["scene"] == "Level101" and not ready["mobile"], "a desktop page plays stage 1-1 with the keyboard")
    silent = page.audio_before_input or page.evaluate("Module.pobbinAudio ? Module.pobbinAudio.context.state : 'no Web Audio'")
    shot = page.screenshot()
    width, height, colours = png.colour_count(shot)
    check((width, height) == (1280, 720) and colours >= 300,
          "the canvas shows the game: %dx%d, %d colours" % (width, height, colours))
    # F3's developer overlay is white text on a dark panel in the top left corner, over the stage's
    # title card: the panel darkens the corner, and its text lights pixels within it.
    press_key(page, "F3", 114)
    time.sleep(0.3)
    overlay = page.screenshot()
    press_key(page, "F3", 114)
    darker = png.dark_pixels(overlay, 0, 0, 400, 130) - png.dark_pixels(shot, 0, 0, 400, 130)
    text = png.light_pixels(overlay, 0, 0, 400, 130)
    check(darker > 5000 and text > 150,
          "text is drawn (the developer overlay darkens %d pixels and its text lights %d)" % (darker, text))
    context_loss(page)

    for move in STAGE_1_1:
        press(page, move)
        wait_idle(page)
    sound = page.wait_for("Module.pobbinAudio.context.state == 'running' && Module.pobbinAudio.context.state", timeout=5)
    check(silent == "suspended" and sound == "running",
          "sound waits for the first key, as browsers require, then plays (%s, then %s)" % (silent, sound))
    end = page.wait_for("(() => { const s = pobbinState(); return s.ended && s; })()", timeout=5)
    check(end is not None, "the keys %s play stage 1-1 to the goal" % STAGE_1_1)
    saved = page.wait_for("(() => { const s = pobbinState(); return s.progress['1-1'].played"
                          " && Module.pobbinFlushes > 0 && !Module.pobbinFlushPending() && s; })()", timeout=10)
    check(saved is not None and saved["progress"]["1-2"]["unlocked"],
          "finishing it stores the progress in the browser's storage")
    print("     the goal's save was in IndexedDB %.0f ms after the game wrote it"
          % page.evaluate("Module.pobbinLastFlush - Module.pobbinLastSave"))

    page.call("Page.reload", ignoreCache=True)
    again = page.wait_for("window.pobbinState && pobbinState()", timeout=30)
    check(again is not None and again["progress"]["1-1"]["played"] and again["progress"]["1-1"]["rank"] == "Gold"
          and again["progress"]["1-2"]["unlocked"], "after a reload the progress is still there")
    unreadable(page)
    errors = [line for line in page.console if line.startswith("exception") or " error: " in line]
    check(not errors, "no script errors on the page, nor any the browser logs (a missing icon was one)"
          + ("" if not errors else ": " + errors[0]))
    page.close()


def context_loss(page):
    """The GPU taken away and given back, as phones do to pages in the background: meanwhile the page
    says so and the game takes no input; afterwards it draws again, and WebGL has nothing to warn of."""
    before = state(page)
    page.evaluate("window.loser = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');"
                  " loser.loseContext(); true")
    lost = page.wait_for("(() => { const s = pobbinState(); return s.contextLost && s; })()", timeout=5)
    message = page.evaluate("!document.getElementById('status').hidden && document.getElementById('text').textContent")
    press(page, "U")
    time.sleep(0.5)
    during = state(page)
    check(lost is not None and lost["inputPaused"] and "graphics" in (message or "")
          and during["hero"]["steps"] == before["hero"]["steps"] and during["hero"]["z"] == before["hero"]["z"],
          "a lost WebGL context is said on the page and the game takes no keys meanwhile (%r)" % message)
    warnings_before = len([line for line in page.console if "does not belong" in line])
    page.evaluate("loser.restoreContext(); true")
    frames = state(page)["frames"]
    drawing = page.wait_for("pobbinState().frames > %d + 10" % frames, timeout=10)
    width, height, colours = png.colour_count(page.screenshot())
    check(drawing and colours >= 300, "after losing the WebGL context the game draws again (%d colours)" % colours)
    after = state(page)
    hidden = page.evaluate("document.getElementById('status').hidden")
    warnings = [line for line in page.console if "does not belong" in line or "INVALID_OPERATION" in line]
    check(hidden and not after["inputPaused"] and len(warnings) == warnings_before == 0,
          "restored, the message goes, input is taken again and WebGL warns of nothing (%d warnings)" % len(warnings))


def settled(page):
    return page.wait_for("!Module.pobbinFlushPending()", timeout=10)


def unreadable(page):
    """A save the game cannot read is kept aside, in the browser's storage too, and play goes on."""
    page.evaluate("FS.writeFile('/save/p.zud', 'not a save'); Module.pobbinFlush(); true")
    settled(page)
    page.call("Page.reload", ignoreCache=True)
    fresh = wait_ready(page)
    settled(page)
    page.call("Page.reload", ignoreCache=True)
    later = wait_ready(page)
    kept = page.evaluate("FS.readdir('/save').filter(n => n.startsWith('p.zud.unreadable-'))"
                         ".map(n => FS.readFile('/save/' + n, {encoding: 'utf8'}))")
    check(fresh is not None and later is not None and not fresh["progress"]["1-1"]["played"] and kept == ["not a save"],
          "an unreadable save is kept aside in the browser's storage and the game starts afresh")


def phone(browser, server):
    page = browser.page()
    # A phone held sideways, at twice the density; touch emulation makes the page take it for one.
    # 3-10: ground one cell ahead of the start, and three cells on from there, so a swipe up steps and a
    # tap jumps whole.
    open_page(page, server.url("index.html?stage=3-10&seed=1&controls=gesture"), 844, 390, scale=2, phone=True)
    ready = wait_ready(page, tap=True)
    if not check(ready is not None and ready["mobile"], "a touch screen starts the game in phone mode"):
        return
    check(ready["canvas"] == [1688, 780], "the canvas draws at the phone's pixel density (%s)" % ready["canvas"])
    # Turned upright and back: the canvas follows the screen each time.
    page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=2, mobile=True)
    upright = page.wait_for("(() => { const s = pobbinState(); return s.canvas[0] == 780 && s.canvas[1] == 1688 && s; })()",
                            timeout=5)
    page.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=2, mobile=True)
    sideways = page.wait_for("(() => { const s = pobbinState(); return s.canvas[0] == 1688 && s; })()", timeout=5)
    check(upright is not None and sideways is not None, "turning the phone resizes the canvas to the new screen")
    before = ready["hero"]
    silent = page.audio_before_input or page.evaluate("Module.pobbinAudio ? Module.pobbinAudio.context.state : 'no Web Audio'")
    swipe(page, (420, 300), (420, 120))
    moved = wait_idle(page)
    check(moved is not None and moved["touchesBegun"] == ready["touchesBegun"] + 1, "the page's touches reach the game")
    sound = page.wait_for("Module.pobbinAudio.context.state == 'running' && Module.pobbinAudio.context.state", timeout=5)
    check(silent == "suspended" and sound == "running", "sound starts on the first touch (%s, then %s)" % (silent, sound))
    # The stage HUD switches the gesture reader on for ?controls=gesture; without it a swipe does nothing.
    if not check(moved is not None and moved["hero"]["gesture"], "the stage's HUD switches the gesture reader on"):
        page.close()
        return
    check(moved["hero"]["steps"] == 1 and moved["hero"]["z"] - before["z"] > 1.5,
          "a swipe up steps the hero one cell forward")
    page.touch("touchStart", [(420, 200)])
    time.sleep(0.05)
    page.touch("touchEnd", [])
    jumped = wait_idle(page)
    check(jumped is not None and jumped["hero"]["jumps"] == 1 and jumped["hero"]["z"] - moved["hero"]["z"] > 5,
          "a tap jumps the hero three cells forward")
    scroll = page.evaluate("[window.scrollX, window.scrollY, document.scrollingElement.scrollHeight <= innerHeight]")
    check(scroll == [0, 0, True], "the page neither scrolls nor grows while playing")
    page.close()


def touch_default(browser, server):
    """A phone that has never been told how to steer plays 1-1 by swipes, held upright and sideways."""
    page = browser.page()
    for width, height in ((390, 844), (844, 390)):
        open_page(page, server.url("index.html?stage=1-1&seed=1&music=off"), width, height, scale=2, phone=True)
        ready = wait_ready(page, tap=True)
        if ready:
            swipe_moves(page, STAGE_1_1, width, height)
        end = page.wait_for("(() => { const s = pobbinState(); return s.ended && s; })()", timeout=5) if ready else None
        check(ready is not None and ready["hero"]["gesture"] and end is not None,
              "at %dx%d a phone starts with swipes, and swipes play stage 1-1 to the goal" % (width, height))
    page.navigate("about:blank")
    page.close()


def pixel_cap(browser, server):
    """A 3x phone draws at 2x unless the player asks for every pixel; the choice is remembered."""
    page = browser.page()
    sizes = []
    for query in ("", "&resolution=full", "", "&resolution=2x"):
        open_page(page, server.url("index.html?seed=1" + query), 844, 390, scale=3, phone=True)
        page.wait_for("window.pobbinState && pobbinState() && pobbinState().frames > 2", timeout=30)
        sizes.append(state(page)["canvas"])
    check(sizes == [[1688, 780], [2532, 1170], [2532, 1170], [1688, 780]],
          "a 3x screen draws at 2x, at full resolution when asked (and remembered), then at 2x again (%s)" % sizes)
    page.navigate("about:blank")  # the checks after this one want no tab of the game open
    page.close()


def shipped_only(folder):
    """What scripts/web --dist writes: the game's files, each with gzip and brotli copies of the same
    bytes, and nothing of the build (no CMakeCache.txt, no links into the system's headers)."""
    found = set()
    for root, dirs, files in os.walk(folder):
        found.update(os.path.relpath(os.path.join(root, name), folder) for name in files + dirs
                     if not os.path.isdir(os.path.join(root, name)) or os.path.islink(os.path.join(root, name)))
    originals = sorted(name for name in found if not name.endswith((".gz", ".br")))
    scores = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "music")
    songs = sorted("music/" + name[:-len(".song")] + ".ogg" for name in os.listdir(scores) if name.endswith(".song"))
    expected = ["icons/icon-180.png", "icons/icon-192.png", "icons/icon-32.png", "icons/icon-512.png", "index.html",
                "manifest.webmanifest"] + songs + ["pobbin.data", "pobbin.js", "pobbin.wasm", "worker.js"]
    same = True
    for name in originals:
        if name + ".gz" not in found or name + ".br" not in found:
            same = False
            continue
        data = open(os.path.join(folder, name), "rb").read()
        unbrotli = subprocess.run(["brotli", "-d", "-c", os.path.join(folder, name + ".br")], capture_output=True).stdout
        same = same and gzip.decompress(open(os.path.join(folder, name + ".gz"), "rb").read()) == data and unbrotli == data
    check(originals == expected and len(found) == 3 * len(expected) and same,
          "the folder to ship holds the game's %d files, each with gzip and brotli copies, and nothing else%s"
          % (len(originals), "" if originals == expected else " (%s)" % originals))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web-test-dist"
    shipped_only(build)
    server = FolderServer(build)
    browser = Chromium()
    try:
        desktop(browser, server)
        # A fresh tab on the same origin keeps the browser's storage: the stage 1-1 result
        # does not matter to the phone check.
        touch_default(browser, server)
        phone(browser, server)
        pixel_cap(browser, server)
        layouts.run(browser, server)
        sound.run(browser, server)
        offline.run(browser, build)
        saves.run(browser, server, rounds=int(os.environ.get("POBBIN_WEB_ROUNDS", "20")))
        print("chromium used %.1f CPU-seconds" % browser.cpu_seconds())
    finally:
        browser.close()
        server.close()
    if failures:
        print("%d browser check(s) failed" % len(failures))
        return 1
    print("all browser checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
