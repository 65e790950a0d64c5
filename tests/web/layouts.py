"""Every screen of the game on a phone held upright (390 x 844) and sideways (844 x 390): each button,
slider and pad arrow the game reports (pobbinTapTargets(), in CSS pixels) is at least 44 x 44, no two
overlap, and the way from one screen to the next is tapped on those very boxes, so a box that is not
where its button is shows as a screen that never comes.

POBBIN_WEB_SHOTS=DIR keeps a screenshot of each screen there (web-SCREEN-WxH.png)."""

import os
import time

from playing import STAGE_1_1, check, open_page, swipe_moves, wait_ready

SIZES = ((390, 844), (844, 390))
SMALLEST = 44  # CSS pixels a finger needs


def targets(page):
    return page.evaluate("window.pobbinTapTargets ? pobbinTapTargets() : null")


def settled(page, name, timeout=20):
    """The screen's targets once the one called name (or one of the names, a tuple) is among them
    and none has moved for half a second (a page's slide or a panel's rise is over); None when it
    never comes."""
    names = name if isinstance(name, tuple) else (name,)
    deadline = time.time() + timeout
    last, since = None, 0
    while time.time() < deadline:
        found = targets(page)
        if found and any(t["name"] in names for t in found):
            if found != last:
                last, since = found, time.time()
            elif time.time() - since >= 0.5:
                return found
        else:
            last = None
        time.sleep(0.1)
    return None


def tap(page, found, name):
    box = next(t for t in found if t["name"] == name)
    page.touch("touchStart", [(box["x"] + box["w"] / 2, box["y"] + box["h"] / 2)])
    time.sleep(0.05)
    page.touch("touchEnd", [])


def overlapping(found):
    """Pairs of targets laid over each other, but for the pad's arrows: they meet by design (and
    their boxes, turned for the tilted pad, are wider than the arrows), the top-most takes a finger."""
    pairs = []
    for i, a in enumerate(found):
        for b in found[i + 1:]:
            if a["name"].startswith("Pad/") and b["name"].startswith("Pad/"):
                continue
            across = min(a["x"] + a["w"], b["x"] + b["w"]) - max(a["x"], b["x"])
            down = min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"])
            if across > 1 and down > 1:
                pairs.append("%s and %s" % (a["name"], b["name"]))
    return pairs


def measure(page, screen, size, found):
    where = "%dx%d" % size
    folder = os.environ.get("POBBIN_WEB_SHOTS")
    if folder and found is not None:
        with open(os.path.join(folder, "web-%s-%s.png" % (screen, where)), "wb") as shot:
            shot.write(page.screenshot())
    if not check(found, "the %s shows at %s" % (screen, where)):
        return
    small = ["%s %.0fx%.0f" % (t["name"], t["w"], t["h"]) for t in found if t["w"] < SMALLEST or t["h"] < SMALLEST]
    both = overlapping(found)
    check(not small and not both, "at %s the %s's %d tap targets are all at least %d CSS px and none overlaps another%s"
          % (where, screen, len(found), SMALLEST, "".join(": " + ", ".join(l) for l in (small, both) if l)))


def back_to_title(page, found, back):
    """Back from a page, and Back again from the stage selection where that leads."""
    tap(page, found, back)
    found = settled(page, ("Title page/Play", "Stage selection page/Back"))
    if found and not any(t["name"] == "Title page/Play" for t in found):
        tap(page, found, "Stage selection page/Back")
        found = settled(page, "Title page/Play")
    return found


def menus(page, server, size):
    open_page(page, server.url("index.html?seed=1&music=off"), *size, scale=2, phone=True)
    title = settled(page, "Title page/Play", timeout=40)
    measure(page, "title", size, title)
    if not title:
        return
    for button, back, screen in (("Options", "Options page/Back", "options"), ("Awards", "Awards page/Back", "awards"),
                                 ("Credits", "Credits page/Back", "credits")):
        tap(page, title, "Title page/" + button)
        found = settled(page, back)
        measure(page, screen, size, found)
        if not found:
            return
        title = back_to_title(page, found, back)
        if not title:
            return
    tap(page, title, "Title page/Play")
    selection = settled(page, "Stage selection page/Back")
    measure(page, "stage selection", size, selection)
    if not selection:
        return
    # Turned while it shows, the page lays itself out again for the other way up, and back.
    turned = (size[1], size[0])
    page.call("Emulation.setDeviceMetricsOverride", width=turned[0], height=turned[1], deviceScaleFactor=2, mobile=True)
    page.wait_for("pobbinState().canvas[0] == %d" % (2 * turned[0]), timeout=5)
    measure(page, "stage selection turned", turned, settled(page, "Stage selection page/Back"))
    page.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1], deviceScaleFactor=2, mobile=True)
    page.wait_for("pobbinState().canvas[0] == %d" % (2 * size[0]), timeout=5)
    again = settled(page, "Stage selection page/Back")
    check(again == selection, "turned back to %dx%d the stage selection is laid out as before" % size)
    tap(page, again or selection, "Skin canvas/Skin button")
    measure(page, "skin screen", size, settled(page, "Skin panel/Close"))


def stages(page, server, size):
    """The stage with each control: swipes (nothing on screen but the HUD's buttons), then the pad
    upright and tilted; then 1-1 played by swipes to its results."""
    for controls in ("buttons", "tilted", "gesture"):
        open_page(page, server.url("index.html?stage=1-1&seed=1&music=off&controls=" + controls), *size, scale=2, phone=True)
        ready = wait_ready(page, tap=True)
        found = settled(page, "HUD/Pause") if ready else None
        measure(page, "stage (%s)" % controls, size, found)
    if found:
        tap(page, found, "HUD/Pause")
        paused = settled(page, "Face/Resume")
        measure(page, "pause panel", size, paused)
        if paused:
            tap(page, paused, "Face/Resume")
        ready = page.wait_for("(() => { const s = pobbinState(); return s.hero && s.hero.accepts && s; })()", timeout=10)
    if ready:
        swipe_moves(page, STAGE_1_1, *size)
    ended = page.wait_for("(() => { const s = pobbinState(); return s.ended && s; })()", timeout=10) if ready else None
    measure(page, "results panel", size, settled(page, "Face/Restart") if ended else None)


def ending(page, server, size):
    open_page(page, server.url("index.html?scene=Results&seed=1&music=off"), *size, scale=2, phone=True)
    page.wait_for("window.pobbinState && pobbinState() && pobbinState().frames > 2", timeout=30)
    measure(page, "ending", size, settled(page, "Face/Continue", timeout=60))


def run(browser, server):
    page = browser.page()
    for size in SIZES:
        menus(page, server, size)
        stages(page, server, size)
        ending(page, server, size)
    page.navigate("about:blank")  # the checks after this one want no tab of the game open
    page.close()
