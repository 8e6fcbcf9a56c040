// The described screens: how numbers are said, the text grid the describers
// read, then a table of states per screen with the sentences each must
// contain, all in French, and changing when what is shown changes.
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "session/describe_screen.h"
#include "session/describing_backend.h"
#include "session/screen_table.h"
#include "app/options.h"
#include "session/script.h"
#include "describe/text_grid.h"
#include "describe/wording.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::RunProgram;
using testing::RunScreen;

// The pause after the press keeps presses apart in time, so a script built by joining several of
// these gives the screen a moment to act on one key before the next arrives.
std::string Key(std::string_view name) { return "key " + std::string(name) + "\nwait 20\n"; }

// The presses are joined end to end, each with its own pause, so a long run takes script time: 122
// presses wait 122 x 20 = 2440. A count of 0 gives an empty string, which adds nothing to a
// script.
std::string Keys(std::string_view name, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += Key(name);
  return script;
}

// A left click, and the second of pause the chapter-2 screens make after it.
std::string ClickAt(int x, int y) {
  // The wait is longer than the screens' one-second pause, so a describe line placed right after
  // this reads the picture drawn for the new position and not the one before the click.
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1500\n";
}

// Every description a run's describe lines wrote, in order.
std::vector<std::string> Descriptions(const HeadlessResult& r) {
  // The names given on the describe lines are dropped here. The tests find a description by its
  // position, so adding or moving a describe line in a script shifts the indexes that the checks
  // use.
  std::vector<std::string> out;
  for (const Capture& c : r.captures) {
    // A run can capture other kinds of output as well; letting them through would shift the
    // positions the tests rely on.
    if (c.kind == ScriptOutput::Kind::Describe) out.push_back(c.description);
  }
  return out;
}

// The description after `script` on `screen`, entered as its menu hands over.
std::string DescribeAfter(ScreenId screen, const std::string& script,
                          std::function<void(Services&, Globals&)> setup = {}) {
  // The describe line goes last, so it reads whatever state the script has led to. The leading
  // wait lets the screen draw itself before the first key or click.
  const HeadlessResult r = RunScreen(screen, "wait 100\n" + script + "describe d\n", std::move(setup));
  const std::vector<std::string> all = Descriptions(r);
  // The last description is taken, so a script may hold describe lines of its own. With no
  // description at all the result is an empty string: the caller's checks then fail with a
  // message, where calling back() on an empty vector would be undefined.
  return all.empty() ? std::string() : all.back();
}

// Looks for each part anywhere in the description; neither their order nor what stands between
// them is checked. The checks are non-fatal, so one run reports all the missing parts, each with
// the full text. An empty list of parts passes.
void ExpectContains(const std::string& description, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    EXPECT_NE(description.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << description;
  }
}

// Fixes how figures are rounded before they are said. The decimals asked for are not always those
// given: 12.4 with one decimal is said "12", and 0.04 keeps a second decimal, since "0" would tell
// the learner that there is no distance.
TEST(DescribeWording, NumbersAsALearnerReadsThem) {
  struct Case {
    double value;
    int decimals;
    std::string said;
  };
  // Rounding comes before the choice of form: 9.96 becomes "10" and 1.999 becomes "2", with no
  // zeros left after the comma. A sign is said as the word "moins", and a true 0 stays "0", unlike
  // the small values 0.04 and 0.004.
  const Case cases[] = {
      {0.333, 1, "0,3"},  {2.0, 1, "2"},     {2.5, 1, "2,5"},  {12.4, 1, "12"},    {9.96, 1, "10"},
      {0.04, 1, "0,04"},  {0, 1, "0"},       {-45, 1, "moins 45"}, {3.42, 2, "3,42"}, {0.98, 2, "0,98"},
      {1.0, 2, "1"},      {1.999, 2, "2"},   {0.004, 2, "0,004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Readable(c.value, c.decimals), c.said);
  }
  // French keeps the singular below 2, so 1,5 takes "distance focale". The number as said decides,
  // not the value passed in, which is why 1.96 and 1.94 are both tried: they fall on either side
  // of the change.
  EXPECT_EQ(FocalLengths(1.5), "1,5 distance focale");
  EXPECT_EQ(FocalLengths(1.96), "2 distances focales");  // said 2: plural
  EXPECT_EQ(FocalLengths(1.94), "1,9 distance focale");
  EXPECT_EQ(ArrowSteps(23.3), "23 pas de flèche");
  // One is a word: a screen reader says "1 distance" as "un distance".
  EXPECT_EQ(FocalLengths(1.02), "une distance focale");
  // With two decimals 1.04 no longer rounds to one, so the figure stays a figure. At one decimal
  // 1.02 does round to one and is said as a word.
  EXPECT_EQ(FocalLengths(1.04, 2), "1,04 distance focale");
  EXPECT_EQ(ArrowSteps(1), "un pas de flèche");
  // Joins parts into running text: an empty part leaves no stray blank or full stop, a part that
  // ends in a colon gets no full stop after it, and one that already ends in a full stop does not
  // get a second.
  Sentences s;
  s.Add("Un").Add("").Add("Deux :").Add("Trois.");
  EXPECT_EQ(s.str(), "Un. Deux : Trois.");
}

// English numbers and plurals, and figures placed by a translation.
TEST(DescribeWording, EnglishNumbersPluralsAndFigures) {
  // Nothing below uses this object by name, yet it must stand before the calls: they take no
  // edition as an argument, and it is what makes them speak English.
  const SpokenEdition english(TextEdition::English);
  EXPECT_EQ(Readable(2.5), "2.5");
  EXPECT_EQ(Readable(-45), "minus 45");
  EXPECT_EQ(FocalLengths(1), "one focal length");  // one as a word, as in French
  EXPECT_EQ(FocalLengths(1.5), "1.5 focal lengths");  // English: plural for every number but 1
  EXPECT_EQ(FocalLengths(1.04, 2), "1.04 focal lengths");
  EXPECT_EQ(ArrowSteps(1), "one arrow press");
  EXPECT_EQ(ArrowSteps(23.3), "23 arrow presses");
  EXPECT_EQ(Say("Écran de titre"), "Title screen");
  EXPECT_EQ(SayF("Choix : %s", {"x"}), "Choice: x");
  // A format the catalogue lacks stands as written; positions reorder.
  EXPECT_EQ(SayF("%2$s puis %1$s, 100%%", {"a", "b"}), "b puis a, 100%");
  // A format with more places than figures must not fail: the place left over is filled with
  // nothing, so the sentence ends in the blank that stood before it.
  EXPECT_EQ(SayF("%s et %s", {"a"}), "a et ");
}

// The describers ask for a text by its original French wording, whatever edition is on the screen.
// The grid turns the question into its own edition's wording, so one describer serves both
// editions.
TEST(DescribeTextGrid, TheScreensTextsAreFoundAsTheEditionShowsThem) {
  // Rows are counted from 1 and separated by line breaks, so "Sharp image" is on row 2.
  const TextGrid english("  Real object  \nSharp image", TextEdition::English);
  EXPECT_TRUE(english.Has("Objet réel"));
  EXPECT_TRUE(english.RowHas(2, "Image nette"));
  EXPECT_FALSE(english.Has("Objet virtuel"));
  const TextGrid original("  Objet réel  ");
  EXPECT_TRUE(original.Has("  Objet réel "));  // without the blanks around it
  // The translation goes one way: a grid in the original edition is not searched for English
  // wording, so a describer must always ask in French.
  EXPECT_FALSE(original.Has("Real object"));
}

// Rows, columns and lengths count characters from 1. In UTF-8 an accented letter takes more than
// one byte, so counting bytes would cut texts short and shift whatever stands after the accent.
TEST(DescribeTextGrid, CellsAreCharactersNotBytes) {
  // "Objet réel" is 10 characters but 11 bytes, and the dot that opens row 2 is one character of
  // two bytes. With byte columns, At(1, 3, 10) would lose its last letter and "Image" would not
  // start at column 2.
  const TextGrid grid("  Objet réel  \n\u00B7Image\nF1");
  EXPECT_EQ(grid.At(1, 3, 10), "Objet réel");
  EXPECT_EQ(grid.TrimmedAt(1, 1, 14), "Objet réel");
  EXPECT_EQ(grid.At(2, 2, 5), "Image");
  EXPECT_EQ(grid.Row(3), "F1");
  // Asking outside the grid gives an empty string and no fault, so a describer can read a fixed
  // place without first checking how much text the screen holds.
  EXPECT_EQ(grid.Row(4), "");        // beyond the grid
  EXPECT_EQ(grid.At(1, 79, 5), "");  // beyond the row
  EXPECT_TRUE(grid.RowHas(2, "Image"));
  EXPECT_FALSE(grid.RowHas(1, "Image"));
  EXPECT_TRUE(grid.Has("réel"));
}

// One row of a state table: "what" only labels a failure, "script" brings the freshly entered
// screen to the state, and "parts" are pieces of text that its description must contain. An empty
// script describes the screen as entered.
struct StateCase {
  std::string what;
  std::string script;
  std::vector<std::string> parts;
};

// Each case gets a run of its own from the screen's entry, so cases can be reordered or removed
// without changing the others. The trace names the failing case, since the checks themselves stand
// in a shared helper.
void ExpectTable(ScreenId screen, const std::vector<StateCase>& cases) {
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectContains(DescribeAfter(screen, c.script), c.parts);
  }
}

