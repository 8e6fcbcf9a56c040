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
    N_("Flèches ou clic gauche : déplacer l'objet. Une autre touche ou un clic droit : retour au menu.");

enum class Kind : uint8_t { Lens, Mirror };

// Where distances are measured from, the words for each side of it, and the
// construction rays: where they go, then where they meet for a real image
// and for a virtual one.
struct Element {
  // The words are French, marked for the catalogues and said with Say.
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
    N_("Lentille convergente, foyers F1 à gauche et F2 à droite"), N_("la lentille"), N_("à gauche de la lentille"),
    N_("à droite de la lentille"), Kind::Lens, kLensX, kLensFocalLength, 1, 348, 352,
    N_("Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe ressort par le foyer F2, celui "
       "qui passe par le centre de la lentille n'est pas dévié, celui qui passe par le foyer F1 ressort parallèle à "
       "l'axe ; après la lentille, ils se coupent au sommet de l'image"),
    N_("Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe ressort par le foyer F2, celui "
       "qui passe par le centre de la lentille n'est pas dévié, celui qui passe par le foyer F1 ressort parallèle à "
       "l'axe ; ils s'écartent après la lentille et ce sont leurs prolongements qui se coupent au sommet de "
       "l'image")};
constexpr Element kDivergingLens{
    N_("Lentille divergente, foyers F1 à gauche et F2 à droite"), N_("la lentille"), N_("à gauche de la lentille"),
    N_("à droite de la lentille"), Kind::Lens, kLensX, -kLensFocalLength, 1, 448, 452,
    N_("Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe ressort comme s'il venait du "
       "foyer F1, celui qui passe par le centre de la lentille n'est pas dévié, celui qui se dirige vers le foyer "
       "F2 ressort parallèle à l'axe ; après la lentille, ils se coupent au sommet de l'image"),
    N_("Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe ressort comme s'il venait du "
       "foyer F1, celui qui passe par le centre de la lentille n'est pas dévié, celui qui se dirige vers le foyer "
       "F2 ressort parallèle à l'axe ; ils s'écartent après la lentille et ce sont leurs prolongements qui se "
       "coupent au sommet de l'image")};
constexpr Element kConvergingMirror{
    N_("Miroir convergent, tourné vers la gauche, son foyer F devant lui"), N_("le miroir"), N_("devant le miroir"),
    N_("derrière le miroir"), Kind::Mirror, kConvergingMirrorVertexX, kConvergingMirrorFocalLength, 2, 340, 362,
    N_("Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe se réfléchit par le foyer, "
       "celui qui passe par le foyer se réfléchit parallèle à l'axe, celui qui frappe le sommet du miroir se "
       "réfléchit symétriquement par rapport à l'axe ; les rayons réfléchis se coupent au sommet de l'image"),
    N_("Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe se réfléchit par le foyer, "
       "celui qui passe par le foyer se réfléchit parallèle à l'axe, celui qui frappe le sommet du miroir se "
       "réfléchit symétriquement par rapport à l'axe ; les rayons réfléchis s'écartent et ce sont leurs "
       "prolongements, derrière le miroir, qui se coupent au sommet de l'image")};
constexpr Element kDivergingMirror{
    N_("Miroir divergent, tourné vers la gauche, son foyer F derrière lui"), N_("le miroir"), N_("devant le miroir"),
    N_("derrière le miroir"), Kind::Mirror, kDivergingMirrorVertexX, -kDivergingMirrorFocalLength, 2, 400, 410,
    N_("Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe se réfléchit comme s'il venait "
       "du foyer, celui qui se dirige vers le foyer se réfléchit parallèle à l'axe, celui qui frappe le sommet du "
       "miroir se réfléchit symétriquement par rapport à l'axe ; les rayons réfléchis se coupent au sommet de "
       "l'image"),
    N_("Trois rayons partent du sommet de l'objet : celui qui est parallèle à l'axe se réfléchit comme s'il venait "
       "du foyer, celui qui se dirige vers le foyer se réfléchit parallèle à l'axe, celui qui frappe le sommet du "
       "miroir se réfléchit symétriquement par rapport à l'axe ; les rayons réfléchis s'écartent et ce sont leurs "
       "prolongements, derrière le miroir, qui se coupent au sommet de l'image")};

double FocalDistance(const Element& e) { return std::fabs(e.focalLength); }

// "à 4 distances focales à gauche de la lentille"
std::string Place(const Element& e, double x) {
  const double lengths = (x - e.x) / FocalDistance(e);
  if (std::fabs(lengths) < 0.5 * std::pow(10.0, -e.decimals)) return SayF("sur %s", {Say(e.name)});
  return SayF("à %s %s", {FocalLengths(std::fabs(lengths), e.decimals), Say(lengths < 0 ? e.leftSide : e.rightSide)});
}

// "1,2 distance focale au-dessus de l'axe"
std::string Height(const Element& e, int y) {
  return FocalLengths(std::fabs(y - kAxisY) / FocalDistance(e), e.decimals) + " " + std::string(AxisSide(y));
}

