// The screen for screen readers, heard once: when the screen has settled (no
// new frame for a moment, so an animation is said where it rests) the live
// region says what changed since it last spoke, or the whole text on a new
// screen; F2, which no screen of the course uses, says the whole again. And
// the "Navigation au clavier" switch, first in the page's Tab order: with it
// the arrows go from label to label in the spectrum, Esc and Enter leave.
// @after-start
'use strict';

(function () {
  var module = Module;
  var region = document.getElementById('lumiere-text');
  var toolbar = document.getElementById('toolbar');
  var kSettleMs = 600;
  var timer = 0;

  function ready() { return typeof module._lumiere_web_read_changes === 'function' && module.UTF8ToString; }

  // A text equal to the one shown is written again after a blank, so that it is read again.
  function say(text) {
    if (!text) return;
    if (region.textContent !== text) { region.textContent = text; return; }
    region.textContent = '';
    setTimeout(function () { region.textContent = text; }, 50);
  }

  function settled() {
    timer = 0;
    if (!ready() || module.lumierePage.hasEnded()) return;
    say(module.UTF8ToString(module._lumiere_web_read_changes()));
  }

  // A frame only notes its time: the one timer looks again when it ends,
  // so a run of frames costs no timer each.
  var lastChange = 0;
  function settleLater() {
    var wait = lastChange + kSettleMs - performance.now();
    timer = wait > 0 ? setTimeout(settleLater, wait) : 0;
    if (!timer) settled();
  }

  module.describePage = {
    changed: function () {
      lastChange = performance.now();
      if (!timer) timer = setTimeout(settleLater, kSettleMs);
    },
  };

  module.pageKeys.push(function (event) {
    if (event.key !== 'F2' || event.ctrlKey || event.altKey) return false;
    if (ready() && !module.lumierePage.hasEnded()) {
      clearTimeout(timer);
      timer = 0;
      module._lumiere_web_read_changes();  // all of it is heard now
      say(module.UTF8ToString(module._lumiere_web_read_text()));
    }
    return true;
  });

  // --- "Navigation au clavier", remembered by the browser ---

  var kStored = 'lumiere.navigation-clavier';
  var label = document.createElement('label');
  label.id = 'keyboard-navigation';
  var box = document.createElement('input');
  box.type = 'checkbox';
  box.id = 'keyboard-switch';
  box.setAttribute('aria-describedby', 'keyboard-help');
  var help = document.createElement('span');
  help.id = 'keyboard-help';
  help.className = 'visually-hidden';
  help.textContent = 'Dans le spectre, les flèches passent d’une étiquette à l’autre, Échap ou Entrée reviennent ' +
                     'au menu. Partout, F2 répète la description complète de l’écran.';
  var words = document.createElement('span');
  words.textContent = 'Navigation au clavier';
  label.append(box, ' ', words, help);
  toolbar.insertBefore(label, toolbar.firstChild);
  try { box.checked = localStorage.getItem(kStored) === '1'; } catch (error) { /* none */ }

  function apply() {
    if (typeof module._lumiere_web_set_keyboard_pointing === 'function') {
      module._lumiere_web_set_keyboard_pointing(box.checked ? 1 : 0);
    }
  }
  box.addEventListener('change', function () {
    try { localStorage.setItem(kStored, box.checked ? '1' : '0'); } catch (error) { /* none */ }
    apply();
    document.getElementById('lumiere-screen').focus();
  });
  // Read after the program's start (web/assemble_page.mjs): the runtime may
  // be up already.
  var initialized = module.onRuntimeInitialized;
  module.onRuntimeInitialized = function () {
    if (initialized) initialized();
    apply();
  };
  apply();
})();
