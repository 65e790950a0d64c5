"""The page as an app: installable (manifest, icons, a worker), played with the server gone, and
honest when the browser has no WebGL 2."""

import json
import os
import shutil
import tempfile
import time
import urllib.request

import png
from devtools import FolderServer
from playing import STAGE_1_1, check, close_tab, open_page, press, wait_idle, wait_ready

SHIPPED = ["index.html", "manifest.webmanifest", "worker.js", "pobbin.js", "pobbin.wasm", "pobbin.data", "icons", "music"]

KEPT = """navigator.serviceWorker.ready.then(async () => {
  if (!navigator.serviceWorker.controller) return false;
  const names = (await caches.keys()).filter(n => n.startsWith('pobbin-'));
  if (names.length != 1) return false;
  return names[0] + ' ' + (await (await caches.open(names[0])).keys()).length;
})"""


def copy_of(build):
    folder = tempfile.mkdtemp(prefix="pobbin-web-")
    for name in SHIPPED:
        source = os.path.join(build, name)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(folder, name), ignore=shutil.ignore_patterns("drawn"))
        else:
            shutil.copy(source, folder)
    return folder


def installable(page, server):
    errors = page.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    manifest = json.load(urllib.request.urlopen(server.url("manifest.webmanifest")))
    sizes = []
    for icon in manifest.get("icons", []):
        width, height, _ = png.colour_count(urllib.request.urlopen(server.url(icon["src"])).read())
        sizes.append("%dx%d" % (width, height) if "%dx%d" % (width, height) == icon["sizes"] else "wrong " + icon["src"])
    favicon = page.evaluate("document.querySelector('link[rel=icon]').href")
    tab_icon = png.colour_count(urllib.request.urlopen(favicon).read())
    check(not errors and manifest["display"] == "standalone" and manifest["orientation"] == "any"
          and sizes == ["192x192", "512x512"] and tab_icon[:2] == (32, 32) and tab_icon[2] > 50,
          "the page is installable: manifest (standalone, any orientation), icons %s, a %dx%d tab icon%s"
          % (sizes, tab_icon[0], tab_icon[1], "" if not errors else " (%s)" % errors))


def played_offline(browser, folder):
    server = FolderServer(folder)
    page = browser.new_page()
    page.call("Page.bringToFront")
    open_page(page, server.url("index.html?stage=1-1&seed=1"), 640, 360)
    kept = page.wait_for(KEPT, timeout=30, await_promise=True) if wait_ready(page) else None
    check(bool(kept), "the worker keeps the game for offline play (%s)" % kept)
    if not kept:
        close_tab(page)
        server.close()
        return None
    installable(page, server)
    server.close()
    page.call("Page.reload", ignoreCache=False)
    ready = wait_ready(page)
    for move in STAGE_1_1 if ready else "":
        press(page, move)
        wait_idle(page)
    end = page.wait_for("(() => { const s = pobbinState(); return s.ended && s; })()", timeout=5) if ready else None
    check(end is not None, "with the server gone, a reload plays stage 1-1 to the goal from the worker's copy")
    return page


def without_webgl2(browser, folder):
    """A browser without WebGL 2: the page says so, and the message stays."""
    server = FolderServer(folder)
    page = browser.new_page()
    page.call("Page.bringToFront")
    page.call("Page.addScriptToEvaluateOnNewDocument", source="""
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind == 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };""")
    open_page(page, server.url("index.html"), 640, 360)
    said = page.wait_for("(document.getElementById('text') || {textContent: ''}).textContent.includes('WebGL 2')", timeout=30)
    time.sleep(1)
    still = page.evaluate("!document.getElementById('status').hidden && document.getElementById('text').textContent")
    shot = png.colour_count(page.screenshot())
    check(said and "WebGL 2" in (still or "") and shot[2] > 2,
          "without WebGL 2 the page says so, and the message stays (%r)" % still)
    close_tab(page)
    server.close()


def new_version(folder):
    """Puts a new build in the served folder: a worker of another version, and a page that says
    which it is."""
    worker = os.path.join(folder, "worker.js")
    text = open(worker).read()
    start = text.index('var VERSION = "') + len('var VERSION = "')
    old = text[start:text.index('"', start)]
    open(worker, "w").write(text.replace(old, "new-" + old, 1))
    page = os.path.join(folder, "index.html")
    text = open(page).read()
    open(page, "w").write(text.replace("<title>", "<meta name=\"pobbin-test\" content=\"new\"><title>", 1))
    later = time.time() + 10  # past the last-modified times the browser has seen, to the second
    for name in (worker, page):
        os.utime(name, (later, later))
    return "pobbin-new-" + old


def updated(browser, folder):
    """A new version on the server: the page's own check finds it, the new worker takes the old one's
    place (the old cache goes) and the next load plays the new version."""
    server = FolderServer(folder)
    page = browser.new_page()
    page.call("Page.bringToFront")
    open_page(page, server.url("index.html?seed=1"), 640, 360)
    kept = page.wait_for("window.pobbinState && pobbinState()", timeout=30) and page.wait_for(KEPT, timeout=30, await_promise=True)
    cache = new_version(folder) if kept else None
    # What the page does once it draws and whenever it is shown again.
    page.evaluate("Module.pobbinAskForUpdate(); true")
    now = page.wait_for("caches.keys().then(k => JSON.stringify(k.filter(n => n.startsWith('pobbin-'))))",
                        await_promise=True, timeout=30)
    deadline = time.time() + 90  # the new worker fetches the whole game first: slow on a busy machine
    while kept and now != json.dumps([cache]) and time.time() < deadline:
        time.sleep(0.2)
        now = page.evaluate("caches.keys().then(k => JSON.stringify(k.filter(n => n.startsWith('pobbin-'))))",
                            await_promise=True)
    page.call("Page.reload", ignoreCache=False)
    again = page.wait_for("window.pobbinState && pobbinState()", timeout=30)
    marked = page.evaluate("!!document.querySelector('meta[name=pobbin-test]')")
    check(kept and now == json.dumps([cache]) and again and marked,
          "a new version on the server replaces the kept one, and the next load plays it (caches %s, new page %s)" % (now, marked))
    close_tab(page)
    server.close()


def run(browser, build):
    folder = copy_of(build)
    try:
        played = played_offline(browser, folder)
        if played:
            close_tab(played)
        without_webgl2(browser, folder)
        updated(browser, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
