// The spectrum picture: pointing at a band or topic label writes its box below;
// a key, a click or the "menu" label goes back to the chapter menu.
#include <array>
#include <string_view>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"
#include "text/cp437_text.h"
#include "services/picture.h"

namespace lumiere {
namespace {

struct Band {
  std::string_view title, frequencies, wavelengths, observation, note;
};

constexpr std::array<Band, 11> kBands = {{
    {TR(" GRANDES ONDES "), TR(" 30.000 herz à 300.000 herz"), TR(" de 10.000 mètres à 1000 mètres"),
     TR(" Ondes radio à très grande portée"), TR("EUROPE 1 émet sur 1600 mètres environ")},
    {TR(" ONDES RADIOPHONIQUES "), TR(" de 30 kHz à 30 MHz"), TR(" de 10.000 mètres à 10 mètres"),
     TR("Grandes ondes , petites ondes et ondes courtes"), TR("Marconi 1901 : 1ère liaison transatlantique")},
    {TR(" ONDES COURTES "), TR(" de 3 MHz à 30 MHz"), TR(" de 100 mètres à 10 mètres"),
     TR(" Transmission à distance limitée"), TR("Radio MF,Police,trafic aviation,amateurs ")},
    {TR(" ONDES CENTIMETRIQUES "), TR(" de 30 MHz à 1.000 MHz ou 1 GigaHz"), TR(" de 10 mètres à 30 centimètres"),
     TR("Canaux de télévision , satellites "), " "_cp},
    {TR(" MICRO-ONDES "), TR(" de 1 GigaHz à 300 GigaHz"), TR("de 300 millimètres à 1 millimètre"),
     TR(" Chauffage par induction"), TR("Cuisine , industrie ")},
    {TR(" INFRAROUGE "), TR(" de 300 GigaHz à 370.000 GigaHz"), TR("de 1 millimètre  à 0.81 microns (ou 0,00081 mm)"),
     TR(" Chauffage par rayonnement"), TR("Soleil , chauffage domestique")},
    {TR(" LUMIERE VISIBLE "), TR("de 370.000 à 750.000 GigaHz (ou 75 E+13 Hz)"),
     TR(" de 0,81 à 0,40  microns (ou 4000 angstroems)"), TR(" Le spectre va du rouge au violet"),
     TR("Eclairage , photosynthèse , vue")},
    {TR(" ULTRAVIOLET "), TR(" de 75 E+13 herz  à 30 E+16 herz"), TR(" de 4000 angstroems à 10 angstroems "),
     TR(" Rayonnement pénétrant et germicide"), TR("Pigmentation épiderme , médecine")},
    {TR(" RAYONS X "), TR(" de 30 E+16 à 20 E+19 herz"), TR("de 10 à 0,015 angstroem "), TR(" Rayons très pénétrants"),
     TR("Radiographie , tubes de télévision")},
    {TR(" RAYONS GAMMA "), TR(" de 20 E+19 à 50 E+22 herz"), TR(" de 0,015 à 0,000045 angstroem"),
     TR(" Très puissants,émis par corps radioactifs"), TR("Chimiotérapie , bombe atomique")},
    {TR(" RAYONS COSMIQUES "), TR("> à 500.000.000.000.000.000.000.000 herz"), TR(" moins de 0,000045 angstroem"),
     TR(" Emis par les étoiles dans le cosmos"), TR("Réception aléatoire , traversent tout !")},
}};

struct Topic {
  std::string_view title;
  std::array<std::string_view, 6> lines;  // rows 18 onward; an empty line ends the text
};

constexpr Topic kPeriod = {TR(" PERIODE "),
                           {TR("Intervalle de temps en secondes séparant 2 passages"),
                            TR("d'une onde par la meme valeur , dans le meme sens"),
                            TR("La période du courant électrique dure 1/50ème de seconde"),
                            TR("La FREQUENCE , en Herz , est l'inverse de la PERIODE"),
                            TR("1 mégaherz ou MHz = 1.000.000 herz"),
                            TR("1 gigaherz ou GigaHz = 1.000 MHz =1.000.000.000 herz")}};

constexpr Topic kWavelength = {TR(" LONGUEUR D'ONDE "),
                               {TR("Longueur parcourue par l'onde pendant une Période"),
                                TR("LONGUEUR d'ONDE = VITESSE de propagation  X   PERIODE"),
                                TR("LONGUEUR d'ONDE = VITESSE de propagation  /  FREQUENCE"),
                                TR("La vitesse de la lumiere est 300.000 kms/seconde dans le vide"),
                                TR("1 micron = 1 mètre/1.000.000   1 angstroem = 1 micron/10.000"),
                                {}}};

// The labels of the picture, in the order they are tested. Bounds are
// excluded: the pointer is inside when left < x < right and top < y < bottom.
enum class AreaKind : uint8_t { Menu, Band, Period, Wavelength, None };

struct Area {
  int16_t left, right, top, bottom;
  AreaKind kind;
  int band;  // 1..11 for a band area
};

constexpr std::array<Area, 14> kAreas = {{
    {234, 376, 190, 208, AreaKind::Menu, 0},
    {523, 632, 135, 146, AreaKind::Band, 1},
    {468, 632, 158, 169, AreaKind::Band, 2},
    {396, 503, 146, 159, AreaKind::Band, 3},
    {283, 445, 134, 145, AreaKind::Band, 4},
    {214, 305, 147, 159, AreaKind::Band, 5},
    {151, 228, 134, 145, AreaKind::Band, 6},
    {95, 217, 91, 102, AreaKind::Band, 7},
    {140, 200, 145, 159, AreaKind::Band, 8},
    {61, 128, 135, 144, AreaKind::Band, 9},
    {5, 106, 145, 157, AreaKind::Band, 10},
    {0, 122, 160, 171, AreaKind::Band, 11},
    {327, 387, 90, 101, AreaKind::Period, 0},
    {0, 224, 75, 86, AreaKind::Wavelength, 0},
}};

constexpr std::string_view kPrompt = TR("Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu");

Area AreaAt(int16_t x, int16_t y) {
  for (const Area& area : kAreas) {
    if (area.left < x && x < area.right && area.top < y && y < area.bottom) return area;
  }
  return {0, 0, 0, 0, AreaKind::None, 0};
}

// The labels in the order the arrows visit them: from left to right across
// the picture, as their centres lie (the menu label is left out: Esc and
// Enter leave).
constexpr std::array<size_t, 13> kKeyboardOrder = [] {
  std::array<size_t, 13> order{};
  for (size_t i = 0; i < order.size(); ++i) order[i] = i + 1;
  const auto centre = [](size_t i) { return kAreas[i].left + kAreas[i].right; };
  for (size_t i = 1; i < order.size(); ++i) {
    for (size_t j = i; j > 0 && centre(order[j]) < centre(order[j - 1]); --j) std::swap(order[j], order[j - 1]);
  }
  return order;
}();

enum class KeyTaken : uint8_t { Leave, Moved, Ignored };

// A key with keyboard pointing on: right or down moves the pointer to the
// centre of the next label, left or up to the previous one (from none, the
// first or the last); Esc and Enter leave; any other key does nothing.
KeyTaken TakeKeyboardPointing(Services& sv, const Globals& g, const std::string& key) {
  if (key == "\x1b" || key == "\r") return KeyTaken::Leave;
  const bool forward = key == std::string("\0M", 2) || key == std::string("\0P", 2);
  const bool back = key == std::string("\0K", 2) || key == std::string("\0H", 2);
  if (!forward && !back) return KeyTaken::Ignored;
  int at = -1;
  for (size_t i = 0; i < kKeyboardOrder.size(); ++i) {
    const Area& a = kAreas[kKeyboardOrder[i]];
    if (a.left < g.mouseX && g.mouseX < a.right && a.top < g.mouseY && g.mouseY < a.bottom) at = static_cast<int>(i);
  }
  const int count = static_cast<int>(kKeyboardOrder.size());
  const int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
  const Area& target = kAreas[kKeyboardOrder[static_cast<size_t>(next)]];
  sv.MouseMoveTo((target.left + target.right) / 2, (target.top + target.bottom) / 2);
  return KeyTaken::Moved;
}

void ClearBox(Services& sv) { sv.FillBox(0, 240, 639, 400, 0); }

void WriteTopic(Services& sv, const Topic& topic) {
  ClearBox(sv);
  sv.MoveCursor(17, 35);
  sv.PrintLine(topic.title);
  int row = 18;
  for (std::string_view line : topic.lines) {
    if (line.empty()) break;
    sv.MoveCursor(row++, 1);
    sv.PrintLine(line);
  }
}

// The box of the selected band; cleared first only when another band's box
// (or none) is on the screen, so pointing at the same band does not flicker.
void WriteBand(Services& sv, const Band& band, std::string_view& shownTitle) {
  if (band.title != shownTitle) ClearBox(sv);
  shownTitle = band.title;
  sv.MoveCursor(17, 35);
  sv.PrintLine(band.title);
  sv.MoveCursor(19, 1);
  sv.PrintText(TR("Plage des fréquences :"));
  sv.PrintLine(band.frequencies);
  sv.MoveCursor(20, 1);
  sv.PrintText(TR("Longueurs d'onde :"));
  sv.PrintLine(band.wavelengths);
  sv.MoveCursor(21, 1);
  sv.PrintText(TR("Observations :"));
  sv.PrintLine(band.observation);
  sv.MoveCursor(22, 1);
  sv.PrintLine(band.note);
}

}  // namespace

ScreenId SpectrumScreen(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.ClearScreen();
  g.pictureFile = std::string("onde.gif"_cp);
  ShowPicture(sv, g);
  sv.MouseMoveTo(310, 170);
  sv.MouseShow();
  Band selected{};  // every string empty: no band pointed at yet
  std::string_view shownTitle;

  for (;;) {
    sv.MouseRead(g.buttons, g.mouseX, g.mouseY);
    g.key = sv.PollKey();
    if (!g.key.empty() && sv.keyboardPointing() && g.buttons == 0) {
      const KeyTaken taken = TakeKeyboardPointing(sv, g, g.key);
      if (taken != KeyTaken::Leave) continue;  // read the new place, then pause on it
    }
    if (!g.key.empty() || g.buttons > 0) {
      sv.MouseHide();
      return ScreenId::Chapter1Menu;
    }
    sv.Pause(1);
    g.key = sv.PollKey();
    if (!g.key.empty() && sv.keyboardPointing()) {
      // A key during the pause: the same.
      const KeyTaken taken = TakeKeyboardPointing(sv, g, g.key);
      if (taken == KeyTaken::Leave) return ScreenId::Chapter1Menu;
      if (taken == KeyTaken::Moved) continue;
    } else if (!g.key.empty()) {
      return ScreenId::Chapter1Menu;  // the pointer stays as it is
    }

    // The position read before the pause decides.
    const Area area = AreaAt(g.mouseX, g.mouseY);
    if (area.kind == AreaKind::Menu) {
      sv.MouseHide();
      return ScreenId::Chapter1Menu;
    }
    if (area.kind == AreaKind::Period || area.kind == AreaKind::Wavelength) {
      WriteTopic(sv, area.kind == AreaKind::Period ? kPeriod : kWavelength);
      shownTitle = {};
    } else {
      if (area.kind == AreaKind::Band) selected = kBands[static_cast<size_t>(area.band - 1)];
      if (selected.title.empty()) continue;  // nothing to show yet, not even the prompt
      WriteBand(sv, selected, shownTitle);
    }
    sv.MoveCursor(25, 1);
    sv.PrintLine(kPrompt);
  }
}

}  // namespace lumiere
