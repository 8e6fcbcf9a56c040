// The five object-and-image screens of chapter 2: the object (réel or
// virtuel, its distance to the element in focal lengths, above or below the
// axis), its image (réelle or virtuelle, droite or renversée, the size
// factor, where it forms, or out of the field, or at infinity) and the keys.
// Real or virtual comes from the bar widths the drawing step chose (3 real,
// 1 virtual), the special cases from the labels it wrote last, over the
// rays; distances and sizes from the scene variables.
#include <cmath>

#include "describe/describers.h"
#include "describe/wording.h"

namespace lumiere {
namespace {

constexpr std::string_view kKeys =
    N_("Flèches ou clic gauche : déplacer l'objet. Une autre touche ou un clic droit : retour au menu.");

// Where distances are measured from, and the words for each side of it.
struct Element {
  std::string_view title;
  std::string_view name;                    // "la lentille", "le miroir"
  std::string_view leftSide, rightSide;     // "à gauche de la lentille", "devant le miroir"
  double x;                                 // the lens centre or the mirror's vertex
  double focalLength;                       // pixels
  int decimals;                             // enough for one arrow press (6 pixels) to show
};

constexpr Element kConvergingLens{N_("Lentille convergente, foyers F1 à gauche et F2 à droite"), N_("la lentille"),
                                  N_("à gauche de la lentille"), N_("à droite de la lentille"), 400, 50, 1};
constexpr Element kDivergingLens{N_("Lentille divergente, foyers F1 à gauche et F2 à droite"), N_("la lentille"),
                                 N_("à gauche de la lentille"), N_("à droite de la lentille"), 400, 50, 1};
constexpr Element kConvergingMirror{N_("Miroir convergent, tourné vers la gauche, son foyer F devant lui"),
                                    N_("le miroir"), N_("devant le miroir"), N_("derrière le miroir"), 510, 160, 2};
constexpr Element kDivergingMirror{N_("Miroir divergent, tourné vers la gauche, son foyer F derrière lui"),
                                   N_("le miroir"), N_("devant le miroir"), N_("derrière le miroir"), 290, 120, 2};

// "à 4 distances focales à gauche de la lentille"
std::string Place(const Element& e, int x) {
  const double lengths = (x - e.x) / e.focalLength;
  if (std::fabs(lengths) < 0.05) return SayF("sur %s", {Say(e.name)});
  return SayF("à %s %s", {FocalLengths(std::fabs(lengths), e.decimals), Say(lengths < 0 ? e.leftSide : e.rightSide)});
}

// "1,2 distance focale au-dessus de l'axe"
std::string Height(const Element& e, int y) {
  return FocalLengths(std::fabs(y - 200) / e.focalLength, e.decimals) + " " + std::string(AxisSide(y));
}

// The object's place against the focal points, for the learner who asks
// which case of the construction this is.
std::string_view LensLandmark(int x) {
  if (x < 350) return Say("plus loin que le foyer F1");
  if (x == 350) return Say("au foyer F1");
  if (x < 400) return Say("entre le foyer F1 et la lentille");
  if (x == 400) return "";
  if (x < 450) return Say("entre la lentille et le foyer F2");
  if (x == 450) return Say("au foyer F2");
  return Say("au-delà du foyer F2");
}

std::string_view ConvergingMirrorLandmark(int x) {
  if (x < 350) return Say("plus loin que le foyer");
  if (x == 350) return Say("au foyer");
  if (x < 510) return Say("entre le foyer et le miroir");
  return "";
}

std::string_view DivergingMirrorLandmark(int x) {
  if (x <= 290) return "";
  if (x < 410) return Say("entre le miroir et son foyer");
  return Say("au-delà du foyer");
}

std::string_view ObjectKind(const Globals& g) {
  return g.objBarW == 3 ? SayIn("parole", "Objet réel") : SayIn("parole", "Objet virtuel");
}
std::string_view ImageKind(const Globals& g) {
  return g.imageBarW == 3 ? SayIn("parole", "Image réelle") : SayIn("parole", "Image virtuelle");
}

std::string ObjectSentence(const ScreenView& view, const Element& e, std::string_view landmark) {
  const Globals& g = view.g;
  const std::string kind(ObjectKind(g));
  if (view.text.Has("Objet à l'infini")) {
    return SayF("%s, en principe à l'infini : très loin %s, %s", {kind, Say(e.leftSide), Height(e, g.objY)});
  }
  std::string s = kind + ", " + Place(e, g.objX);
  const bool atFocus = landmark == Say("au foyer") || landmark == Say("au foyer F1") || landmark == Say("au foyer F2");
  if (view.text.Has("Objet au Foyer") && !atFocus) landmark = Say("en principe au foyer");
  if (!landmark.empty()) s += ", " + std::string(landmark);
  return s + ", " + Height(e, g.objY);
}

std::string ImageSentence(const ScreenView& view, const Element& e) {
  const Globals& g = view.g;
  const TextGrid& t = view.text;
  const std::string kind(ImageKind(g));
  if (t.Has("Objet au Foyer")) return SayF("%s : en principe à l'infini, les rayons sortent parallèles", {kind});
  std::string s = kind;
  if (t.Has("= image au Foyer")) s += Say(", au foyer");
  s += ", " + SizeAndSense(Quotient(g.imageY - 200, g.objY - 200));
  s += ", " + Place(e, g.imageX) + ", " + std::string(AxisSide(g.imageY));
  if (t.Has("Image hors du champ")) s += Say(" ; elle est hors du champ");
  return s;
}

std::string DescribeCurvedOrLens(const ScreenView& view, const Element& e, std::string_view landmark) {
  Sentences s;
  s.Add(Say(e.title));
  s.Add(ObjectSentence(view, e, landmark));
  s.Add(ImageSentence(view, e));
  s.Add(Say(kKeys));
  return s.str();
}

}  // namespace

std::string DescribeConvergingLens(const ScreenView& view) {
  return DescribeCurvedOrLens(view, kConvergingLens, LensLandmark(view.g.objX));
}

std::string DescribeDivergingLens(const ScreenView& view) {
  return DescribeCurvedOrLens(view, kDivergingLens, LensLandmark(view.g.objX));
}

std::string DescribeConvergingMirror(const ScreenView& view) {
  return DescribeCurvedOrLens(view, kConvergingMirror, ConvergingMirrorLandmark(view.g.objX));
}

std::string DescribeDivergingMirror(const ScreenView& view) {
  return DescribeCurvedOrLens(view, kDivergingMirror, DivergingMirrorLandmark(view.g.objX));
}

// The plane mirror has no focal length: distances are counted in arrow
// presses (6 pixels each), which is how the learner moves the object.
std::string DescribePlaneMirror(const ScreenView& view) {
  const Globals& g = view.g;
  Sentences s;
  s.Add(Say("Miroir plan, vertical, au milieu de l'écran"));
  if (g.objY == 200) {
    s.Add(Say("L'objet est couché sur l'axe : ni objet, ni image, ni rayon ne sont dessinés"));
    s.Add(Say(kKeys));
    return s.str();
  }
  const double distance = std::fabs(g.objX - 400) / 6.0;
  const std::string height = ArrowSteps(std::fabs(g.objY - 200) / 6.0);
  const std::string object(ObjectKind(g));
  const std::string image(ImageKind(g));
  if (g.objX == 400) {
    s.Add(SayF("%s, sur le miroir, %s %s", {object, height, AxisSide(g.objY)}));
  } else {
    const std::string steps = ArrowSteps(distance);
    s.Add(g.objX < 400 ? SayF("%s, devant le miroir, à %s de lui, %s %s", {object, steps, height, AxisSide(g.objY)})
                       : SayF("%s, derrière le miroir, à %s de lui, %s %s", {object, steps, height, AxisSide(g.objY)}));
  }
  s.Add(SayF("%s, symétrique de l'objet : de l'autre côté du miroir, à la même distance et à la même "
             "hauteur, droite, de même taille",
             {image}));
  s.Add(Say(kKeys));
  return s.str();
}

}  // namespace lumiere
