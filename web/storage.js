// The player's data in the browser. The game keeps its data folder where SDL
// puts per-user folders in a browser, under /libsdl; that folder lives in
// memory, so it is mirrored in the browser's IndexedDB (Emscripten's IDBFS).
// Before the game starts, the mirror is read back into memory; after each
// committed save the game calls Module.rollcrushPersist, which writes the
// folder's changes to the mirror. Runs inside the module, before main.
var ROLLCRUSH_DATA_ROOT = '/libsdl';
var ROLLCRUSH_SAVE_FILE = ROLLCRUSH_DATA_ROOT + '/Roll & Crush/player.db';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(ROLLCRUSH_DATA_ROOT);
  FS.mount(IDBFS, {}, ROLLCRUSH_DATA_ROOT);
  addRunDependency('rollcrush-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      // Writing now could overwrite a saved game that could not be read.
      rollcrushPersist.disabled = true;
      console.error('Roll & Crush: the browser\'s storage cannot be read (' + error +
                    '); this game\'s progress lasts only until the page is closed');
    } else if (FS.analyzePath(ROLLCRUSH_SAVE_FILE).exists) {
      console.log('Roll & Crush: the saved game was read from the browser\'s storage');
    } else {
      console.log('Roll & Crush: this browser holds no saved game yet; a new game starts');
    }
    removeRunDependency('rollcrush-storage');
  });
});

// One write to IndexedDB at a time; a save asked for meanwhile runs once the
// current one is done, so the last committed state always reaches the mirror.
var rollcrushPersist = { running: false, again: false, disabled: false };

Module['rollcrushPersist'] = function () {
  if (rollcrushPersist.disabled)
    return;
  if (rollcrushPersist.running) {
    rollcrushPersist.again = true;
    return;
  }
  rollcrushPersist.running = true;
  FS.syncfs(false, function (error) {
    rollcrushPersist.running = false;
    if (error)
      console.error('Roll & Crush: saving to the browser\'s storage failed (' + error +
                    '); the next save tries again');
    if (rollcrushPersist.again) {
      rollcrushPersist.again = false;
      Module['rollcrushPersist']();
    }
  });
};
