// Chapter 4: the zoom (focusing, image nette, macro), the right prism (where
// the ray comes back), the eye (the case, where the image forms against the
// retina, the advice), the microscope and the Galilean telescope (nette or
// floue, where the eyepiece is). Messages are read from the text grid, places
// and sizes from the scene variables.
#include <cmath>

#include "describe/describers.h"
#include "describe/wording.h"
#include "services/scene.h"

namespace lumiere {

using scene::kAxisY;

std::string DescribeZoom(const ScreenView& view) {
  const Globals& g = view.g;
  const TextGrid& t = view.text;
  const double focal = g.focus2X - 400;
  Sentences s;
  s.Add("Zoom et mise au point automatique : un objectif forme sur une pellicule sensible l'image d'un objet");
  s.Add("L'objet est à " + FocalLengths(Quotient(400 - g.objX, focal)) + " à gauche de l'objectif");
  if (g.focus2X == 500) {
    s.Add("La distance focale est à sa valeur de départ");
  } else {
    s.Add("La distance focale vaut " + Readable(focal / 100, 2) + " fois sa valeur de départ");
  }
  s.Add("L'image se forme à " + FocalLengths(Quotient(g.imageX - 400, focal)) + " à droite de l'objectif, " +
        SizeAndSense(Quotient(g.imageY - kAxisY, g.objY - kAxisY)));
  if (t.RowHas(24, "NETTE")) s.Add("Image nette : la pellicule est sur l'image");
  if (t.RowHas(24, "FLOUE")) {
    s.Add(t.RowHas(5, "Augmentation") ? "Image floue : la pellicule s'éloigne de l'objectif"
                                      : "Image floue : la pellicule se rapproche de l'objectif");
  }
  if (t.RowHas(19, "MACRO")) s.Add("Mode macro");
  s.Add("Flèches gauche et droite ou clic : déplacer l'objet. + : zoomer. - : élargir. 1 : quitter le "
        "programme. Une autre touche : menu");
  return s.str();
}

// Heights in arrow presses (4 pixels each) from the prism's axis.
std::string DescribeRightPrism(const ScreenView& view) {
  const int objY = view.g.objY;
  Sentences s;
  s.Add("Prisme droit : un rayon horizontal entre par la face verticale, la face du haut le renvoie vers le "
        "bas, la face du bas le renvoie vers la gauche");
  if (objY >= kAxisY) {
    s.Add("Le rayon incident suit l'axe du prisme : il frappe la pointe et revient sur lui-même");
  } else {
    const std::string steps = ArrowSteps((kAxisY - objY) / 4.0);
    s.Add("Le rayon incident entre à " + steps + " au-dessus de l'axe du prisme ; le rayon réfléchi revient " +
          steps + " au-dessous, parallèle au rayon incident");
  }
  s.Add("La distance parcourue par le rayon reste la même");
  s.Add("Flèches haut et bas ou clic : changer la hauteur du rayon. 1 : menu principal. Une autre touche ou "
        "un clic droit : menu du chapitre");
  return s.str();
}

namespace {

std::string DescribeEyeCase(const ScreenView& view) {
  const Globals& g = view.g;
  const TextGrid& t = view.text;
  const double focal = g.focus2X - 400;
  Sentences s;
  static constexpr std::string_view kCases[] = {"", "normal", "myope", "hypermétrope", "presbyte"};
  s.Add("Œil " + std::string(kCases[g.eye.eyeChoice]) + " : un cristallin et, à sa droite, la rétine");
  s.Add("L'objet est à " + FocalLengths(Quotient(400 - g.objX, focal)) + " du cristallin");
  if (t.RowHas(21, "devant")) s.Add("L'image se forme devant la rétine");
  else if (t.RowHas(21, "derrière")) s.Add("L'image se forme derrière la rétine");
  else s.Add("Image nette : elle se forme sur la rétine");
  s.Add(t.TrimmedAt(21, 1, 55));
  if (t.RowHas(5, "L'ACCOM")) s.Add("L'accommodation se fait");
  const std::string advice = t.Row(26);
  if (!advice.empty()) s.Add("Conseil : " + advice);
  s.Add("Flèches ou clic : déplacer l'objet. Une autre touche ou un clic droit : nouveau choix");
  return s.str();
}

}  // namespace

std::string DescribeEye(const ScreenView& view) {
  const TextGrid& t = view.text;
  Sentences s;
  if (t.RowHas(10, "Cliquez sur la touche")) {
    s.Add("L'œil : choisissez un cas");
    s.Add("1 : œil normal. 2 : œil myope. 3 : œil hypermétrope. 4 : œil presbyte. 5 : retour au menu");
    s.Add("Tapez son numéro ou cliquez sur sa case");
    return s.str();
  }
  if (view.g.eye.eyeChoice >= 1 && view.g.eye.eyeChoice <= 4 && !t.TrimmedAt(3, 19, 14).empty()) {
    return DescribeEyeCase(view);
  }
  s.Add("L'œil");
  s.Add(PictureSentence(view.g.pictureFile));
  s.Add("Tapez une touche ou cliquez pour continuer");
  return s.str();
}

// The intermediate image moves one pixel an arrow press; the tiny object is
// 4 pixels high.
std::string DescribeMicroscope(const ScreenView& view) {
  const Globals& g = view.g;
  Sentences s;
  s.Add("Microscope : un très petit objet, juste devant un objectif très convergent, en donne une image "
        "intermédiaire renversée et agrandie près du foyer de l'oculaire");
  s.Add("L'image intermédiaire est à " + ArrowSteps(g.objX - 480) + " après le foyer de l'oculaire");
  if (view.text.RowHas(19, "NETTE")) {
    s.Add("Image nette : l'oculaire en donne une image finale " +
          SizeAndSense(static_cast<double>(g.imageY - kAxisY) / -4.0));
  } else if (view.text.RowHas(19, "FLOUE")) {
    s.Add("Image floue : les rayons qui sortent de l'oculaire ne forment pas d'image");
  }
  s.Add("Flèches gauche et droite : régler la distance entre l'objet et l'objectif. Une autre touche ou un "
        "clic : menu");
  return s.str();
}

// The eyepiece's focal length is 25 pixels; the intermediate image is 30
// pixels high, below the axis.
std::string DescribeGalileanTelescope(const ScreenView& view) {
  const Globals& g = view.g;
  const bool finalImageShown = g.imageY > 0 && g.imageY < 399 && g.imageX < 639;
  Sentences s;
  s.Add("Lunette de Galilée : l'objectif reçoit la lumière d'un objet lointain et en forme une image "
        "intermédiaire renversée ; l'oculaire divergent, placé devant elle, la prend pour objet virtuel");
  s.Add("L'oculaire est devant l'image intermédiaire, à " + FocalLengths((g.objX - g.elemX) / 25.0, 2) +
        " de l'oculaire");
  if (view.text.RowHas(20, "NETTE") && finalImageShown) {
    s.Add("Image nette : l'image finale est redressée, " + Readable((kAxisY - g.imageY) / 30.0) +
          " fois la taille de l'image intermédiaire, à " + FocalLengths((g.elemX - g.imageX) / 25.0) +
          " à gauche de l'oculaire");
  } else if (view.text.RowHas(20, "NETTE")) {
    s.Add("Image nette, mais l'image finale se forme hors du champ");
  } else {
    s.Add("Image floue : l'image finale se forme hors du champ");
  }
  s.Add("Flèches gauche et droite : déplacer l'oculaire. Une autre touche ou un clic : menu");
  return s.str();
}

}  // namespace lumiere
