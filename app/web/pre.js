// The page's side of the game (engine/platform/WebPage.cpp calls into Module.inkbladePage).
// Runs before main: the data folder comes back from IndexedDB first, so the game reads the
// progress it saved last time.
(function () {
  var status = (window.inkblade = window.inkblade || {
    state: 'loading', frames: 0, scene: '', syncs: 0, syncErrors: 0, frameWorkMs: [], error: ''
  });
  function setState(state) {
    status.state = state;
    document.body.setAttribute('data-state', state);
  }

  var syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }  // IDBFS must not run two syncs at once
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) { status.syncErrors++; console.error('inkblade: saving to IndexedDB failed', err); }
      else status.syncs++;
      if (again) { again = false; persist(); }
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('inkblade-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('inkblade: reading IndexedDB failed; starting afresh', err);
      removeRunDependency('inkblade-data');
    });
  });

  Module.inkbladePage = {
    persist: persist,
    frame: function (frames, workMs, scene) {
      if (status.state !== 'running') setState('running');
      status.frames = frames;
      if (scene !== null) status.scene = scene;
      var times = status.frameWorkMs;
      times.push(workMs);
      if (times.length > 600) times.shift();
    },
    stop: function (code, reason) {
      persist();
      status.exitCode = code;
      status.error = code === 0 ? '' : reason;
      setState('stopped');
      if (Module.inkbladeShowMessage) Module.inkbladeShowMessage(reason);
    }
  };
  // The game asks after every save of its preferences; what else it writes (the analytics log)
  // follows within a few seconds, and at once when the page is hidden. A sync copies only the
  // files that changed.
  setInterval(function () { if (status.state === 'running') persist(); }, 5000);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && status.state === 'running') persist();
  });
})();
