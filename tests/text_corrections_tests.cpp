// The corrected edition of the texts: each row of the table on the screen
// that prints it, with the edition on and not without it, the cells around
// it unchanged; the rows' lengths and reasons; the corrected French itself.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/script.h"
#include "text/cp437_text.h"
#include "services/editions.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::TextAt;

// A moment of one screen, entered as its menu hands over to it, and the
// originals of the rows printed there, in UTF-8.
struct Scene {
  // Printed in front of the failure messages, where it is the one thing that tells which of the
  // many runs went wrong.
  const char* name;
  ScreenId screen;
  // Look expects exactly one capture, so a second "text" line would fail the scene as surely as
  // none.
  std::string script;  // ends with the one "text" line
  // Each must equal a row's original character for character, spaces at the ends included, since
  // RowOf compares whole strings: " PERIODE " finds its row, "PERIODE" would be another text.
  std::vector<std::string> originals;
};

// Runs the scene headless from its own screen, with the edition as the one setting that varies
// between calls. The checks are EXPECT because gtest's ASSERT macros need a function returning
// void. With no capture the caller gets a blank one; for the original edition that reads as an
// empty grid, on which Find places no text.
Capture Look(const Scene& scene, TextEdition edition) {
  HeadlessOptions options;
  options.picturesFolder = testing::PicturesFolder();
  options.firstScreen = scene.screen;
  options.textEdition = edition;
  HeadlessResult r = RunHeadless(scene.script, options);
  EXPECT_EQ(r.status, 0) << scene.name << ": " << r.error;
  EXPECT_EQ(r.captures.size(), 1u) << scene.name;
  return r.captures.empty() ? Capture{} : r.captures.back();
}

using Grid = testing::TextGrid;

// Splits a code page 437 text into one UTF-8 string per byte, the form TextCells gives the screen
// in, so that index k is also the k-th column. Converting the whole text at once would lose this:
// "é" is one byte and one cell here but two bytes in UTF-8.
std::vector<std::string> CellsOf(std::string_view cp437) {
  std::vector<std::string> cells;
  for (char c : cp437) cells.push_back(Cp437ToUtf8(std::string_view(&c, 1)));
  return cells;
}

// Has to be the very string the text read-back puts in a crossed cell, because cells are compared
// whole.
const std::string kCrossed = "·";

// Zero-based so that it indexes a TextGrid directly, unlike TextRow and TextAt, which count rows
// and columns from 1.
struct Cell {
  int row, column;  // from 0
};

// Where `text` stands on the grid: every cell of it shown, or crossed by a
// drawing; at least two thirds of them shown.
std::optional<Cell> Find(const Grid& grid, const std::vector<std::string>& text) {
  // Counts cells, not bytes, as CellsOf has already split the text.
  const int n = static_cast<int>(text.size());
  for (int row = 0; row < 30; ++row) {
    // Keeps column + k inside the 80 cells of a row: a text of 60 cells is tried at columns 0 to
    // 20, and one longer than 80 at none.
    for (int column = 0; column + n <= 80; ++column) {
      int shown = 0;
      bool fits = true;
      for (int k = 0; k < n && fits; ++k) {
        const std::string& cell = grid[row][column + k];
        // Counts readable matches apart from the crossed cells, which are allowed by the next test
        // but prove nothing about the text.
        shown += cell == text[k];
        fits = cell == text[k] || cell == kCrossed;
      }
      // Whole-number form of "shown is at least 2/3 of n". For the 9 cells of " PERIODE ", 6
      // readable ones are enough (18 >= 18) and 5 are not (15 < 18). Without this floor a run of
      // crossed cells would pass for whatever text is sought. The first match wins, topmost row
      // first, then leftmost column.
      if (fits && 3 * shown >= 2 * n) return Cell{row, column};
    }
  }
  // An expected answer as well as a failure: the screen test also calls Find to show that the
  // corrected text is absent from the original edition.
  return std::nullopt;
}