TEST(DescribeChapter2, ConvergingLensOnBothSidesOfEachFocalPoint) {
  // The clicks fall on both sides of F1 (350), the lens (400) and F2 (450). At x = 380 the object
  // is 20 pixels from the lens: 20 x 50 / (20 - 50) = -33.3, so the image is virtual, 0,7 focal
  // length away and 33.3 / 20 = 1,7 times as large. The click at 349, one pixel short of F1, must
  // still be described as at the focus.
  ExpectTable(ScreenId::ConvergingLensScreen, {
      {"start, beyond F1", "",
       {"Objet réel, à 4 distances focales à gauche de la lentille, plus loin que le foyer F1, 1,2 distance focale "
        "au-dessus de l'axe",
        "Image réelle, renversée, réduite : 0,3 fois la taille de l'objet, à 1,3 distance focale à droite de la "
        "lentille, au-dessous de l'axe",
        "Flèches ou clic gauche : déplacer l'objet"}},
      {"twice the focal length", ClickAt(300, 260),
       {"à 2 distances focales à gauche de la lentille", "au-dessous de l'axe",
        "Image réelle, renversée, de même taille que l'objet, à 2 distances focales à droite de la lentille, "
        "au-dessus de l'axe"}},
      {"between F1 and the lens", ClickAt(380, 100),
       {"entre le foyer F1 et la lentille",
        "Image virtuelle, droite, agrandie : 1,7 fois la taille de l'objet, à 0,7 distance focale à gauche"}},
      {"at F1", ClickAt(350, 140), {"au foyer F1", "en principe à l'infini : les rayons sortent parallèles"}},
      {"just left of F1", ClickAt(349, 140), {"en principe au foyer", "en principe à l'infini"}},
      {"at infinity", ClickAt(1, 20), {"Objet réel, en principe à l'infini", "Image réelle, au foyer"}},
      {"between the lens and F2", ClickAt(420, 150),
       {"Objet virtuel, à 0,4 distance focale à droite de la lentille, entre la lentille et le foyer F2"}},
      {"beyond F2", ClickAt(500, 300),
       {"Objet virtuel, à 2 distances focales à droite de la lentille, au-delà du foyer F2, 2 distances focales "
        "au-dessous de l'axe",
        "Image réelle"}},
      {"on the axis", ClickAt(200, 200), {"au-dessous de l'axe"}},  // the screen moves it one pixel down
  });
}

// Same lens place with a focal length of -50. From 200 pixels away the image is at 1 / (1/50 +
// 1/200) = 40 pixels, 0,8 focal length, and 40 / 200 = 0,2 times the size.
TEST(DescribeChapter2, DivergingLens) {
  // A real image needs a virtual object between the lens and F2 at 450: at x = 420 the image falls
  // 1 / (1/20 - 1/50) = 33.3 pixels to the right, upright and larger. The click at 449 is one
  // pixel short of F2 and is described as at the focus.
  ExpectTable(ScreenId::DivergingLensScreen, {
      {"start", "",
       {"Objet réel, à 4 distances focales à gauche de la lentille",
        "Image virtuelle, droite, réduite : 0,2 fois la taille de l'objet, à 0,8 distance focale à gauche"}},
      {"at infinity", ClickAt(1, 20), {"en principe à l'infini", "Image virtuelle, au foyer"}},
      {"between F1 and the lens", ClickAt(380, 150), {"entre le foyer F1 et la lentille", "Image virtuelle"}},
      {"virtual object", ClickAt(420, 140), {"Objet virtuel", "Image réelle, droite, agrandie"}},
      {"image out of the field", ClickAt(430, 300), {"elle est hors du champ"}},
      {"at F2", ClickAt(449, 140), {"en principe au foyer", "en principe à l'infini"}},
  });
}

// The mirror stands at x = 510 with a focal length of 160 pixels. At the start the object is 310
// pixels in front: 310 / 160 is said 1,94, the image is at 160 x 310 / 150 = 330.7 pixels, and
// 330.7 / 310 gives 1,1 times the size.
TEST(DescribeChapter2, ConvergingMirror) {
  // Distances here are said with two decimals. A tenth of this focal length is 16 pixels, so with
  // a single decimal a short move could leave the sentence as it was. The focal point is at x =
  // 350, yet the click at 341 must already be described as at the focus.
  ExpectTable(ScreenId::ConvergingMirrorScreen, {
      {"start", "",
       {"Miroir convergent", "Objet réel, à 1,94 distance focale devant le miroir, plus loin que le foyer, 0,38 distance focale "
        "au-dessus de l'axe",
        "Image réelle, renversée, agrandie : 1,1 fois la taille de l'objet", "devant le miroir, au-dessous"}},
      {"at infinity", ClickAt(1, 120), {"en principe à l'infini", "Image réelle, au foyer"}},
      {"beyond the focal point, image out of the field", ClickAt(300, 150), {"elle est hors du champ"}},
      {"at the focal point", ClickAt(341, 140), {"en principe au foyer", "en principe à l'infini"}},
      {"between the focal point and the mirror", ClickAt(400, 150),
       {"entre le foyer et le miroir", "Image virtuelle, droite, agrandie", "derrière le miroir"}},
      {"behind the mirror", ClickAt(600, 250), {"Objet virtuel", "derrière le miroir", "Image réelle"}},
  });
}

// The mirror stands at x = 290 with a focal length of -120 pixels. At the start the object is 90
// pixels in front, 0,75 focal length; the image lies 1 / (1/120 + 1/90) = 51.4 pixels behind the
// mirror, and 51.4 / 90 gives 0,6 times the size.
TEST(DescribeChapter2, DivergingMirror) {
  // F lies behind the mirror at x = 410. An object at 350 is virtual, 60 pixels behind: 1 / (1/60
  // - 1/120) = 120 pixels puts a real image in front, 120 / 60 = 2 times as large. Past F, at 500,
  // the image turns virtual again.
  ExpectTable(ScreenId::DivergingMirrorScreen, {
      {"start", "",
       {"Miroir divergent", "Objet réel, à 0,75 distance focale devant le miroir, 0,5 distance focale au-dessus de l'axe",
        "Image virtuelle, droite, réduite : 0,6 fois la taille de l'objet", "derrière le miroir"}},
      {"at infinity", ClickAt(1, 120), {"en principe à l'infini", "Image virtuelle, au foyer"}},
      {"between the mirror and F", ClickAt(350, 250),
       {"Objet virtuel", "entre le miroir et son foyer", "Image réelle, droite, agrandie : 2 fois"}},
      {"at F", ClickAt(401, 140), {"en principe au foyer", "en principe à l'infini"}},
      {"beyond F", ClickAt(500, 260), {"au-delà du foyer", "Image virtuelle"}},
  });
}

