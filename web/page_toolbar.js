// The toolbar in one row at every size: where its buttons and switches do
// not all fit, the least used go, in kLeastUsedFirst's order, into a panel
// that the "⋯" button at the row's end shows below the row (in the page's
// flow, so it takes its room from the picture and never covers it). The
// panel follows the button in the Tab order: Enter on "⋯" opens it, Tab
// walks into it, Escape closes it and gives the focus back to "⋯"; it closes
// too when the focus or a press goes elsewhere. Runs after the scripts that
// add their switches to the toolbar (web/page_describe.js, page_speech.js).
// @after-start
'use strict';

(function () {
  var toolbar = document.getElementById('toolbar');
  if (!toolbar) return;
  var kLeastUsedFirst = ['corrected', 'speech', 'keyboard-navigation', 'show-keys', 'language', 'fullscreen',
                         'copy-link', 'show-progress'];
  var kMoreLabel = 'Plus de boutons';
  var words = Module.pageWords || function (french) { return french; };

  var more = document.createElement('button');
  more.type = 'button';
  more.id = 'more';
  more.textContent = '⋯';
  more.dataset.frenchLabel = kMoreLabel;  // web/page_language.js translates from it
  more.setAttribute('aria-label', words(kMoreLabel));
  more.setAttribute('aria-expanded', 'false');
  more.setAttribute('aria-controls', 'more-panel');
  var panel = document.createElement('div');
  panel.id = 'more-panel';
  panel.setAttribute('role', 'group');
  panel.setAttribute('aria-labelledby', 'more');
  panel.hidden = true;
  toolbar.append(more, panel);

  // The toolbar's items in their own order, wherever each is now; the
  // status of "Lien vers cet écran" last, in the room the others leave.
  var status = document.getElementById('link-status');
  var items = Array.prototype.filter.call(toolbar.children, function (e) {
    return e !== more && e !== panel && e !== status;
  });
  if (status) items.push(status);
  function priority(item) {
    var rank = kLeastUsedFirst.indexOf(item.id);
    return rank < 0 ? kLeastUsedFirst.length : rank;
  }
  var byUse = items.slice().sort(function (a, b) { return priority(a) - priority(b); })
    .filter(function (item) { return priority(item) < kLeastUsedFirst.length; });

  function isOpen() { return toolbar.classList.contains('more-open'); }

  function setOpen(open) {
    toolbar.classList.toggle('more-open', open);
    panel.hidden = !open;
    more.setAttribute('aria-expanded', open ? 'true' : 'false');
  }

  // Back in the row, at its place among the row's items.
  function intoRow(item) {
    var after = items.slice(items.indexOf(item) + 1).filter(function (e) { return e.parentNode === toolbar; });
    toolbar.insertBefore(item, after.length ? after[0] : more);
  }

  // The row holds what fits; the rest goes into the panel, in the row's order.
  function fit() {
    var focused = document.activeElement;
    var wasOpen = isOpen();
    setOpen(false);
    more.hidden = true;
    items.forEach(function (item) { toolbar.insertBefore(item, more); });
    var overflows = function () { return toolbar.scrollWidth > toolbar.clientWidth + 0.5; };
    var moved = 0;
    if (overflows()) {
      more.hidden = false;
      for (; moved < byUse.length && overflows(); moved++) panel.appendChild(byUse[moved]);
      // A less used item that fits in the room left goes back (the most used first).
      for (var i = moved - 2; i >= 0; i--) {
        intoRow(byUse[i]);
        if (overflows()) panel.appendChild(byUse[i]);
      }
      items.forEach(function (item) { if (item.parentNode === panel) panel.appendChild(item); });
    }
    setOpen(wasOpen && moved > 0);
    if (focused && focused !== document.activeElement && focused.isConnected) {
      (panel.contains(focused) && !isOpen() ? more : focused).focus({ preventScroll: true });
    }
  }

  more.addEventListener('click', function () {
    setOpen(!isOpen());
  });

  function close(focusMore) {
    if (!isOpen()) return false;
    setOpen(false);
    if (focusMore) more.focus();
    return true;
  }
  // Escape closes the open panel; the course never sees it then.
  Module.pageKeys.push(function (event) {
    return event.key === 'Escape' && close(panel.contains(document.activeElement) || document.activeElement === more);
  });
  toolbar.addEventListener('focusout', function (event) {
    if (event.relatedTarget && !toolbar.contains(event.relatedTarget)) close(false);
  });
  document.addEventListener('pointerdown', function (event) {
    if (!toolbar.contains(event.target)) close(false);
  });

  // Widths change with the window, the language, the full screen's words.
  // The toolbar's words are laid out once the program's first frame is on
  // screen (web/page.js): it is measured from then on.
  var shown = false;
  function refit() { if (shown) fit(); }
  window.addEventListener('resize', refit);
  document.addEventListener('fullscreenchange', refit);
  new MutationObserver(refit).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
  Module.whenFirstFrameShown(function () {
    shown = true;
    fit();
  });
})();
