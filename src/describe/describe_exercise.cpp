// The ray construction exercise: the scene, tracing or not, the pen's place
// against the lens and the foci, the validated segments with their colours,
// the ray being drawn and the result of "+". Distances are in focal lengths (100 pixels here), to the
// hundredth: one arrow press moves the pen by 0,04.
#include <algorithm>
#include <cmath>
#include <vector>

#include "describe/describers.h"
#include "describe/wording.h"
#include "services/scene.h"

namespace lumiere {

using scene::kAxisY;
using scene::kExerciseFocalLength;
using scene::kExerciseLensX;

namespace {

constexpr double kLensX = kExerciseLensX, kFocalLength = kExerciseFocalLength;
constexpr int kFirstRayColour = 9;

std::string_view RayColourName(int colour) {
  switch (colour) {
    case 9: return Say("bleu clair");
    case 10: return Say("vert clair");
    case 11: return Say("cyan clair");
    case 12: return Say("rouge clair");
    case 13: return Say("magenta clair");
    case 14: return Say("jaune");
    default: return Say("blanc");
  }
}

std::string_view Landmark(int x) {
  if (x < 300) return Say("avant F1");
  if (x == 300) return Say("sur F1");
  if (x < 400) return Say("entre F1 et la lentille");
  if (x == 400) return Say("sur la lentille");
  if (x < 500) return Say("entre la lentille et F2");
  if (x == 500) return Say("sur F2");
  return Say("au-delà de F2");
}

// "à 3,5 distances focales à gauche de la lentille, avant F1, 1 distance
// focale au-dessus de l'axe"
std::string PointPhrase(int x, int y) {
  const double across = (x - kLensX) / kFocalLength;
  std::string s;
  if (x != kLensX) {
    const std::string lengths = FocalLengths(std::fabs(across), 2);
    s = across < 0 ? SayF("à %s à gauche de la lentille", {lengths})
                   : SayF("à %s à droite de la lentille", {lengths});
    s += ", ";
  }
  s += std::string(Landmark(x)) + ", ";
  if (y == kAxisY) return s + std::string(Say("sur l'axe"));
  return s + FocalLengths(std::fabs(y - kAxisY) / kFocalLength, 2) + " " + std::string(AxisSide(y));
}

constexpr size_t kSegmentsSaid = 6;

// "Segments validés : 2. En bleu clair, du point … au point …. En vert …",
// the most recent ones when there are many.
std::string ValidatedSegments(const std::vector<ValidatedSegment>& segments) {
  if (segments.empty()) return std::string(Say("Aucun segment validé"));
  const std::string count = std::to_string(segments.size());
  const size_t first = segments.size() > kSegmentsSaid ? segments.size() - kSegmentsSaid : 0;
  std::string s = first > 0 ? SayF("Segments validés : %s ; les %s derniers", {count, std::to_string(kSegmentsSaid)})
                            : SayF("Segments validés : %s", {count});
  for (size_t i = first; i < segments.size(); ++i) {
    const ValidatedSegment& v = segments[i];
    s += ". " + SayF("En %s, du point %s au point %s",
                     {RayColourName(v.colour), PointPhrase(v.startX, v.startY), PointPhrase(v.endX, v.endY)});
  }
  return s;
}

}  // namespace

std::string DescribeRayExercise(const ScreenView& view) {
  const Globals& g = view.g;
  const ExerciseState& ex = g.exercise;
  const int tracing = ex.tracing;
  const int rayColour = ex.rayColour;
  Sentences s;
  s.Add(Say("Exercice de construction d'une image"));
  if (view.text.Has(" BRAVO , vous avez bien construit l'image ")) {
    s.Add(Say("Bravo, vous avez bien construit l'image : elle est dessinée en jaune, renversée, 0,4 fois la "
              "taille de l'objet, à 1,4 distance focale à droite de la lentille"));
    s.Add(Say("Tapez une touche pour retourner au menu"));
    return s.str();
  }
  const std::string pen = SayF("Le stylo est %s", {PointPhrase(g.objX, g.objY)});
  if (tracing == 1) {
    s.Add(SayF("Tracé possible : le segment part du point %s et suit le stylo",
               {PointPhrase(ex.anchorX, ex.anchorY)}));
    s.Add(pen);
  } else {
    s.Add(Say("Tracé impossible : tapez la touche étoile pour commencer un segment là où est le stylo"));
    s.Add(pen);
  }
  s.Add(ValidatedSegments(ex.validated));
  s.Add(SayF("Rayon %s, en %s",
             {std::to_string(std::max(rayColour - kFirstRayColour + 1, 1)), RayColourName(rayColour)}));
  if (ex.coloursFound > 1) {
    // The pause before the congratulations: the check succeeded.
    s.Add(Say("Le dernier contrôle a trouvé deux rayons de couleurs différentes au point image : l'image est "
              "dessinée en jaune"));
  } else if (rayColour > kFirstRayColour) {
    s.Add(Say("Le dernier contrôle n'a pas trouvé deux rayons de couleurs différentes au point image"));
  }
  s.Add(Say("Construisez l'image de l'objet que donne une lentille convergente. Ses foyers F1 et F2 sont à une "
            "distance focale de chaque côté ; l'objet, rouge et droit, se dresse à 3,5 distances focales à gauche "
            "de la lentille et mesure une distance focale"));
  s.Add(Say("Flèches : déplacer le stylo pendant le tracé. Touche étoile : commencer ou finir un segment. Touche "
            "moins : annuler le dernier segment. Touche plus : vérifier et lancer le rayon suivant. Une autre "
            "touche ou un clic droit : menu"));
  return s.str();
}

}  // namespace lumiere
