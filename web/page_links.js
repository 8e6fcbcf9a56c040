// Links to a screen: lumiere.html#lentille-convergente starts the course at
// that screen (as the title and menus would leave it, without showing them);
// the address follows the screen shown, so that reloading the page or copying
// its address comes back to it; "Lien vers cet écran" copies that address;
// at the end "Reprendre" starts again at the screen where the course ended.
// The page hears of each screen as `lumiere:screen` {name}, of the end as
// `lumiere:end` {name}, of a new start as `lumiere:restart`, on `document`.
'use strict';

(function () {
  var page = Module.lumierePage;
  var canvas = document.getElementById('lumiere-screen');
  var copyLink = document.getElementById('copy-link');
  var linkStatus = document.getElementById('link-status');
  var resume = document.getElementById('resume');
  var restart = document.getElementById('restart');

  var shown = '';  // the link name of the screen on show (of the last one once the course ended)

  function announce(type, detail) {
    document.dispatchEvent(new CustomEvent(type, detail ? { detail: detail } : undefined));
  }

  // The page's address without its fragment, then #name.
  function linkTo(name) {
    return location.href.replace(/#.*$/, '') + '#' + name;
  }

  // --- starting at the address's screen ---

  function linkedName() {
    try {
      return decodeURIComponent(location.hash.slice(1));
    } catch (error) {
      return location.hash.slice(1);  // a malformed escape: taken as it is, and not found
    }
  }

  // Asks the program to start its next run at `name`; false when no screen
  // has it (a name longer than the buffer is none).
  var kNameBytes = 256, nameBuffer = 0;
  function startAt(name) {
    if (name.length * 4 + 1 > kNameBytes) return false;
    if (!nameBuffer) nameBuffer = Module._malloc(kNameBytes);
    Module.stringToUTF8(name, nameBuffer, kNameBytes);
    return Module._lumiere_web_start_at(nameBuffer) === 1;
  }

  // The program may start elsewhere than at the title (web/page.js).
  Module.startsElsewhere = function () { return linkedName() !== ''; };

  var initialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    initialized();
    var name = linkedName();
    if (name && !startAt(name)) {
      console.warn('lumiere : aucun écran ne s’appelle « ' + name + ' » ; le cours commence à la page de titre. ' +
                   'Les écrans : ' + Module.UTF8ToString(Module._lumiere_web_link_names()) + '.');
    }
  };

  // A new link typed into the address bar of the open page: the page starts
  // again at it (the address's own changes, by replaceState, fire no event).
  window.addEventListener('hashchange', function () {
    if (linkedName() !== shown) location.reload();
  });

  // --- the address follows the screen ---

  function follow(name) {
    if (location.hash === '#' + name) return;
    try {
      history.replaceState(history.state, '', '#' + name);
    } catch (error) {
      // No history for this page (a sandboxed frame): the address stays.
    }
  }

  // A screen entered before the first frame is on screen is told of just
  // after it (web/page.js): the address and the page's features wait a frame.
  page.screen = function (name) {
    shown = name;
    Module.whenFirstFrameShown(function () { tellOfScreen(name); });
  };
  page.shownScreen = function () { return shown; };
  function tellOfScreen(name) {
    copyLink.disabled = false;
    follow(name);
    announce('lumiere:screen', { name: name });
  }

  // --- "Lien vers cet écran" ---

  var statusTimer = 0;

  function say(text) {
    linkStatus.textContent = text;
    clearTimeout(statusTimer);
    statusTimer = setTimeout(function () { linkStatus.textContent = ''; }, 4000);
  }

  // The clipboard of the browser, or, where it is refused (a page from a
  // plain http server), a selected text copied the older way.
  function copyText(text) {
    if (navigator.clipboard && window.isSecureContext) return navigator.clipboard.writeText(text);
    return new Promise(function (resolve, reject) {
      var field = document.createElement('textarea');
      field.value = text;
      field.setAttribute('readonly', '');
      field.className = 'visually-hidden';
      document.body.appendChild(field);
      field.select();
      var copied = false;
      try { copied = document.execCommand('copy'); } catch (error) { copied = false; }
      document.body.removeChild(field);
      if (copied) resolve(); else reject(new Error('copy refused'));
    });
  }

  copyLink.addEventListener('click', function () {
    if (!shown) return;
    var link = linkTo(shown);
    copyText(link).then(function () { say('Lien copié : ' + link); },
                        function () { say('Copiez ce lien : ' + link); });
    canvas.focus();
  });

  // --- the end: "Reprendre" beside "Recommencer" ---

  var showEnd = page.ended;
  page.ended = function (message, wakeUp) {
    showEnd(message, wakeUp);
    resume.hidden = !shown;
    if (shown) resume.focus();  // Enter takes the learner back to where the course ended
    announce('lumiere:end', { name: shown });
  };

  resume.addEventListener('click', function () {
    if (!page.hasEnded() || !shown) return;
    startAt(shown);
    restart.click();
  });

  // Seen before page.js's own handler starts the run again (capture phase).
  restart.addEventListener('click', function () {
    if (!page.hasEnded()) return;
    resume.hidden = true;
    announce('lumiere:restart');
  }, true);
})();
