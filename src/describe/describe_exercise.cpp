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
    case 9: return "bleu clair";
    case 10: return "vert clair";
    case 11: return "cyan clair";
    case 12: return "rouge clair";
    case 13: return "magenta clair";
    case 14: return "jaune";
    default: return "blanc";
  }
}

std::string_view Landmark(int x) {
  if (x < 300) return "avant F1";
  if (x == 300) return "sur F1";
  if (x < 400) return "entre F1 et la lentille";
  if (x == 400) return "sur la lentille";
  if (x < 500) return "entre la lentille et F2";
  if (x == 500) return "sur F2";
  return "au-delà de F2";
}

// "à 3,5 distances focales à gauche de la lentille, avant F1, 1 distance
// focale au-dessus de l'axe"
std::string PointPhrase(int x, int y) {
  const double across = (x - kLensX) / kFocalLength;
  std::string s;
  if (x != kLensX) {
    s = "à " + FocalLengths(std::fabs(across), 2) + (across < 0 ? " à gauche" : " à droite") + " de la lentille, ";
  }
  s += std::string(Landmark(x)) + ", ";
  if (y == kAxisY) return s + "sur l'axe";
  return s + FocalLengths(std::fabs(y - kAxisY) / kFocalLength, 2) + " " + std::string(AxisSide(y));
}

constexpr size_t kSegmentsSaid = 6;

// "Segments validés : 2. En bleu clair, du point … au point …. En vert …",
// the most recent ones when there are many.
std::string ValidatedSegments(const std::vector<ValidatedSegment>& segments) {
  if (segments.empty()) return "Aucun segment validé";
  std::string s = "Segments validés : " + std::to_string(segments.size());
  const size_t first = segments.size() > kSegmentsSaid ? segments.size() - kSegmentsSaid : 0;
  if (first > 0) s += " ; les " + std::to_string(kSegmentsSaid) + " derniers";
  for (size_t i = first; i < segments.size(); ++i) {
    const ValidatedSegment& v = segments[i];
    s += ". En " + std::string(RayColourName(v.colour)) + ", du point " + PointPhrase(v.startX, v.startY) +
         " au point " + PointPhrase(v.endX, v.endY);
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
  s.Add("Exercice de construction d'une image");
  if (view.text.Has(" BRAVO , vous avez bien construit l'image ")) {
    s.Add("Bravo, vous avez bien construit l'image : elle est dessinée en jaune, renversée, 0,4 fois la "
          "taille de l'objet, à 1,4 distance focale à droite de la lentille");
    s.Add("Tapez une touche pour retourner au menu");
    return s.str();
  }
  const std::string pen = "Le stylo est " + PointPhrase(g.objX, g.objY);
  if (tracing == 1) {
    s.Add("Tracé possible : le segment part du point " + PointPhrase(ex.anchorX, ex.anchorY) +
          " et suit le stylo");
    s.Add(pen);
  } else {
    s.Add("Tracé impossible : tapez la touche étoile pour commencer un segment là où est le stylo");
    s.Add(pen);
  }
  s.Add(ValidatedSegments(ex.validated));
  s.Add("Rayon " + std::to_string(std::max(rayColour - kFirstRayColour + 1, 1)) + ", en " +
        std::string(RayColourName(rayColour)));
  if (ex.coloursFound > 1) {
    // The pause before the congratulations: the check succeeded.
    s.Add("Le dernier contrôle a trouvé deux rayons de couleurs différentes au point image : l'image est "
          "dessinée en jaune");
  } else if (rayColour > kFirstRayColour) {
    s.Add("Le dernier contrôle n'a pas trouvé deux rayons de couleurs différentes au point image");
  }
  s.Add("Construisez l'image de l'objet que donne une lentille convergente. Ses foyers F1 et F2 sont à une "
        "distance focale de chaque côté ; l'objet, rouge et droit, se dresse à 3,5 distances focales à gauche "
        "de la lentille et mesure une distance focale");
  s.Add("Flèches : déplacer le stylo pendant le tracé. Touche étoile : commencer ou finir un segment. Touche "
        "moins : annuler le dernier segment. Touche plus : vérifier et lancer le rayon suivant. Une autre touche "
        "ou un clic droit : menu");
  return s.str();
}

}  // namespace lumiere