// A plane mirror has no focal length to measure by, so distances are given in arrow presses of 6
// pixels. The mirror is at x = 400 and the axis at y = 200: a click at (500, 300) is 100 / 6 =
// 16.7 presses from both, said 17.
TEST(DescribePlaneMirror, DistancesInArrowPresses) {
  // The object starts 20 presses above the axis, so 20 presses down put it exactly on the axis,
  // where it has no height and the description needs a wording of its own. On the mirror itself,
  // at x = 400, it counts as virtual.
  ExpectTable(ScreenId::PlaneMirrorScreen, {
      {"start", "",
       {"Objet réel, devant le miroir, à 23 pas de flèche de lui, 20 pas de flèche au-dessus de l'axe",
        "Image virtuelle, symétrique de l'objet"}},
      {"one press left", Key("Left"), {"à 24 pas de flèche de lui"}},
      {"behind the mirror", ClickAt(500, 300),
       {"Objet virtuel, derrière le miroir, à 17 pas de flèche de lui, 17 pas de flèche au-dessous de l'axe",
        "Image réelle"}},
      {"on the mirror", ClickAt(400, 100), {"Objet virtuel, sur le miroir"}},
      {"on the axis", Keys("Down", 20), {"L'objet est couché sur l'axe"}},
  });
}

// Guards against rounding that hides a move: if the figures were too coarse, a learner could press
// an arrow and hear the same words again. Each screen must say something new after one press
// sideways and again after one press down.
TEST(DescribeChapter2, EveryMoveChangesTheDescription) {
  for (ScreenId screen : {ScreenId::PlaneMirrorScreen, ScreenId::ConvergingLensScreen,
                          ScreenId::DivergingLensScreen, ScreenId::ConvergingMirrorScreen,
                          ScreenId::DivergingMirrorScreen}) {
    SCOPED_TRACE(ScreenName(screen));
    const HeadlessResult r = RunScreen(screen, "describe a\n" + Key("Left") + "describe b\n" + Key("Down") +
                                                   "describe c\n");
    const std::vector<std::string> d = Descriptions(r);
    // Stops the test here if a description is missing, since the next lines index the vector and
    // would read past its end.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NE(d[0], d[1]);
    EXPECT_NE(d[1], d[2]);
  }
}

// From the object's tip straight to (538, 240), inside the check box; then,
// after "+", from (50, 102) to (538, 242): two colours through the image point.
std::string TwoRaysThroughTheImage() {
  // The pen moves 4 pixels a press: 122 x 4 = 488 takes it from 50 to 538, and 35 x 4 = 140 from
  // 100 to 240. The first "+" comes with a single ray, so its check fails, but it also opens the
  // next ray by itself: that is why no "*" stands before the second series of moves. A caller gets
  // two descriptions from here, "failed" then "pause".
  return Key("*") + Keys("Right", 122) + Keys("Down", 35) + Key("*") + Key("+") + "describe failed\n" +
         Keys("Right", 122) + Keys("Down", 35) + Key("*") + Key("+") + "describe pause\nwait 1500\n";
}

// Follows one segment through its life, opened and closed by "*" and taken away by "-", then a
// whole construction that succeeds. The sentence about tracing must change at each step, because
// it tells the learner what "*" will do next.
TEST(DescribeExercise, BeforeAndAfterASuccess) {
  // The lens is at x = 400 with a focal length of 100 pixels and the pen starts at (50, 100). Two
  // presses right and one down bring it to (58, 104), hence 342 / 100 = 3,42 focal lengths from
  // the lens and 96 / 100 = 0,96 above the axis.
  const HeadlessResult r = RunScreen(ScreenId::RayExercise,
                                     "describe entry\n" + Key("*") + Keys("Right", 2) + Keys("Down", 1) +
                                         "describe tracing\n" + Key("*") + "describe validated\n" + Key("-") +
                                         "describe cancelled\n");
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 4u);
  ExpectContains(d[0], {"Tracé impossible", "Le stylo est à 3,5 distances focales à gauche de la lentille, "
                        "avant F1, une distance focale au-dessus de l'axe", "Rayon 1, en bleu clair"});
  // While a segment is being traced, the point it started from and the place of the pen are said
  // separately; only the pen's figures follow the arrows.
  ExpectContains(d[1], {"Tracé possible : le segment part du point à 3,5 distances focales",
                        "Le stylo est à 3,42 distances focales à gauche de la lentille, avant F1, 0,96 distance "
                        "focale au-dessus de l'axe"});
  ExpectContains(d[0], {"Aucun segment validé"});
  ExpectContains(d[2], {"Tracé impossible", "Segments validés : 1. En bleu clair, du point à 3,5 distances "
                        "focales à gauche de la lentille, avant F1, une distance focale au-dessus de l'axe au point "
                        "à 3,42 distances focales"});
  ExpectContains(d[3], {"Aucun segment validé"});  // "-" cancelled it

  // The image of a point 350 pixels in front and 100 above is at 350 x 100 / 250 = 140 pixels
  // behind the lens and 40 below the axis, at (540, 240). The two rays end 2 pixels short of that
  // in x, near enough for the check to accept them.
  const HeadlessResult success = RunScreen(ScreenId::RayExercise, TwoRaysThroughTheImage() + "describe done\n");
  const std::vector<std::string> s = Descriptions(success);
  ASSERT_EQ(s.size(), 3u);
  // Describes the moment after the failed check: the message about the failure stands beside the
  // new ray, already open. Its start is 98 pixels above the axis, 2 lower than the first, hence
  // 0,98.
  ExpectContains(s[0], {"Rayon 2, en vert clair", "Le dernier contrôle n'a pas trouvé deux rayons",
                        "Tracé possible : le segment part du point à 3,5 distances focales à gauche de la "
                        "lentille, avant F1, 0,98 distance focale au-dessus de l'axe"});
  // The count covers the whole run, the failed check as well as the successful one, so a beep
  // added or lost at any step of the exercise shows up here.
  EXPECT_EQ(success.beeps, 4);
  // The second before the congratulations: the image drawn, the check found the two rays.
  ExpectContains(s[1], {"Le dernier contrôle a trouvé deux rayons de couleurs différentes au point image"});
  // The first check of this run did fail, so this makes sure that its message has gone once the
  // second has succeeded, rather than standing beside the new one.
  EXPECT_EQ(s[1].find("n'a pas trouvé"), std::string::npos) << s[1];
  ExpectContains(s[2], {"Bravo, vous avez bien construit l'image", "Tapez une touche pour retourner au menu"});
}

