// The save and preferences live in the browser's persistent storage: IndexedDB under /save, read in
// before the game starts. Every atomic save ends in a rename onto its file; the file is put into
// IndexedDB in the same task, before the frame that shows its result is painted, so closing the
// tab as the results appear keeps the medal. IndexedDB holds the files the way the toolchain's
// IDBFS lays them out, so the start-up read is IDBFS's own.
//
// Two tabs of the game would each hold their own record in memory and write it over the other's:
// one tab owns the save (a Web Lock held as long as the page lives) and any other waits, saying so,
// and starts with the saved progress once the owner is closed.
Module.preRun = Module.preRun || [];
if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
Module.preRun.push(function () {
  var folder = "/save";
  var lockName = "pobbin-save";
  // What IndexedDB is known to hold: path -> modification time of the copy it has.
  var stored = {};
  var writing = 0;
  var queued = false;
  Module.pobbinFlushes = 0;
  Module.pobbinSaves = 0;
  Module.pobbinFlushPending = function () { return queued || writing > 0; };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("pobbin-save");
  ownTheSave(function () {
    FS.syncfs(true, function (err) {
      if (err) console.warn("pobbin: the saved progress cannot be read from the browser's storage: " + err);
      stored = localFiles();
      removeRunDependency("pobbin-save");
    });
  });

  function ownTheSave(then) {
    var locks = navigator.locks;
    if (!locks) {
      // Only secure pages (https, or this machine) have Web Locks; elsewhere a second tab can
      // still write over the first, so it is said where it can be seen.
      console.warn("pobbin: this page cannot tell other tabs of the game apart; play in one tab only");
      then();
      return;
    }
    var held = function () { then(); return new Promise(function () {}); };
    locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) return held();
      if (Module.pobbinWaiting) Module.pobbinWaiting("Pobbin is open in another tab. It carries on here once that tab is closed.");
      locks.request(lockName, function () {
        if (Module.pobbinWaiting) Module.pobbinWaiting("");
        return held();
      });
      return null;
    });
  }

  function localFiles() {
    var files = {};
    var names = FS.readdir(folder);
    for (var i = 0; i < names.length; i++) {
      var path = folder + "/" + names[i];
      var stat = FS.stat(path);
      if (FS.isFile(stat.mode)) files[path] = stat.mtime.getTime();
    }
    return files;
  }

  // Puts every file that changed since IndexedDB last took it, and deletes what is gone, in one
  // transaction started now: nothing waits for a read of IndexedDB first.
  function flush() {
    queued = false;
    var db = IDBFS.dbs[folder];
    if (!db) return;
    var local = localFiles();
    var puts = [], gone = [];
    for (var path in local) if (stored[path] !== local[path]) puts.push(path);
    for (var old in stored) if (!(old in local)) gone.push(old);
    if (!puts.length && !gone.length) return;
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite", { durability: "strict" });
    } catch (e) {
      console.warn("pobbin: the progress was not written to the browser's storage: " + e);
      return;
    }
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var written = {};
    puts.forEach(function (p) {
      var node = FS.lookupPath(p).node;
      var stat = FS.stat(p);
      var contents = MEMFS.getFileDataAsTypedArray(node);
      store.put({ timestamp: stat.mtime, mode: stat.mode, contents: contents }, p);
      written[p] = local[p];
    });
    gone.forEach(function (p) { store.delete(p); });
    writing++;
    transaction.oncomplete = function () {
      writing--;
      for (var p in written) stored[p] = written[p];
      gone.forEach(function (p) { delete stored[p]; });
      Module.pobbinFlushes++;
      Module.pobbinLastFlush = performance.now();
    };
    transaction.onabort = transaction.onerror = function (e) {
      writing--;
      console.warn("pobbin: the progress was not written to the browser's storage: " + (transaction.error || e));
      if (e && e.preventDefault) e.preventDefault();
    };
    // Ask for the commit at once rather than when the task ends: the page may be about to go.
    if (transaction.commit) transaction.commit();
  }

  // Several saves in one frame (a goal writes the record more than once) become one transaction,
  // still begun within the frame's own task.
  function flushSoon() {
    if (queued) return;
    queued = true;
    queueMicrotask(flush);
  }
  Module.pobbinFlush = flush;

  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(FS, arguments);
    if (String(to).indexOf(folder + "/") === 0) {
      Module.pobbinSaves++;
      Module.pobbinLastSave = performance.now();
      flushSoon();
    }
    return result;
  };
  // Whatever is still unwritten when the page is hidden or left goes now: it may be the last chance.
  document.addEventListener("visibilitychange", function () { if (document.hidden) flush(); });
  window.addEventListener("pagehide", flush);
});