// Null means either that the text has no code page 437 form or that no row has it as its original.
// The pointer goes into the table itself and is used after this returns, so the rows behind
// TextCorrections() must outlive the call.
const CatalogueRow* RowOf(const std::string& original_utf8) {
  // The table holds code page 437 while the scenes are written in UTF-8, so the text is converted
  // once here rather than every row in the loop.
  const std::optional<std::string> cp437 = Utf8ToCp437(original_utf8);
  if (!cp437) return nullptr;
  for (const CatalogueRow& row : TextCorrections()) {
    if (row.original == *cp437) return &row;
  }
  return nullptr;
}

// Scripts: the spectrum reads the pointer once a second and writes the box
// of what it points at; the eye leaves its picture on a key, then takes a case.
std::string Pointing(int x, int y) { return "wait 500\nmove " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2500\ntext t\n"; }
// For screens whose texts are up soon after entry without a key or a click; it ends with the
// single "text" line that Look relies on.
const char* const kAtOnce = "wait 300\ntext t\n";

// The exercise solved: from the object's tip to the image point, "+", then
// the next ray from (50, 102) to the same point, "+"; the congratulations.
std::string TwoRaysThroughTheImage() {
  // A wait follows each key, so the arrows of one ray, 122 + 35 = 157 of them, take 3140 ms of
  // script time, and the whole ray with its two "*" and its "+" takes 3200 ms.
  std::string ray = "key *\nwait 20\n";
  for (int i = 0; i < 122; ++i) ray += "key Right\nwait 20\n";
  for (int i = 0; i < 35; ++i) ray += "key Down\nwait 20\n";
  // On this screen "*" validates the ray being drawn and "+" starts another, so the order matters:
  // a "+" first would come before the ray is validated.
  ray += "key *\nwait 20\nkey +\nwait 20\n";
  // Drops the first 14 characters, the opening "*" and its wait. The literal is a copy of the one
  // `ray` begins with; if one changes and the other does not, the cut falls in the middle of a
  // script line.
  std::string second = ray.substr(std::string("key *\nwait 20\n").size());  // the new ray is already started
  // The last wait leaves time for the congratulations to appear. There is no "text" line here: the
  // scene that uses this script appends it.
  return ray + second + "wait 1500\n";
}

// The screen test runs each scene twice, once per edition, and then demands that every row of the
// table was met in some scene. A new row therefore needs its original added here, on a screen and
// at a moment that print it. A text shared by several screens may be listed in each, which checks
// the correction on all of them.
std::vector<Scene> Scenes() {
  const ScreenId path = ScreenId::PathOfLightScreen, spectrum = ScreenId::SpectrumScreen, eye = ScreenId::EyeScreen;
  return {
      {"path of light, reflection", path, "wait 500\ntext t\n",
       {"   ANGLE d'INCIDENCE  GRAND  , il y a REFLECTION TOTALE     ",
        "LE TRAJET DE LA LUMIERE EST INDEPENDANT DE SON SENS", " TAPEZ + POUR RECOMMENCER . CLIQUEZ ou TAPEZ RETURN POUR LA SUITE"}},
      {"path of light, refraction", path, "wait 2000\ntext t\n",
       {" ANGLE d'INCIDENCE  PETIT , le RAYON LUMINEUX  est REFRACTE ",
        "   LA DEVIATION DEPEND DE L'INDICE DE REFRACTION DU MILIEU  ",
        "LE TRAJET DE LA LUMIERE EST INDEPENDANT DE SON SENS", " TAPEZ + POUR RECOMMENCER . CLIQUEZ ou TAPEZ RETURN POUR LA SUITE"}},
      {"path of light, colours", path, "wait 4100\nkey Enter\nwait 500\ntext t\n",
       {"LA DEVIATION DE LA LUMIERE EST PLUS GRANDE POUR LE VIOLET QUE POUR LE ROUGE",
        "   LA DEVIATION DEPEND DE L'INDICE DE REFRACTION DU MILIEU  ", " TAPEZ + POUR RECOMMENCER . CLIQUEZ ou TAPEZ RETURN POUR LE MENU1  "}},
      {"Young's slits", ScreenId::YoungSlitsScreen, "wait 1000\ntext t\n",
       {"La vitesse de la lumière est égale à 300.000kms/seconde. Ici ,  2 cm$/sec", "Dans une 1ère expérience , un rayon lumineux en lumière monochromatique est", "dirigé sur un écran avec une fente . L'écran arrière est éclairé normalement"}},
      {"spectrum, long waves", spectrum, Pointing(600, 140),
       {" 30.000 herz à 300.000 herz", " de 10.000 mètres à 1000 mètres", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, radio", spectrum, Pointing(470, 165), {" de 10.000 mètres à 10 mètres", "Grandes ondes , petites ondes et ondes courtes", "Marconi 1901 : 1ère liaison transatlantique", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, short waves", spectrum, Pointing(400, 150),
       {" Transmission à distance limitée", "Radio MF,Police,trafic aviation,amateurs ", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, centimetric", spectrum, Pointing(300, 140),
       {" ONDES CENTIMETRIQUES ", " de 30 MHz à 1.000 MHz ou 1 GigaHz", "Canaux de télévision , satellites ", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, microwaves", spectrum, Pointing(250, 150), {" de 1 GigaHz à 300 GigaHz", " Chauffage par induction", "Cuisine , industrie ", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, infrared", spectrum, Pointing(200, 140),
       {" de 300 GigaHz à 370.000 GigaHz", "de 1 millimètre  à 0.81 microns (ou 0,00081 mm)", "Soleil , chauffage domestique", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, visible", spectrum, Pointing(150, 95),
       {"de 370.000 à 750.000 GigaHz (ou 75 E+13 Hz)", " de 0,81 à 0,40  microns (ou 4000 angstroems)",
        "Eclairage , photosynthèse , vue", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, ultraviolet", spectrum, Pointing(170, 150), {" de 75 E+13 herz  à 30 E+16 herz", " de 4000 angstroems à 10 angstroems ", "Pigmentation épiderme , médecine", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, X-rays", spectrum, Pointing(100, 140), {" de 30 E+16 à 20 E+19 herz", "de 10 à 0,015 angstroem ", "Radiographie , tubes de télévision", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, gamma rays", spectrum, Pointing(50, 150),
       {" de 20 E+19 à 50 E+22 herz", " de 0,015 à 0,000045 angstroem", "Chimiotérapie , bombe atomique", " Très puissants,émis par corps radioactifs", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, cosmic rays", spectrum, Pointing(60, 165),
       {"> à 500.000.000.000.000.000.000.000 herz", " moins de 0,000045 angstroem",
        " Emis par les étoiles dans le cosmos", "Réception aléatoire , traversent tout !", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, period", spectrum, Pointing(350, 95),
       {" PERIODE ", "d'une onde par la meme valeur , dans le meme sens",
        "La FREQUENCE , en Herz , est l'inverse de la PERIODE", "1 mégaherz ou MHz = 1.000.000 herz",
        "1 gigaherz ou GigaHz = 1.000 MHz =1.000.000.000 herz", "La période du courant électrique dure 1/50ème de seconde", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"spectrum, wavelength", spectrum, Pointing(100, 80),
       {"LONGUEUR d'ONDE = VITESSE de propagation  X   PERIODE", "LONGUEUR d'ONDE = VITESSE de propagation  /  FREQUENCE",
        "La vitesse de la lumiere est 300.000 kms/seconde dans le vide",
        "1 micron = 1 mètre/1.000.000   1 angstroem = 1 micron/10.000", "Longueur parcourue par l'onde pendant une Période", "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu"}},
      {"rainbow", ScreenId::RainbowScreen, "wait 1000\ntext t\n",
       {"    Les nuages à l'horizon sont un écran où s'affiche l'arc-en-ciel",
        "         Cliquez ou tapez une touche  pour retourner au menu1"}},
      {"Young's slits, two", ScreenId::YoungSlitsScreen, "wait 8000\nkey a\nwait 1000\ntext t\n",
       {"Dans une 2ème expérience , le rayon lumineux en lumière monochromatique est",
        "dirigé sur un écran avec deux fentes . Sur l'écran arrière alternent ",
        "des zones très claires et des zones sombres : il y a interférence ,les ondes de",
        "lumière s'additionnent et s'annulent suivant la distance entre écran et fentes"}},
      {"converging lens, object at the focal point", ScreenId::ConvergingLensScreen,
       "wait 300\nclick 350 140\nwait 1500\ntext t\n",
       {"Objet au Foyer", "Pour retour au MENU tapez une touche ou cliquez à droite",
        "Modifiez l'objet et sa place avec la souris ou avec les fleches du clavier"}},
      {"converging lens, object at infinity", ScreenId::ConvergingLensScreen,
       "wait 300\nclick 1 20\nwait 1500\ntext t\n",
       {"= image au Foyer", "Pour retour au MENU tapez une touche ou cliquez à droite",
        "Modifiez l'objet et sa place avec la souris ou avec les fleches du clavier"}},
      {"zoom, the film nearer", ScreenId::ZoomScreen, "wait 12000\nkey Left\nwait 1500\ntext t\n",
       {"Diminution de la distance Objectif-Pellicule", "Pour un nouveau choix , cliquez ou tapez une autre touche",
        ".Zoomer avec la touche +  Elargir avec la touche -", "Déplacer l'objet avec la souris ou avec les flêches"}},
      {"exercise, solved", ScreenId::RayExercise, TwoRaysThroughTheImage() + "text t\n",
       {" BRAVO , vous avez bien construit l'image ", " Tapez une touche pour retourner au Menu  "}},
      {"plane mirror", ScreenId::PlaneMirrorScreen, kAtOnce,
       {"Déplacez l'objet avec les flêches du clavier ou avec la souris", "Tapez une autre touche ou cliquez à droite pour retourner au MENU"}},
      {"converging lens", ScreenId::ConvergingLensScreen, kAtOnce,
       {"Modifiez l'objet et sa place avec la souris ou avec les fleches du clavier", "Pour retour au MENU tapez une touche ou cliquez à droite"}},
      {"diverging lens", ScreenId::DivergingLensScreen, kAtOnce,
       {"Modifiez l'objet et sa place avec la souris ou avec les fleches du clavier", "Pour retour au MENU tapez une touche ou cliquez"}},
      {"converging mirror", ScreenId::ConvergingMirrorScreen, kAtOnce,
       {"Modifiez l'objet avec la souris ou avec les fleches du clavier", "F = Foyer", "Plan Focal", "Pour retour au MENU tapez une touche ou cliquez à droite"}},
      {"diverging mirror", ScreenId::DivergingMirrorScreen, kAtOnce,
       {"Modifiez l'objet avec la souris ou avec les fleches du clavier", "F = Foyer", "Plan Focal", "Pour retour au MENU tapez une touche ou cliquez à droite"}},
      {"exercise", ScreenId::RayExercise, kAtOnce,
       {"Utilisez les flêches pour tracer les rayons  vers la lentille et au delà", "Pour retour au MENU tapez une autre touche ou cliquez à droite", "Le tracé du rayon terminé, tapez * , il est alors validé et change de couleur", "Tapez + pour lancer un nouveau rayon lumineux . Pour annuler un tracé, tapez -", "Débutez par les rayons du bas,ce sera mieux"}},
      {"zoom", ScreenId::ZoomScreen, kAtOnce,
       {".Zoomer avec la touche +  Elargir avec la touche -", "Déplacer l'objet avec la souris ou avec les flêches", "Pour un nouveau choix , cliquez ou tapez une autre touche", "Augmentation de la distance Objectif-Pellicule"}},
      {"right prism", ScreenId::RightPrismScreen, kAtOnce, {"avec la souris ou avec les flêches", "Pour le retour au menu , tapez une autre touche ou cliquez à droite"}},
      {"eye, its menu", eye, "key Space\nwait 300\ntext t\n",
       {" HYPERMETROPE ", "qui vous interesse", "ou tapez son numero"}},
      {"eye, hypermetropic, passes", eye, "key Space\nkey 3\nwait 200\ntext t\n",
       {" HYPERMETROPE ", "L'ACCOMODATION se fait", "RETINE",
        "Le cristallin se contracte et devient plus convergent",
        "Pour un nouveau choix , cliquez à droite ou tapez une touche"}},
      {"eye, normal, input", eye, "key Space\nkey 1\nwait 5000\ntext t\n", {"   ou avec les flêches", "RETINE", "Pour un nouveau choix , cliquez à droite ou tapez une touche"}},
      {"microscope", ScreenId::MicroscopeScreen, kAtOnce, {"mettre au point avec les fleches du clavier", "Pour  modifier la distance objet-objectif", "Pour retour au MENU tapez une touche ou cliquez"}},
      {"Galilean telescope", ScreenId::GalileanTelescopeScreen, kAtOnce,
       {"LUNETTE de GALILEE", "L'objet lointain donne une image-objet renversee",
        "il faut modifier la distance objectif-oculaire avec les fleches du clavier", "Foc = Foyers de la", "Pour retour au MENU tapez une autre touche ou cliquez"}},
  };
}

// Words of the original texts that must not be left anywhere on a screen
// in the corrected edition.
const char* const kWrongWords[] = {"herz", "Herz", "flêches", "fleches", "REFLECTION", "interesse", "numero",
                                   "ACCOMODATION", "kms", "cm$", "Chimiot", "induction", "GigaHz", "gigaherz"};

// The corrected edition's spectrum picture (pictures/fr_corrige/onde.gif)
// has its own label for the 30 MHz to 1 GHz band, inside that label's
// pointing area (open bounds, as the screen tests them).
bool InCorrectedPictureLabel(ScreenId screen, int x, int y) {
  // The strict bounds admit x from 284 to 444 and y from 135 to 144. The exemption holds for all
  // spectrum scenes, wherever the pointer is, because the picture's label does not depend on what
  // is pointed at.
  return screen == ScreenId::SpectrumScreen && 283 < x && x < 445 && 134 < y && y < 145;
}

// For each scene, finds the original texts on the original screen, checks the same cells on the
// corrected one, then compares the two frames pixel by pixel. An ASSERT that fails ends the whole
// test, with the remaining scenes and the final count of rows.
TEST(TextCorrections, EachRowShowsOnItsScreenWithTheCorrectedEditionOnly) {
  // Holds the originals met so far, as views into the table, for the check after the last scene
  // that no row was left out.
  std::set<std::string_view> shown;
  for (const Scene& scene : Scenes()) {
    // Both runs use the same script, so a difference between the two captures can be put down to
    // the edition.
    const Capture original = Look(scene, TextEdition::Original);
    const Capture corrected = Look(scene, TextEdition::Corrected);
    // Cells the corrections may change; every other pixel stays as it is.
    std::vector<bool> changeable(80 * 30, false);
    // Split once per scene, since every text of the scene is looked up in the same two grids.
    const Grid before = testing::TextCells(original.text), after = testing::TextCells(corrected.text);
    for (const std::string& text : scene.originals) {
      const CatalogueRow* row = RowOf(text);
      // Has to stop the test rather than just record a failure, as `row` is dereferenced right
      // after.
      ASSERT_NE(row, nullptr) << scene.name << ": no row for \"" << text << "\"";
      shown.insert(row->original);
      // Both lists are indexed by the same k below, which depends on a row's two texts having
      // equal length; EveryRowKeepsItsLengthAndSaysWhy checks that.
      const std::vector<std::string> from = CellsOf(row->original), to = CellsOf(row->translated);
      // The place is searched on the original screen alone and then used for both, so a corrected
      // text that is printed one cell further left or right fails.
      const std::optional<Cell> at = Find(before, from);
      ASSERT_TRUE(at) << scene.name << ": the original edition does not show \"" << text << "\"\n" << original.text;
      // Each cell shows the corrected text, or is crossed in both editions;
      // at least one corrected cell is seen.
      int seen = 0;
      for (size_t k = 0; k < to.size(); ++k) {
        const std::string& was = before[at->row][at->column + k];
        const std::string& is = after[at->row][at->column + k];
        // A cell crossed in the corrected edition alone fails too: the drawing should cross the
        // same cells in both.
        EXPECT_TRUE(is == to[k] || (is == kCrossed && was == kCrossed))
            << scene.name << ": \"" << Cp437ToUtf8(row->translated) << "\" cell " << k << " shows " << is;
        // Counts just the cells where the two texts differ. Between "RETINE" and "RÉTINE" that is
        // the second cell alone, so if a drawing crossed it the row would have nothing to show for
        // its correction, even with the other five cells readable.
        seen += is == to[k] && to[k] != from[k];
        // Marks the full length of the text, unchanged letters included, as cells whose pixels may
        // differ.
        changeable[at->row * 80 + at->column + k] = true;
      }
      EXPECT_GT(seen, 0) << scene.name << ": no corrected cell of \"" << Cp437ToUtf8(row->translated) << "\" is seen";
      EXPECT_FALSE(Find(before, to)) << scene.name << ": the original edition shows \"" << Cp437ToUtf8(row->translated) << "\"";
      // Searches the whole screen, so a second copy of the text left uncorrected is caught even
      // though Find gave only the first place.
      EXPECT_EQ(corrected.text.find(text), std::string::npos) << scene.name << ": the corrected edition still shows \"" << text << "\"";
    }
    // Catches wrong words in texts the scene does not list. The search is case-sensitive, hence
    // both "herz" and "Herz"; the right spelling "hertz" passes because its "t" breaks the match.
    for (const char* word : kWrongWords) {
      EXPECT_EQ(corrected.text.find(word), std::string::npos) << scene.name << ": \"" << word << "\" is left";
    }
    // Pixels are counted and reported once per scene; an expectation inside the loop could fail up
    // to 307,200 times.
    int outside = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (original.frame.At(x, y) == corrected.frame.At(x, y) || InCorrectedPictureLabel(scene.screen, x, y)) continue;
        // Goes from a pixel to its 8 by 16 text cell, numbered as in `changeable`. Pixel (300,
        // 200) is in row 12, column 37, so entry 12 * 80 + 37 = 997. The division by 16 must come
        // first, as it drops the remainder.
        if (!changeable[(y / 16) * 80 + x / 8]) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << scene.name << ": pixels changed outside the corrected texts and picture label";
    // Equal positions mean that the first textEdition field says "original". They are also equal,
    // both npos, when the dump has no such field, so this accepts a state that leaves the edition
    // out.
    EXPECT_EQ(original.state.find("\"textEdition\": \"original\","), original.state.find("\"textEdition\""));
    EXPECT_NE(corrected.state.find("\"textEdition\": \"corrected\","), std::string::npos);
  }
  // Turns the test round: the scenes were checked against the table, now the table is checked
  // against the scenes, so a row that no scene prints fails.
  for (const CatalogueRow& row : TextCorrections()) {
    EXPECT_TRUE(shown.count(row.original)) << "no scene shows \"" << Cp437ToUtf8(row.original) << "\"";
  }
}

TEST(TextCorrections, EveryRowKeepsItsLengthAndSaysWhy) {
  // A note must begin with one of these words and may go on freely after it. A new kind of
  // correction has to be added here first.
  const std::string_view kinds[] = {"spelling", "accent", "unit", "number", "agreement", "physics", "typography",
                                    "instructions", "wording"};
  for (const CatalogueRow& row : TextCorrections()) {
    const std::string original = Cp437ToUtf8(row.original);
    // Sizes are compared in code page 437, where a byte is a cell. "RETINE" and "RÉTINE" are both
    // 6 there, while in UTF-8 the second has 7 bytes. A longer text would run over its neighbours
    // on the screen, and a shorter one would leave the layout with a gap.
    EXPECT_EQ(row.translated.size(), row.original.size()) << original;
    // A row that changes nothing would also leave the screen test with no corrected cell to see.
    EXPECT_NE(row.translated, row.original) << original;
    bool known = false;
    for (std::string_view kind : kinds) known = known || row.note.starts_with(kind);
    EXPECT_TRUE(known) << original << ": " << row.note;
  }
}

// The corrections the issue asked for, as the corrected texts hold them:
// every row whose original holds the wrong form holds the right one instead.
TEST(TextCorrections, TheCorrectedFrenchOfTheFirstList) {
  struct Case {
    // Both are parts of a text, not whole rows, so one case can cover several rows and one row can
    // fall under several cases.
    const char *wrong, *right;
    const char* unless = nullptr;  // rows whose corrected text holds this say something else on purpose
  };
  // The row "1 mégaherz ou MHz = 1.000.000 herz" answers to two cases: "mégaherz" asks for
  // "mégahertz" in its corrected text, and " herz", with its leading space, asks for " Hz".
  const Case cases[] = {
      // Light going into the denser block is never totally reflected: the drawing's reflected ray is said.
      {"il y a REFLECTION TOTALE", "le RAYON est RÉFLÉCHI"},
      {"mégaherz", "mégahertz"},
      {"gigaherz", "gigahertz"},
      {"en Herz", "en hertz"},
      // The symbol where the unit follows a number; cosmic rays are particles, with no frequency to say.
      {" herz", " Hz", "particules"},
      // Gamma rays cure in radiothérapie; the spelling alone (chimiothérapie) would keep a wrong fact.
      {"Chimiotérapie", "Radiothérapie"},
      {"flêches", "flèches"},
      {"fleches", "flèches"},
      {"qui vous interesse", "qui vous intéresse"},
      {"ou tapez son numero", "ou tapez son numéro"},
      {"L'ACCOMODATION", "L'ACCOMMODATION"},
      {"300.000kms/seconde", "300 000 km/s"},
      {"300.000 kms/seconde", "300 000 km/s"},
      {"2 cm$/sec", "2 cm/s"},
      {"Chauffage par induction", "Chauffage des aliments"},
  };
  for (const Case& c : cases) {
    int rows = 0;
    for (const CatalogueRow& row : TextCorrections()) {
      // Converted to UTF-8 because the cases are written in it, as is this source.
      const std::string original = Cp437ToUtf8(row.original), corrected = Cp437ToUtf8(row.translated);
      if (original.find(c.wrong) == std::string::npos) continue;
      if (c.unless && corrected.find(c.unless) != std::string::npos) continue;
      // Counted after both skips, so a row excused by `unless` does not make up for a case that no
      // other row meets.
      ++rows;
      EXPECT_NE(corrected.find(c.right), std::string::npos) << corrected;
      // Needed beside the check above: a text holding the form twice could have one corrected and
      // the other left.
      EXPECT_EQ(corrected.find(c.wrong), std::string::npos) << corrected;
    }
    // Without this a case whose wrong form is in no original, through a typing slip for instance,
    // would pass without checking anything.
    EXPECT_GT(rows, 0) << c.wrong;
  }
}

// A text that is not exactly a row's original comes back as it was: one space more at the end, or
// a word in front, is enough to leave it alone. Screens must therefore pass the same whole strings
// the table holds.
TEST(TextCorrections, OnlyWholeTextsAreLookedUp) {
  EXPECT_EQ(CorrectedText("RETINE"_cp), "RÉTINE"_cp);
  EXPECT_EQ(CorrectedText("RETINE "_cp), "RETINE "_cp);
  EXPECT_EQ(CorrectedText("LA RETINE"_cp), "LA RETINE"_cp);
  EXPECT_EQ(CorrectedText(""), "");
}

}  // namespace
}  // namespace lumiere
