// Chapter 1: the path of light (the angle shown, total reflection or
// refraction, then the colour of the dispersion), the rainbow, Young's slits
// (one slit, then two) and the spectrum (the band or topic in its box).
#include <charconv>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <cmath>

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
    case 5: return Say("violet");
    default: return "";
  }
}

std::string DescribeReflectionScreen(const ScreenView& view) {
  const TextGrid& t = view.text;
  Sentences s;
  s.Add(Say("Le trajet de la lumière est indépendant de son sens"));
  s.Add(Say("Un rayon jaune descend sur la face plane d'un bloc transparent gris ; l'animation fait passer son "
            "départ de la gauche à la droite : sous un angle grand le rayon est réfléchi par la face, sous un "
            "angle petit il est réfracté dans le bloc, puis de nouveau réfléchi"));
  const std::string angle = t.TrimmedAt(16, 6, 4);
  int degrees = 0;
  const auto [end, error] = std::from_chars(angle.data(), angle.data() + angle.size(), degrees);
  if (error == std::errc() && end == angle.data() + angle.size()) {
    s.Add(SayF("Angle d'incidence affiché : %s degrés", {Readable(degrees)}));
  }
  if (t.RowHas(22, "   ANGLE d'INCIDENCE  GRAND  , il y a REFLECTION TOTALE     ")) {
    // The screen's own text says "réflexion totale"; going from the air into
    // the denser block, light is never totally reflected.
    s.Add(Say("Angle d'incidence grand : le rayon est réfléchi par la face du bloc ; de l'air vers le bloc, la "
              "réflexion n'est jamais totale, une partie de la lumière entre dans le bloc"));
  }
  if (t.RowHas(22, " ANGLE d'INCIDENCE  PETIT , le RAYON LUMINEUX  est REFRACTE ")) {
    s.Add(Say("Angle d'incidence petit : le rayon est réfracté dans le bloc ; la déviation dépend de l'indice de "
              "réfraction du milieu"));
  }
  s.Add(Say("Tapez la touche plus pour recommencer ; une autre touche ou un clic pour la suite"));
  return s.str();
}