// The list of validated segments must keep their order, ends and colours, since the description is
// the only way to hear what has been drawn.
TEST(DescribeExercise, EverySegmentWithItsColourAndMinusTakesTheLastAway) {
  // A ray bent once (two segments in blue), "+", a segment in green, then "-".
  const std::string bent = Key("*") + Keys("Right", 10) + Key("*") + Key("*") + Keys("Down", 5) + Key("*");
  // The pen goes 10 x 4 = 40 pixels right, to x = 90, then 5 x 4 = 20 down: 310 / 100 gives 3,1
  // focal lengths and 80 / 100 gives 0,8. The "+" both changes the colour and opens the third
  // segment, so a single "*" closes that one.
  const HeadlessResult r = RunScreen(ScreenId::RayExercise, bent + Key("+") + Keys("Right", 5) + Key("*") +
                                                                "describe three\n" + Key("-") + "describe two\n");
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 2u);
  ExpectContains(d[0], {"Segments validés : 3. En bleu clair, du point", "au point à 3,1 distances focales à gauche "
                        "de la lentille, avant F1, une distance focale au-dessus de l'axe. En bleu clair, du point à "
                        "3,1 distances focales", "0,8 distance focale au-dessus de l'axe. En vert clair"});
  ExpectContains(d[1], {"Segments validés : 2. En bleu clair"});
  // Looks for the colour followed by ", du point", the wording of a listed segment. The colour
  // alone would not do, because the current ray's colour is also named in the description.
  EXPECT_EQ(d[1].find("vert clair, du point"), std::string::npos);
  // Checks the exercise's own list too, so that "-" is known to have removed the segment from the
  // state and not only from the words.
  EXPECT_EQ(r.finalGlobals.exercise.validated.size(), 2u);

  // Seven segments: the count and the last six; the next visit starts with none.
  std::string seven;
  // Each turn opens a segment, moves the pen one press and closes it, so seven turns validate
  // seven segments.
  for (int i = 0; i < 7; ++i) seven += Key("*") + Key("Right") + Key("*");
  const HeadlessResult many = RunScreen(ScreenId::RayExercise, seven + "describe seven\n", [](Services&, Globals& g) {
    // Three segments are put in the list before the screen is entered. If entering did not empty
    // it, the description would count 10 instead of 7.
    g.exercise.validated.assign(3, ValidatedSegment{});  // left by an earlier visit
  });
  const std::vector<std::string> m = Descriptions(many);
  ASSERT_EQ(m.size(), 1u);
  // The count stays exact while the list is cut to the last six, which keeps a long construction
  // short to listen to.
  ExpectContains(m[0], {"Segments validés : 7 ; les 6 derniers. En bleu clair"});
}

// Goes through the pen's places from left to right. F1 is at 300, the lens at 400 and F2 at 500,
// and the words must name the interval the pen is in as well as its distance from the lens.
TEST(DescribeExercise, PenPlacesAgainstTheFoci) {
  // From 50, 63 presses lead to 302, 98 pixels before the lens and already past F1; 12 more to
  // 350, then 25 to 450 and 25 to 550. The 25 presses down cover 100 pixels, which puts the pen
  // exactly on the axis.
  const HeadlessResult r = RunScreen(ScreenId::RayExercise,
                                     Key("*") + Keys("Right", 63) + "describe a\n" + Keys("Right", 12) +
                                         "describe b\n" + Keys("Right", 25) + Keys("Down", 25) + "describe c\n" +
                                         Keys("Right", 25) + "describe d\n");
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 4u);
  // The pen moves from x = 50 by 4 pixels: F1 (300) and the lens (400) lie between two of its places.
  ExpectContains(d[0], {"Le stylo est à 0,98 distance focale à gauche de la lentille, entre F1 et la lentille, "
                        "une distance focale au-dessus de l'axe"});
  ExpectContains(d[1], {"Le stylo est à 0,5 distance focale à gauche de la lentille, entre F1 et la lentille"});
  ExpectContains(d[2], {"Le stylo est à 0,5 distance focale à droite de la lentille, entre la lentille et F2, "
                        "sur l'axe"});
  ExpectContains(d[3], {"Le stylo est à 1,5 distance focale à droite de la lentille, au-delà de F2, sur l'axe"});
}

// Runs each kind of eye until the crystalline lens has settled, then checks the picture, the menu
// and a nearer object in one further visit.
TEST(DescribeEye, EachCaseWithTheObjectAt50) {
  // "key" is the digit that chooses the eye in the screen's menu and "parts" what the description
  // must say once that eye has settled.
  struct EyeCase {
    std::string key;
    std::vector<std::string> parts;
  };
  const EyeCase cases[] = {
      {"1", {"Œil normal", "L'objet est à 3,6 distances focales du cristallin", "Image nette : elle se forme sur la rétine"}},
      {"2", {"Œil myope", "L'image se forme devant la rétine", "Le cristallin s'étire et devient moins convergent",
             "Conseil : Diminuer la convergence avec une lentille divergente"}},
      {"3", {"Œil hypermétrope", "L'image se forme derrière la rétine",
             "Le cristallin se contracte et devient plus convergent",
             "Conseil : Augmenter la convergence avec une lentille convergente"}},
      {"4", {"Œil presbyte", "Image nette", "Conseil : Utiliser des doubles foyers pour la mise au point"}},
  };
  for (const EyeCase& c : cases) {
    SCOPED_TRACE(c.key);
    // The first key passes the opening picture and the second chooses the eye; the wait leaves
    // time for the lens to settle. F2 starts at 500, a focal length of 100, for which an object at
    // 50 would be said to be at 350 / 100 = 3,5 focal lengths; the 3,6 expected for the normal eye
    // is reached only once the lens has changed.
    ExpectContains(DescribeAfter(ScreenId::EyeScreen, Key("a") + Key(c.key) + "wait 4000\n",
                                 [](Services&, Globals& g) { g.focus2X = 500; }),
                   c.parts);
  }
  // One visit taken through three stages, each with a description of its own: the picture, the
  // choice of eye, then the myopic eye after the object has been moved nearer.
  const HeadlessResult r = RunScreen(ScreenId::EyeScreen, "describe picture\n" + Key("a") + "describe menu\n" +
                                                              Key("2") + "wait 4000\n" + Key("Right") +
                                                              "wait 4000\ndescribe near\n");
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 3u);
  ExpectContains(d[0], {"L'image montre l'œil humain en coupe", "Tapez une touche ou cliquez pour continuer"});
  ExpectContains(d[1], {"Touche 1 : œil normal. Touche 2 : œil myope. Touche 3 : œil hypermétrope. Touche 4 : œil presbyte. Touche 5 : retour au menu"});
  ExpectContains(d[2], {"Œil myope", "Image nette"});  // at 120 the myopic eye gets it sharp
}

// The film moves by itself towards the image, so what is described depends on when: 2500 after
// entry it is still on its way, and after a further 8000 it has arrived.
TEST(DescribeInstruments, ZoomFocusingThenSharpAndMacro) {
  // An object at 3,5 focal lengths has its image at 3.5 / 2.5 = 1,4 and a size of 1.4 / 3.5 = 0,4.
  // Each "+" lengthens the focal length by 3 pixels, so three of them take it from 100 to 109,
  // said 1,09, which is far enough for the macro mode; the long wait then lets the film catch up.
  const HeadlessResult r = RunScreen(ScreenId::ZoomScreen, "wait 2500\ndescribe focusing\nwait 8000\n"
                                                           "describe sharp\n" + Keys("+", 3) +
                                                           "wait 30000\ndescribe macro\n");
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 3u);
  ExpectContains(d[0], {"L'objet est à 3,5 distances focales à gauche de l'objectif",
                        "La distance focale est à sa valeur de départ",
                        "L'image se forme à 1,4 distance focale à droite de l'objectif, renversée, réduite : 0,4 fois",
                        "Image floue : la pellicule s'éloigne de l'objectif"});
  ExpectContains(d[1], {"Image nette : la pellicule est sur l'image"});
  ExpectContains(d[2], {"La distance focale vaut 1,09 fois sa valeur de départ", "Image nette", "Mode macro"});
}