// The object's place against the focal points, for the learner who asks
// which case of the construction this is: French, said with Say.
std::string_view LensLandmark(int x) {
  if (x < 350) return N_("plus loin que le foyer F1");
  if (x == 350) return N_("au foyer F1");
  if (x < 400) return N_("entre le foyer F1 et la lentille");
  if (x == 400) return "";
  if (x < 450) return N_("entre la lentille et le foyer F2");
  if (x == 450) return N_("au foyer F2");
  return N_("au-delà du foyer F2");
}

std::string_view ConvergingMirrorLandmark(int x) {
  if (x < 350) return N_("plus loin que le foyer");
  if (x == 350) return N_("au foyer");
  if (x < 510) return N_("entre le foyer et le miroir");
  return "";
}

std::string_view DivergingMirrorLandmark(int x) {
  if (x <= 290) return "";
  if (x < 410) return N_("entre le miroir et son foyer");
  return N_("au-delà du foyer");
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
  const std::string_view kind =
      RealObject(e, g.objX) ? SayIn("parole", "Objet réel") : SayIn("parole", "Objet virtuel");
  if (LabelledAtInfinity(g.objX)) {
    return SayF("%s, en principe à l'infini : très loin %s, %s", {kind, Say(e.leftSide), Height(e, g.objY)});
  }
  std::string s = std::string(kind) + ", " + Place(e, g.objX);
  if (LabelledAtFocus(e, g.objX) && !landmark.starts_with("au foyer")) landmark = N_("en principe au foyer");
  if (!landmark.empty()) s += ", " + std::string(Say(landmark));
  return s + ", " + Height(e, g.objY);
}

std::string ImageSentence(const ScreenView& view, const Element& e, const ImageFigures& image) {
  const Globals& g = view.g;
  if (LabelledAtFocus(e, g.objX) || image.atInfinity) {
    return std::string(Say("L'image est en principe à l'infini : les rayons sortent parallèles"));
  }
  std::string s(image.real ? SayIn("parole", "Image réelle") : SayIn("parole", "Image virtuelle"));
  if (LabelledAtInfinity(g.objX)) s += ", " + std::string(Say("au foyer"));
  s += ", " + SizeAndSense(image.magnification);
  const double tipY = kAxisY + image.magnification * (g.objY - kAxisY);
  s += ", " + Place(e, image.position) + ", " + std::string(AxisSide(static_cast<int>(std::lround(tipY))));
  if (!InField(g.imageX, g.imageY)) s = SayF("%s ; elle est hors du champ", {s});
  return s;
}

std::string DescribeCurvedOrLens(const ScreenView& view, const Element& e, std::string_view landmark) {
  const ImageFigures image = ImageOf(e, view.g.objX);
  Sentences s;
  s.Add(Say(e.title));
  s.Add(ObjectSentence(view, e, landmark));
  s.Add(ImageSentence(view, e, image));
  if (!image.atInfinity && !LabelledAtFocus(e, view.g.objX)) s.Add(Say(image.real ? e.raysMeet : e.extensionsMeet));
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
  if (g.objY == kAxisY) {
    s.Add(Say("L'objet est couché sur l'axe : ni objet, ni image, ni rayon ne sont dessinés"));
    s.Add(Say(kKeys));
    return s.str();
  }
  const std::string distance = ArrowSteps(std::fabs(g.objX - 400) / 6.0);
  const std::string height = ArrowSteps(std::fabs(g.objY - kAxisY) / 6.0);
  const std::string_view side = AxisSide(g.objY);
  const std::string_view object = g.objX < 400 ? SayIn("parole", "Objet réel") : SayIn("parole", "Objet virtuel");
  const std::string_view image = g.objX > 400 ? SayIn("parole", "Image réelle") : SayIn("parole", "Image virtuelle");
  if (g.objX == 400) {
    s.Add(SayF("%s, sur le miroir, %s %s", {object, height, side}));
  } else if (g.objX < 400) {
    s.Add(SayF("%s, devant le miroir, à %s de lui, %s %s", {object, distance, height, side}));
  } else {
    s.Add(SayF("%s, derrière le miroir, à %s de lui, %s %s", {object, distance, height, side}));
  }
  s.Add(SayF("%s, symétrique de l'objet : de l'autre côté du miroir, à la même distance et à la même hauteur, "
             "droite, de même taille",
             {image}));
  s.Add(g.objX > 400 ? Say("Les rayons qui vont vers le sommet de l'objet, derrière le miroir, se réfléchissent et "
                           "se coupent au sommet de l'image")
                     : Say("Les rayons partis du sommet de l'objet se réfléchissent sur le miroir ; leurs "
                           "prolongements, derrière le miroir, se coupent au sommet de l'image"));
  s.Add(Say(kKeys));
  return s.str();
}

}  // namespace lumiere
