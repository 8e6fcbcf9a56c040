// The picture's focus ring shows only while the keyboard moves the focus
// (Tab, Shift+Tab): the page gives the picture the focus itself at the start
// and after each click, where a ring would only frame the picture.
// @after-start
'use strict';

(function () {
  var root = document.documentElement;
  document.addEventListener('keydown', function (event) {
    if (event.key === 'Tab') root.classList.add('keyboard-focus');
  }, true);
  document.addEventListener('pointerdown', function () { root.classList.remove('keyboard-focus'); }, true);
})();
