// The save and preferences live in the browser's persistent storage: IndexedDB under /save,
// read in before the game starts and written back after every atomic save (each one ends in a
// rename onto its file), so a reload or a closed tab keeps the progress.
Module.preRun = Module.preRun || [];
if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
Module.preRun.push(function () {
  var folder = "/save";
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("pobbin-save");
  FS.syncfs(true, function (err) {
    if (err) console.warn("pobbin: the saved progress cannot be read from the browser's storage: " + err);
    removeRunDependency("pobbin-save");
  });

  var flushing = false, again = false;
  Module.pobbinFlushes = 0;
  Module.pobbinFlushPending = function () { return flushing || again; };
  function flush() {
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) console.warn("pobbin: the progress was not written to the browser's storage: " + err);
      else Module.pobbinFlushes++;
      if (again) { again = false; flush(); }
    });
  }
  Module.pobbinFlush = flush;
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(FS, arguments);
    if (String(to).indexOf(folder + "/") === 0) flush();
    return result;
  };
  // A tab being hidden may be the last chance the page gets.
  document.addEventListener("visibilitychange", function () { if (document.hidden) flush(); });
});
