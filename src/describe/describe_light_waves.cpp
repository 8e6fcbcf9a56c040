// Chapter 1: the path of light (the angle shown, total reflection or
// refraction, then the colour of the dispersion), the rainbow, Young's slits
// (one slit, then two) and the spectrum (the band or topic in its box).
#include <charconv>

#include "describe/describers.h"
#include "describe/wording.h"

namespace lumiere {
namespace {

// The name of a colour of the dispersion, read from its sample.
std::string_view DispersionColourName(int colour) {
  switch (colour) {
    case 4: return Say("rouge");
    case 14: return Say("jaune");
    case 2: return Say("vert");
    case 1: return Say("bleu");
    case 5: return SayIn("couleur", "violet");
    default: return "";
  }
}

std::string DescribeReflectionScreen(const ScreenView& view) {
  const TextGrid& t = view.text;
  Sentences s;
  s.Add(Say("Le trajet de la lumière est indépendant de son sens"));
  s.Add(Say("Un rayon jaune descend sur la face plane d'un bloc transparent gris ; l'animation fait passer son "
            "départ de la gauche à la droite : angle grand, réflexion totale, angle petit, réfraction dans le "
            "bloc, puis de nouveau réflexion totale"));
  const std::string angle = t.TrimmedAt(16, 6, 4);
  int degrees = 0;
  const auto [end, error] = std::from_chars(angle.data(), angle.data() + angle.size(), degrees);
  if (error == std::errc() && end == angle.data() + angle.size()) {
    s.Add(SayF("Angle d'incidence affiché : %s degrés", {Readable(degrees)}));
  }
  if (t.RowHas(22, "   ANGLE d'INCIDENCE  GRAND  , il y a REFLECTION TOTALE     ")) {
    s.Add(Say("Angle d'incidence grand : il y a réflexion totale, le rayon est réfléchi"));
  }
  if (t.RowHas(22, " ANGLE d'INCIDENCE  PETIT , le RAYON LUMINEUX  est REFRACTE ")) {
    s.Add(Say("Angle d'incidence petit : le rayon est réfracté dans le bloc ; la déviation dépend de l'indice de "
              "réfraction du milieu"));
  }
  s.Add(Say("Tapez + pour recommencer ; une autre touche ou un clic pour la suite"));
  return s.str();
}

std::string DescribeDispersionScreen(const ScreenView& view) {
  Sentences s;
  s.Add(Say("La déviation de la lumière est plus grande pour le violet que pour le rouge"));
  s.Add(Say("Le même rayon incident est montré en cinq couleurs l'une après l'autre, du rouge au violet, et son "
            "rayon réfracté dans le bloc s'écarte davantage de la verticale pour le rouge que pour le violet"));
  const std::string_view colour = DispersionColourName(view.sv.GetPixel(50, 247));
  if (!colour.empty()) s.Add(SayF("Couleur montrée : %s", {colour}));
  s.Add(Say("Tapez + pour recommencer ; une autre touche ou un clic pour le menu"));
  return s.str();
}

}  // namespace

std::string DescribePathOfLight(const ScreenView& view) {
  if (view.text.RowHas(13, "Couleur")) return DescribeDispersionScreen(view);
  return DescribeReflectionScreen(view);
}

std::string DescribeRainbow(const ScreenView& view) {
  Sentences s;
  s.Add(Say("L'arc-en-ciel"));
  s.Add(PictureSentence(view.g.pictureFile));
  s.Add(Say("Les gouttelettes d'eau de l'averse jouent le rôle d'un prisme pour la lumière du soleil"));
  s.Add(Say("Tapez une touche ou cliquez pour revenir au menu"));
  return s.str();
}

std::string DescribeYoungSlits(const ScreenView& view) {
  const bool twoSlits = view.g.pictureFile == "young21.gif";
  Sentences s;
  s.Add(twoSlits ? Say("Les fentes de Young, deuxième expérience : deux fentes")
                 : Say("Les fentes de Young, première expérience : une fente"));
  s.Add(PictureSentence(view.g.pictureFile));
  if (twoSlits) {
    s.Add(Say("En bas, l'onde se trace de gauche à droite ; son amplitude varie, grande, presque nulle vers le "
              "tiers et les deux tiers de l'axe, puis de nouveau grande : ce sont les interférences"));
    s.Add(Say("Tapez une touche ou cliquez pour revenir au menu"));
  } else {
    s.Add(Say("En bas, une onde d'amplitude constante se trace de gauche à droite"));
    s.Add(Say("Tapez une touche ou cliquez pour la suite"));
  }
  return s.str();
}

// The box under the picture, rows 17 to 23, holds the band or topic last
// pointed at; it is read out first, as it stands: a band line by line, a
// topic's lines as the one text they make.
std::string DescribeSpectrum(const ScreenView& view) {
  const TextGrid& t = view.text;
  Sentences s;
  s.Add(Say("Le spectre électromagnétique"));
  const std::string title = t.Row(17);
  if (title.empty()) {
    s.Add(Say("Aucune étiquette n'a encore été pointée"));
  } else if (t.RowHas(19, "Plage des fréquences :")) {
    s.Add(SayF("Domaine pointé : %s", {title}));
    for (int row = 19; row <= 22; ++row) s.Add(t.Row(row));
  } else {
    std::string topic;
    for (int row = 18; row <= 23; ++row) {
      const std::string line = t.Row(row);
      if (!line.empty()) topic += (topic.empty() ? "" : " ") + line;
    }
    s.Add(SayF("Rubrique pointée : %s", {title})).Add(topic);
  }
  s.Add(PictureSentence(view.g.pictureFile));
  s.Add(Say("Pointez une étiquette avec la souris ; une touche ou un clic revient au menu"));
  return s.str();
}

}  // namespace lumiere
