// The five object-and-image screens of chapter 2: the object (réel or
// virtuel, its distance to the element in focal lengths, above or below the
// axis), its image (réelle or virtuelle, droite or renversée, the size
// factor, where it forms, out of the field, or at infinity), the three
// construction rays and the keys. Every figure comes from the mirror or
// thin-lens equation for the object's position: the screens round and clamp
// the image point they draw, a description says where it truly forms. The
// special cases (an object said to be at infinity or at the focal point) are
// those the screens label, from the object's place, in either edition;
// "out of the field" from the image point drawn.
#include <cmath>

#include "describe/describers.h"
#include "describe/equations.h"
#include "describe/wording.h"
#include "services/image_point.h"
#include "services/scene.h"

namespace lumiere {

using scene::kAxisY;
using scene::kConvergingMirrorFocalLength;
using scene::kConvergingMirrorVertexX;
using scene::kDivergingMirrorFocalLength;
using scene::kDivergingMirrorVertexX;
using scene::kLensFocalLength;
using scene::kLensX;

namespace {

constexpr std::string_view kKeys =
    "Flèches ou clic gauche : déplacer l'objet. Une autre touche ou un clic droit : retour au menu.";

enum class Kind : uint8_t { Lens, Mirror };

// Where distances are measured from, the words for each side of it, and the
// construction rays: where they go, then where they meet for a real image
// and for a virtual one.
struct Element {
  std::string_view title;
  std::string_view name;                    // "la lentille", "le miroir"
  std::string_view leftSide, rightSide;     // "à gauche de la lentille", "devant le miroir"
  Kind kind;
  double x;                                 // the lens centre or the mirror's vertex
  double focalLength;                       // pixels, negative for a diverging element
  int decimals;                             // enough for one arrow press (6 pixels) to show
  int focusLabelAfter, focusLabelBefore;    // the screen labels an object strictly between these "at the focus"
  std::string_view raysMeet, extensionsMeet;
};

constexpr Element kConvergingLens{
    "Lentille convergente, foyers F1 à gauche et F2 à droite", "la lentille", "à gauche de la lentille",
    "à droite de la lentille", Kind::Lens, kLensX, kLensFocalLength, 1, 348, 352,
    "Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe ressort par le foyer F2, celui "
    "qui passe par le centre de la lentille n'est pas dévié, celui qui passe par le foyer F1 ressort parallèle à "
    "l'axe ; après la lentille, ils se coupent au sommet de l'image",
    "Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe ressort par le foyer F2, celui "
    "qui passe par le centre de la lentille n'est pas dévié, celui qui passe par le foyer F1 ressort parallèle à "
    "l'axe ; ils s'écartent après la lentille et ce sont leurs prolongements qui se coupent au sommet de "
    "l'image"};
constexpr Element kDivergingLens{
    "Lentille divergente, foyers F1 à gauche et F2 à droite", "la lentille", "à gauche de la lentille",
    "à droite de la lentille", Kind::Lens, kLensX, -kLensFocalLength, 1, 448, 452,
    "Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe ressort comme s'il venait du "
    "foyer F1, celui qui passe par le centre de la lentille n'est pas dévié, celui qui se dirige vers le foyer "
    "F2 ressort parallèle à l'axe ; après la lentille, ils se coupent au sommet de l'image",
    "Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe ressort comme s'il venait du "
    "foyer F1, celui qui passe par le centre de la lentille n'est pas dévié, celui qui se dirige vers le foyer "
    "F2 ressort parallèle à l'axe ; ils s'écartent après la lentille et ce sont leurs prolongements qui se "
    "coupent au sommet de l'image"};
constexpr Element kConvergingMirror{
    "Miroir convergent, tourné vers la gauche, son foyer F devant lui", "le miroir", "devant le miroir",
    "derrière le miroir", Kind::Mirror, kConvergingMirrorVertexX, kConvergingMirrorFocalLength, 2, 340, 362,
    "Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe se réfléchit par le foyer, "
    "celui qui passe par le foyer se réfléchit parallèle à l'axe, celui qui frappe le sommet du miroir se "
    "réfléchit symétriquement par rapport à l'axe ; les rayons réfléchis se coupent au sommet de l'image",
    "Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe se réfléchit par le foyer, "
    "celui qui passe par le foyer se réfléchit parallèle à l'axe, celui qui frappe le sommet du miroir se "
    "réfléchit symétriquement par rapport à l'axe ; les rayons réfléchis s'écartent et ce sont leurs "
    "prolongements, derrière le miroir, qui se coupent au sommet de l'image"};
constexpr Element kDivergingMirror{
    "Miroir divergent, tourné vers la gauche, son foyer F derrière lui", "le miroir", "devant le miroir",
    "derrière le miroir", Kind::Mirror, kDivergingMirrorVertexX, -kDivergingMirrorFocalLength, 2, 400, 410,
    "Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe se réfléchit comme s'il venait "
    "du foyer, celui qui se dirige vers le foyer se réfléchit parallèle à l'axe, celui qui frappe le sommet du "
    "miroir se réfléchit symétriquement par rapport à l'axe ; les rayons réfléchis se coupent au sommet de "
    "l'image",
    "Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe se réfléchit comme s'il venait "
    "du foyer, celui qui se dirige vers le foyer se réfléchit parallèle à l'axe, celui qui frappe le sommet du "
    "miroir se réfléchit symétriquement par rapport à l'axe ; les rayons réfléchis s'écartent et ce sont leurs "
    "prolongements, derrière le miroir, qui se coupent au sommet de l'image"};

double FocalDistance(const Element& e) { return std::fabs(e.focalLength); }

// "à 4 distances focales à gauche de la lentille"
std::string Place(const Element& e, double x) {
  const double lengths = (x - e.x) / FocalDistance(e);
  if (std::fabs(lengths) < 0.5 * std::pow(10.0, -e.decimals)) return "sur " + std::string(e.name);
  return "à " + FocalLengths(std::fabs(lengths), e.decimals) + " " +
         std::string(lengths < 0 ? e.leftSide : e.rightSide);
}

// "1,2 distance focale au-dessus de l'axe"
std::string Height(const Element& e, int y) {
  return FocalLengths(std::fabs(y - kAxisY) / FocalDistance(e), e.decimals) + " " + std::string(AxisSide(y));
}

// The object's place against the focal points, for the learner who asks
// which case of the construction this is.
std::string_view LensLandmark(int x) {
  if (x < 350) return "plus loin que le foyer F1";
  if (x == 350) return "au foyer F1";
  if (x < 400) return "entre le foyer F1 et la lentille";
  if (x == 400) return "";
  if (x < 450) return "entre la lentille et le foyer F2";
  if (x == 450) return "au foyer F2";
  return "au-delà du foyer F2";
}

std::string_view ConvergingMirrorLandmark(int x) {
  if (x < 350) return "plus loin que le foyer";
  if (x == 350) return "au foyer";
  if (x < 510) return "entre le foyer et le miroir";
  return "";
}

std::string_view DivergingMirrorLandmark(int x) {
  if (x <= 290) return "";
  if (x < 410) return "entre le miroir et son foyer";
  return "au-delà du foyer";
}

ImageFigures ImageOf(const Element& e, int objX) {
  return e.kind == Kind::Lens ? ThinLensImage(e.x, e.focalLength, objX) : MirrorImage(e.x, e.focalLength, objX);
}

// The screens' labels "Objet à l'infini" (a click at the left edge) and
// "Objet au Foyer".
bool LabelledAtInfinity(int objX) { return objX < 4; }
bool LabelledAtFocus(const Element& e, int objX) { return e.focusLabelAfter < objX && objX < e.focusLabelBefore; }

// Real when the light comes from it: in front of the element.
bool RealObject(const Element& e, int objX) { return objX < e.x; }

std::string ObjectSentence(const ScreenView& view, const Element& e, std::string_view landmark) {
  const Globals& g = view.g;
  const std::string kind = RealObject(e, g.objX) ? "Objet réel" : "Objet virtuel";
  if (LabelledAtInfinity(g.objX)) {
    return kind + ", en principe à l'infini : très loin " + std::string(e.leftSide) + ", " + Height(e, g.objY);
  }
  std::string s = kind + ", " + Place(e, g.objX);
  if (LabelledAtFocus(e, g.objX) && !landmark.starts_with("au foyer")) landmark = "en principe au foyer";
  if (!landmark.empty()) s += ", " + std::string(landmark);
  return s + ", " + Height(e, g.objY);
}

std::string ImageSentence(const ScreenView& view, const Element& e, const ImageFigures& image) {
  const Globals& g = view.g;
  if (LabelledAtFocus(e, g.objX) || image.atInfinity) {
    return "L'image est en principe à l'infini : les rayons sortent parallèles";
  }
  std::string s = image.real ? "Image réelle" : "Image virtuelle";
  if (LabelledAtInfinity(g.objX)) s += ", au foyer";
  s += ", " + SizeAndSense(image.magnification);
  const double tipY = kAxisY + image.magnification * (g.objY - kAxisY);
  s += ", " + Place(e, image.position) + ", " + std::string(AxisSide(static_cast<int>(std::lround(tipY))));
  if (!InField(g.imageX, g.imageY)) s += " ; elle est hors du champ";
  return s;
}

std::string DescribeCurvedOrLens(const ScreenView& view, const Element& e, std::string_view landmark) {
  const ImageFigures image = ImageOf(e, view.g.objX);
  Sentences s;
  s.Add(e.title);
  s.Add(ObjectSentence(view, e, landmark));
  s.Add(ImageSentence(view, e, image));
  if (!image.atInfinity && !LabelledAtFocus(e, view.g.objX)) s.Add(image.real ? e.raysMeet : e.extensionsMeet);
  s.Add(kKeys);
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
  s.Add("Miroir plan, vertical, au milieu de l'écran");
  if (g.objY == kAxisY) {
    s.Add("L'objet est couché sur l'axe : ni objet, ni image, ni rayon ne sont dessinés");
    s.Add(kKeys);
    return s.str();
  }
  const double distance = std::fabs(g.objX - 400) / 6.0;
  const std::string height = ArrowSteps(std::fabs(g.objY - kAxisY) / 6.0);
  const std::string object = g.objX < 400 ? "Objet réel" : "Objet virtuel";
  const std::string image = g.objX > 400 ? "Image réelle" : "Image virtuelle";
  if (g.objX == 400) {
    s.Add(object + ", sur le miroir, " + height + " " + std::string(AxisSide(g.objY)));
  } else {
    s.Add(object + ", " + (g.objX < 400 ? "devant" : "derrière") + " le miroir, à " + ArrowSteps(distance) +
          " de lui, " + height + " " + std::string(AxisSide(g.objY)));
  }
  s.Add(image + ", symétrique de l'objet : de l'autre côté du miroir, à la même distance et à la même "
                "hauteur, droite, de même taille");
  s.Add(g.objX > 400 ? "Les rayons qui vont vers le sommet de l'objet, derrière le miroir, se réfléchissent et se "
                       "coupent au sommet de l'image"
                     : "Les rayons partis du sommet de l'objet se réfléchissent sur le miroir ; leurs "
                       "prolongements, derrière le miroir, se coupent au sommet de l'image");
  s.Add(kKeys);
  return s.str();
}

}  // namespace lumiere
