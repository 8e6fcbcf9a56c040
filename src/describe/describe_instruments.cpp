// Chapter 4: the zoom (focusing, image nette, macro), the right prism (where
// the ray comes back), the eye (the case, where the image forms against the
// retina, the advice), the microscope and the Galilean telescope (nette or
// floue, where the eyepiece is). Messages are read from the text grid, places
// and sizes from the scene variables.
#include <cmath>

#include "describe/describers.h"
#include "describe/wording.h"

namespace lumiere {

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
  s.Add(SayF("L'image se forme à %s à droite de l'objectif, %s",
             {FocalLengths(Quotient(g.imageX - 400, focal)), SizeAndSense(Quotient(g.imageY - 200, g.objY - 200))}));
  if (t.RowHas(24, "IMAGE NETTE")) s.Add(Say("Image nette : la pellicule est sur l'image"));
  if (t.RowHas(24, "IMAGE FLOUE")) {
    s.Add(t.RowHas(5, "Augmentation de la distance Objectif-Pellicule")
              ? Say("Image floue : la pellicule s'éloigne de l'objectif")
              : Say("Image floue : la pellicule se rapproche de l'objectif"));
  }
  if (t.RowHas(19, "    MACRO  ")) s.Add(Say("Mode macro"));
  s.Add(Say("Flèches gauche et droite ou clic : déplacer l'objet. + : zoomer. - : élargir. 1 : quitter le "
            "programme. Une autre touche : menu"));
  return s.str();
}

// Heights in arrow presses (4 pixels each) from the prism's axis.
std::string DescribeRightPrism(const ScreenView& view) {
  const int objY = view.g.objY;
  Sentences s;
  s.Add(Say("Prisme droit : un rayon horizontal entre par la face verticale, la face du haut le renvoie vers le "
            "bas, la face du bas le renvoie vers la gauche"));
  if (objY >= 200) {
    s.Add(Say("Le rayon incident suit l'axe du prisme : il frappe la pointe et revient sur lui-même"));
  } else {
    const std::string steps = ArrowSteps((200 - objY) / 4.0);
    s.Add(SayF("Le rayon incident entre à %s au-dessus de l'axe du prisme ; le rayon réfléchi revient %s "
               "au-dessous, parallèle au rayon incident",
               {steps, steps}));
  }
  s.Add(Say("La distance parcourue par le rayon reste la même"));
  s.Add(Say("Flèches haut et bas ou clic : changer la hauteur du rayon. 1 : menu principal. Une autre touche ou "
            "un clic droit : menu du chapitre"));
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
  if (t.RowHas(21, "Image devant la rétine")) s.Add(Say("L'image se forme devant la rétine"));
  else if (t.RowHas(21, "Image derrière la rétine")) s.Add(Say("L'image se forme derrière la rétine"));
  else s.Add(Say("Image nette : elle se forme sur la rétine"));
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
    s.Add(Say("1 : œil normal. 2 : œil myope. 3 : œil hypermétrope. 4 : œil presbyte. 5 : retour au menu"));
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
// 4 pixels high.
std::string DescribeMicroscope(const ScreenView& view) {
  const Globals& g = view.g;
  Sentences s;
  s.Add(Say("Microscope : un très petit objet, juste devant un objectif très convergent, en donne une image "
            "intermédiaire renversée et agrandie près du foyer de l'oculaire"));
  s.Add(SayF("L'image intermédiaire est à %s après le foyer de l'oculaire", {ArrowSteps(g.objX - 480)}));
  if (view.text.RowHas(19, "IMAGE NETTE")) {
    s.Add(SayF("Image nette : l'oculaire en donne une image finale %s",
               {SizeAndSense(static_cast<double>(g.imageY - 200) / -4.0)}));
  } else if (view.text.RowHas(19, "IMAGE FLOUE")) {
    s.Add(Say("Image floue : les rayons qui sortent de l'oculaire ne forment pas d'image"));
  }
  s.Add(Say("Flèches gauche et droite : régler la distance entre l'objet et l'objectif. Une autre touche ou un "
            "clic : menu"));
  return s.str();
}

// The eyepiece's focal length is 25 pixels; the intermediate image is 30
// pixels high, below the axis.
std::string DescribeGalileanTelescope(const ScreenView& view) {
  const Globals& g = view.g;
  const bool finalImageShown = g.imageY > 0 && g.imageY < 399 && g.imageX < 639;
  Sentences s;
  s.Add(Say("Lunette de Galilée : l'objectif reçoit la lumière d'un objet lointain et en forme une image "
            "intermédiaire renversée ; l'oculaire divergent, placé devant elle, la prend pour objet virtuel"));
  s.Add(SayF("L'oculaire est devant l'image intermédiaire, à %s de l'oculaire",
             {FocalLengths((g.objX - g.elemX) / 25.0, 2)}));
  if (view.text.RowHas(20, "IMAGE NETTE") && finalImageShown) {
    s.Add(SayF("Image nette : l'image finale est redressée, %s fois la taille de l'image intermédiaire, à %s "
               "à gauche de l'oculaire",
               {Readable((200 - g.imageY) / 30.0), FocalLengths((g.elemX - g.imageX) / 25.0)}));
  } else if (view.text.RowHas(20, "IMAGE NETTE")) {
    s.Add(Say("Image nette, mais l'image finale se forme hors du champ"));
  } else {
    s.Add(Say("Image floue : l'image finale se forme hors du champ"));
  }
  s.Add(Say("Flèches gauche et droite : déplacer l'oculaire. Une autre touche ou un clic : menu"));
  return s.str();
}

}  // namespace lumiere