// For the microscope, the entry puts the intermediate image 13 pixels past the eyepiece's focus,
// 67 from the eyepiece: 67 x 80 / 13 = 412.3 pixels, said 5,2 focal lengths, and 5 x 412.3 / 67 is
// about 31 times the object. Three presses left make it 70, and 70 x 80 / 10 = 560 pixels is 7
// focal lengths.
TEST(DescribeInstruments, PrismMicroscopeTelescope) {
  // Heights on the prism are counted in presses of 4 pixels, starting 20 above the axis. After 20
  // presses the ray lies on the axis itself, so there is no height to give and the sentence
  // changes.
  ExpectTable(ScreenId::RightPrismScreen, {
      {"entry", "", {"Le rayon incident entre à 20 pas de flèche au-dessus de l'axe du prisme ; le rayon "
                     "réfléchi revient 20 pas de flèche au-dessous"}},
      {"one press down", Key("Down"), {"à 19 pas de flèche au-dessus"}},
      {"on the axis", Keys("Down", 20), {"Le rayon incident suit l'axe du prisme"}},
  });
  // The final images as the thin-lens equation places them (eyepiece f = 80 at
  // x = 560; the telescope's f = -25), never "no image" nor "out of the field" at infinity.
  ExpectTable(ScreenId::MicroscopeScreen, {
      {"entry, sharp", "", {"L'image intermédiaire est à 13 pas de flèche après le foyer de l'oculaire",
                            "Image nette : l'oculaire en donne une image finale virtuelle, renversée, agrandie : "
                            "31 fois la taille de l'objet, à 5,2 distances focales à gauche de l'oculaire"}},
      {"blurred, far", Keys("Left", 3), {"à 10 pas de flèche", "Image floue : l'image finale, virtuelle, se forme à "
                                         "7 distances focales à gauche de l'oculaire, trop loin"}},
      {"blurred, near", Keys("Right", 4), {"à 17 pas de flèche", "Image floue", "trop près"}},
  });
  // The intermediate image is 27 pixels behind the eyepiece at entry, 27 / 25 = 1,08. One press
  // moves the eyepiece 2 pixels: to the left makes it 29, so the final image is at 25 x 29 / 4 =
  // 181 pixels, said 7,3 focal lengths, and 181 / 29 gives 6,3. One press to the right makes it 25
  // exactly: the division has no result and the image is said to be at infinity.
  ExpectTable(ScreenId::GalileanTelescopeScreen, {
      {"entry, blurred", "", {"L'image intermédiaire est à 1,08 distance focale à droite de l'oculaire",
                              "Image floue : l'image finale se forme hors du champ"}},
      {"sharp", Key("Left"), {"à 1,16 distance focale à droite de l'oculaire", "Image nette : l'image finale est "
                              "virtuelle, redressée, agrandie : 6,3 fois la taille de l'image intermédiaire, à 7,3 "
                              "distances focales à gauche de l'oculaire"}},
      {"afocal", Key("Right"), {"une distance focale à droite de l'oculaire",
                                "Réglage afocal : l'image finale, redressée, est à l'infini"}},
  });
}

TEST(DescribeLightWaves, PathOfLightAndDispersion) {
  // The waits choose moments of an animation: early on, after it has finished, then two colours of
  // the dispersion that follows "Enter". A change to the animation's pace would make these lines
  // describe other moments.
  const HeadlessResult r = RunScreen(ScreenId::PathOfLightScreen,
                                     "wait 500\ndescribe reflection\nwait 8000\ndescribe end\n" + Key("Enter") +
                                         "wait 200\ndescribe first\nwait 1000\ndescribe second\n");
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 4u);
  ExpectContains(d[0], {"Angle d'incidence affiché : ", "le rayon est réfléchi par la face du bloc"});
  EXPECT_EQ(d[0].find("il y a réflexion totale"), std::string::npos) << d[0];  // into the denser block: never total
  ExpectContains(d[1], {"Angle d'incidence affiché : moins 60 degrés", "le rayon est réfléchi par la face du bloc",
                        "Tapez la touche plus pour recommencer"});
  ExpectContains(d[2], {"plus grande pour le violet que pour le rouge", "Couleur montrée : rouge"});
  // Only the wait separates this from the description before it; the colour shown has moved on
  // without a key, and the words must follow.
  ExpectContains(d[3], {"Couleur montrée : jaune"});
}

// The describers recognise what is shown by texts that the corrected edition may word differently.
// The same facts must still come out.
TEST(DescribeCorrectedEdition, SameFactsFromTheCorrectedTexts) {
  const auto corrected = [](Services& sv, Globals& g) {
    sv.SetTextEdition(TextEdition::Corrected);
    g.focus2X = 0;  // the normal eye then makes 27 passes
  };
  // Two moments of the same animation, the ray first reflected and later refracted, so that both
  // branches are read from the corrected texts.
  const HeadlessResult path = RunScreen(ScreenId::PathOfLightScreen,
                                        "wait 500\ndescribe total\nwait 1500\ndescribe refracted\n", corrected);
  const std::vector<std::string> d = Descriptions(path);
  ASSERT_EQ(d.size(), 2u);
  ExpectContains(d[0], {"le rayon est réfléchi par la face du bloc"});
  ExpectContains(d[1], {"le rayon est réfracté dans le bloc"});
  // The short wait matters: after 500 the eye is still making its passes, and the sentence
  // expected is the one for accommodation under way.
  ExpectContains(DescribeAfter(ScreenId::EyeScreen, Key("a") + Key("1") + "wait 500\n", corrected),
                 {"L'accommodation se fait"});
}

TEST(DescribeLightWaves, SlitsSpectrumRainbow) {
  // The first description is taken on entry and the second after a key has led on to the next
  // experiment, so the two must tell one slit from two.
  const HeadlessResult young = RunScreen(ScreenId::YoungSlitsScreen,
                                         "describe one\nwait 8000\n" + Key("a") + "describe two\n");
  const std::vector<std::string> y = Descriptions(young);
  ASSERT_EQ(y.size(), 2u);
  ExpectContains(y[0], {"première expérience : une fente", "écran percé d'une fente", "amplitude constante"});
  ExpectContains(y[1], {"deuxième expérience : deux fentes", "franges claires et sombres", "interférences"});

  // Pointing needs only a move of the mouse, no click. The first place is a frequency band and the
  // second a topic, whose texts are laid out differently; each wait lets the text appear before it
  // is read.
  const HeadlessResult spectrum = RunScreen(ScreenId::SpectrumScreen,
                                            "wait 100\ndescribe none\nmove 550 140\nwait 2500\ndescribe band\n"
                                            "move 350 95\nwait 2500\ndescribe topic\n");
  const std::vector<std::string> s = Descriptions(spectrum);
  ASSERT_EQ(s.size(), 3u);
  ExpectContains(s[0], {"Aucune étiquette n'a encore été pointée"});
  ExpectContains(s[1], {"Domaine pointé : GRANDES ONDES", "Plage des fréquences : 30.000 hertz à 300.000 hertz."});
  EXPECT_EQ(s[1].find("L'image montre"), std::string::npos) << s[1];  // the picture was said before
  // A topic's lines as the sentences they make, each with its full stop.
  ExpectContains(s[2], {"Rubrique pointée : PERIODE.", "séparant 2 passages d'une onde par la meme valeur , dans le "
                        "meme sens. La période du courant", "est l'inverse de la PERIODE. 1 mégahertz ou mégahertz"});

  ExpectContains(DescribeAfter(ScreenId::RainbowScreen, ""), {"le soleil dans le dos", "rouge à l'extérieur"});
}

// Numbers such as 7,5E+14 on the screen would be spelled out badly by a screen reader, so the
// power of ten must be turned into words.
TEST(DescribeLightWaves, SpectrumPowersOfTenAsWords) {
  const HeadlessResult r = RunScreen(ScreenId::SpectrumScreen, "wait 100\nmove 150 95\nwait 2500\ndescribe visible\n"
                                                               "move 170 150\nwait 2500\ndescribe uv\n");
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 2u);
  ExpectContains(d[0], {"Domaine pointé : LUMIERE VISIBLE", "gigahertz (ou 7,5 fois dix puissance quatorze hertz)"});
  ExpectContains(d[1], {"de 7,5 fois dix puissance quatorze hertz à 3 fois dix puissance dix-sept hertz"});
  // Finding the words is not enough: a second number in the same description could still have been
  // left in its written form.
  EXPECT_EQ(d[1].find("E+"), std::string::npos) << d[1];
}

