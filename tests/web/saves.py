"""The save in the browser's storage against a player who leaves at the worst moment: the tab
closed or reloaded at random moments after a goal, and two tabs of the game open at once."""

import random
import time

from playing import STAGE_1_1, best_line, check, close_tab, open_page, press, state, wait_idle, wait_ready

STAGE_1_2 = best_line("Level102")

# Stage 1-1's record once it is finished with Gold, as the save's text holds it.
GOLD_1_1 = '{"world":1,"level":1,"rank":3,"unlocked":true,"played":true}'
GOLD_1_2 = '{"world":1,"level":2,"rank":3,"unlocked":true,"played":true}'
UNLOCKED_1_2 = '{"world":1,"level":2,"rank":0,"unlocked":true'

# Reads the save file as IndexedDB holds it, without the game: what a closed tab left behind.
STORED_SAVE = """new Promise(done => {
  const open = indexedDB.open('/save');
  open.onerror = () => done('no database');
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done('no store'); return; }
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/p.zud');
    get.onsuccess = () => { db.close(); done(get.result ? new TextDecoder().decode(get.result.contents) : 'no save'); };
    get.onerror = () => { db.close(); done('unreadable'); };
  };
})"""

# Empties the save's store rather than deleting the database: a deletion waits for every page that
# ever opened it, which includes one the browser keeps for going back.
FORGET_SAVE = """new Promise(done => {
  const open = indexedDB.open('/save');
  open.onerror = () => done(false);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(true); return; }
    const clearing = db.transaction('FILE_DATA', 'readwrite');
    clearing.objectStore('FILE_DATA').clear();
    clearing.oncomplete = () => { db.close(); done(true); };
    clearing.onerror = () => { db.close(); done(false); };
  };
})"""

# True once no page of the origin holds or waits for the save's lock: every game page is gone, and
# whatever its leaving flushed was begun before this, so IndexedDB runs it before a later clearing.
NO_GAME_LEFT = """navigator.locks.query().then(q => ![...q.held, ...q.pending].some(l => l.name == 'pobbin-save'))"""

# Resolves in the frame in which the game has recorded stage 1-1 as played (the goal's save),
# after running THEN there; null when that has not come within 20 s.
RECORDED = """new Promise(done => {
  setTimeout(() => done(null), 20000);
  const look = () => {
    const s = pobbinState();
    if (s && s.progress['1-1'].played) { THEN; done(performance.now()); } else requestAnimationFrame(look);
  };
  look();
})"""


def origin_page(page, server):
    """A page of the game's origin that is not the game, to look at or clear its storage."""
    page.navigate(server.url("no-game-here"))
    page.wait_for("document.readyState == 'complete'", timeout=10)


def play(page, line):
    for move in line:
        press(page, move)
        wait_idle(page)


def to_the_goal(page, server, then=""):
    """A fresh save, stage 1-1 played to one move before the goal, the last move made: returns once
    the game has recorded the result; or None and why not."""
    origin_page(page, server)
    # The page of the round before (closed, reloaded or navigated away) flushes its save as it goes:
    # emptied before that, the store would get the old medal back.
    if not page.wait_for(NO_GAME_LEFT, timeout=30, await_promise=True):
        return None, "a page of the game is still open"
    if not page.evaluate(FORGET_SAVE, await_promise=True):
        return None, "the save could not be emptied"
    open_page(page, server.url("index.html?stage=1-1&seed=1"), 1280, 720)
    ready = wait_ready(page)
    if ready is None:
        return None, "the game did not start"
    if ready["progress"]["1-1"]["played"]:  # a medal left from before would prove nothing
        return None, "the emptied save still had 1-1 played"
    play(page, STAGE_1_1[:-1])
    press(page, STAGE_1_1[-1])
    recorded = page.evaluate(RECORDED.replace("THEN", then), await_promise=True)
    return recorded, None if recorded else "no result was recorded (%s)" % state(page)


def moment():
    """A random moment after the save, most of them within the first tenth of a second, when the
    write is still under way."""
    return random.uniform(0, 0.3) * random.random()


