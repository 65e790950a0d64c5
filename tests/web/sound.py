"""What the page's sound graph plays, heard as the speakers would get it: a tap on the game's own
output node records the loudest sample of each short stretch against the audio clock, and the
checks look for sound where the game should make some (a hop, the goal, a song) and for none
where it should not."""

import time

from playing import STAGE_1_1, check, close_tab, open_page, press, wait_idle, wait_ready

# A worklet of the test's own, fed by the game's output node: for every 1024 frames, the audio
# clock at their start and their loudest sample.
TAP = """(async () => {
  const audio = Module.pobbinAudio;
  const source = `class Tap extends AudioWorkletProcessor {
    constructor() { super(); this.peak = 0; this.n = 0; this.start = 0; }
    process(inputs) {
      if (this.n === 0) this.start = currentTime;
      for (const channel of inputs[0]) for (const v of channel) this.peak = Math.max(this.peak, Math.abs(v));
      if (++this.n === 8) { this.port.postMessage([this.start, this.peak]); this.n = 0; this.peak = 0; }
      return true;
    }
  }
  registerProcessor('pobbin-test-tap', Tap);`;
  await audio.context.audioWorklet.addModule(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
  const tap = new AudioWorkletNode(audio.context, 'pobbin-test-tap', {numberOfInputs: 1, numberOfOutputs: 0});
  window.heard = [];
  tap.port.onmessage = (e) => heard.push(e.data);
  audio.node.connect(tap);
  return true;
})()"""

CLOCK = "Module.pobbinAudio.context.currentTime"


def loudest(page, start, end):
    """The loudest sample the game played between two readings of the audio clock (None: nothing
    was heard then at all, not even silence)."""
    peaks = page.evaluate("heard.filter(([t]) => t >= %f && t < %f).map(([, p]) => p)" % (start, end))
    return max(peaks) if peaks else None


def listen(page, seconds):
    start = page.evaluate(CLOCK)
    time.sleep(seconds)
    return loudest(page, start, page.evaluate(CLOCK))


def tapped(page):
    kind = page.wait_for("Module.pobbinAudio && Module.pobbinAudio.node && Module.pobbinAudio.kind", timeout=10)
    return kind, kind and page.evaluate(TAP, await_promise=True)


def opened(browser, server, query):
    """Stage 1-1 in a tab of its own, ready for the hero's first move, its sound tapped."""
    page = browser.new_page()
    open_page(page, server.url("index.html?stage=1-1&seed=1" + query), 1280, 720)
    kind, listening = tapped(page) if wait_ready(page) else (None, None)
    return page, kind, listening


def hop_and_listen(page, move, seconds=0.9):
    """Makes the move and returns the audio clock at the key press, once the sound has had time."""
    at = page.evaluate(CLOCK)
    press(page, move)
    time.sleep(seconds)
    return at


def effects(browser, server):
    """Without music, every hop is heard and then nothing, and the goal rings on after the last."""
    page, kind, listening = opened(browser, server, "&music=off")
    check(kind == "worklet" and listening, "the sound plays through an audio worklet (%s)" % kind)
    if not listening:
        page.close()
        return None
    hops, after = [], None
    for i, move in enumerate(STAGE_1_1):
        at = hop_and_listen(page, move, 1.6 if i == len(STAGE_1_1) - 1 else 0.9)
        hops.append(loudest(page, at, at + 0.45))
        if after is None:
            after = loudest(page, at + 0.55, at + 0.85)
    goal = loudest(page, at + 0.55, at + 1.5)
    ended = wait_idle(page)
    check(all(peak and peak > 0.05 for peak in hops), "every hop of 1-1 is heard (loudest %s)" % hops)
    check(ended and ended.get("ended") and goal and goal > 0.05,
          "the goal is heard, ringing on after the last hop's sound (loudest %s)" % goal)
    return page, after


def song(browser, server, quiet_after_hop):
    """With music, the same stretch after a hop that was silent without it holds the song."""
    page = browser.new_page()
    open_page(page, server.url("index.html?stage=1-1&seed=1"), 1280, 720)
    ready = wait_ready(page)
    title = ready and page.wait_for("pobbinState().song", timeout=30)
    kind, listening = tapped(page) if title else (None, None)
    heard = None
    if listening:
        at = hop_and_listen(page, STAGE_1_1[0])
        heard = loudest(page, at + 0.55, at + 0.85)
    check(title and heard and heard > 0.01 and quiet_after_hop is not None and quiet_after_hop < 0.001,
          "a song is fetched after the first frame and heard (%s: loudest %s after a hop, %s without music)"
          % (title, heard, quiet_after_hop))
    return page


def fallback(browser, server):
    """Where there are no worklets, a script node plays the same sound."""
    page, kind, listening = opened(browser, server, "&music=off&audio=script")
    heard = None
    if listening:
        at = hop_and_listen(page, STAGE_1_1[0])
        heard = loudest(page, at, at + 0.45)
    check(kind == "script" and heard and heard > 0.05, "without worklets a script node plays the hop (%s, loudest %s)"
          % (kind, heard))
    return page


def run(browser, server):
    """Each page is closed before the next opens: only one tab of the game plays at a time."""
    played = effects(browser, server)
    if played is None:
        return
    page, after = played
    close_tab(page)
    close_tab(song(browser, server, after))
    close_tab(fallback(browser, server))
