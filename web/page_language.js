// The language of the course in the page: French (the default) or English,
// chosen by the address (?lang=en) or by the language menu, remembered by the
// browser. The program's texts and pictures follow through the module's
// lumiere_web_set_language; the page's own buttons, labels and messages, and
// the lang attributes of the page and of the live region, follow here.
'use strict';

(function () {
  var kLanguages = ['fr', 'en'];
  var kStored = 'lumiere.langue';

  // The page's French words and their English (the screens' labels, the
  // canvas's name, come translated from the program's catalogues).
  var kEnglish = {
    'Plein écran': 'Full screen',
    'Quitter le plein écran': 'Leave full screen',
    'Touches à l\'écran': 'On-screen keys',
    'Orthographe corrigée': 'Corrected spelling',
    'Langue': 'Language',
    'Lien vers cet écran': 'Link to this screen',
    'Progression': 'Progress',
    'Plus de boutons': 'More buttons',
    'Navigation au clavier': 'Keyboard navigation',
    'Dans le spectre, les flèches passent d’une étiquette à l’autre, Échap ou Entrée reviennent au menu. Partout, F2 répète la description complète de l’écran.':
        'In the spectrum, the arrows go from one label to the next; Esc or Enter go back to the menu. Everywhere, F2 repeats the whole description of the screen.',
    'Lire à voix haute': 'Read aloud',
    'Recommencer': 'Start again',
    'Touches': 'Keys',
    'Flèche gauche': 'Left arrow',
    'Flèche droite': 'Right arrow',
    'Flèche haut': 'Up arrow',
    'Flèche bas': 'Down arrow',
    'Moins': 'Minus',
    'Entrée': 'Enter',
    'Échap': 'Esc',
    'Lumière': 'Light',
    'Programme terminé': 'Program ended',
    'Le programme est terminé.': 'The program has ended.',
    'Le programme s’est arrêté sur une erreur : ': 'The program stopped on an error: ',
  };
  var kTitle = { fr: 'Lumière — optique géométrique', en: 'Light — geometrical optics' };

  var language = 'fr';

  function fromAddress() {
    var asked = null;
    try { asked = new URLSearchParams(window.location.search).get('lang'); } catch (error) { /* none */ }
    return asked === null ? null : (kLanguages.indexOf(asked) >= 0 ? asked : 'fr');
  }

  function stored() {
    var value = null;
    try { value = localStorage.getItem(kStored); } catch (error) { /* none */ }
    return kLanguages.indexOf(value) >= 0 ? value : null;
  }

  function wordsOf(french) {
    return language === 'en' && Object.prototype.hasOwnProperty.call(kEnglish, french) ? kEnglish[french] : french;
  }

  // The page's elements with words, each with its French kept in a data
  // attribute so that the language can go back and forth.
  var translated = false;
  function translatePage() {
    translated = true;
    var elements = document.querySelectorAll('#toolbar button, #toolbar label > span, #restart, #keys button');
    elements.forEach(function (element) {
      if (element.dataset.french === undefined) element.dataset.french = element.textContent;
      if (element.children.length === 0) setText(element, wordsOf(element.dataset.french));
      var label = element.getAttribute('aria-label');
      if (label !== null) {
        if (element.dataset.frenchLabel === undefined) element.dataset.frenchLabel = label;
        setLabel(element, wordsOf(element.dataset.frenchLabel));
      }
    });
    ['keys', 'lumiere-screen'].forEach(function (id) {
      var element = document.getElementById(id);
      if (!element) return;
      if (element.dataset.frenchLabel === undefined) element.dataset.frenchLabel = element.getAttribute('aria-label');
      setLabel(element, wordsOf(element.dataset.frenchLabel));
    });
    var fullscreen = document.getElementById('fullscreen');
    if (fullscreen) setText(fullscreen, wordsOf(document.fullscreenElement ? 'Quitter le plein écran' : 'Plein écran'));
    // The corrected spelling is the French edition's: English has its facts already.
    var corrected = document.getElementById('corrected');
    if (corrected) corrected.hidden = language === 'en';
    if (document.title !== kTitle[language]) document.title = kTitle[language];
    if (document.documentElement.lang !== language) document.documentElement.lang = language;
    var region = document.getElementById('lumiere-text');
    if (region && region.lang !== language) region.lang = language;
  }

  // Words written only where they change: the page in French, as it is
  // written, is left as it is, and lays out once.
  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }
  function setLabel(element, label) {
    if (element.getAttribute('aria-label') !== label) element.setAttribute('aria-label', label);
  }

  function tellProgram() {
    if (Module._lumiere_web_set_language) Module._lumiere_web_set_language(language === 'en' ? 1 : 0);
  }

  function choose(code, remember) {
    language = kLanguages.indexOf(code) >= 0 ? code : 'fr';
    if (remember) {
      try { localStorage.setItem(kStored, language); } catch (error) { /* none */ }
    }
    var menu = document.getElementById('language-menu');
    if (menu) menu.value = language;
    // The page is written in French: nothing to do for it until another
    // language has been shown.
    if (language !== 'fr' || translated) translatePage();
    tellProgram();
  }

  Module.pageWords = wordsOf;
  Module.onLanguageReady = tellProgram;
  Module.pageLanguage = function () { return language; };

  var menu = document.getElementById('language-menu');
  if (menu) {
    menu.addEventListener('change', function () {
      choose(menu.value, true);
      var canvas = document.getElementById('lumiere-screen');
      if (canvas) canvas.focus();
    });
  }
  var asked = fromAddress();
  choose(asked || stored() || 'fr', asked !== null);
  // The page's scripts after this one add words of their own ("Lire à voix haute").
  document.addEventListener('DOMContentLoaded', function () { if (translated) translatePage(); });
})();