// With keyboard pointing (the described window, the page's switch) the
// arrows visit the labels from left to right and Esc leaves; without it any
// key leaves, as before.
TEST(DescribeLightWaves, SpectrumLabelsByTheArrows) {
  // Keyboard pointing is off unless asked for, so it has to be switched on in the setup, before
  // the screen is entered.
  const auto pointing = [](Services& sv, Globals&) { sv.SetKeyboardPointing(true); };
  // Right twice reaches the second label; Left twice goes back over the first and round to the
  // last. The letter and "Esc" follow in the same visit, so the screen must have survived the
  // letter for "Esc" to be tested at all.
  const HeadlessResult r = RunScreen(ScreenId::SpectrumScreen,
                                     "wait 200\n" + Key("Right") + "wait 2500\ndescribe first\n" + Key("Right") +
                                         "wait 2500\ndescribe second\n" + Key("Left") + Key("Left") +
                                         "wait 2500\ndescribe last\n" + Key("a") + "wait 2500\ndescribe kept\n" +
                                         Key("Esc") + "wait 1500\n",
                                     pointing);
  // "Esc" comes after the last describe line, so four descriptions are expected although the
  // screen has been left by the end.
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 4u);
  ExpectContains(d[0], {"Domaine pointé : RAYONS GAMMA", "Flèches droite et gauche : étiquette suivante"});
  ExpectContains(d[1], {"Domaine pointé : RAYONS COSMIQUES"});
  ExpectContains(d[2], {"Domaine pointé : GRANDES ONDES"});  // before the first, the last
  EXPECT_EQ(d[3], d[2]);                                    // a letter does nothing
  EXPECT_EQ(r.lastScreen, ScreenId::Chapter1Menu);        // Esc left

  // The same "Right" key without the switch, as a contrast: here it must leave the screen and not
  // move to a label.
  const HeadlessResult plain = RunScreen(ScreenId::SpectrumScreen, "wait 200\n" + Key("Right") + "wait 1500\n");
  EXPECT_EQ(plain.lastScreen, ScreenId::Chapter1Menu);
}

TEST(DescribeMenus, ItemsWithTheirDigitsThenTheChoice) {
  // "chosen" is read just after the digit, while the menu still shows the choice; "again" is read
  // after going into chapter 2 and back with 6, to see whether the main menu remembers.
  const HeadlessResult r = RunProgram("describe title\nwait 3500\ndescribe main\n" + Key("2") +
                                      "describe chosen\nwait 1500\ndescribe chapter2\n" + Key("6") +
                                      "wait 1500\ndescribe again\n");
  const std::vector<std::string> d = Descriptions(r);
  ASSERT_EQ(d.size(), 5u);
  ExpectContains(d[0], {"Écran de titre", "prisme"});
  ExpectContains(d[1], {"Menu principal", "1 : La lumière et les ondes. 2 : Miroirs et lentilles. 3 : Construction "
                        "d'une image. 4 : Instruments d'optique. 5 : Quitter.",
                        "Tapez un chiffre de 1 à 5"});
  // On the first visit nothing has been chosen yet, so no last choice may be mentioned.
  EXPECT_EQ(d[1].find("Dernier choix"), std::string::npos);
  ExpectContains(d[2], {"Menu principal. Choix : 2, Miroirs et lentilles."});
  ExpectContains(d[3], {"Chapitre 2 : miroirs et lentilles", "4 : Lentille convergente", "6 : Retour au menu principal"});
  // The choice remembered is the one made in this menu, 2, and not the 6 typed in the chapter's
  // own menu to come back.
  ExpectContains(d[4], {"Dernier choix : 2, Miroirs et lentilles"});
}

// The window's --describe, on the headless backend: the lines a terminal
// screen reader would get for `script`, run from the program's start.
std::vector<std::string> DescribedLines(const std::string& script_text, TextEdition edition = TextEdition::Original) {
  // Builds by hand what the program's start builds, with the describing backend put around the
  // headless one. The result is what was written to the stream while the course ran, not what
  // describe lines in a script asked for.
  std::istringstream in(script_text);
  Script script;
  ScriptError error;
  // A non-fatal check, because the fatal kind returns without a value and cannot be used in a
  // function that returns one. The reason is printed if the script is malformed.
  EXPECT_TRUE(ParseScript(in, script, error)) << error.reason;
  // The events are moved out, so the script must not be played again from this object. The empty
  // function discards the script's own outputs: these tests read only the stream below.
  HeadlessBackend headless(std::move(script.events), script.endUs, true, [](const ScriptOutput&) {});
  std::ostringstream out;
  // The describing backend keeps working through the headless one, so the headless one must be
  // declared first and outlive it; the same holds for the stream it writes to.
  DescribingBackend describing(headless, out);
  Services sv(describing);
  sv.SetPictureFolder(testing::PicturesFolder());
  sv.SetTextEdition(edition);
  Globals g;
  ScreenId current = ScreenId::Start;
  // The backend exists before the state it describes, since the services are built on it, so the
  // state is handed over in this separate step. It has to come before the screens run, and the
  // three objects must live until they have finished.
  describing.Watch(&sv, &g, &current);
  try {
    // The run ends by an exception, whether the program quits or the script has no more events.
    RunScreens(sv, g, current);
  } catch (const ProgramExit& exit) {
    // Shutting down only when the program itself has ended keeps the two ends apart: a run whose
    // script simply stops gets no closing line, and the tests that count lines depend on that.
    if (!exit.scriptExhausted) describing.Shutdown();  // the program ended, as main() ends it
  }
  // The stream is cut at its line breaks, so each element is one line that a screen reader would
  // speak.
  std::vector<std::string> lines;
  std::istringstream read(out.str());
  for (std::string line; std::getline(read, line);) lines.push_back(line);
  return lines;
}

// Two switches of the same name are kept apart: the option that speaks in the window, refused with
// a headless run, and the script's command, refused without a name to write to.
TEST(DescribeOption, WindowOnlyAndTheScriptCommandNeedsAFile) {
  Options options;
  std::string error;
  EXPECT_TRUE(ParseOptions({"--describe"}, options, error));
  EXPECT_TRUE(options.describe);
  // A fresh object for the second parse, so nothing set by the first can affect it.
  Options headless;
  EXPECT_FALSE(ParseOptions({"--headless", "--script", "s.txt", "--describe"}, headless, error));
  EXPECT_NE(error.find("--describe"), std::string::npos);
  Script script;
  ScriptError bad;
  std::istringstream no_file("describe\n");
  EXPECT_FALSE(ParseScript(no_file, script, bad));
  // The error gives the place in the script, counted from 1, which is what the author of a script
  // needs to find it.
  EXPECT_EQ(bad.lineNumber, 1);
}

// Checks what is said and also how much: the exact number of lines proves that the long wait at
// the end, with nothing moving, adds none.
TEST(DescribeOption, EachStablePictureOnceAndNothingAtRest) {
  const std::vector<std::string> lines =
      DescribedLines("wait 3500\n" + Key("2") + "wait 1500\n" + Key("4") + "wait 1500\n" + Key("Left") +
                     "wait 5000\n");
  // The seven lines are the title, the main menu and its choice, the chapter's menu and its
  // choice, the lens screen, then the move. The indexes below follow that order.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].rfind("Écran de titre", 0), 0u);
  EXPECT_EQ(lines[1].rfind("Menu principal. L'image", 0), 0u);
  EXPECT_EQ(lines[2], "Choix : 2, Miroirs et lentilles.");  // on the same screen, what changed
  EXPECT_EQ(lines[3].rfind("Chapitre 2 : miroirs et lentilles. L'image", 0), 0u);
  EXPECT_EQ(lines[4], "Choix : 4, Lentille convergente.");
  // On arrival at a new screen the whole description is spoken, the help on the arrows included;
  // this is what the next line must not repeat.
  ExpectContains(lines[5], {"Lentille convergente, foyers", "Objet réel, à 4 distances focales", "Flèches"});
  // One press: the object and its image moved; nothing else is said again.
  EXPECT_EQ(lines[6].rfind("Objet réel, à 4,1 distances focales", 0), 0u) << lines[6];
  // The help has not changed since the line before, so it has to be left out.
  EXPECT_EQ(lines[6].find("Flèches"), std::string::npos) << lines[6];
}

