// The learner's progress: which demonstrations and whether the exercise were
// seen, the exercise's checks and whether it was solved, and the
// "Progression" panel that shows them. It follows the page's events
// (lumiere:screen, lumiere:check, lumiere:solved). It is kept in the
// browser's storage, or, in a learning platform, where web/page_scorm.js
// keeps it (the platform's suspend data), in one short text:
//   L1:<screens seen, hexadecimal bits in the order of kScreens>:<solved 0|1>:<checks>
// @after-start
'use strict';

var lumiereProgress = (function () {
  // The screens the menus reach, by link name, in chapter order: the
  // demonstrations, then the exercise. A bit's place is its index: a change
  // of this list is a new version of the kept text.
  var kScreens = [
    ['trajet-lumiere', "Le trajet d'un rayon lumineux"],
    ['arc-en-ciel', "L'arc-en-ciel"],
    ['fentes-young', 'Les fentes de Young'],
    ['spectre', 'Le spectre électromagnétique'],
    ['miroir-plan', 'Miroir plan'],
    ['miroir-convergent', 'Miroir convergent'],
    ['miroir-divergent', 'Miroir divergent'],
    ['lentille-convergente', 'Lentille convergente'],
    ['lentille-divergente', 'Lentille divergente'],
    ['prisme', 'Prisme à angle droit'],
    ['oeil', "L'œil"],
    ['microscope', 'Microscope'],
    ['zoom', 'Zoom à mise au point automatique'],
    ['lunette', 'Lunette de Galilée'],
    ['exercice', "Construction d'une image"],
  ];
  var kExercise = kScreens.length - 1;
  var kVersion = 'L1';  // decode() reads this version only
  var kStorageKey = 'lumiere.progression';
  var kMaxChecks = 99999;

  var panel = document.getElementById('progress');
  var toggle = document.getElementById('show-progress');
  var list = document.getElementById('progress-screens');
  var exerciseLine = document.getElementById('progress-exercise');
  var goalsLine = document.getElementById('progress-goals');
  var clearButton = document.getElementById('progress-clear');
  var whereLine = document.getElementById('progress-where');

  var state = fresh();
  var listeners = [];

  function fresh() {
    return { seen: kScreens.map(function () { return false; }), checks: 0, solved: false };
  }

  function encode(s) {
    var bits = 0;
    s.seen.forEach(function (seen, i) { if (seen) bits |= 1 << i; });
    return kVersion + ':' + bits.toString(16) + ':' + (s.solved ? 1 : 0) + ':' + s.checks;
  }

  // The state a kept text holds, or null when it is not one of this version.
  function decode(text) {
    var parts = /^L1:([0-9a-f]{1,4}):([01]):([0-9]{1,5})$/.exec(String(text));
    if (!parts) return null;
    var bits = parseInt(parts[1], 16);
    if (bits >= 1 << kScreens.length) return null;
    var s = fresh();
    s.seen = s.seen.map(function (_, i) { return (bits & (1 << i)) !== 0; });
    s.solved = parts[2] === '1';
    s.checks = Number(parts[3]);
    return s;
  }

  // Where the progress is kept: {save(text)}; first the browser's storage.
  var browserStore = {
    load: function () {
      try { return localStorage.getItem(kStorageKey); } catch (error) { return null; }
    },
    save: function (text) {
      try { localStorage.setItem(kStorageKey, text); } catch (error) { /* no storage: it lasts as long as the page */ }
    },
  };
  var store = browserStore;

  function loadFrom(text, where) {
    if (text === null || text === undefined || text === '') return fresh();
    var s = decode(text);
    if (s) return s;
    console.warn('lumiere : progression gardée ' + where + ' illisible ou d’une autre version, ignorée (' +
                 String(text).slice(0, 40) + ') : nouveau départ');
    return fresh();
  }

  function goalsReached() {
    var n = state.solved ? 1 : 0;
    for (var i = 0; i < kExercise; i++) if (state.seen[i]) n++;
    return n;
  }

  function changed() {
    store.save(encode(state));
    render();
    listeners.forEach(function (listener) { listener(); });
  }

  // --- the events of the page ---

  function seen(name) {
    for (var i = 0; i < kScreens.length; i++) {
      if (kScreens[i][0] === name && !state.seen[i]) {
        state.seen[i] = true;
        changed();
      }
    }
  }
  document.addEventListener('lumiere:screen', function (event) { seen(event.detail && event.detail.name); });
  // This script runs once the program has started (web/assemble_page.mjs):
  // a screen it has shown already is seen too.
  if (Module.lumierePage.shownScreen) seen(Module.lumierePage.shownScreen());
  document.addEventListener('lumiere:check', function () {
    if (state.checks < kMaxChecks) state.checks++;
    changed();
  });
  document.addEventListener('lumiere:solved', function () {
    if (state.solved) return;
    state.solved = true;
    changed();
  });

  // --- the panel ---

  function exerciseText() {
    if (state.solved) return 'Exercice : réussi';
    if (state.checks > 0) {
      return 'Exercice : pas encore réussi (' + state.checks +
             (state.checks > 1 ? ' vérifications)' : ' vérification)');
    }
    return state.seen[kExercise] ? 'Exercice : vu, pas encore vérifié' : 'Exercice : pas encore fait';
  }

  function render() {
    var items = kScreens.map(function (screen, i) {
      var item = document.createElement('li');
      item.dataset.screen = screen[0];
      item.className = state.seen[i] ? 'seen' : 'unseen';
      item.textContent = screen[1] + (state.seen[i] ? ' : vu' : ' : à voir');
      return item;
    });
    list.replaceChildren.apply(list, items);
    exerciseLine.textContent = exerciseText();
    goalsLine.textContent = 'Objectifs atteints : ' + goalsReached() + ' sur ' + (kExercise + 1);
  }

  function setPanel(open) {
    panel.hidden = !open;
    toggle.setAttribute('aria-expanded', open ? 'true' : 'false');
  }
  toggle.addEventListener('click', function () {
    setPanel(panel.hidden);
    if (panel.hidden) document.getElementById('lumiere-screen').focus();
  });
  clearButton.addEventListener('click', function () {
    state = fresh();
    changed();
    document.getElementById('lumiere-screen').focus();
  });

  state = loadFrom(browserStore.load(), 'dans le navigateur');
  render();

  return {
    goals: kExercise + 1,
    goalsReached: goalsReached,
    solved: function () { return state.solved; },
    encode: function () { return encode(state); },
    // From now on the progress is kept in `where` (a learning platform),
    // starting from what it holds; the browser's copy is left alone.
    keepIn: function (where, text, description) {
      store = where;
      state = loadFrom(text, description);
      whereLine.textContent = 'Progression enregistrée par la plateforme de formation.';
      clearButton.hidden = true;
      render();
    },
    onChange: function (listener) { listeners.push(listener); },
  };
})();
