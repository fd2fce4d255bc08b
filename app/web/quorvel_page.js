// The page's half of the browser host, run inside quorvel.js before the
// program starts. It turns the page's address into the program's command
// line (?level=N, ?script=NAME, ?headless), fetches a script served beside the page,
// keeps the data folder in IndexedDB (filled before the game starts, written
// through after every frame that changed it), passes the printed lines to
// the browser console and to window.quorvelConsole, turns the back gesture
// into the back key, and hands what the game shares to the browser.
(function () {
  const params = new URLSearchParams(window.location.search);
  const scripted = params.has('script');
  const message = document.getElementById('message');
  const dataFolder = '/data';

  window.quorvelConsole = [];
  Module.canvas = document.getElementById('canvas');
  Module.arguments = [];
  Module.print = function (line) {
    console.log(line);
    window.quorvelConsole.push(line);
  };
  Module.printErr = function (line) {
    console.warn(line);
  };
  Module.preRun = Module.preRun || [];

  function show(text) {
    message.textContent = text;
    message.hidden = !text;
  }

  function describe(error) {
    if (!error) return 'unknown error';
    if (error.message) return error.message;
    if (error.target && error.target.error) return describe(error.target.error);
    return error.name || String(error);
  }

  function fail(text) {
    Module.noInitialRun = true;
    show(text);
    console.error('quorvel: ' + text);
    if (scripted) window.quorvelConsoleDone = 2;
  }

  Module.onAbort = function (what) {
    fail('Quorvel stopped: ' + what);
  };
  Module.onRuntimeInitialized = function () {
    show('');
  };

  const level = params.get('level');
  if (level !== null) {
    if (!/^[0-9]{1,3}$/.test(level)) {
      fail('"' + level + '" is not a level number');
      return;
    }
    Module.arguments.push('--level', level);
  }

  // Only names of files beside the page or below it: no "..", no other site.
  const scriptName = params.get('script');
  if (scripted) {
    if (!/^[A-Za-z0-9_-][A-Za-z0-9_.-]*(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*$/.test(scriptName)) {
      fail('"' + scriptName + '" is not the name of a script beside the page');
      return;
    }
    Module.canvas.style.objectFit = 'contain';
    // ?headless: nothing drawn, as with the headless host.
    if (params.has('headless')) Module.arguments.push('--headless');
    const path = '/scripts/' + scriptName.replace(/\//g, '_');
    Module.arguments.push('--script', path);
    Module.preRun.push(function () {
      addRunDependency('quorvel-script');
      fetch(scriptName, { cache: 'no-store' })
        .then(function (response) {
          if (!response.ok) throw new Error(scriptName + ': ' + response.status + ' ' + response.statusText);
          return response.text();
        })
        .then(function (text) {
          FS.mkdir('/scripts');
          FS.writeFile(path, text);
          removeRunDependency('quorvel-script');
        })
        .catch(function (error) {
          fail('cannot fetch the script ' + describe(error));
        });
    });
  }

  // The script's own time, for the benchmarks: what running it cost the
  // page, the frames it advanced, and the cost of each step (the lines up to
  // one that moved time, in order).
  const scriptSteps = [];
  Module.quorvelScriptStep = function (milliseconds) {
    scriptSteps.push(milliseconds);
  };
  Module.quorvelScriptDone = function (status, busyMilliseconds, frames) {
    window.quorvelScriptTime = { milliseconds: busyMilliseconds, frames: frames, steps: scriptSteps };
    window.quorvelConsoleDone = status;
  };
  Module.quorvelFirstFrame = function () {
    window.quorvelFirstFrame = performance.now();
  };
  // What the frame loop did with the animation frames the browser gave it:
  // how many it ran a frame of the game in (the others came sooner than a
  // calm menu's slower rate), and the last few in order.
  window.quorvelFrames = { given: 0, ran: 0, recent: [] };
  Module.quorvelAnimationFrame = function (ran, calm, input) {
    const frames = window.quorvelFrames;
    frames.given += 1;
    if (ran) frames.ran += 1;
    frames.recent.push({ ran: ran === 1, calm: calm === 1, input: input === 1 });
    if (frames.recent.length > 240) frames.recent.shift();
  };

  // ---- Saved state --------------------------------------------------------
  let storageUsable = false;
  let saving = false;
  let savedSignature = '';
  let saveFailed = false;

  // What would make a write necessary: every file's path, time and size.
  function dataSignature() {
    const parts = [];
    (function walk(folder) {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = folder + '/' + name;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) walk(path);
        else parts.push(path + ':' + stat.mtime.getTime() + ':' + stat.size);
      }
    })(dataFolder);
    return parts.join('|');
  }

  Module.preRun.push(function () {
    FS.mkdir(dataFolder);
    try {
      if (typeof indexedDB === 'undefined') throw new Error('this browser keeps no IndexedDB');
      FS.mount(IDBFS, {}, dataFolder);
    } catch (error) {
      Module.quorvelStorageProblem = 'the browser refused its storage (' + describe(error) + ')';
      return;
    }
    addRunDependency('quorvel-data');
    FS.syncfs(true, function (error) {
      if (error) {
        Module.quorvelStorageProblem = 'the browser refused its storage (' + describe(error) + ')';
      } else {
        storageUsable = true;
        savedSignature = dataSignature();
      }
      removeRunDependency('quorvel-data');
    });
  });

  // One write at a time, each in one IndexedDB transaction, so the stored
  // folder is always that of the end of some frame.
  Module.quorvelWriteDataThrough = function () {
    if (!storageUsable || saving) return;
    const signature = dataSignature();
    if (signature === savedSignature) return;
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      // A refused write (the quota) is tried again with the next change.
      savedSignature = signature;
      if (error && !saveFailed) {
        console.warn("quorvel: saved state could not be written to the browser's storage (" + describe(error) +
                     '); it is tried again with the next change');
      }
      saveFailed = !!error;
    });
  };
  Module.quorvelSaving = function () {
    return saving || (storageUsable && dataSignature() !== savedSignature);
  };

  // ---- The phone's motion sensor ------------------------------------------
  // Readings go to the game as they come (app/page_input.cpp converts them
  // with the screen's angle). Tilting steers where readings come, or where
  // keys stand in for a sensor (a mouse or trackpad says a keyboard is near,
  // and a key pressed says so too); a permission refused leaves the keys.
  const keysNear = window.matchMedia && window.matchMedia('(any-pointer: fine)').matches;
  let readingsCome = false;
  let keysSeen = false;
  let motionRefused = false;
  let tiltShown = null;

  function tiltAvailable() {
    return (readingsCome && !motionRefused) || keysNear || keysSeen;
  }
  Module.quorvelTiltAvailable = function () {
    tiltShown = tiltAvailable();
    return tiltShown ? 1 : 0;
  };
  function tellTilt() {
    const available = tiltAvailable();
    if (available === tiltShown || !Module._quorvel_tilt_available) return;
    // Until the game listens it reads the state itself when it starts.
    if (Module._quorvel_tilt_available(available ? 1 : 0)) tiltShown = available;
  }

  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }

  window.addEventListener('devicemotion', function (event) {
    const a = event.accelerationIncludingGravity;
    // A browser without a sensor sends one event with nothing in it.
    if (!a || a.x === null || a.y === null || a.z === null || motionRefused) return;
    if (!readingsCome) {
      readingsCome = true;
      tellTilt();
    }
    if (Module._quorvel_device_motion) Module._quorvel_device_motion(a.x, a.y, a.z, screenAngle());
  });
  window.addEventListener('keydown', function () {
    if (keysSeen) return;
    keysSeen = true;
    tellTilt();
  });

  // Where the browser asks the player (iOS), it may only ask in a gesture:
  // the first tap or key asks.
  let motionAsked = false;
  function askForMotion() {
    if (motionAsked) return;
    motionAsked = true;
    if (typeof DeviceMotionEvent === 'undefined' || typeof DeviceMotionEvent.requestPermission !== 'function') return;
    DeviceMotionEvent.requestPermission().then(function (answer) {
      motionRefused = answer !== 'granted';
      tellTilt();
    }, function (error) {
      console.warn('quorvel: the motion sensor could not be asked for (' + describe(error) + '); the joystick steers');
      motionRefused = true;
      tellTilt();
    });
  }
  for (const type of ['touchend', 'click', 'keydown']) {
    window.addEventListener(type, askForMotion, { capture: true });
  }

  // ---- ?console: the page driven line by line ----------------------------
  // Time moves only when a line says so (app/browser_host.cpp); each
  // window.quorvelAsk(line) runs at the next frame and resolves with what
  // the line printed, or fails with what it said was wrong.
  if (!scripted && params.has('console')) {
    Module.quorvelDriven = true;
    Module.quorvelConsoleLines = [];
    const waiting = [];
    const complaints = [];
    const printErr = Module.printErr;
    Module.printErr = function (line) {
      complaints.push(line);
      printErr(line);
    };
    // What was printed and complained of since the last answer.
    let printedFrom = 0;
    let complainedFrom = 0;
    Module.quorvelConsoleAnswer = function (ok) {
      const asked = waiting.shift();
      const printed = window.quorvelConsole.slice(printedFrom);
      const said = complaints.slice(complainedFrom);
      printedFrom = window.quorvelConsole.length;
      complainedFrom = complaints.length;
      if (ok) asked.done(printed);
      else asked.failed(new Error(asked.line + ': ' + said.join('\n')));
    };
    window.quorvelAsk = function (line) {
      if (!waiting.length) {
        printedFrom = window.quorvelConsole.length;
        complainedFrom = complaints.length;
      }
      return new Promise(function (done, failed) {
        waiting.push({ line: line, done: done, failed: failed });
        Module.quorvelConsoleLines.push(line);
      });
    };
  }

  // ---- The phone's screen -------------------------------------------------
  const touchScreen = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  Module.quorvelTouchOnly = function () {
    return touchScreen && !keysNear ? 1 : 0;
  };

  // The first tap asks for the whole screen in landscape, where the browser
  // allows it (a desktop's click does not: its window is the player's).
  let screenAsked = false;
  function askForTheScreen() {
    if (screenAsked || scripted) return;
    screenAsked = true;
    const root = document.documentElement;
    const lock = function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    };
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(lock, lock);
    } else {
      lock();
    }
  }
  window.addEventListener('touchend', askForTheScreen, { capture: true });

  // Where the landscape cannot be locked (iOS Safari), a phone held upright
  // is asked to turn, over the paused game.
  const turnNotice = document.getElementById('turn');
  const upright = window.matchMedia && window.matchMedia('(orientation: portrait)');
  let coveredShown = false;
  function isCovered() {
    return !scripted && touchScreen && !!upright && upright.matches;
  }
  function checkUpright() {
    const covered = isCovered();
    if (turnNotice) turnNotice.hidden = !covered;
    if (covered === coveredShown || !Module._quorvel_page_covered) return;
    coveredShown = covered;
    Module._quorvel_page_covered(covered ? 1 : 0);
  }
  if (upright) {
    if (upright.addEventListener) upright.addEventListener('change', checkUpright);
    else upright.addListener(checkUpright);
  }
  window.addEventListener('resize', checkUpright);
  // What the game reads as it starts, before it hears of changes.
  Module.quorvelPageCovered = function () {
    coveredShown = isCovered();
    if (turnNotice) turnNotice.hidden = !coveredShown;
    return coveredShown ? 1 : 0;
  };

  // The insets the notch, the rounded corners and the home bar leave, in
  // CSS pixels (top, right, bottom, left), as the page's style works them out.
  const insetProbe = document.getElementById('safe');
  Module.quorvelInsets = function () {
    if (!insetProbe) return [0, 0, 0, 0];
    const style = getComputedStyle(insetProbe);
    return [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(function (value) {
      return parseFloat(value) || 0;
    });
  };

  // The screen stays lit while the game asks it to (the browser lets go of
  // the lock when the page is hidden: it is taken again when it shows).
  let screenOn = false;
  let wakeLock = null;
  function takeWakeLock() {
    if (!screenOn || wakeLock || document.visibilityState !== 'visible' || !navigator.wakeLock) return;
    wakeLock = navigator.wakeLock.request('screen');
    wakeLock.then(function (lock) {
      if (!screenOn) lock.release();
      lock.addEventListener('release', function () { wakeLock = null; });
    }, function () {
      wakeLock = null;
    });
  }
  Module.quorvelKeepScreenOn = function (on) {
    screenOn = !!on;
    if (screenOn) takeWakeLock();
    else if (wakeLock) wakeLock.then(function (lock) { lock.release(); }, function () {});
  };
  document.addEventListener('visibilitychange', takeWakeLock);

  // No scroll, zoom, selection or long-press menu takes a touch from the game.
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick']) {
    document.addEventListener(type, function (event) {
      if (event.cancelable) event.preventDefault();
    }, { passive: false });
  }
  document.addEventListener('selectstart', function (event) { event.preventDefault(); });

  // ---- Sharing ------------------------------------------------------------
  // The game has written the picture into the data folder and hands it over
  // with its text. The browser's share sheet takes both where it takes
  // files, the text alone where it takes only text; otherwise the picture is
  // downloaded and the text copied, and a short line says so. A browser
  // shares only just after the player's tap, which the game acts on a few
  // frames later: where that moment has passed, or the sheet is refused,
  // the same fallback. Nothing here throws into the game.
  const shareNotice = document.getElementById('shared');
  let noticeTimer = 0;
  function tell(text) {
    if (!shareNotice) return;
    shareNotice.textContent = text;
    shareNotice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { shareNotice.hidden = true; }, 3000);
  }

  function copyByCommand(text) {
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.style.position = 'fixed';
    field.style.opacity = '0';
    const focused = document.activeElement;
    document.body.appendChild(field);
    let copied = false;
    try {
      field.select();
      copied = document.execCommand('copy');
    } catch (error) {
      copied = false;
    }
    field.remove();
    if (focused && focused.focus) focused.focus();
    return copied;
  }

  function copyText(text) {
    if (!text) return Promise.resolve(false);
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        return navigator.clipboard.writeText(text).then(function () { return true; },
                                                        function () { return copyByCommand(text); });
      }
    } catch (error) {
      // A clipboard that throws at once: the older way below.
    }
    return Promise.resolve(copyByCommand(text));
  }

  function download(file) {
    const address = URL.createObjectURL(file);
    const link = document.createElement('a');
    link.href = address;
    link.download = file.name;
    link.rel = 'noopener';
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has its own copy long before this.
    setTimeout(function () { URL.revokeObjectURL(address); }, 60000);
  }

  function keepOnTheDevice(file, text) {
    let saved = false;
    try {
      download(file);
      saved = true;
    } catch (error) {
      console.warn('quorvel: the screenshot could not be downloaded (' + describe(error) + ')');
    }
    copyText(text).then(function (copied) {
      if (saved && copied) tell('Screenshot saved, text copied');
      else if (saved) tell('Screenshot saved');
      else if (copied) tell('Text copied');
    });
  }

  function mayShare() {
    // Without the browser's word on it, trying is the only way to know.
    return !navigator.userActivation || navigator.userActivation.isActive;
  }

  Module.quorvelShare = function (text, path, type, title) {
    let file;
    try {
      const name = path.slice(path.lastIndexOf('/') + 1) || 'screenshot.png';
      file = new File([FS.readFile(path)], name, { type: type || 'image/png' });
    } catch (error) {
      console.warn('quorvel: nothing shared, the screenshot ' + path + ' cannot be read (' + describe(error) + ')');
      return 1;
    }
    const words = {};
    if (text) words.text = text;
    if (title) words.title = title;
    const withPicture = Object.assign({ files: [file] }, words);
    let shared = null;
    if (typeof navigator.share === 'function' && mayShare()) {
      let takesFiles = false;
      try {
        takesFiles = typeof navigator.canShare === 'function' && navigator.canShare(withPicture);
      } catch (error) {
        takesFiles = false;
      }
      if (takesFiles || text) {
        try {
          shared = Promise.resolve(navigator.share(takesFiles ? withPicture : words));
        } catch (error) {
          shared = Promise.reject(error);
        }
      }
    }
    if (!shared) {
      keepOnTheDevice(file, text);
      return 1;
    }
    shared.catch(function (error) {
      // The player closed the sheet: nothing more to do.
      if (error && error.name === 'AbortError') return;
      keepOnTheDevice(file, text);
    });
    return 1;
  };

  // ---- The page around the game -------------------------------------------
  Module.quorvelClosed = function () {
    show('Quorvel has closed. Reload the page to play again.');
  };

  document.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });

  // After one visit the page starts and plays without a network: the
  // service worker keeps its files (a page driven by a script or the
  // console is a test's, which keeps nothing).
  if (!scripted && !params.has('console') && 'serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service_worker.js').catch(function (error) {
        console.warn('quorvel: the page cannot be kept for playing offline (' + describe(error) + ')');
      });
    });
  }

  // The back gesture leaves an entry of our own and comes back as the back key.
  if (!scripted) {
    history.pushState({ quorvel: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ quorvel: true }, '');
      if (Module._quorvel_back_gesture) Module._quorvel_back_gesture();
    });
  }
})();