// Ten presses in quick succession must not queue ten sentences, which would still be speaking long
// after the object had stopped.
TEST(DescribeOption, AHeldArrowGivesOneLineWhereItStops) {
  const std::vector<std::string> lines = DescribedLines("wait 3500\n" + Key("2") + "wait 1500\n" + Key("4") +
                                                        "wait 1500\n" + Keys("Left", 10) + "wait 1500\n");
  // The same number of lines as after a single press: the nine places in between leave no line of
  // their own.
  ASSERT_EQ(lines.size(), 7u);
  ExpectContains(lines[5], {"Objet réel, à 4 distances focales"});
  // From 200 pixels, 10 x 6 more make 260, and 260 / 50 = 5,2 focal lengths: the line gives the
  // place where the object stopped.
  ExpectContains(lines[6], {"Objet réel, à 5,2 distances focales"});  // 10 presses of 6 pixels
}

// F2 repeats the whole description, and the course never sees it: the
// spectrum, which any key leaves, stays. The end of the program is said.
TEST(DescribeOption, F2RepeatsTheWholeDescriptionAndTheEndIsSaid) {
  // After "F2", the keys leave the spectrum, go back to the main menu with 5 and quit with 5, so
  // the run ends by the program's own exit.
  const std::vector<std::string> lines =
      DescribedLines("wait 3500\n" + Key("1") + "wait 1500\n" + Key("4") + "wait 3000\n" + Key("F2") +
                     "wait 1500\n" + Key("Esc") + "wait 1500\n" + Key("5") + "wait 1500\n" + Key("5") +
                     "wait 1500\n");
  // At least eight, not an exact count: the last line is read from the end, and the lines in
  // between are not the subject here.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[5].rfind("Le spectre électromagnétique", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6], lines[5]);  // whole again, and still on the spectrum
  EXPECT_EQ(lines[7].rfind("Chapitre 1", 0), 0u) << lines[7];  // Esc left it
  EXPECT_EQ(lines.back(), "Le programme est terminé.");
  // Every way the program ends: a right click in a menu, "1" in the zoom.
  for (const std::string& end : {std::string("click 300 300 right\nwait 1500\n"),
                                 Key("4") + "wait 1500\n" + Key("4") + "wait 20000\n" + Key("1") + "wait 1500\n"}) {
    // One path quits from the main menu by the mouse; the other goes through the menu of chapter 4
    // to the zoom, waits for it to settle and quits from there. Both must be announced, so that
    // the learner knows the window has gone.
    const std::vector<std::string> ended = DescribedLines("wait 3500\n" + end);
    ASSERT_FALSE(ended.empty());
    // Taken from the end because the two paths pass through different numbers of screens; the
    // script is printed to tell which one failed.
    EXPECT_EQ(ended.back(), "Le programme est terminé.") << end;
  }
}

// In the English edition the window speaks English, its last line included.
// The move's line, written only as the screen is left, still holds only
// what changed on its own screen.
TEST(DescribeOption, InTheCourseLanguage) {
  // The first right click leaves the lens for the menu of chapter 2 and the second ends the
  // program from there.
  const std::vector<std::string> lines =
      DescribedLines("wait 3500\n" + Key("2") + "wait 1500\n" + Key("4") + "wait 1500\n" + Key("Left") +
                         "wait 5000\nclick 300 300 right\nwait 1500\nclick 300 300 right\nwait 1500\n",
                     TextEdition::English);
  // The seven lines of the same path in French, then the chapter's menu again after the first
  // right click, and the closing line.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].rfind("Title screen.", 0), 0u) << lines[0];
  EXPECT_EQ(lines[2], "Choice: 2, Mirrors and lenses.");
  ExpectContains(lines[5], {"Converging lens, focal points", "Real object, 4 focal lengths to the left of the lens"});
  // The figure is the French 4,1 with a decimal point: 206 / 50 = 4.12, rounded to one decimal.
  EXPECT_EQ(lines[6].rfind("Real object, 4.1 focal lengths to the left of the lens", 0), 0u) << lines[6];
  EXPECT_EQ(lines.back(), "The program has ended.");
}

// A picture that keeps changing must stay silent until it stops; otherwise the steps of the
// animation would each interrupt the line before.
TEST(DescribeOption, AnAnimationIsDescribedWhenItRestsNotAtEachStep) {
  // Chapter 1, item 1: 503 animation steps, then the wait for the learner.
  const std::vector<std::string> lines =
      DescribedLines("wait 3500\n" + Key("1") + "wait 1500\n" + Key("1") + "wait 8000\n");
  ASSERT_EQ(lines.size(), 6u);  // title, main menu and its choice, chapter 1 and its choice, the end
  // The angle said is the one the animation ends on, together with the key to start again, so the
  // line was written at rest.
  ExpectContains(lines[5], {"Angle d'incidence affiché : moins 60 degrés", "Tapez la touche plus pour recommencer"});
}

// Described before anything is drawn, from zeroed variables (an element at
// x = 0, an object on the axis, a focal length of 0): words, no fault.
TEST(DescribeLiveRegion, ReadsTheWordsOfEachRowNotItsFramesAndBlocks) {
  // The text for the live region is the description on its first line, then a line for each row
  // that still has words once the graphics are removed.
  testing::Surface surface;
  // The bytes are those of the DOS character set, where 0x82 is "é". The literal is cut in two
  // after it because "e" is also a hexadecimal digit: written in one piece, the escape would
  // swallow the letters that follow.
  surface.sv.PrintAt(3, 1, "\xDB\xDB Image r\x82" "elle \xC9\xCD\xBB");  // blocks, words, a frame's corner
  surface.sv.PrintAt(5, 1, "\xDB\xDB\xDB\xB0\xB1\xB2\xC4\xB3");           // a row of graphics alone
  surface.sv.PrintAt(7, 1, "F = 2 cm \xFE");                             // other signs stay
  const std::string spoken = LiveRegionText(ScreenId::MainMenu, surface.sv, surface.g);
  std::vector<std::string> lines;
  std::istringstream read(spoken);
  for (std::string line; std::getline(read, line);) lines.push_back(line);
  // One description and two rows: the row made of graphics alone leaves no line at all, not even
  // an empty one.
  ASSERT_EQ(lines.size(), 3u) << spoken;
  EXPECT_EQ(lines[1], "Image r\u00E9elle");
  // The last sign is not part of a frame or a block, so it is kept and only converted to its
  // Unicode form.
  EXPECT_EQ(lines[2], "F = 2 cm \u25A0");
}

// The eye's retina is a column of "V", a ray crossing "F1" leaves "1": letters
// a drawing made, not words. Labels whole and numbers with units stay.
TEST(DescribeLiveRegion, LeavesOutTheLettersADrawingIsMadeOf) {
  // A single letter or digit standing alone is dropped, but one that belongs to a phrase, such as
  // the 2 in "2 cm/s", has to stay.
  testing::Surface surface;
  // Three rows with the same letter in one column, as the retina is drawn. Rows 9 and 11 hold
  // nothing else and must disappear; row 10 also has a label and must keep just that.
  for (int row = 9; row <= 11; ++row) surface.sv.PrintAt(row, 68, "V");
  surface.sv.PrintAt(10, 60, "F2");
  surface.sv.PrintAt(13, 1, "Axe de la lentille");
  surface.sv.PrintAt(13, 45, "1");  // what is left of "F1"
  surface.sv.PrintAt(13, 56, "F2");
  surface.sv.PrintAt(15, 1, "Ici , 2 cm/s");
  const std::string spoken = LiveRegionText(ScreenId::MainMenu, surface.sv, surface.g);
  std::vector<std::string> lines;
  std::istringstream read(spoken);
  for (std::string line; std::getline(read, line);) lines.push_back(line);
  // The description and three rows. In row 13 the lone "1" between two labels goes, and the wide
  // gap it stood in shrinks to one blank.
  ASSERT_EQ(lines.size(), 4u) << spoken;
  EXPECT_EQ(lines[1], "F2");
  EXPECT_EQ(lines[2], "Axe de la lentille F2");
  EXPECT_EQ(lines[3], "Ici , 2 cm/s");
}

