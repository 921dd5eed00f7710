// Runs inside curbside.js before the game starts (emcc --pre-js). The player's folder lives in
// IndexedDB: it is mounted and loaded before main, and the game asks for a copy after its saves
// (WebPlatform.cpp); Module.curbsidePersist makes one, and tells the game when it is done.
// The game's log lines go to the console at their own level.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/player';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('curbside-player-folder');
  FS.syncfs(true, function (error) {
    if (error) console.error('curbside: the saved game cannot be read from IndexedDB: ' + error);
    removeRunDependency('curbside-player-folder');
  });
});

Module.curbsidePersist = function () {
  FS.syncfs(false, function (error) {
    if (error) console.error('curbside: the game cannot be saved to IndexedDB: ' + error);
    Module._curbside_persisted(error ? 0 : 1);
  });
};

Module.print = function (text) { console.log(text); };
Module.printErr = function (text) {
  if (text.indexOf('[error]') === 0) console.error(text);
  else if (text.indexOf('[warning]') === 0) console.warn(text);
  else console.log(text);
};
