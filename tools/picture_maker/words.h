// The pictures' words. Each is written in the sources in its French original,
// TR("écran"), and extracted with the program's texts into po/lumiere.pot;
// the English words come from po/en.po, compiled into the picture maker at
// build time (tools/catalogues.py words). The maker draws every picture once
// per language from the same code.
#pragma once

#include <string>

namespace picture_maker {

// The language the next pictures are drawn in: "fr" (the words as written)
// or a catalogue's name ("en").
void SetLanguage(const std::string& code);

// The word in the chosen language; the French original when the catalogue
// has no translation for it.
const char* TR(const char* french);

}  // namespace picture_maker