// What was heard before is the first argument and what is shown now the second. A piece is spoken
// if it is not in the first, so a change repeats whole sentences, not just the figure inside them.
TEST(DescribeLiveRegion, WhatChangedIsTheSentencesAndRowsNotHeardBefore) {
  // With nothing heard before, the whole text is new; this is the case of the first picture.
  EXPECT_EQ(ChangedSentences("", "Un. Deux."), "Un. Deux.");
  EXPECT_EQ(ChangedSentences("Titre. Objet à 4,1 distances. Touches : menu.", "Titre. Objet à 4,2 distances. Touches : menu."),
            "Objet à 4,2 distances.");
  EXPECT_EQ(ChangedSentences("Titre. Mode macro.", "Titre."), "");  // a sentence gone says nothing
  // The first line is compared sentence by sentence and the rest row by row. "Titre." and "ZOOM"
  // are the same on both sides and are left out.
  EXPECT_EQ(ChangedLiveText("Titre. Image floue.\nZOOM\nIMAGE FLOUE", "Titre. Image nette.\nZOOM\nIMAGE NETTE"),
            "Image nette.\nIMAGE NETTE");
  EXPECT_EQ(ChangedLiveText("A. B.\nZOOM", "A. B.\nZOOM"), "");
}

// Goes through the screens by their number, so a screen added to the list is covered without
// touching this test.
TEST(DescribeAllScreens, ZeroedStateAndABlankScreen) {
  testing::Surface surface;
  for (int id = 0; id < kScreenCount; ++id) {
    const ScreenId screen = static_cast<ScreenId>(id);
    SCOPED_TRACE(ScreenName(screen));
    // A new state for each screen, so no screen is helped by values that describing another might
    // have left. The surface is shared, since nothing is drawn on it.
    Globals g;
    g.focus2X = 400;  // the zoom and the eye divide by focus2X - 400
    // Only a minimum length is asked for: what matters is that a division by zero or an empty grid
    // leads to a sentence and not to a fault.
    EXPECT_GT(DescribeScreen(screen, surface.sv, g).size(), 20u);
  }
}

// Words of English that could slip into a description; none is French.
const std::set<std::string>& EnglishWords() {
  // Written in lower case, because the words compared with it have been lowered. "nan", "inf" and
  // "null" are here to catch a failed calculation that reached the text.
  static const std::set<std::string> words = {
      "the", "and", "with", "press", "click", "key", "keys", "left", "right", "up", "down", "lens", "mirror",
      "screen", "focus", "ray", "rays", "light", "none", "null", "true", "false", "nan", "inf", "error",
      "object", "wave", "slit", "eye", "prism", "blurred", "sharp", "back"};
  return words;
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The blank added at the end closes the last word, which would otherwise be lost when the text
  // ends in a letter.
  for (const char c : text + " ") {
    // Plain char may be signed, and the bytes of an accented letter would then be negative and
    // fail the comparison with 0x80.
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as letters, so "réel" stays one word; cutting there could leave
    // pieces that look like English. An apostrophe does end a word: "l'objet" gives "l" and
    // "objet".
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80 || (u >= '0' && u <= '9')) {
      // Only the plain letters A to Z are lowered; the bytes of accented letters pass unchanged.
      word += static_cast<char>(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

TEST(DescribeAllScreens, EveryScreenInFrenchAndEachItsOwn) {
  // The whole course in one visit: every screen, described once it has settled.
  const std::string script =
      "wait 3500\n" + Key("1") + "wait 1500\n" + Key("1") + "wait 9000\ndescribe a\n" + Key("Enter") +
      "wait 13000\n" + Key("Enter") + "wait 1500\n" + Key("2") + "wait 1500\ndescribe b\n" + Key("a") +
      "wait 1500\n" + Key("3") + "wait 8000\ndescribe c\n" + Key("a") + "wait 8000\n" + Key("a") +
      "wait 1500\n" + Key("4") + "wait 1500\ndescribe d\n" + Key("a") + "wait 1500\n" + Key("5") +
      "wait 1500\n" + Key("2") + "wait 1500\n" + Key("1") + "wait 1500\ndescribe e\n" + Key("a") +
      "wait 1500\n" + Key("2") + "wait 1500\ndescribe f\n" + Key("a") + "wait 1500\n" + Key("3") +
      "wait 1500\ndescribe g\n" + Key("a") + "wait 1500\n" + Key("4") + "wait 1500\ndescribe h\n" +
      Key("a") + "wait 1500\n" + Key("5") + "wait 1500\ndescribe i\n" + Key("a") + "wait 1500\n" + Key("6") +
      "wait 1500\n" + Key("3") + "wait 1500\ndescribe j\n" + Key("a") + "wait 1500\n" + Key("4") +
      "wait 1500\n" + Key("1") + "wait 1500\ndescribe k\n" + Key("a") + "wait 1500\n" + Key("2") +
      "wait 1500\ndescribe l\n" + Key("a") + "describe m\n" + Key("1") + "wait 4000\ndescribe n\n" +
      Key("a") + "wait 1500\n" + Key("5") + "wait 1500\n" + Key("3") + "wait 1500\ndescribe o\n" + Key("a") + "wait 1500\n" + Key("4") +
      "wait 12000\ndescribe p\n" + Key("a") + "wait 1500\n" + Key("5") + "wait 1500\ndescribe q\n" +
      Key("a") + "wait 1500\ndescribe r\n";
  // Also as each screen is entered, before it draws: the last screen's
  // pixels and variables must still give French words and no fault.
  std::vector<std::string> on_entry;
  // The options carry the hook that is called as each screen is entered, so a single run gives
  // both sets of descriptions: on entry and settled.
  HeadlessOptions options;
  options.picturesFolder = testing::PicturesFolder();
  // The vector is captured by reference and filled during the run, so it has to be declared before
  // the options and read only after the run.
  options.onEnter = [&on_entry](ScreenId id, Services& sv, Globals& g) {
    on_entry.push_back(DescribeScreen(id, sv, g));
  };
  const HeadlessResult r = RunHeadless(script, options);
  // These descriptions are checked only for their words. Two of them may well be the same, since
  // the menus are entered several times.
  for (const std::string& description : on_entry) {
    for (const std::string& word : WordsOf(description)) EXPECT_EQ(EnglishWords().count(word), 0u) << word;
  }
  EXPECT_GT(on_entry.size(), 36u);  // the title, the menus each time and the 18 screens
  const std::vector<std::string> d = Descriptions(r);
  // Eighteen describe lines, a to r. A wait that is too short or a key that leads elsewhere tends
  // to show up first here, and the comparison with the eighteen openings below relies on this
  // count.
  ASSERT_EQ(d.size(), 18u);
  std::set<std::string> distinct;
  for (const std::string& description : d) {
    SCOPED_TRACE(description);
    EXPECT_GT(description.size(), 40u);
    EXPECT_EQ(description.back(), '\n');
    // The first line break found is also the last character, so there is none inside: a screen
    // reader gets one line.
    EXPECT_EQ(description.find('\n'), description.size() - 1);  // one line
    for (const std::string& word : WordsOf(description)) EXPECT_EQ(EnglishWords().count(word), 0u) << word;
    // A set keeps one copy of equal texts, so comparing its size with the number of descriptions
    // afterwards shows whether two screens say the same thing.
    distinct.insert(description);
  }
  EXPECT_EQ(distinct.size(), d.size());
  // In the order of the describe lines in the script, which is not the order of the screens'
  // numbers. The eye appears three times: its picture, the choice of eye, then the normal eye.
  const std::string firsts[] = {"Le trajet", "L'arc-en-ciel", "Les fentes de Young", "Le spectre",
                                "Miroir plan", "Miroir convergent", "Miroir divergent", "Lentille convergente",
                                "Lentille divergente", "Exercice", "Prisme droit", "L'œil", "L'œil : choisissez",
                                "Œil normal", "Microscope", "Zoom", "Lunette de Galilée",
                                "Chapitre 4 : instruments d'optique"};
  // Searching backwards from position 0 can match only at the start, so this tests how the
  // description begins. The opening words tell the learner which screen has come up.
  for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i].rfind(firsts[i], 0), 0u) << d[i];
}

}  // namespace
}  // namespace lumiere
