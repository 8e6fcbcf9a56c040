// The English edition on every screen, at several moments: no French word
// left on the text grid, the same pixels as the French edition except in the
// cells of texts, and the same variables.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "session/script.h"
#include "test_support.h"

namespace lumiere {
namespace {

namespace fs = std::filesystem;

// One moment of one screen. Look() starts a run directly on `screen`, plays `script` and hands
// back the single capture it makes. `name` only labels the failure messages.
struct Scene {
  const char* name;
  ScreenId screen;
  std::string script;  // ends with the one "text" line
};

// The pause before the move lets the screen come up first, and the longer one after it lets the
// screen answer the pointer. Pointing(600, 140) gives "wait 500", "move 600 140", "wait 2500",
// "text t".
std::string Pointing(int x, int y) {
  return "wait 500\nmove " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2500\ntext t\n";
}
const char* const kAtOnce = "wait 300\ntext t\n";
// Splits `keys` at white space and presses each word as one key, 100 ms apart, so "Up Down"
// becomes "key Up", "wait 100", "key Down", "wait 100" before the closing wait and capture. The
// capture is already included: a caller may put lines in front, as the zoom scenes do with "wait
// 10500", but must add none behind that capture again.
std::string Keys(const std::string& keys) {
  std::string script;
  for (const std::string& key : {keys}) {
    std::istringstream in(key);
    std::string k;
    while (in >> k) script += "key " + k + "\nwait 100\n";
  }
  return script + "wait 300\ntext t\n";
}

std::vector<Scene> Scenes() {
  using S = ScreenId;
  // Each entry is a run of its own, so a scene has to bring its screen to the wanted state by
  // itself. In the eye scenes Space leaves the opening picture and the digit then picks the case
  // in the sub-menu; without the Space the digit would only end the picture.
  return {
      {"main menu", S::MainMenu, kAtOnce},
      {"chapter 1 menu", S::Chapter1Menu, kAtOnce},
      {"chapter 2 menu", S::Chapter2Menu, kAtOnce},
      {"chapter 4 menu", S::Chapter4Menu, kAtOnce},
      {"path of light, reflection", S::PathOfLightScreen, "wait 500\ntext t\n"},
      {"path of light, refraction", S::PathOfLightScreen, "wait 2000\ntext t\n"},
      {"path of light, colours", S::PathOfLightScreen, "wait 4100\nkey Enter\nwait 500\ntext t\n"},
      {"path of light, colours later", S::PathOfLightScreen, "wait 4100\nkey Enter\nwait 4000\ntext t\n"},
      {"rainbow", S::RainbowScreen, "wait 1000\ntext t\n"},
      {"Young's slits, one slit", S::YoungSlitsScreen, "wait 1000\ntext t\n"},
      {"Young's slits, two slits", S::YoungSlitsScreen, "wait 8000\nkey Space\nwait 1000\ntext t\n"},
      {"spectrum, prompt", S::SpectrumScreen, "wait 800\ntext t\n"},
      {"spectrum, long waves", S::SpectrumScreen, Pointing(600, 140)},
      {"spectrum, radio", S::SpectrumScreen, Pointing(470, 165)},
      {"spectrum, short waves", S::SpectrumScreen, Pointing(400, 150)},
      {"spectrum, centimetric", S::SpectrumScreen, Pointing(300, 140)},
      {"spectrum, microwaves", S::SpectrumScreen, Pointing(250, 150)},
      {"spectrum, infrared", S::SpectrumScreen, Pointing(200, 140)},
      {"spectrum, visible", S::SpectrumScreen, Pointing(150, 95)},
      {"spectrum, ultraviolet", S::SpectrumScreen, Pointing(170, 150)},
      {"spectrum, X-rays", S::SpectrumScreen, Pointing(100, 140)},
      {"spectrum, gamma rays", S::SpectrumScreen, Pointing(50, 150)},
      {"spectrum, cosmic rays", S::SpectrumScreen, Pointing(60, 165)},
      {"spectrum, period", S::SpectrumScreen, Pointing(350, 95)},
      {"spectrum, wavelength", S::SpectrumScreen, Pointing(100, 80)},
      {"plane mirror", S::PlaneMirrorScreen, kAtOnce},
      {"plane mirror, virtual object", S::PlaneMirrorScreen, Keys("Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right")},
      {"converging lens", S::ConvergingLensScreen, kAtOnce},
      {"converging lens, object near", S::ConvergingLensScreen, Keys("Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right")},
      {"diverging lens", S::DivergingLensScreen, kAtOnce},
      {"converging mirror", S::ConvergingMirrorScreen, kAtOnce},
      {"converging mirror, moved", S::ConvergingMirrorScreen, Keys("Left Left Left Left Left Left Left Left Left Left Up Up Up")},
      {"diverging mirror", S::DivergingMirrorScreen, kAtOnce},
      {"exercise", S::RayExercise, kAtOnce},
      {"exercise, a ray begun", S::RayExercise, Keys("* Right Right Right Right Right Right Right Right * + -")},
      {"zoom", S::ZoomScreen, kAtOnce},
      {"zoom, in", S::ZoomScreen, "wait 10500\n" + Keys("+ + + + + +")},
      {"zoom, out", S::ZoomScreen, "wait 10500\n" + Keys("- - - - - -")},
      {"right prism", S::RightPrismScreen, kAtOnce},
      {"right prism, moved", S::RightPrismScreen, Keys("Up Up Up Down")},
      {"eye, its picture", S::EyeScreen, kAtOnce},
      {"eye, its menu", S::EyeScreen, "key Space\nwait 300\ntext t\n"},
      {"eye, normal", S::EyeScreen, "key Space\nkey 1\nwait 5000\ntext t\n"},
      {"eye, short-sighted", S::EyeScreen, "key Space\nkey 2\nwait 800\ntext t\n"},
      {"eye, long-sighted", S::EyeScreen, "key Space\nkey 3\nwait 200\ntext t\n"},
      {"eye, presbyopic", S::EyeScreen, "key Space\nkey 4\nwait 3000\ntext t\n"},
      {"microscope", S::MicroscopeScreen, kAtOnce},
      {"microscope, focused", S::MicroscopeScreen, Keys("Right Right Right Right Right Right Right Right Right Right")},
      {"Galilean telescope", S::GalileanTelescopeScreen, kAtOnce},
      {"Galilean telescope, moved", S::GalileanTelescopeScreen, Keys("Left Left Left Left Left Right")},
  };
}

// The French pictures alone, so that the two editions show the same
// pictures and differ in their texts only (the English pictures have
// their own tests).
std::string FrenchPicturesOnly() {
  // Filled on the first call and kept for the whole process, so the many runs of Look() share one
  // copy of the pictures.
  static const std::string folder = [] {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("lumiere_french_pictures_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The iterator does not descend into subfolders, and the regular-file test skips the folder
    // entries themselves. The copy therefore has no en/, which makes the English edition fall back
    // on the French pictures.
    for (const fs::directory_entry& e : fs::directory_iterator(testing::PicturesFolder())) {
      // A folder of the same name may be left from an earlier process with the same id; without
      // overwrite_existing, copy_file would fail on its files.
      if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    return dir.string();
  }();
  return folder;
}

// Plays the scene in the given edition with the French pictures, so that two calls differing only
// in `edition` can be compared pixel by pixel. EXPECT is used because gtest's ASSERT macros cannot
// return from a function that has a result.
Capture Look(const Scene& scene, TextEdition edition) {
  HeadlessOptions options;
  options.picturesFolder = FrenchPicturesOnly();
  options.firstScreen = scene.screen;
  options.textEdition = edition;
  HeadlessResult r = RunHeadless(scene.script, options);
  EXPECT_EQ(r.status, 0) << scene.name << ": " << r.error;
  EXPECT_EQ(r.captures.size(), 1u) << scene.name;
  // back() on an empty list is undefined, so a run without a capture yields a default one. Two
  // such captures could compare equal, but the failed count above has already marked the test as
  // failed.
  return r.captures.empty() ? Capture{} : r.captures.back();
}

// Words of the French texts that no English text holds; accented letters
// count as French too. Proper names (Marconi, EUROPE 1, Galilée's telescope
// in English) are not in the list.
const std::set<std::string> kFrenchWords = {
    "le", "la", "les", "de", "du", "des", "et", "est", "ou", "avec", "pour", "une", "un", "sur", "dans", "au",
    "aux", "par", "il", "vous", "tapez", "touche", "cliquez", "objet", "lumiere", "rayon", "rayons", "miroir",
    "lentille", "foyer", "foyers", "axe", "nette", "floue", "oculaire", "objectif", "droite", "gauche", "retour",
    "ondes", "onde", "herz", "couleur", "trajet", "sens", "fleches",
    "souris", "clavier", "deplacez", "modifiez", "prisme", "lunette", "cristallin", "retine", "myope",
    "hypermetrope", "presbyte", "grandes", "courtes", "frequence", "periode", "longueur", "vitesse", "plan",
    "infini", "champ", "principe", "trace", "bravo", "menu1", "suite",
    "recommencer", "pellicule", "zoomer", "elargir", "interesse", "numero", "choix", "nouveau"};

// Returns the accents found, each kind once and in the order of the list below, then the listed
// words in the order of the text, repeats included. An accented letter ends a word, because its
// UTF-8 bytes are not alphanumeric in the default C locale: "réel" is looked up as "r" and "el",
// and is caught by its "é" instead.
std::vector<std::string> FrenchLeft(const std::string& text) {
  std::vector<std::string> found;
  // Accents are strings and not chars, since each takes two bytes in UTF-8.
  for (const char* accent : {"é", "è", "ê", "à", "ç", "î", "ô", "û", "ù", "É", "ë"}) {
    if (text.find(accent) != std::string::npos) found.push_back(accent);
  }
  std::string word;
  auto flush = [&] {
    std::string lower;
    // The cast matters: std::tolower is undefined for the negative values a plain char can have.
    for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Two separators in a row flush an empty word, which is not in the list and so adds nothing.
    // The word is reported as the screen spells it, not in lower case.
    if (kFrenchWords.count(lower)) found.push_back(word);
    word.clear();
  };
  // The added blank flushes a word that ends the text; without it "TAPEZ + POUR" would report
  // TAPEZ alone.
  for (char c : text + " ") {
    // Digits belong to words, so that "menu1" is looked up whole.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += c;
    } else {
      flush();
    }
  }
  return found;
}

TEST(EnglishEdition, EveryScreenInEnglishWithTheFrenchLayout) {
  for (const Scene& scene : Scenes()) {
    const Capture french = Look(scene, TextEdition::Original);
    const Capture english = Look(scene, TextEdition::English);
    EXPECT_EQ(english.screen, french.screen) << scene.name;
    const std::vector<std::string> left = FrenchLeft(english.text);
    EXPECT_TRUE(left.empty()) << scene.name << ": \"" << (left.empty() ? "" : left.front()) << "\" and "
                              << left.size() << " French words in all are left\n" << english.text;
    // The cells a text may change: every cell that shows a character in
    // either edition, and the cells crossed by a drawing next to them.
    const auto fr = testing::TextCells(french.text), en = testing::TextCells(english.text);
    // One flag per cell of the 80 by 30 text grid, at index row * 80 + column.
    std::vector<bool> text_cell(80 * 30, false);
    for (int row = 0; row < 30; ++row) {
      for (int column = 0; column < 80; ++column) {
        // "·" stands for a cell crossed by a drawing. The cells are compared as strings because
        // the dot is more than one byte in UTF-8.
        const bool crossed = fr[row][column] == "·" || en[row][column] == "·";
        // Text in one edition is enough, as a shorter English text leaves blanks where French
        // letters stood. A cell crossed in either edition is held back here, even if the other
        // shows a letter there, and can only be added by the spreading below.
        text_cell[row * 80 + column] = (fr[row][column] != " " && !crossed) || (en[row][column] != " " && !crossed);
      }
      // Spreads the flags along runs of crossed cells that touch a text. A pass goes left to
      // right, so a run to the right of a text is done in one pass, but a run to its left gains
      // one cell per pass: with text at column 10 and dots at 7 to 9, the passes mark 9, then 8,
      // then 7. Eighty passes cover the longest possible run.
      for (int pass = 0; pass < 80; ++pass) {
        for (int column = 0; column < 80; ++column) {
          const bool crossed = fr[row][column] == "·" || en[row][column] == "·";
          // The column limits keep a text at one end of a row from spreading into the neighbouring
          // row, whose cells are adjacent in the vector.
          const bool next = (column > 0 && text_cell[row * 80 + column - 1]) ||
                            (column < 79 && text_cell[row * 80 + column + 1]);
          if (crossed && next) text_cell[row * 80 + column] = true;
        }
      }
    }
    int outside = 0;
    // The French frame gives the size for both, so the two frames must be equally large and fit
    // the grid of 640 by 480 pixels.
    for (int y = 0; y < french.frame.height; ++y) {
      for (int x = 0; x < french.frame.width; ++x) {
        // A cell is 8 pixels wide and 16 high: pixel (100, 40) falls in row 2, column 12, index
        // 172.
        if (french.frame.At(x, y) != english.frame.At(x, y) && !text_cell[(y / 16) * 80 + x / 8]) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << scene.name << ": pixels changed outside the texts\n" << english.text;
    // The same variables: the screens keep the French originals, the
    // edition is applied as the texts are printed.
    std::string state = english.state;
    // Must match the state's JSON to the letter, the blank after the colon included. The assertion
    // comes first because replace() throws when find() has returned npos.
    const std::string mark = "\"textEdition\": \"english\"";
    ASSERT_NE(state.find(mark), std::string::npos) << scene.name;
    state.replace(state.find(mark), mark.size(), "\"textEdition\": \"original\"");
    EXPECT_EQ(state, french.state) << scene.name;
  }
}

std::string Clicked(int x, int y) {
  return "wait 300\nclick " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1500\ntext t\n";
}

// Key presses 20 ms apart, `count` times each.
std::string Pressed(const std::string& key, int count) {
  // Adds no capture line, unlike Keys(), so that pieces can be joined; the caller appends "text t"
  // itself.
  std::string script;
  for (int i = 0; i < count; ++i) script += "key " + key + "\nwait 20\n";
  return script;
}

// Two rays of the exercise drawn through the image point, each checked.
std::string TwoRaysThroughTheImage() {
  // The ray ends with its own "*" and "+". The "*" that opens the drawing is pressed once, ahead
  // of both rays, which makes 1 + 2 * 159 = 319 key presses, or 6380 ms of script.
  const std::string ray = Pressed("Right", 122) + Pressed("Down", 35) + Pressed("*", 1) + Pressed("+", 1);
  return Pressed("*", 1) + ray + ray;
}

// More moments for the descriptions alone: the special places of chapter 2,
// the exercise's results and the states of chapter 4 that the scenes above
// do not reach.
std::vector<Scene> MoreDescribedScenes() {
  using S = ScreenId;
  std::string seven;
  // No "+" here: the segments are drawn but not checked.
  for (int i = 0; i < 7; ++i) seven += Pressed("*", 1) + Pressed("Right", 1) + Pressed("*", 1);
  // Some entries differ by very little on purpose. The clicks at x 350 and 349 separate the object
  // at F1 from the one just before it, and "the image found" and "solved" press the same keys but
  // look 20 ms and 1520 ms after the last one.
  return {
      {"title", S::Start, kAtOnce},
      {"plane mirror, on the mirror", S::PlaneMirrorScreen, Clicked(400, 100)},
      {"plane mirror, on the axis", S::PlaneMirrorScreen, Keys("Down Down Down Down Down Down Down Down Down Down "
                                                              "Down Down Down Down Down Down Down Down Down Down")},
      {"converging lens, between F1 and the lens", S::ConvergingLensScreen, Clicked(380, 100)},
      {"converging lens, at F1", S::ConvergingLensScreen, Clicked(350, 140)},
      {"converging lens, just before F1", S::ConvergingLensScreen, Clicked(349, 140)},
      {"converging lens, at infinity", S::ConvergingLensScreen, Clicked(1, 20)},
      {"converging lens, twice the focal length", S::ConvergingLensScreen, Clicked(300, 260)},
      {"diverging lens, image out of the field", S::DivergingLensScreen, Clicked(430, 300)},
      {"diverging lens, virtual object", S::DivergingLensScreen, Clicked(420, 140)},
      {"converging mirror, at infinity", S::ConvergingMirrorScreen, Clicked(1, 120)},
      {"converging mirror, inside the focal length", S::ConvergingMirrorScreen, Clicked(400, 150)},
      {"converging mirror, behind", S::ConvergingMirrorScreen, Clicked(600, 250)},
      {"diverging mirror, virtual object", S::DivergingMirrorScreen, Clicked(350, 250)},
      {"diverging mirror, beyond F", S::DivergingMirrorScreen, Clicked(500, 260)},
      {"exercise, drawing", S::RayExercise, Keys("* Right Right Right Down")},
      {"exercise, seven segments", S::RayExercise, seven + "text t\n"},
      {"exercise, the image found", S::RayExercise, TwoRaysThroughTheImage() + "text t\n"},
      {"exercise, solved", S::RayExercise, TwoRaysThroughTheImage() + "wait 1500\ntext t\n"},
      {"zoom, sharp", S::ZoomScreen, "wait 10500\ntext t\n"},
      {"zoom, macro", S::ZoomScreen, "wait 10500\nkey +\nwait 20\nkey +\nwait 20\nkey +\nwait 30000\ntext t\n"},
      {"microscope, far", S::MicroscopeScreen, Keys("Left Left Left")},
      {"Galilean telescope, afocal", S::GalileanTelescopeScreen, Keys("Right")},
      {"right prism, on the axis", S::RightPrismScreen, Keys("Down Down Down Down Down Down Down Down Down Down "
                                                             "Down Down Down Down Down Down Down Down Down Down")},
  };
}

// The descriptions in English on every scene: no French word left, and the
// figures the corrected French edition's description says (a decimal point
// for a decimal comma), the screen's own texts quoted included.
TEST(EnglishEdition, EveryScreenDescribedInEnglish) {
  // Reduces a text to its numbers, in order, so that descriptions in two languages can be
  // compared. Digits stay, the decimal sign between two digits becomes a point, and each other
  // stretch of characters shrinks to one blank, or to nothing at the start. "f = 2,5 cm, 10" with
  // ',' and "f = 2.5 cm, 10" with '.' both give "2.5 10".
  const auto figures = [](const std::string& text, char decimal) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      // A digit is required on both sides, so a comma or full stop that ends a clause after a
      // number is not taken for a decimal sign. The index tests come first to keep i - 1 and i + 1
      // inside the text.
      const bool in_number = i > 0 && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                             std::isdigit(static_cast<unsigned char>(text[i + 1]));
      if (std::isdigit(static_cast<unsigned char>(c))) out += c;
      else if (c == decimal && in_number) out += '.';
      else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
  };
  std::vector<Scene> scenes = Scenes();
  for (const Scene& more : MoreDescribedScenes()) scenes.push_back(more);
  // Taken by value because the script is changed below.
  for (Scene scene : scenes) {
    // Turns the final capture into a description of the same moment; 6 is the length of "text t".
    // A script without that line would make replace() throw, hence the rule on Scene's script.
    scene.script.replace(scene.script.rfind("text t"), 6, "describe d");
    const std::string french = Look(scene, TextEdition::Corrected).description;
    const std::string english = Look(scene, TextEdition::English).description;
    // An empty description holds no French word, and two empty ones have equal figures, so the
    // checks below would pass on nothing.
    ASSERT_FALSE(english.empty()) << scene.name;
    const std::vector<std::string> left = FrenchLeft(english);
    EXPECT_TRUE(left.empty()) << scene.name << ": \"" << (left.empty() ? "" : left.front()) << "\" is left in\n"
                              << english;
    EXPECT_EQ(figures(english, '.'), figures(french, ',')) << scene.name << "\n" << french << "\n" << english;
  }
}

// The English edition shows the pictures of pictures/en/, and the French
// ones where en/ lacks a picture.
TEST(EnglishEdition, ShowsTheEnglishPictures) {
  // Look() is tied to the folder of French pictures, so this test runs the main menu itself, with
  // the folder as a parameter.
  const auto menu = [](const std::string& folder, TextEdition edition) {
    HeadlessOptions options;
    options.picturesFolder = folder;
    options.firstScreen = ScreenId::MainMenu;
    options.textEdition = edition;
    HeadlessResult r = RunHeadless("wait 300\nshot m\n", options);
    EXPECT_EQ(r.status, 0) << r.error;
    return r.captures.empty() ? Frame{} : r.captures.back().frame;
  };
  const Frame english = menu(testing::PicturesFolder(), TextEdition::English);
  // Here the French edition is given en/ as its whole picture folder. Equal pixels also mean that
  // the edition changes nothing else on this menu.
  EXPECT_TRUE(english.pixels == menu(testing::PicturesFolder() + "/en", TextEdition::Original).pixels);
  // Without this, the line above would also pass if en/ held a mere copy of the French menu
  // picture.
  EXPECT_FALSE(english.pixels == menu(testing::PicturesFolder(), TextEdition::Original).pixels);
  // The copied folder has no en/, so this is the fallback case.
  EXPECT_TRUE(menu(FrenchPicturesOnly(), TextEdition::English).pixels ==
              menu(testing::PicturesFolder(), TextEdition::Original).pixels);
}

// The word list itself finds French, so the test above can fail.
TEST(EnglishEdition, TheWordListFindsFrench) {
  EXPECT_EQ(FrenchLeft("Real object  Sharp image  EUROPE 1  Marconi"), std::vector<std::string>{});
  // The accent comes first although it stands later in the text, because accents are searched
  // before words.
  EXPECT_EQ(FrenchLeft("Objet réel"), (std::vector<std::string>{"é", "Objet"}));
  EXPECT_EQ(FrenchLeft("TAPEZ + POUR"), (std::vector<std::string>{"TAPEZ", "POUR"}));
}

}  // namespace
}  // namespace lumiere
