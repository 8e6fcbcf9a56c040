// "Lire à voix haute": each new text of the live region spoken with the
// browser's speech synthesis, in French, for pupils who have no screen reader
// (young readers, dys pupils, tablets). A new text stops the one being
// spoken. Off by default; remembered by the browser.
// @after-start
'use strict';

(function () {
  var region = document.getElementById('lumiere-text');
  var toolbar = document.getElementById('toolbar');
  var synth = window.speechSynthesis;
  var kStored = 'lumiere.lire-a-voix-haute';

  var label = document.createElement('label');
  label.id = 'speech';
  var box = document.createElement('input');
  box.type = 'checkbox';
  box.id = 'speech-switch';
  var words = document.createElement('span');
  words.textContent = 'Lire à voix haute';
  label.append(box, ' ', words);
  toolbar.appendChild(label);
  if (!synth || !window.SpeechSynthesisUtterance) {
    label.hidden = true;  // no voice in this browser
    return;
  }
  try { box.checked = localStorage.getItem(kStored) === '1'; } catch (error) { /* none */ }

  function frenchVoice() {
    var voices = synth.getVoices();
    for (var i = 0; i < voices.length; i++) if (/^fr\b/i.test(voices[i].lang)) return voices[i];
    return null;
  }

  function speak(text) {
    if (!box.checked || !text) return;
    synth.cancel();
    var utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = 'fr-FR';
    var voice = frenchVoice();
    if (voice) utterance.voice = voice;
    synth.speak(utterance);
  }

  new MutationObserver(function () { speak(region.textContent); })
    .observe(region, { childList: true, characterData: true, subtree: true });

  box.addEventListener('change', function () {
    try { localStorage.setItem(kStored, box.checked ? '1' : '0'); } catch (error) { /* none */ }
    if (box.checked) speak(region.textContent);
    else synth.cancel();
    document.getElementById('lumiere-screen').focus();
  });
})();