def closed_after_goal(browser, server, rounds):
    lost, page = [], browser.new_page()
    for round in range(rounds):
        # The next tab is opened first, so closing this one is one quick call at the moment chosen.
        successor = browser.new_page()
        page.call("Page.bringToFront")  # a tab in the background draws no frames
        reached, why = to_the_goal(page, server)
        if reached is None:
            lost.append("round %d did not reach the goal: %s" % (round, why))
        else:
            time.sleep(moment())
        close_tab(page)
        browser.wait_gone(page)  # a closed tab goes a little after it is told to
        page = successor
        origin_page(page, server)
        saved = page.evaluate(STORED_SAVE, await_promise=True)
        if GOLD_1_1 not in saved or UNLOCKED_1_2 not in saved:
            lost.append("round %d: %s" % (round, saved[:120]))
    close_tab(page)
    check(not lost, "the tab closed at random moments after a goal, %d times: every medal kept%s"
          % (rounds, "" if not lost else " (lost: %s)" % "; ".join(lost)))


def reloaded_after_goal(browser, server, rounds):
    lost, page = [], browser.new_page()
    for round in range(rounds):
        # The page reloads itself, timed from the frame that saved, as a player's reload would land.
        reached, why = to_the_goal(page, server, then="window.reloading = true; setTimeout(() => location.reload(), %d)"
                                   % (1000 * moment()))
        if reached is None:
            lost.append("round %d did not reach the goal: %s" % (round, why))
            continue
        page.wait_for("!window.reloading", timeout=10)
        again = page.wait_for("window.pobbinState && pobbinState()", timeout=30)
        if not (again and again["progress"]["1-1"]["rank"] == "Gold" and again["progress"]["1-2"]["unlocked"]):
            lost.append("round %d: %s" % (round, again and again["progress"]))
    close_tab(page)
    check(not lost, "the page reloaded at random moments after a goal, %d times: every medal kept%s"
          % (rounds, "" if not lost else " (lost: %s)" % "; ".join(lost)))


def two_tabs(browser, server):
    """The second tab waits for the first, saying so, and then goes on from what the first saved."""
    first = browser.new_page()
    origin_page(first, server)
    first.evaluate(FORGET_SAVE, await_promise=True)
    open_page(first, server.url("index.html?stage=1-1&seed=1"), 640, 360)
    started = wait_ready(first) is not None
    second = browser.new_page()
    open_page(second, server.url("index.html?stage=1-2&seed=1"), 640, 360)
    waiting = second.wait_for("document.getElementById('status') &&"
                              " document.getElementById('status').textContent.includes('another tab') && !Module.pobbinGame",
                              timeout=30)
    check(started and waiting, "a second tab of the game waits for the first and says why")
    first.call("Page.bringToFront")  # a tab in the background draws no frames
    play(first, STAGE_1_1)
    first.wait_for("pobbinState().progress['1-1'].played && !Module.pobbinFlushPending()", timeout=10)
    close_tab(first)
    second.call("Page.bringToFront")
    ready = wait_ready(second)
    check(ready is not None and ready["scene"] == "Level102" and ready["progress"]["1-1"]["rank"] == "Gold",
          "once the first tab is closed the second starts, with its medal")
    if ready is None:
        print("\n".join(second.console[-10:]), state(second))
        second.close()
        return
    play(second, STAGE_1_2)
    second.wait_for("new TextDecoder().decode(FS.readFile('/save/p.zud')).includes('%s') && !Module.pobbinFlushPending()"
                    % GOLD_1_2, timeout=10)
    third = browser.new_page()
    close_tab(second)
    open_page(third, server.url("index.html?seed=1"), 640, 360)
    later = third.wait_for("window.pobbinState && pobbinState()", timeout=30)
    saved = third.evaluate("new TextDecoder().decode(FS.readFile('/save/p.zud'))") if later else ""
    check(later is not None and later["progress"]["1-1"]["rank"] == "Gold" and
          GOLD_1_2 in saved,
          "after two tabs, both medals are kept (1-1 and 1-2 Gold, 1-2 unlocked)")
    close_tab(third)


def run(browser, server, rounds=20):
    """Each check opens its own tabs and closes them: a tab of the game left open elsewhere would
    hold the save (and a second tab would wait for it)."""
    two_tabs(browser, server)
    closed_after_goal(browser, server, rounds)
    reloaded_after_goal(browser, server, rounds)
