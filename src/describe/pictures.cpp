// What each of the ten pictures shows, in one sentence.
#include <array>
#include <utility>

#include "describe/describers.h"
#include "describe/wording.h"

namespace lumiere {

// Finds the picture by its exact file name, extension and case included: "lum1.gif" matches,
// "LUM1.GIF" does not. Only a view is returned, so no sentence is copied here.
std::string_view PictureSentence(std::string_view file) {
  // The table is a compile-time constant and so can hold only the French originals; the
  // translation has to wait for the call. Its size is written out: an eleventh picture does not
  // compile until the 10 is raised, while a removed one would leave a blank pair at the end unless
  // it is lowered.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kPictures{{
      {"titrlumi.gif",
       N_("L'image de titre, « Lumière, la lumière et l'optique géométrique », montre un faisceau de lumière "
       "blanche qui traverse un prisme et en ressort étalé en spectre, du rouge au violet.")},
      {"lum0.gif",
       N_("L'image liste les quatre chapitres du cours et l'article Quitter, une ligne chacun, avec son chiffre "
       "dans une case à gauche et un petit dessin à droite.")},
      {"lum1.gif",
       N_("L'image liste les quatre démonstrations du chapitre, chacune avec son chiffre et un petit dessin : "
       "un rayon sur un bloc, un arc-en-ciel, des fentes, une bande de spectre.")},
      {"lum2.gif",
       N_("L'image liste les cinq miroirs et lentilles avec leur dessin et montre à droite une lentille "
       "convergente qui rassemble des rayons parallèles en son foyer.")},
      {"lum3.gif",
       N_("L'image liste les cinq instruments avec leur dessin et montre à droite un prisme qui renvoie un "
       "rayon parallèlement à lui-même.")},
      {"arenciel.gif",
       N_("L'image montre un observateur sur un chemin, le soleil dans le dos, face à une averse : "
       "l'arc-en-ciel se dessine devant les nuages de l'horizon, rouge à l'extérieur, violet à l'intérieur.")},
      {"young11.gif",
       N_("L'image montre une source de lumière monochromatique dont le faisceau traverse un écran percé d'une "
       "fente : l'onde s'étale en arcs et éclaire uniformément l'écran arrière.")},
      {"young21.gif",
       N_("L'image montre la même source devant un écran percé de deux fentes : les deux ondes se croisent et "
       "dessinent sur l'écran arrière des franges claires et sombres.")},
      {"onde.gif",
       N_("L'image montre le spectre électromagnétique en une bande, avec de gauche à droite les étiquettes "
       "rayons cosmiques, rayons gamma, rayons X, ultraviolet, lumière visible, infrarouge, micro-ondes, "
       "ondes centimétriques, ondes courtes, ondes radiophoniques et grandes ondes, la fréquence et la longueur "
       "d'onde aux limites des domaines, au-dessus les étiquettes longueur d'onde et période, et au milieu un "
       "bouton MENU.")},
      {"oeil.gif",
       N_("L'image montre l'œil humain en coupe, la cornée, l'iris et la pupille, le cristallin, l'humeur "
       "vitrée, la rétine et le nerf optique ; les rayons venus d'un objet forment sur la rétine une image "
       "renversée.")},
  }};
  for (const auto& [name, sentence] : kPictures) {
    // Say runs here, at each call, so the sentence follows the edition being spoken at that
    // moment. The French text is itself the catalogue key: if a sentence is reworded without its
    // catalogue entry, the lookup misses and the French is spoken in every edition.
    if (name == file) return Say(sentence);
  }
  // An unknown file gives an empty view, which Sentences::Add skips, so a caller can add the
  // result without testing it.
  return {};
}

}  // namespace lumiere
