// The page around the program: turns the browser's keys, mouse and touches
// into the program's input (through the module's lumiere_web_* exports),
// shows its frames on the canvas, sounds the bell, places and scales the
// canvas, mirrors the text on screen for screen readers, and offers to start
// again when the program ends. It runs before the module and gives it the
// handlers it calls (Module.lumierePage, see web/library.js).
'use strict';

var Module = (function () {
  var canvas = document.getElementById('lumiere-screen');
  var aheadCanvas = document.getElementById('lumiere-ahead');
  var context = canvas.getContext('2d');
  var stage = document.getElementById('stage');
  var app = document.getElementById('app');
  var keyBar = document.getElementById('keys');
  var showKeys = document.getElementById('show-keys');
  var fullscreen = document.getElementById('fullscreen');
  var textRegion = document.getElementById('lumiere-text');
  var endPanel = document.getElementById('end');
  var endMessage = document.getElementById('end-message');
  var restart = document.getElementById('restart');

  var module = { pageKeys: [] };
  // The page's own words, in French; web/page_language.js puts another
  // language's in place (module.pageWords).
  function words(french) { return module.pageWords ? module.pageWords(french) : french; }
  var ready = false;      // the runtime is up: the exports may be called
  var resting = null;     // the program's rest in progress: {wakeUp, timer, token}
  var restToken = 0;
  var ended = null;       // the wake-up of a run that has ended, waiting for "Recommencer"
  var keyBuffer = 0;      // 64 bytes in the module's memory for a key name
  var heldButtons = 0;    // buttons pressed on the canvas and not yet released
  var frames = 0;         // the program's frames shown, read by the tests and the measurements
  var aheadShown = false; // the worker's first frame is on show (web/shell.html), not yet the program's
  var waiting = [];       // input given meanwhile, handed to the program once it rests

  // --- the program's rests ---

  var immediate = new MessageChannel();
  immediate.port1.onmessage = function (event) { wake(event.data); };

  function rest(wakeUp, timeoutMs) {
    var token = ++restToken;
    resting = { wakeUp: wakeUp, timer: 0, token: token, untilInput: timeoutMs < 0 };
    if (waiting.length) setTimeout(function () { waiting.splice(0).forEach(deliver); }, 0);
    if (timeoutMs === 0) immediate.port2.postMessage(token);
    else if (timeoutMs > 0) resting.timer = setTimeout(function () { wake(token); }, timeoutMs);
  }

  // Ends the rest `token` (any rest when undefined): the program runs on.
  function wake(token) {
    if (!resting || (token !== undefined && token !== resting.token)) return;
    var r = resting;
    resting = null;
    clearTimeout(r.timer);
    r.wakeUp();
  }

  // Back from a hidden tab (whose timers the browser slows down): a timed
  // rest looks at the clock again at once, so a deadline that passed while
  // hidden is kept now.
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && resting && !resting.untilInput) wake();
  });

  // Hands input to the program and lets it run on at once. While the
  // worker's first frame stands for the program's, the input waits for the
  // program's first rest (a pointer is placed on a frame that is there).
  function deliver(give) {
    if (ended) return;
    if (aheadShown) waiting.push(give);
    if (aheadShown || !ready) return;
    give();
    wake();
  }

  // --- frames and the canvas's place ---

  // Rows first..last, columns left..right (all when not given) of the
  // picture, in the canvas's device pixels. The ImageData over the module's
  // memory is kept while that memory stays.
  var image = null;
  function present(rgba, width, height, first, last, left, right) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (!image || image.data !== rgba || image.width !== width) image = new ImageData(rgba, width, height);
    if (left === undefined) left = 0, right = width - 1;
    context.putImageData(image, 0, 0, left, first, right - left + 1, last - first + 1);
    if (frames++ === 0) {
      aheadCanvas.remove();
      lumiereWasm.end();
      aheadShown = false;
      markFirstFrame();
      performance.mark('lumiere-program-frame');
      afterPaint(firstFrameShown);
    }
    textChanged();
  }

  // The worker's first frame (web/shell.html), drawn by the worker on a
  // canvas of its own over the program's, shown while the program starts:
  // hidden again if the program started first or the page changed size.
  var programStarted = false;
  function showAhead(ahead) {
    if (!ahead || programStarted) return null;
    place();  // the page may have moved since the start was laid out
    if (viewSize.width !== ahead.width || viewSize.height !== ahead.height) {
      aheadCanvas.hidden = true;
      return null;
    }
    aheadShown = true;
    // On screen once the page has been painted, and not before the worker drew it.
    return new Promise(function (painted) {
      afterPaint(function () {
        var paint = performance.getEntriesByName('first-paint')[0];
        markFirstFrame(Math.max(ahead.drawnAt - performance.timeOrigin, paint ? paint.startTime : 0));
        painted();
      }, 'user-blocking');  // the program's start then comes before the reading of the page's rest
    });
  }

  function markFirstFrame(at) {
    if (performance.getEntriesByName('lumiere-first-frame').length) return;
    if (at === undefined) performance.mark('lumiere-first-frame');
    else performance.mark('lumiere-first-frame', { startTime: at });
  }

  // Runs `run` once what was drawn has been painted: a task after the next
  // animation frame (or after 100 ms, a hidden tab having none), of the
  // browser's `priority` where it has priorities.
  function afterPaint(run, priority) {
    var ran = false;
    var once = function () { if (!ran) { ran = true; run(); } };
    var task = window.scheduler && scheduler.postTask && priority
      ? function () { scheduler.postTask(once, { priority: priority }); }
      : function () { setTimeout(once, 0); };
    requestAnimationFrame(task);
    setTimeout(once, 100);
  }

  // What waits for the first frame to be on screen, so as not to delay it
  // on a slow device: the toolbar's words (#app.starting in web/page.css
  // keeps their row's room meanwhile; the page's first text costs more than
  // the frame), then module.afterFirstFrame, the page's features that
  // measure the toolbar or tell of the screen shown.
  module.afterFirstFrame = [];
  function firstFrameShown() {
    if (!app.classList.contains('starting')) return;
    app.classList.remove('starting');
    module.afterFirstFrame.splice(0).forEach(function (run) { run(); });
  }
  module.firstFrameShown = function () { return !app.classList.contains('starting'); };
  // Runs `run` once the first frame is on screen: now, or just after it.
  module.whenFirstFrameShown = function (run) {
    if (module.firstFrameShown()) run();
    else module.afterFirstFrame.push(run);
  };

  // Every mode fills the largest 4:3 rectangle that fits the stage (the key
  // bar and the toolbar are outside it), sharply scaled by the program into
  // a backing store of as many device pixels as the canvas covers: the
  // browser has nothing left to enlarge. The canvas's edges lie on whole
  // CSS pixels that are also whole device pixels (at a ratio of 2.625, every
  // 8 CSS pixels; at 1.25, every 4), which browsers that place boxes in CSS
  // pixels, as an emulated ratio does, need as much as those that place them
  // in device pixels.
  function grain(ratio) {
    for (var g = 1; g <= 8; g++) if (Math.abs(g * ratio - Math.round(g * ratio)) < 1e-6) return g;
    return 1;
  }

  var viewSize = null;  // the backing store's size the canvas's place asks for
  function place() {
    var ratio = window.devicePixelRatio || 1, g = grain(ratio);
    var box = stage.getBoundingClientRect();
    var left = Math.ceil(box.left / g - 1e-6) * g, top = Math.ceil(box.top / g - 1e-6) * g;
    var width = Math.floor(box.right / g + 1e-6) * g - left, height = Math.floor(box.bottom / g + 1e-6) * g - top;
    var w = Math.max(g, Math.floor(Math.min(width, height * 4 / 3) / g + 1e-6) * g);
    var h = Math.max(g, Math.min(height, Math.round(w * 3 / 4 / g) * g));
    var x = left + Math.floor((width - w) / 2 / g) * g, y = top + Math.floor((height - h) / 2 / g) * g;
    [canvas, aheadCanvas].forEach(function (each) {
      each.style.left = x - box.left + 'px';
      each.style.top = y - box.top + 'px';
      each.style.width = w + 'px';
      each.style.height = h + 'px';
    });
    viewSize = { width: Math.round(w * ratio), height: Math.round(h * ratio) };
    if (ready) module._lumiere_web_view_size(viewSize.width, viewSize.height);
  }

  // --- the screen for screen readers: its description, then its texts (at most twice a second) ---

  var textTimer = 0, lastText = -1e9;

  var textAfterFirstFrame = false;
  function textChanged() {
    if (module.describePage) { module.describePage.changed(); return; }  // web/page_describe.js
    // The describer is read after the program's start: the first frame's
    // text waits for it.
    if (!module.firstFrameShown()) {
      if (!textAfterFirstFrame) module.afterFirstFrame.push(textChanged);
      textAfterFirstFrame = true;
      return;
    }
    if (textTimer) return;
    textTimer = setTimeout(readText, Math.max(0, lastText + 500 - performance.now()));
  }

  function readText() {
    textTimer = 0;
    lastText = performance.now();
    var text = module.UTF8ToString(module._lumiere_web_read_text());
    if (textRegion.textContent !== text) textRegion.textContent = text;
  }

  // --- sound: the bell through Web Audio, once a key or a click allowed it ---

  // The context is suspended between rings: a running one keeps the
  // system's audio service busy for ever.
  var audio = null, bell = null, nextBeep = 0, suspendTimer = 0;
  var kSuspendAfterMs = 200;  // after the last ring's end

  function startAudio() {
    if (audio || !ready) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
      var countAt = module._malloc(4);
      var samplesAt = module._lumiere_web_bell_samples(audio.sampleRate, countAt) >> 1;
      var count = module.HEAP32[countAt >> 2];
      var samples = module.HEAP16.subarray(samplesAt, samplesAt + count);
      bell = audio.createBuffer(1, count, audio.sampleRate);
      var channel = bell.getChannelData(0);
      for (var i = 0; i < count; i++) channel[i] = samples[i] / 32768;
      audio.suspend();
    } catch (error) {
      audio = null;  // no audio: no sound and no error
    }
  }

  function suspendAudioLater() {
    clearTimeout(suspendTimer);
    var rest = Math.max(0, nextBeep - audio.currentTime) * 1000 + kSuspendAfterMs;
    suspendTimer = setTimeout(function () {
      if (audio.currentTime + 0.001 < nextBeep) suspendAudioLater();  // resumed late: the ring still sounds
      else audio.suspend();
    }, rest);
  }

  // Beeps are heard one after the other (each buffer holds the tone and its gap).
  function beep() {
    if (!audio || !bell) return;
    try {
      var source = audio.createBufferSource();
      source.buffer = bell;
      source.connect(audio.destination);
      if (audio.state === 'suspended') audio.resume();
      var at = Math.max(audio.currentTime, nextBeep);
      source.start(at);
      nextBeep = at + bell.duration;
      suspendAudioLater();
    } catch (error) { /* no sound */ }
  }

  // --- keys ---

  // Keys the browser keeps: no screen needs them. Tab and Shift+Tab move the
  // focus; Ctrl with + − = 0 zooms the page (by the key's character, or its
  // place on the keyboard for the layouts where these need Shift or AltGr).
  var kZoomKeys = ['+', '-', '=', '0', '_'];
  var kZoomCodes = ['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0'];
  function browserKeeps(event) {
    if (event.key === 'F5' || event.key === 'F11' || event.key === 'F12' || event.key === 'Tab') return true;
    var key = event.key.toLowerCase();
    if ((event.ctrlKey || event.metaKey) && (kZoomKeys.indexOf(key) >= 0 || kZoomCodes.indexOf(event.code) >= 0)) {
      return true;
    }
    return event.ctrlKey && (key === 'r' || key === 'w' || key === 't');
  }

  // Space and Enter on a focused button or switch are the browser's: they press it.
  function pressesControl(event) {
    var target = event.target;
    if (event.key !== ' ' && event.key !== 'Enter') return false;
    return target instanceof HTMLButtonElement || target instanceof HTMLInputElement;
  }

  function giveKey(key, ctrl, alt) {
    deliver(function () {
      module.stringToUTF8(key, keyBuffer, 64);
      module._lumiere_web_key(keyBuffer, ctrl ? 1 : 0, alt ? 1 : 0);
    });
  }

  // Keys reach the course wherever the focus is.
  document.addEventListener('keydown', function (event) {
    if (event.defaultPrevented || browserKeeps(event) || pressesControl(event)) return;
    // A key a page feature takes for itself (web/page_*.js): the course never sees it.
    if (module.pageKeys.some(function (take) { return take(event); })) { event.preventDefault(); return; }
    event.preventDefault();
    startAudio();
    giveKey(event.key, event.ctrlKey, event.altKey);
  });

  // --- mouse ---

  // A position in the canvas box, in its device pixels (fractions kept: the
  // program finds the frame pixel shown there).
  function modePoint(clientX, clientY) {
    var box = canvas.getBoundingClientRect();
    return {
      x: (clientX - box.left) * canvas.width / box.width,
      y: (clientY - box.top) * canvas.height / box.height,
    };
  }

  var buttonBits = [1, 4, 2];  // DOM button 0 left, 1 middle, 2 right

  function moveTo(point) {
    deliver(function () { module._lumiere_web_mouse(point.x, point.y); });
  }

  function button(bit, down, point) {
    heldButtons = down ? heldButtons | bit : heldButtons & ~bit;
    deliver(function () { module._lumiere_web_button(bit, down ? 1 : 0, point.x, point.y); });
  }

  // Pointer events, for their positions in fractions of CSS pixels (a frame
  // pixel of a phone may be narrower than one); touches are handled below.
  var isMouse = function (event) { return event.pointerType !== 'touch'; };
  canvas.addEventListener('pointerdown', function (event) {
    var bit = buttonBits[event.button];
    if (!bit || !isMouse(event)) return;
    event.preventDefault();
    canvas.focus();
    startAudio();
    button(bit, true, modePoint(event.clientX, event.clientY));
  });
  window.addEventListener('pointerup', function (event) {
    var bit = buttonBits[event.button];
    if (!bit || !isMouse(event) || !(heldButtons & bit)) return;
    button(bit, false, modePoint(event.clientX, event.clientY));
  });
  window.addEventListener('pointermove', function (event) {
    if (!isMouse(event) || (event.target !== canvas && !heldButtons)) return;
    // A second button pressed or released while one is held comes as a move.
    var bits = [1, 4, 2];
    for (var b = 0; b < 3; b++) {
      var held = (event.buttons & (1 << b)) !== 0;
      if (held !== ((heldButtons & bits[b]) !== 0) && (held ? event.target === canvas : true)) {
        button(bits[b], held, modePoint(event.clientX, event.clientY));
      }
    }
    moveTo(modePoint(event.clientX, event.clientY));
  });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  window.addEventListener('blur', function () {
    heldButtons = 0;
    stopRepeat();
    deliver(function () { module._lumiere_web_release_buttons(); });
  });

  // --- touch: a tap is a left click, a long press a right click ---

  var kLongPressMs = 500, kDragPx = 10;
  var touch = null;  // {id, x, y, point, timer, long, drag}

  function touchById(list, id) {
    for (var i = 0; i < list.length; i++) if (list[i].identifier === id) return list[i];
    return null;
  }

  canvas.addEventListener('touchstart', function (event) {
    event.preventDefault();
    canvas.focus();
    startAudio();
    if (touch) return;  // one finger at a time
    var t = event.changedTouches[0];
    touch = { id: t.identifier, x: t.clientX, y: t.clientY, point: modePoint(t.clientX, t.clientY),
              long: false, drag: false };
    touch.timer = setTimeout(function () {
      touch.long = true;
      button(2, true, touch.point);
    }, kLongPressMs);
    moveTo(touch.point);
  }, { passive: false });

  canvas.addEventListener('touchmove', function (event) {
    event.preventDefault();
    var t = touch && touchById(event.changedTouches, touch.id);
    if (!t) return;
    touch.point = modePoint(t.clientX, t.clientY);
    if (!touch.long && !touch.drag && Math.hypot(t.clientX - touch.x, t.clientY - touch.y) > kDragPx) {
      clearTimeout(touch.timer);
      touch.drag = true;  // a finger dragged: the left button held while it moves
      button(1, true, touch.point);
    }
    moveTo(touch.point);
  }, { passive: false });

  function touchEnd(event) {
    event.preventDefault();
    var t = touch && touchById(event.changedTouches, touch.id);
    if (!t) return;
    clearTimeout(touch.timer);
    var ending = touch;
    touch = null;
    if (ending.long) {
      button(2, false, ending.point);
    } else if (ending.drag) {
      button(1, false, ending.point);
    } else {
      button(1, true, ending.point);  // a tap: press and release arrive together
      button(1, false, ending.point);
    }
  }
  canvas.addEventListener('touchend', touchEnd, { passive: false });
  canvas.addEventListener('touchcancel', touchEnd, { passive: false });

  // --- the bar of on-screen keys ---

  // A held key of the bar repeats as a held key does: after half a second,
  // thirty times a second, until it is let go.
  var kRepeatDelayMs = 500, kRepeatEveryMs = 33;
  var repeat = { timer: 0, pointer: null };
  function stopRepeat() {
    clearTimeout(repeat.timer);
    clearInterval(repeat.timer);
    repeat.timer = 0;
    repeat.pointer = null;
  }
  keyBar.addEventListener('pointerdown', function (event) {
    var key = event.target.closest('button[data-key]');
    if (!key || event.button !== 0) return;
    event.preventDefault();  // the canvas keeps the focus
    startAudio();
    stopRepeat();
    giveKey(key.dataset.key, false, false);
    repeat.pointer = event.pointerId;
    repeat.timer = setTimeout(function () {
      repeat.timer = setInterval(function () { giveKey(key.dataset.key, false, false); }, kRepeatEveryMs);
    }, kRepeatDelayMs);
  });
  ['pointerup', 'pointercancel'].forEach(function (type) {
    window.addEventListener(type, function (event) { if (event.pointerId === repeat.pointer) stopRepeat(); });
  });
  keyBar.addEventListener('pointerout', function (event) {
    if (event.pointerId === repeat.pointer && !event.target.contains(event.relatedTarget)) stopRepeat();
  });
  keyBar.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  keyBar.addEventListener('click', function (event) {
    // A key chosen from the keyboard (Tab to it, then Enter or Space).
    var key = event.target.closest('button[data-key]');
    if (key && event.detail === 0) giveKey(key.dataset.key, false, false);
  });

  function setKeyBar(shown) {
    keyBar.hidden = !shown;
    showKeys.setAttribute('aria-pressed', shown ? 'true' : 'false');
    if (shown && module.balanceKeys) module.balanceKeys();  // web/page_layout.js: its rows, before the picture's place
    place();
  }
  // Pressed from the keyboard (Enter, Space), a button keeps the focus.
  showKeys.addEventListener('click', function (event) {
    setKeyBar(keyBar.hidden);
    if (event.detail !== 0) canvas.focus();
  });

  // --- full screen ---

  fullscreen.addEventListener('click', function (event) {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (app.requestFullscreen) app.requestFullscreen().catch(function () {});
    if (event.detail !== 0) canvas.focus();
  });
  document.addEventListener('fullscreenchange', function () {
    fullscreen.textContent = words(document.fullscreenElement ? 'Quitter le plein écran' : 'Plein écran');
  });
  if (!document.fullscreenEnabled) fullscreen.hidden = true;

  // --- the corrected spelling, remembered by the browser ---

  function correctedStored() {
    try { return localStorage.getItem('lumiere.orthographe-corrigee') === '1'; } catch (error) { return false; }
  }

  function setUpCorrectedSwitch() {
    var box = document.getElementById('corrected-switch');
    box.checked = correctedStored();
    module._lumiere_web_set_corrected_edition(box.checked ? 1 : 0);
    box.addEventListener('change', function () {
      try { localStorage.setItem('lumiere.orthographe-corrigee', box.checked ? '1' : '0'); } catch (error) { /* none */ }
      module._lumiere_web_set_corrected_edition(box.checked ? 1 : 0);
      canvas.focus();
    });
  }

  // --- the end of a run ---

  function showEnd(message, wakeUp) {
    firstFrameShown();
    ended = wakeUp;
    heldButtons = 0;
    endMessage.textContent = message ? words('Le programme s’est arrêté sur une erreur : ') + message
                                     : words('Le programme est terminé.');
    endPanel.hidden = false;
    canvas.setAttribute('aria-label', words('Programme terminé'));
    textRegion.textContent = endMessage.textContent;
    restart.focus();
  }

  restart.addEventListener('click', function () {
    if (!ended) return;
    var wakeUp = ended;
    ended = null;
    endPanel.hidden = true;
    canvas.focus();
    wakeUp();
  });

  // --- start ---

  module.lumierePage = {
    present: present,
    rest: rest,
    beep: beep,
    label: function (name) { canvas.setAttribute('aria-label', words(name)); },
    ended: showEnd,
    frames: function () { return frames; },
    // The frame at its own size as composed for the canvas (RGBA, the
    // pointer drawn) and the pointer's position, for the tests.
    frame: function () {
      var size = module._malloc(16);
      var at = module._lumiere_web_frame(size);
      var fields = module.HEAP32.slice(size >> 2, (size >> 2) + 4);
      module._free(size);
      return { width: fields[0], height: fields[1], pointer: { x: fields[2], y: fields[3] },
               rgba: module.HEAPU8.slice(at, at + fields[0] * fields[1] * 4) };
    },
    // At rest: waiting for input with no timer, or for "Recommencer".
    atRest: function () { return (resting !== null && resting.untilInput) || ended !== null; },
    hasEnded: function () { return ended !== null; },
    rests: function () { return restToken; },
  };
  module.print = function (text) { console.log(text); };
  module.printErr = function (text) { console.error(text); };
  module.onAbort = function (what) {
    firstFrameShown();
    endMessage.textContent = words('Le programme s’est arrêté sur une erreur : ') + what;
    endPanel.hidden = false;
    restart.hidden = true;
  };
  // Once the page's first scripts have run: the page laid out for the start
  // (the key bar shown on a touch screen, the canvas placed), and the worker
  // told to run the program's start at that size with the page's settings
  // (web/shell.html). It draws its first frame on the canvas over the
  // program's, handed over to it, unless the address names a screen to
  // start at (web/page_links.js).
  module.startAhead = function () {
    setKeyBar(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    var shown = !(module.startsElsewhere && module.startsElsewhere()) && aheadCanvas.transferControlToOffscreen;
    if (shown) {
      aheadCanvas.width = viewSize.width;
      aheadCanvas.height = viewSize.height;
      aheadCanvas.hidden = false;  // clear until the worker draws on it
    }
    lumiereWasm.start({
      width: viewSize.width, height: viewSize.height, corrected: correctedStored(),
      english: module.pageLanguage ? module.pageLanguage() === 'en' : false,
      canvas: shown ? aheadCanvas.transferControlToOffscreen() : null,
    });
  };

  // The worker's first frame waited for at most this long once the page's
  // own copy of the program could start.
  var kAheadWaitMs = 200;

  // The module's WebAssembly, compiled by the page's head (web/shell.html);
  // the program starts once the worker's first frame is on show, or has not come.
  module.instantiateWasm = function (imports, receive) {
    var instantiated = lumiereWasm.then(function (compiled) {
      return WebAssembly.instantiate(compiled, imports).then(function (instance) {
        performance.mark('lumiere-compiled');
        return [instance, compiled];
      });
    });
    var ahead = Promise.race([
      lumiereWasm.firstFrame().then(showAhead),
      instantiated.then(function () { return new Promise(function (done) { setTimeout(done, kAheadWaitMs); }); }),
    ]);
    Promise.all([instantiated, ahead])
      .then(function (results) {
        programStarted = true;
        receive(results[0][0], results[0][1]);
      })
      .catch(function (error) { module.onAbort(String(error)); });
    return {};  // instantiated asynchronously
  };
  module.onRuntimeInitialized = function () {
    performance.mark('lumiere-ready');
    ready = true;
    keyBuffer = module._malloc(64);
    place();
    setUpCorrectedSwitch();
    if (module.onLanguageReady) module.onLanguageReady();
    canvas.focus();
  };
  window.addEventListener('resize', place);
  document.addEventListener('fullscreenchange', place);
  if (window.ResizeObserver) new ResizeObserver(place).observe(stage);
  return module;
})();
