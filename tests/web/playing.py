"""What a player does to the page, for the browser checks: open it at a size, wait until the hero
takes input, press keys, and note each check's outcome."""

import os
import time

KEYS = {"U": ("ArrowUp", 38), "R": ("ArrowRight", 39), "D": ("ArrowDown", 40), "L": ("ArrowLeft", 37),
        "J": ("Space", 32)}


def best_line(stage):
    """The moves of the stage file's best line (its "best" row), so a re-authored stage is played
    as it now is."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "stages", stage + ".stage")
    for line in open(path, encoding="utf-8"):
        if line.split()[:1] == ["best"]:
            return line.split()[1]
    raise ValueError("%s has no best line" % path)


STAGE_1_1 = best_line("Level101")
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def state(page):
    return page.evaluate("window.pobbinState ? pobbinState() : null")


def wait_ready(page, timeout=30, tap=False):
    """Until the stage's opening show is over and the hero takes input; a tutorial's pages in the way
    are turned with Return, as a player would."""
    deadline = time.time() + timeout
    page.audio_before_input = None
    while time.time() < deadline:
        s = state(page)
        if s and s.get("tutorial"):
            # Sound may only start with the player's first input: note how it stood before it.
            if page.audio_before_input is None:
                page.audio_before_input = page.evaluate("Module.pobbinAudio ? Module.pobbinAudio.context.state : 'no Web Audio'")
            if tap:  # a phone's player taps the page on
                page.touch("touchStart", [(200, 200)])
                time.sleep(0.05)
                page.touch("touchEnd", [])
            else:
                press_key(page, "Enter", 13, "Enter")
            time.sleep(0.3)
        elif s and s.get("hero") and s["hero"].get("accepts"):
            return s
        else:
            time.sleep(0.1)
    return None


def wait_idle(page, timeout=10):
    time.sleep(0.1)
    return page.wait_for("(() => { const s = pobbinState(); return (s.ended || (s.hero && s.hero.accepts)) && s; })()",
                         timeout=timeout)


FRAMES = "window.pobbinState && pobbinState() ? pobbinState().frames : -1"


def press_key(page, key, code, text=None):
    """Held for two of the game's frames at least: on a busy machine a press and release within one
    frame would never be seen as held."""
    frames = page.evaluate(FRAMES)
    page.key(key, text or key, code, True)
    time.sleep(0.05)
    if frames >= 0:
        page.wait_for("(%s) >= %d" % (FRAMES, frames + 2), timeout=2, interval=0.02)
    page.key(key, text or key, code, False)


def press(page, move):
    key, code = KEYS[move]
    press_key(page, key, code, " " if move == "J" else key)


def open_page(page, url, width, height, scale=1, phone=False):
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale, mobile=phone)
    page.call("Emulation.setTouchEmulationEnabled", enabled=phone, maxTouchPoints=5 if phone else 1)
    page.navigate(url)


def close_tab(page):
    """Closes the tab itself, not only the connection to it, as a player closing it would."""
    try:
        page.call("Page.close")
    except ConnectionError:
        pass
    page.close()


SWIPES = {"U": (0, -150), "D": (0, 150), "L": (-150, 0), "R": (150, 0)}


def swipe(page, start, end, steps=5):
    page.touch("touchStart", [start])
    for i in range(1, steps + 1):
        time.sleep(0.02)
        page.touch("touchMove", [(start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)])
    time.sleep(0.02)
    page.touch("touchEnd", [])


def swipe_moves(page, moves, width, height):
    """Plays moves (U R D L) by swipes from the middle of a width x height page."""
    for move in moves:
        dx, dy = SWIPES[move]
        swipe(page, (width / 2, height / 2), (width / 2 + dx, height / 2 + dy))
        wait_idle(page)
