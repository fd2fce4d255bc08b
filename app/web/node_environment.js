// Programs of the browser build run under Node (the command-line program
// and the test programs) see the environment they were started with, as
// their native builds do: QV_LEVELS_DIR, HOME, XDG_DATA_HOME …
Module.preRun = (Module.preRun || []).concat([function () {
  Object.assign(ENV, process.env);
}]);
