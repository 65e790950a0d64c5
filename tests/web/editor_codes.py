#!/usr/bin/env python3
"""Stage codes between the desktop game and the browser: a code the desktop made (zlib) is pasted in
the browser's editor from the page's clipboard, copied back (the browser's own deflate stream) and
opened by the desktop game as the same stage; damaged and hostile codes pasted in the browser change
nothing. Drives the editor's Paste code and Copy code buttons with the mouse, as a player would.

    tests/web/editor_codes.py WEB_BUILD_DIR NATIVE_POBBIN
"""

import base64
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Chromium, FolderServer  # noqa: E402

STAGE = """name   Two hops
moves  4
jumps  0

grid
  .   .   G
  .   .   .
  S^  .   .
end
"""
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def code_of(size, text_crc, stream):
    payload = struct.pack("<II", size, text_crc) + stream
    return "PB1-" + base64.urlsafe_b64encode(payload).decode().rstrip("=")


def native_import(pobbin, code):
    """The stage text the desktop game reads from a code (imported into a fresh data folder)."""
    folder = tempfile.mkdtemp(prefix="pobbin-import-")
    done = subprocess.run([pobbin, "import", code, "--name", "Got", "--data-dir", folder], capture_output=True, text=True)
    path = os.path.join(folder, "stages", "Got.stage")
    return open(path).read() if done.returncode == 0 and os.path.exists(path) else None


def click(page, x, y):
    page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for kind in ("mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        time.sleep(0.05)


def clipboard(page, text=None):
    if text is not None:
        return page.evaluate("navigator.clipboard.writeText(%r).then(() => true)" % text, await_promise=True)
    return page.evaluate("navigator.clipboard.readText()", await_promise=True)


def copy_after(page, previous):
    """Copy code, then the clipboard's text once the page's promises have settled."""
    clipboard(page, "")
    click(page, 1165, 432)  # Copy code
    limit = time.monotonic() + 10
    while time.monotonic() < limit:
        text = clipboard(page)
        if text:
            return text
        time.sleep(0.1)
    return None


def paste(page, code):
    clipboard(page, code)
    click(page, 1165, 496)  # Paste code
    time.sleep(1)


def desktop_editor_code(pobbin):
    """The code the desktop's editor copies (F3) for the test stage: zlib's, of the text it keeps."""
    folder = tempfile.mkdtemp(prefix="pobbin-desktop-")
    stage = os.path.join(folder, "two.stage")
    open(stage, "w").write(STAGE)
    subprocess.run(["xvfb-run", "-a", pobbin, "edit", stage, "--data-dir", folder, "--press", "f3@1.5", "--seconds", "2.5",
                    "--screenshot", os.path.join(folder, "shot.png")], capture_output=True, timeout=60)
    path = os.path.join(folder, "stage-code.txt")
    return open(path).read().strip() if os.path.exists(path) else None


def main():
    build, pobbin = sys.argv[1], sys.argv[2]
    native = desktop_editor_code(pobbin)
    kept = native and native_import(pobbin, native)
    if not check(bool(kept), "the desktop's editor makes a code of the test stage"):
        return
    server = FolderServer(build)
    browser = Chromium()
    try:
        page = browser.page()
        origin = server.url("")[:-1]
        page.call("Browser.grantPermissions", origin=origin, permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
        page.navigate(server.url("index.html"))
        if not check(page.wait_for("window.pobbinState && pobbinState() && pobbinState().scene == 'MainMenu'", timeout=60),
                     "the page shows the title"):
            print("\n".join(page.console[-20:]))
            return
        time.sleep(2)
        click(page, 390, 575)  # Make a stage
        if not check(page.wait_for("pobbinState().scene == 'Editor'", timeout=10), "Make a stage opens the editor"):
            return
        time.sleep(1)
        paste(page, native)
        copied = copy_after(page, native)
        check(copied is not None and copied.startswith("PB1-"), "Copy code puts a code on the page's clipboard (%s the desktop's)"
              % ("the same as" if copied == native else "not byte for byte"))
        if os.environ.get("POBBIN_SHOT"):
            open(os.environ["POBBIN_SHOT"], "wb").write(page.screenshot())
        check(copied is not None and native_import(pobbin, copied) == kept,
              "the desktop's code pasted in the browser and copied back opens on the desktop as the same stage")
        stream = zlib.compress(b"a" * (4 << 20), 9)
        hostile = [("a truncated code", native[:-8]),
                   ("a wrong checksum", code_of(len(kept), zlib.crc32(kept.encode()) ^ 1, zlib.compress(kept.encode()))),
                   ("a stream that inflates past its claim", code_of(100, 0, stream)),
                   ("not a code", "hello")]
        for what, code in hostile:
            paste(page, code)
            after = copy_after(page, native)
            check(after is not None and native_import(pobbin, after) == kept, "%s pasted changes nothing" % what)
        errors = [line for line in page.console if line.startswith("exception")]
        check(not errors, "no script errors on the page" + ("" if not errors else ": " + errors[0]))
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
    print("editor codes: %s" % ("ok" if not failures else "%d failed" % len(failures)))
    sys.exit(1 if failures else 0)
