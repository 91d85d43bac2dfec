// Before the game starts: the progress folder comes back from IndexedDB, and the page's address
// may carry options (?level=5).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('pp-progress');
  FS.syncfs(true, function (err) {
    if (err) console.warn('progress could not be read', err);
    removeRunDependency('pp-progress');
  });
});
Module.arguments = ['--data-dir', '/data/pocketpuzzle', '--assets', '/assets'];
(function () {
  var params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var level = params.get('level');
  if (level && /^[0-9]{1,4}$/.test(level)) Module.arguments.push('--level', level);
  if (params.get('ads') === 'off') Module.arguments.push('--no-ads');
})();
Module.print = function (t) { console.log(t); };
Module.printErr = function (t) { console.warn(t); };