std::string DescribeDispersionScreen(const ScreenView& view) {
  Sentences s;
  s.Add(Say("La déviation de la lumière est plus grande pour le violet que pour le rouge"));
  s.Add(Say("Le même rayon incident est montré en cinq couleurs l'une après l'autre, du rouge au violet, et son "
            "rayon réfracté dans le bloc s'écarte davantage de la verticale pour le rouge que pour le violet"));
  const std::string_view colour = DispersionColourName(view.sv.GetPixel(50, 247));
  if (!colour.empty()) s.Add(SayF("Couleur montrée : %s", {colour}));
  s.Add(Say("Tapez la touche plus pour recommencer ; une autre touche ou un clic pour le menu"));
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

namespace {

// "quatorze": the powers of ten the spectrum's frequencies reach, said.
std::string_view NumberWord(int n) {
  static constexpr std::string_view kWords[] = {
      N_("zéro"), N_("un"), N_("deux"), N_("trois"), N_("quatre"), N_("cinq"), N_("six"), N_("sept"), N_("huit"),
      N_("neuf"), N_("dix"), N_("onze"), N_("douze"), N_("treize"), N_("quatorze"), N_("quinze"), N_("seize"),
      N_("dix-sept"), N_("dix-huit"), N_("dix-neuf"), N_("vingt"), N_("vingt et un"), N_("vingt-deux"),
      N_("vingt-trois"), N_("vingt-quatre"), N_("vingt-cinq"), N_("vingt-six"), N_("vingt-sept"), N_("vingt-huit"),
      N_("vingt-neuf"), N_("trente")};
  return n >= 0 && n <= 30 ? Say(kWords[n]) : std::string_view();
}

// A letter, digit or underscore of ASCII: what ends a unit's word.
bool IsWordByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// `text` with each whole word `from` (not inside a longer word) made `to`.
std::string ReplaceWord(const std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  size_t done = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
    const size_t after = at + from.size();
    if (at < done || (at > 0 && IsWordByte(text[at - 1])) || (after < text.size() && IsWordByte(text[after]))) continue;
    out.append(text, done, at - done);
    out += to;
    done = after;
  }
  return out.append(text, done, std::string::npos);
}

// "75 E+13" as "7,5 fois dix puissance quatorze".
std::string SayPowers(const std::string& text) {
  std::string out;
  size_t done = 0;
  for (size_t e = text.find(" E+"); e != std::string::npos; e = text.find(" E+", e + 1)) {
    size_t first = e;
    while (first > done && std::isdigit(static_cast<unsigned char>(text[first - 1]))) --first;
    size_t last = e + 3;
    while (last < text.size() && std::isdigit(static_cast<unsigned char>(text[last]))) ++last;
    if (first == e || last == e + 3) continue;
    const double mantissa = std::stod(text.substr(first, e - first));
    const int shift = static_cast<int>(std::floor(std::log10(mantissa)));
    const std::string_view word = NumberWord(std::stoi(text.substr(e + 3, last - e - 3)) + shift);
    out.append(text, done, first - done);
    out += word.empty() ? text.substr(first, last - first)
                        : SayF("%s fois dix puissance %s", {Readable(mantissa / std::pow(10.0, shift)), word});
    done = last;
  }
  return out.append(text, done, std::string::npos);
}

// A row of the spectrum's box as it is heard: "75 E+13 Hz" is "7,5 fois dix
// puissance quatorze hertz", and the units are words, not letters spelled out.
std::string Spoken(const std::string& text) {
  static constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
      {"GigaHz", N_("gigahertz")}, {"GHz", N_("gigahertz")}, {"gigaherz", N_("gigahertz")},
      {"MHz", N_("mégahertz")},    {"mégaherz", N_("mégahertz")}, {"kHz", N_("kilohertz")},
      {"Hz", N_("hertz")},         {"herz", N_("hertz")},         {"Herz", N_("hertz")}};
  std::string out = SayPowers(text);
  for (const auto& [unit, word] : kUnits) out = ReplaceWord(out, unit, Say(word));
  for (size_t twice = out.find("  "); twice != std::string::npos; twice = out.find("  ", twice)) out.erase(twice, 1);
  return out;
}

}  // namespace

// The box under the picture, rows 17 to 23, holds the band or topic last
// pointed at; it is read out first, as it stands: a band line by line, a
// topic's lines as the sentences they make (a line that starts in lower case
// goes on with the one before). The picture is said until a label is pointed.
std::string DescribeSpectrum(const ScreenView& view) {
  const TextGrid& t = view.text;
  Sentences s;
  s.Add(Say("Le spectre électromagnétique"));
  const std::string title = t.Row(17);
  if (title.empty()) {
    s.Add(Say("Aucune étiquette n'a encore été pointée"));
    s.Add(PictureSentence(view.g.pictureFile));
  } else if (t.RowHas(19, "Plage des fréquences :")) {
    s.Add(SayF("Domaine pointé : %s", {title}));
    for (int row = 19; row <= 22; ++row) s.Add(Spoken(t.Row(row)));
  } else {
    s.Add(SayF("Rubrique pointée : %s", {title}));
    std::string sentence;
    for (int row = 18; row <= 23; ++row) {
      const std::string line = t.Row(row);
      if (line.empty()) continue;
      const bool goesOn = line[0] >= 'a' && line[0] <= 'z';
      if (!goesOn && !sentence.empty()) s.Add(Spoken(sentence)), sentence.clear();
      sentence += (sentence.empty() ? "" : " ") + line;
    }
    s.Add(Spoken(sentence));
  }
  if (view.sv.keyboardPointing()) {
    s.Add(Say("Flèches droite et gauche : étiquette suivante ou précédente, de gauche à droite. Échap ou Entrée : "
              "retour au menu"));
  } else {
    s.Add(Say("Pointez une étiquette avec la souris ; une touche ou un clic revient au menu"));
  }
  return s.str();
}

}  // namespace lumiere
