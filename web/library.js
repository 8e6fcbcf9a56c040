// The page's side of the web backend (src/platform/web_backend.cpp): showing
// a frame, the program's rests, the bell, the canvas label, the screen
// entered and the end of a run. The page scripts (web/page.js, page_*.js) put
// their handlers in Module.lumierePage before the module starts. The
// exercise's checks reach the page's features as events on the document.
mergeInto(LibraryManager.library, {
  // The canvas's backing store, a view of the module's memory made again
  // only when it moved or the memory grew.
  $lumiereStore: { view: null },
  lumiere_web_present__deps: ['$lumiereStore'],
  lumiere_web_present: function (rgba, width, height, first, last, left, right) {
    var view = lumiereStore.view, bytes = width * height * 4;
    if (!view || view.buffer !== HEAPU8.buffer || view.byteOffset !== rgba || view.length !== bytes) {
      view = lumiereStore.view = new Uint8ClampedArray(HEAPU8.buffer, rgba, bytes);
    }
    Module.lumierePage.present(view, width, height, first, last, left, right);
  },
  // Every rest goes through handleSleep, also one of 0 ms: the program
  // unwinds to the browser and the page wakes it on input or at the timeout.
  lumiere_web_sleep: function (timeout_ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.lumierePage.rest(wakeUp, timeout_ms);
    });
  },
  lumiere_web_beep: function () {
    Module.lumierePage.beep();
  },
  lumiere_web_label: function (text) {
    Module.lumierePage.label(UTF8ToString(text));
  },
  // Each screen the learner sees, by its link name (web/page_links.js).
  lumiere_web_screen: function (name) {
    if (Module.lumierePage.screen) Module.lumierePage.screen(UTF8ToString(name));
  },
  lumiere_web_wait_restart: function (error) {
    var message = UTF8ToString(error);
    return Asyncify.handleSleep(function (wakeUp) {
      Module.lumierePage.ended(message, wakeUp);
    });
  },
  // The pictures, each in the page as a script element holding its bytes in
  // base64 (web/assemble_page.mjs): the title's before the module's script,
  // the others after it. A picture asked for while the page is still being
  // read, and not read whole yet, waits for the page's end; a path the page
  // lacks then is not there.
  lumiere_web_picture_size__deps: ['$lumierePictures'],
  lumiere_web_picture_size: function (path) {
    var name = UTF8ToString(path);
    if (lumierePictures.read(name) || document.readyState !== 'loading') return lumierePictures.size();
    return Asyncify.handleSleep(function (wakeUp) {
      document.addEventListener('DOMContentLoaded', function () {
        lumierePictures.read(name);
        wakeUp(lumierePictures.size());
      }, { once: true });
    });
  },
  lumiere_web_picture_copy__deps: ['$lumierePictures'],
  lumiere_web_picture_copy: function (to) {
    HEAPU8.set(lumierePictures.bytes, to);
    lumierePictures.bytes = null;
  },
  $lumierePictures: {
    bytes: null,  // the picture read last, until it is copied
    // Decodes the picture at `name` when the page holds it whole (the page
    // puts a line break after each one: the parser has gone past it).
    read: function (name) {
      var element = document.querySelector('script[data-picture="' + name + '"]');
      lumierePictures.bytes = null;
      if (!element || (document.readyState === 'loading' && !element.nextSibling)) return false;
      lumierePictures.bytes = lumierePictures.decode(element.textContent);
      return true;
    },
    size: function () { return lumierePictures.bytes ? lumierePictures.bytes.length : -1; },
    // Base64 to bytes: the browser's own decoder where it has one (no loop
    // through a string on a slow device's first frame).
    decode: function (base64) {
      if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64.trim());
      var text = atob(base64);
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return bytes;
    },
  },
  // A "+" of the exercise checked the construction: lumiere:check {correct},
  // then lumiere:solved when it is the visit's first success.
  lumiere_web_exercise_checked: function (correct, solved) {
    document.dispatchEvent(new CustomEvent('lumiere:check', { detail: { correct: correct !== 0 } }));
    if (solved) document.dispatchEvent(new CustomEvent('lumiere:solved'));
  },
});
