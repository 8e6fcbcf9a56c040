// Chapter 4: the zoom (focusing, image nette, macro), the right prism (where
// the ray comes back), the eye (the case, where the image forms against the
// retina, the advice), the microscope and the Galilean telescope (nette or
// floue, where the images form). Sharp or blurred, macro, in front of or
// behind the retina come from the state, as the screens decide them: a ray
// drawn across a label must not change what is said. Places and sizes come
// from the thin-lens equation; the eye's messages from the text grid.
#include <cmath>

#include "describe/describers.h"
#include "describe/equations.h"
#include "describe/wording.h"
#include "instruments/instrument_optics.h"
#include "services/scene.h"

namespace lumiere {

using scene::kAxisY;
using scene::kMicroscopeEyepieceFocusX;
using scene::kMicroscopeEyepieceX;
using scene::kPrismArrowStep;
using scene::kTelescopeEyepieceFocalLength;

std::string DescribeZoom(const ScreenView& view) {
  const Globals& g = view.g;
  const TextGrid& t = view.text;
  const double focal = g.focus2X - 400;
  Sentences s;
  s.Add(Say("Zoom et mise au point automatique : un objectif forme sur une pellicule sensible l'image d'un objet"));
  s.Add(SayF("L'objet est à %s à gauche de l'objectif", {FocalLengths(Quotient(400 - g.objX, focal))}));
  if (g.focus2X == 500) {
    s.Add(Say("La distance focale est à sa valeur de départ"));
  } else {
    s.Add(SayF("La distance focale vaut %s fois sa valeur de départ", {Readable(focal / 100, 2)}));
  }
  const ImageFigures image = ThinLensImage(400, focal, g.objX);
  if (!image.atInfinity && focal > 0) {
    s.Add(SayF("L'image se forme à %s à droite de l'objectif, %s",
               {FocalLengths(Quotient(image.position - 400, focal)), SizeAndSense(image.magnification)}));
  }
  if (t.RowHas(24, "IMAGE NETTE") || t.RowHas(24, "IMAGE FLOUE")) {
    const int16_t step = FilmStep(g.zoom.filmX, g.imageX);
    if (step == 0) s.Add(Say("Image nette : la pellicule est sur l'image"));
    else if (step > 0) s.Add(Say("Image floue : la pellicule s'éloigne de l'objectif"));
    else s.Add(Say("Image floue : la pellicule se rapproche de l'objectif"));
  }
  // The screen writes MACRO as it focuses with a focal length this long.
  if (g.focus2X > 505) s.Add(Say("Mode macro"));
  s.Add(Say("Flèches gauche et droite ou clic : déplacer l'objet. Touche plus : zoomer. Touche moins : élargir. "
            "Touche 1 : quitter le programme. Une autre touche : menu"));
  return s.str();
}

// Heights in arrow presses (4 pixels each) from the prism's axis.
std::string DescribeRightPrism(const ScreenView& view) {
  const int objY = view.g.objY;
  Sentences s;
  s.Add(Say("Prisme droit : un rayon horizontal entre par la face verticale, la face du haut le renvoie vers le "
            "bas, la face du bas le renvoie vers la gauche"));
  if (objY >= kAxisY) {
    s.Add(Say("Le rayon incident suit l'axe du prisme : il frappe la pointe et revient sur lui-même"));
  } else {
    const std::string steps = ArrowSteps((kAxisY - objY) / double{kPrismArrowStep});
    s.Add(SayF("Le rayon incident entre à %s au-dessus de l'axe du prisme ; le rayon réfléchi revient %s "
               "au-dessous, parallèle au rayon incident",
               {steps, steps}));
  }
  s.Add(Say("La distance parcourue par le rayon reste la même"));
  s.Add(Say("Flèches haut et bas ou clic : changer la hauteur du rayon. Touche 1 : menu principal. Une autre "
            "touche ou un clic droit : menu du chapitre"));
  return s.str();
}

namespace {

std::string DescribeEyeCase(const ScreenView& view) {
  const Globals& g = view.g;
  const TextGrid& t = view.text;
  const double focal = g.focus2X - 400;
  Sentences s;
  static constexpr std::string_view kCases[] = {"", N_("Œil normal"), N_("Œil myope"), N_("Œil hypermétrope"),
                                                N_("Œil presbyte")};
  s.Add(SayF("%s : un cristallin et, à sa droite, la rétine", {Say(kCases[g.eye.eyeChoice])}));
  s.Add(SayF("L'objet est à %s du cristallin", {FocalLengths(Quotient(400 - g.objX, focal))}));
  if (OnRetina(g.imageX)) s.Add(Say("Image nette : elle se forme sur la rétine"));
  else if (AccommodationStep(g.imageX) > 0) s.Add(Say("L'image se forme devant la rétine"));
  else s.Add(Say("L'image se forme derrière la rétine"));
  s.Add(t.TrimmedAt(21, 1, 55));
  if (t.RowHas(5, "L'ACCOMODATION se fait")) s.Add(Say("L'accommodation se fait"));
  const std::string advice = t.Row(26);
  if (!advice.empty()) s.Add(SayF("Conseil : %s", {advice}));
  s.Add(Say("Flèches ou clic : déplacer l'objet. Une autre touche ou un clic droit : nouveau choix"));
  return s.str();
}

}  // namespace

std::string DescribeEye(const ScreenView& view) {
  const TextGrid& t = view.text;
  Sentences s;
  if (t.RowHas(10, "Cliquez sur la touche")) {
    s.Add(Say("L'œil : choisissez un cas"));
    s.Add(Say("Touche 1 : œil normal. Touche 2 : œil myope. Touche 3 : œil hypermétrope. Touche 4 : œil "
              "presbyte. Touche 5 : retour au menu"));
    s.Add(Say("Tapez son numéro ou cliquez sur sa case"));
    return s.str();
  }
  if (view.g.eye.eyeChoice >= 1 && view.g.eye.eyeChoice <= 4 && !t.TrimmedAt(3, 19, 14).empty()) {
    return DescribeEyeCase(view);
  }
  s.Add(Say("L'œil"));
  s.Add(PictureSentence(view.g.pictureFile));
  s.Add(Say("Tapez une touche ou cliquez pour continuer"));
  return s.str();
}

// The intermediate image moves one pixel an arrow press; the tiny object is
// 4 pixels high and its intermediate image 20 (objY = 220), inverted. The
// eyepiece at x = 560 has its focus at 480: a focal length of 80 pixels, and
// the intermediate image lies inside it, so the final image is virtual.
std::string DescribeMicroscope(const ScreenView& view) {
  const Globals& g = view.g;
  constexpr double kEyepieceX = kMicroscopeEyepieceX, kEyepieceFocal = kMicroscopeEyepieceX - kMicroscopeEyepieceFocusX;
  const double objective = -(g.objY - kAxisY) / 4.0;
  const ImageFigures eyepiece = ThinLensImage(kEyepieceX, kEyepieceFocal, g.objX);
  Sentences s;
  s.Add(Say("Microscope : un très petit objet, juste devant un objectif très convergent, en donne une image "
            "intermédiaire renversée et agrandie, entre le foyer de l'oculaire et l'oculaire"));
  s.Add(SayF("L'image intermédiaire est à %s après le foyer de l'oculaire, %s",
             {ArrowSteps(g.objX - 480), SizeAndSense(objective)}));
  const std::string place = FocalLengths((kEyepieceX - eyepiece.position) / kEyepieceFocal);
  if (MicroscopeSharp(g.objX)) {
    s.Add(SayF("Image nette : l'oculaire en donne une image finale virtuelle, %s, à %s à gauche de l'oculaire",
               {SizeAndSense(objective * eyepiece.magnification), place}));
  } else if (g.objX < 491) {
    s.Add(SayF("Image floue : l'image finale, virtuelle, se forme à %s à gauche de l'oculaire, trop loin pour "
               "être vue nette",
               {place}));
  } else {
    s.Add(SayF("Image floue : l'image finale, virtuelle, se forme à %s à gauche de l'oculaire, trop près pour "
               "être vue nette",
               {place}));
  }
  s.Add(Say("Flèches gauche et droite : régler la distance entre l'objet et l'objectif. Une autre touche ou un "
            "clic : menu"));
  return s.str();
}

// The diverging eyepiece's focal length is 25 pixels; the intermediate image,
// 30 pixels high below the axis, is its virtual object, d = objX - elemX to
// its right. At d = 25 the setting is afocal: the final image is at infinity.
std::string DescribeGalileanTelescope(const ScreenView& view) {
  const Globals& g = view.g;
  constexpr double kEyepieceFocal = kTelescopeEyepieceFocalLength;
  const double d = g.objX - g.elemX;
  const ImageFigures image = ThinLensImage(g.elemX, -kEyepieceFocal, g.objX);
  const bool finalImageShown = g.imageY > 0 && g.imageY < 399 && g.imageX < 639;
  Sentences s;
  s.Add(Say("Lunette de Galilée : l'objectif reçoit la lumière d'un objet lointain et en forme une image "
            "intermédiaire renversée ; l'oculaire divergent, placé avant elle, la prend pour objet virtuel"));
  s.Add(SayF("L'image intermédiaire est à %s à droite de l'oculaire", {FocalLengths(d / kEyepieceFocal, 2)}));
  if (image.atInfinity) {
    s.Add(Say("Réglage afocal : l'image finale, redressée, est à l'infini ; les rayons sortent parallèles"));
  } else {
    // Inverted against the intermediate image, which is itself inverted.
    const std::string figures =
        SayF("virtuelle, redressée, %s, à %s à gauche de l'oculaire",
             {Size(std::fabs(image.magnification), Say("l'image intermédiaire")),
              FocalLengths((g.elemX - image.position) / kEyepieceFocal)});
    if (TelescopeSharp(g.imageY) && finalImageShown) {
      s.Add(SayF("Image nette : l'image finale est %s", {figures}));
    } else if (TelescopeSharp(g.imageY)) {
      s.Add(SayF("Image nette, mais l'image finale se forme hors du champ : elle est %s", {figures}));
    } else {
      s.Add(SayF("Image floue : l'image finale se forme hors du champ ; elle est %s", {figures}));
    }
  }
  s.Add(Say("Flèches gauche et droite : déplacer l'oculaire. Une autre touche ou un clic : menu"));
  return s.str();
}

}  // namespace lumiere
