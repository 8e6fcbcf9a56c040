// What the page reports to a learning platform that started it (SCORM 2004
// or 1.2): the learner's progress (web/page_progress.js) kept in the suspend
// data, the score as the share of the goals reached (each demonstration seen,
// the exercise solved), the statuses, each "+" check of the exercise as an
// interaction, and the session's time and exit. Without a platform (a file, a
// plain server) it does nothing. A platform that answers errors never stops
// the course: the console says what failed and nothing is tried again.
// @after-start
'use strict';

(function () {
  // How far up the frames (and up the opener's) the platform's API may be.
  var kMaxDepth = 16;

  var kVersions = {
    '2004': {
      object: 'API_1484_11', initialize: 'Initialize', terminate: 'Terminate', get: 'GetValue',
      set: 'SetValue', commit: 'Commit', lastError: 'GetLastError', errorString: 'GetErrorString',
      suspendData: 'cmi.suspend_data', score: 'cmi.score', sessionTime: 'cmi.session_time', exit: 'cmi.exit',
      normalExit: 'normal', wrong: 'incorrect', interactionType: 'other', interactionTime: 'timestamp',
      sessionTimeText: function (cs) {
        return 'PT' + Math.floor(cs / 360000) + 'H' + Math.floor(cs / 6000) % 60 + 'M' + (cs % 6000) / 100 + 'S';
      },
      // SCORM 2004 allows the zone only after a fraction of a second.
      interactionTimeText: function (date) { return date.toISOString().slice(0, 22) + 'Z'; },
    },
    '1.2': {
      object: 'API', initialize: 'LMSInitialize', terminate: 'LMSFinish', get: 'LMSGetValue',
      set: 'LMSSetValue', commit: 'LMSCommit', lastError: 'LMSGetLastError', errorString: 'LMSGetErrorString',
      suspendData: 'cmi.suspend_data', score: 'cmi.core.score', sessionTime: 'cmi.core.session_time',
      exit: 'cmi.core.exit', normalExit: '', wrong: 'wrong', interactionType: 'performance', interactionTime: 'time',
      sessionTimeText: function (cs) {
        var hours = Math.min(Math.floor(cs / 360000), 9999);
        return pad(hours) + ':' + pad(Math.floor(cs / 6000) % 60) + ':' + pad(Math.floor(cs / 100) % 60) + '.' +
               pad(cs % 100);
      },
      interactionTimeText: function (date) { return date.toTimeString().slice(0, 8); },
    },
  };

  function pad(n) { return n < 10 ? '0' + n : String(n); }

  // The standard search: the window, its parents, then the opener and its parents.
  function searchFrom(start, name) {
    var win = start;
    for (var depth = 0; win && depth <= kMaxDepth; depth++) {
      try {
        if (win[name]) return win[name];
        if (win.parent === win) return null;
        win = win.parent;
      } catch (error) {
        return null;  // a frame of another origin: nothing to find there
      }
    }
    return null;
  }

  function findPlatform() {
    var opener = null;
    try { opener = window.opener; } catch (error) { /* none */ }
    var names = ['2004', '1.2'];
    for (var i = 0; i < names.length; i++) {
      var version = kVersions[names[i]];
      var api = searchFrom(window, version.object) || (opener && searchFrom(opener, version.object));
      if (api) return { api: api, version: version, name: names[i] };
    }
    return null;
  }

  var platform = findPlatform();
  if (!platform) return;

  var api = platform.api, v = platform.version;
  var running = false;      // initialised and not yet terminated
  var startedAt = 0;
  var nextInteraction = 0;

  function say(what) { console.error('lumiere : SCORM ' + platform.name + ' : ' + what); }

  function errorOf() {
    try {
      var code = String(api[v.lastError]());
      var text = '';
      try { text = String(api[v.errorString](code)); } catch (error) { /* no text */ }
      return code + (text ? ' ' + text : '');
    } catch (error) {
      return 'sans code d’erreur';
    }
  }

  // One call of the API; false (and the console told) when it failed.
  function call(method, args, describe) {
    if (!running && method !== v.initialize) return false;
    try {
      var result = api[method].apply(api, args);
      if (result === true || result === 'true') return true;
      say(describe + ' a échoué : ' + errorOf());
    } catch (error) {
      say(describe + ' a levé une erreur : ' + error);
    }
    return false;
  }

  function set(element, value) {
    return call(v.set, [element, String(value)], v.set + '("' + element + '", "' + value + '")');
  }

  function commit() { return call(v.commit, [''], v.commit + '("")'); }

  // A value the platform holds, or '' when it has none or refuses to say.
  // Only an empty answer can be an error (some run-times leave the last
  // error code as it was after a call that succeeds).
  function get(element, quiet) {
    if (!running) return '';
    try {
      var value = api[v.get](element);
      if (value !== '' && value !== undefined && value !== null) return String(value);
      var code = String(api[v.lastError]());
      // SCORM 2004's 403: the element has no value yet (a first launch).
      if (code !== '0' && code !== '' && !(quiet && code === '403')) {
        say(v.get + '("' + element + '") a échoué : ' + errorOf());
      }
    } catch (error) {
      say(v.get + '("' + element + '") a levé une erreur : ' + error);
    }
    return '';
  }

  // --- progress and statuses ---

  var complete = false;  // every goal reached, as the platform last heard

  function reportProgress() {
    var reached = lumiereProgress.goalsReached(), goals = lumiereProgress.goals;
    var score = Math.round(100 * reached / goals);
    set(v.suspendData, lumiereProgress.encode());
    set(v.score + '.raw', score);
    if (platform.name === '2004') set('cmi.score.scaled', score / 100);
    if (platform.name === '2004' && lumiereProgress.solved()) set('cmi.success_status', 'passed');
    if (reached === goals && !complete) {
      complete = true;
      if (platform.name === '2004') set('cmi.completion_status', 'completed');
      else set('cmi.core.lesson_status', 'passed');
    }
    commit();
  }

  function markIncompleteUnlessComplete() {
    if (platform.name === '2004') {
      complete = get('cmi.completion_status') === 'completed';
      if (!complete) set('cmi.completion_status', 'incomplete');
    } else {
      var status = get('cmi.core.lesson_status');
      complete = status === 'completed' || status === 'passed';
      if (!complete) set('cmi.core.lesson_status', 'incomplete');
    }
  }

  function reportCheck(correct) {
    var n = 'cmi.interactions.' + nextInteraction++;
    set(n + '.id', 'exercice-verification-' + nextInteraction);
    set(n + '.type', v.interactionType);
    set(n + '.' + v.interactionTime, v.interactionTimeText(new Date()));
    if (platform.name === '2004') set(n + '.description', 'Vérification de la construction de l’image (touche +)');
    set(n + '.result', correct ? 'correct' : v.wrong);
    commit();
  }

  // --- the session's time and exit, and its end ---

  function reportSession() {
    if (!running) return;
    var centiseconds = Math.max(0, Math.round((Date.now() - startedAt) / 10));
    set(v.sessionTime, v.sessionTimeText(centiseconds));
    set(v.exit, complete ? v.normalExit : 'suspend');
    commit();
  }

  function terminate() {
    if (!running) return;
    reportSession();
    call(v.terminate, [''], v.terminate + '("")');
    running = false;
  }

  // --- start ---

  if (!call(v.initialize, [''], v.initialize + '("")')) return;  // the course goes on without the platform
  running = true;
  startedAt = Date.now();
  nextInteraction = Number(get('cmi.interactions._count')) || 0;
  var kept = get(v.suspendData, true);
  lumiereProgress.keepIn({ save: function () {} }, kept, 'par la plateforme');
  markIncompleteUnlessComplete();
  set(v.score + '.min', 0);
  set(v.score + '.max', 100);
  reportProgress();
  lumiereProgress.onChange(function () { if (running) reportProgress(); });

  document.addEventListener('lumiere:check', function (event) {
    if (running) reportCheck(Boolean(event.detail && event.detail.correct));
  });
  document.addEventListener('lumiere:end', reportSession);
  document.addEventListener('lumiere:restart', reportSession);
  document.addEventListener('visibilitychange', function () { if (document.hidden) reportSession(); });
  window.addEventListener('pagehide', terminate);
})();
