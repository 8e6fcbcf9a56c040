// The page around the program: turns the browser's keys, mouse and touches
// into the program's input (through the module's lumiere_web_* exports),
// shows its frames on the canvas, sounds the bell, places and scales the
// canvas, mirrors the text on screen for screen readers, and offers to start
// again when the program ends. It runs before the module and gives it the
// handlers it calls (Module.lumierePage, see web/library.js).
'use strict';

var Module = (function () {
  var canvas = document.getElementById('lumiere-screen');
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
  var frames = 0;         // frames shown, read by the tests and the measurements

  // --- the program's rests ---

  var immediate = new MessageChannel();
  immediate.port1.onmessage = function (event) { wake(event.data); };

  function rest(wakeUp, timeoutMs) {
    var token = ++restToken;
    resting = { wakeUp: wakeUp, timer: 0, token: token, untilInput: timeoutMs < 0 };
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

  // Hands input to the program and lets it run on at once.
  function deliver(give) {
    if (!ready || ended) return;
    give();
    wake();
  }

  // --- frames and the canvas's place ---

  function present(rgba, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(new ImageData(rgba, width, height), 0, 0);
    if (frames++ === 0) performance.mark('lumiere-first-frame');
    textChanged();
  }

  // Every mode fills the same 4:3 area at the largest whole factor of device
  // pixels that fits the stage (the key bar and the toolbar are outside it).
  function place() {
    if (!ready) return;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.floor(stage.clientWidth * ratio), h = Math.floor(stage.clientHeight * ratio);
    var rect = module._lumiere_web_place_view(w, h) >> 2;
    var view = module.HEAP32.subarray(rect, rect + 4);
    canvas.style.left = view[0] / ratio + 'px';
    canvas.style.top = view[1] / ratio + 'px';
    canvas.style.width = view[2] / ratio + 'px';
    canvas.style.height = view[3] / ratio + 'px';
  }

  // --- the screen for screen readers: its description, then its texts (at most twice a second) ---

  var textTimer = 0, lastText = -1e9;

  function textChanged() {
    if (module.describePage) { module.describePage.changed(); return; }  // web/page_describe.js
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

  var audio = null, bell = null, nextBeep = 0;

  function startAudio() {
    if (audio || !ready) {
      if (audio && audio.state === 'suspended') audio.resume();
      return;
    }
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
    } catch (error) {
      audio = null;  // no audio: no sound and no error
    }
  }

  // Beeps are heard one after the other (each buffer holds the tone and its gap).
  function beep() {
    if (!audio || !bell) return;
    try {
      var source = audio.createBufferSource();
      source.buffer = bell;
      source.connect(audio.destination);
      var at = Math.max(audio.currentTime, nextBeep);
      source.start(at);
      nextBeep = at + bell.duration;
    } catch (error) { /* no sound */ }
  }

  // --- keys ---

  // Keys the browser keeps: no screen needs them.
  function browserKeeps(event) {
    if (event.key === 'F5' || event.key === 'F11' || event.key === 'F12') return true;
    var key = event.key.toLowerCase();
    return event.ctrlKey && (key === 'r' || key === 'w' || key === 't' || key === 'tab');
  }

  function giveKey(key, ctrl, alt) {
    deliver(function () {
      module.stringToUTF8(key, keyBuffer, 64);
      module._lumiere_web_key(keyBuffer, ctrl ? 1 : 0, alt ? 1 : 0);
    });
  }

  canvas.addEventListener('keydown', function (event) {
    if (browserKeeps(event)) return;
    // A key a page feature takes for itself (web/page_*.js): the course never sees it.
    if (module.pageKeys.some(function (take) { return take(event); })) { event.preventDefault(); return; }
    event.preventDefault();
    startAudio();
    giveKey(event.key, event.ctrlKey, event.altKey);
  });

  // --- mouse ---

  // A position in the canvas box, in pixels of the current mode.
  function modePoint(clientX, clientY) {
    var box = canvas.getBoundingClientRect();
    return {
      x: Math.floor((clientX - box.left) * canvas.width / box.width),
      y: Math.floor((clientY - box.top) * canvas.height / box.height),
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

  canvas.addEventListener('mousedown', function (event) {
    var bit = buttonBits[event.button];
    if (!bit) return;
    event.preventDefault();
    canvas.focus();
    startAudio();
    button(bit, true, modePoint(event.clientX, event.clientY));
  });
  window.addEventListener('mouseup', function (event) {
    var bit = buttonBits[event.button];
    if (!bit || !(heldButtons & bit)) return;
    button(bit, false, modePoint(event.clientX, event.clientY));
  });
  window.addEventListener('mousemove', function (event) {
    if (event.target !== canvas && !heldButtons) return;
    moveTo(modePoint(event.clientX, event.clientY));
  });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  window.addEventListener('blur', function () {
    heldButtons = 0;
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

  keyBar.addEventListener('pointerdown', function (event) {
    var key = event.target.closest('button[data-key]');
    if (!key) return;
    event.preventDefault();  // the canvas keeps the focus
    startAudio();
    giveKey(key.dataset.key, false, false);
  });
  keyBar.addEventListener('click', function (event) {
    // A key chosen from the keyboard (Tab to it, then Enter or Space).
    var key = event.target.closest('button[data-key]');
    if (key && event.detail === 0) giveKey(key.dataset.key, false, false);
  });

  function setKeyBar(shown) {
    keyBar.hidden = !shown;
    showKeys.setAttribute('aria-pressed', shown ? 'true' : 'false');
    place();
  }
  showKeys.addEventListener('click', function () { setKeyBar(keyBar.hidden); canvas.focus(); });

  // --- full screen ---

  fullscreen.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (app.requestFullscreen) app.requestFullscreen().catch(function () {});
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', function () {
    fullscreen.textContent = words(document.fullscreenElement ? 'Quitter le plein écran' : 'Plein écran');
  });
  if (!document.fullscreenEnabled) fullscreen.hidden = true;

  // --- the corrected spelling, remembered by the browser ---

  function setUpCorrectedSwitch() {
    var box = document.getElementById('corrected-switch');
    var stored = null;
    try { stored = localStorage.getItem('lumiere.orthographe-corrigee'); } catch (error) { /* none */ }
    box.checked = stored === '1';
    module._lumiere_web_set_corrected_edition(box.checked ? 1 : 0);
    box.addEventListener('change', function () {
      try { localStorage.setItem('lumiere.orthographe-corrigee', box.checked ? '1' : '0'); } catch (error) { /* none */ }
      module._lumiere_web_set_corrected_edition(box.checked ? 1 : 0);
      canvas.focus();
    });
  }

  // --- the end of a run ---

  function showEnd(message, wakeUp) {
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
    // At rest: waiting for input with no timer, or for "Recommencer".
    atRest: function () { return (resting !== null && resting.untilInput) || ended !== null; },
    hasEnded: function () { return ended !== null; },
    rests: function () { return restToken; },
  };
  module.print = function (text) { console.log(text); };
  module.printErr = function (text) { console.error(text); };
  module.onAbort = function (what) {
    endMessage.textContent = words('Le programme s’est arrêté sur une erreur : ') + what;
    endPanel.hidden = false;
    restart.hidden = true;
  };
  // The module's WebAssembly is in the page itself, gzipped, in base64: no
  // request leaves the page, so it works from a file as from a server.
  module.instantiateWasm = function (imports, receive) {
    var text = atob(document.getElementById('lumiere-wasm').textContent);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    var unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    new Response(unpacked).arrayBuffer()
      .then(function (binary) { return WebAssembly.instantiate(binary, imports); })
      .then(function (result) { receive(result.instance, result.module); })
      .catch(function (error) { module.onAbort(String(error)); });
    return {};  // instantiated asynchronously
  };
  module.onRuntimeInitialized = function () {
    ready = true;
    keyBuffer = module._malloc(64);
    setKeyBar(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    setUpCorrectedSwitch();
    if (module.onLanguageReady) module.onLanguageReady();
    canvas.focus();
  };
  window.addEventListener('resize', place);
  document.addEventListener('fullscreenchange', place);
  if (window.ResizeObserver) new ResizeObserver(place).observe(stage);
  return module;
})();
