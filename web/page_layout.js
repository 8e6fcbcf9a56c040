// The key bar's rows (see page.css): below the picture, as many keys a row
// as fit, in rows of equal length; held sideways, each side's keys in as few
// columns as the height allows, balanced. So no row or column ever holds one
// key alone (sixteen keys in rows of eight, not fifteen and one).
'use strict';

(function () {
  var sideways = window.matchMedia('(pointer: coarse) and (orientation: landscape)');
  var coarse = window.matchMedia('(pointer: coarse)');
  var kGapPx = 4, kPaddingPx = 4;

  // Rows of at most `fit` keys, all of the same length but the last, which is at most one shorter.
  function balanced(keys, fit) {
    var lines = Math.ceil(keys / Math.max(1, fit));
    return Math.ceil(keys / lines);
  }

  function balance() {
    var bar = document.getElementById('keys');
    var stage = document.getElementById('stage');
    if (!bar || !stage || bar.hidden) return;
    var keyPx = coarse.matches ? 44 : 56;  // the keys' least width (page.css)
    var groups = bar.querySelectorAll('.key-group');
    if (sideways.matches) {
      bar.style.removeProperty('--key-columns');
      var height = stage.getBoundingClientRect().height;
      var fit = Math.floor((height - 2 * kPaddingPx + kGapPx) / (44 + kGapPx));
      for (var i = 0; i < groups.length; i++) {
        var keys = groups[i].querySelectorAll('button').length;
        groups[i].style.setProperty('--key-rows', String(balanced(keys, fit)));
      }
      return;
    }
    for (var j = 0; j < groups.length; j++) groups[j].style.removeProperty('--key-rows');
    var width = document.getElementById('app').getBoundingClientRect().width;
    var across = Math.floor((width - 2 * kPaddingPx + kGapPx) / (keyPx + kGapPx));
    bar.style.setProperty('--key-columns', String(balanced(bar.querySelectorAll('button').length, across)));
  }

  // Measured when the page shows the bar (web/page.js, before it places the
  // picture), then when the window, the stage or the bar changes size (the
  // stage when the toolbar's panel opens or closes); never while the page is
  // read, when a measure would force a layout of its own.
  Module.balanceKeys = balance;
  window.addEventListener('resize', balance);
  if (sideways.addEventListener) sideways.addEventListener('change', balance);
  var stage = document.getElementById('stage'), bar = document.getElementById('keys');
  if (window.ResizeObserver && stage && bar) {
    var observer = new ResizeObserver(balance);
    observer.observe(stage);
    observer.observe(bar);
  } else {
    document.addEventListener('DOMContentLoaded', balance);
  }
})();
