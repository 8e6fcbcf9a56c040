// The ray construction exercise driven as a learner would: the pen, the
// segments and their colours, "-" and "+", the check and its success, the
// pen's limits and the ways back to the main menu.
#include <string>
#include <string_view>

#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunProgram;
using testing::RunScreen;
using testing::TextAt;

// One key typed, then a short wait so that every key is read on its own pass.
std::string Key(std::string_view name) { return "key " + std::string(name) + "\nwait 20\n"; }

std::string Keys(std::string_view name, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += Key(name);
  return script;
}

// From the object's tip parallel to the axis to the lens (bend at (402, 100)),
// then through F2 down to (562, 260), crossing the check box at about x = 540.
std::string ParallelRay() {
  return Key("*") + Keys("Right", 88) + Key("*") + Key("*") + Keys("Right", 40) +
         Keys("Down", 40) + Key("*");
}

// Typed right after "+", which starts it at (50, 102): towards the lens centre
// (bend at (398, 202)), then on through the image point to (594, 258).
std::string CentralRayAfterPlus() {
  return Keys("Right", 87) + Keys("Down", 25) + Key("*") + Key("*") + Keys("Right", 49) +
         Keys("Down", 14) + Key("*");
}

int CountColour(const Frame& frame, int colour) {
  int n = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) n += frame.At(x, y) == colour;
  return n;
}

TEST(RayExercise, EntryDrawsTheSceneResetsTheStateAndArrowsWaitForStar) {
  // Leftovers of an earlier visit must not survive the entry.
  HeadlessResult r = RunScreen(ScreenId::RayExercise, "text a\n" + Keys("Right", 3) + "state b\n",
                               [](Services&, Globals& g) {
                                 g.exercise.tracing = 1;
                                 g.exercise.rayColour = 13;
                                 g.exercise.foundColours = 0x7f;
                                 g.exercise.coloursFound = 3;
                                 g.exercise.segmentStartSet = g.exercise.segmentEndSet = 1;
                                 g.exercise.newRay = 1;
                                 g.objX = 300;
                               });
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  const Capture& a = r.captures[0];
  EXPECT_EQ(TextAt(a.text, 1, 26, 20), "LENTILLE CONVERGENTE");
  EXPECT_EQ(TextAt(a.text, 2, 5, 15), "Foyers F1 et F2");
  EXPECT_EQ(TextAt(a.text, 14, 1, 18), "Axe de la lentille");
  EXPECT_EQ(TextAt(a.text, 12, 62, 2), "F2");
  EXPECT_EQ(TextAt(a.text, 12, 38, 2), "F1");
  EXPECT_EQ(TextAt(a.text, 3, 53, 19), "Tracé impossible 0 ");
  EXPECT_EQ(TextAt(a.text, 2, 53, 19), std::string(19, ' '));
  EXPECT_EQ(TextAt(a.text, 22, 1, 78),
            "Tapez + pour lancer un nouveau rayon lumineux . Pour annuler un tracé, tapez -");
  EXPECT_EQ(TextAt(a.text, 27, 20, 43), "Débutez par les rayons du bas,ce sera mieux");
  EXPECT_EQ(TextAt(a.text, 28, 8, 62), "Pour retour au MENU tapez une autre touche ou cliquez à droite");
  EXPECT_EQ(PixelOf(a.frame, 50, 150), 12);   // the object
  EXPECT_EQ(PixelOf(a.frame, 400, 150), 15);  // the lens
  EXPECT_EQ(PixelOf(a.frame, 100, 200), 15);  // the axis
  EXPECT_EQ(PixelOf(a.frame, 303, 200), 15);  // F1's circle
  EXPECT_EQ(PixelOf(a.frame, 300, 200 - 3), 15);
  EXPECT_EQ(PixelOf(a.frame, 497, 200), 15);  // F2's circle
  EXPECT_EQ(PixelOf(a.frame, 250, 18), 3);    // the band under the title
  EXPECT_EQ(PixelOf(a.frame, 450, 52), 11);   // the status panel's face
  EXPECT_EQ(PixelOf(a.frame, 586, 58), 8);    // its shadow
  EXPECT_EQ(a.globals.exercise.rayColour, 9);
  EXPECT_EQ(a.globals.exercise.tracing, 0);
  EXPECT_EQ(a.globals.exercise.foundColours, 0);
  EXPECT_EQ(a.globals.exercise.coloursFound, 0);
  EXPECT_EQ(a.globals.exercise.segmentStartSet, 0);
  EXPECT_EQ(a.globals.exercise.segmentEndSet, 0);
  EXPECT_EQ(a.globals.exercise.newRay, 0);
  EXPECT_EQ(a.screen, ScreenId::RayExercise);
  // Not tracing: the arrows leave the pen at the tip.
  EXPECT_EQ(r.captures[1].globals.objX, 50);
  EXPECT_EQ(r.captures[1].globals.objY, 100);
  EXPECT_EQ(r.captures[1].screen, ScreenId::RayExercise);
}

TEST(RayExercise, SegmentIsWhiteWhileTracedThenTakesTheRayColour) {
  HeadlessResult r = RunScreen(ScreenId::RayExercise,
                               Key("*") + Keys("Right", 2) + "text a\n" + Key("*") + "text b\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Capture& tracing = r.captures[0];
  const Capture& done = r.captures[1];
  EXPECT_EQ(TextAt(tracing.text, 2, 53, 19), "Tracé possible   * ");
  EXPECT_EQ(TextAt(tracing.text, 3, 53, 19), std::string(19, ' '));
  EXPECT_EQ(TextAt(done.text, 3, 53, 19), "Tracé impossible 0 ");
  for (int x = 53; x <= 58; ++x) {
    EXPECT_EQ(PixelOf(tracing.frame, x, 100), 15) << x;
    EXPECT_EQ(PixelOf(done.frame, x, 100), 9) << x;
  }
  EXPECT_EQ(PixelOf(done.frame, 62, 100), 0);
  EXPECT_EQ(done.globals.exercise.segmentStartX, 50);
  EXPECT_EQ(done.globals.exercise.segmentEndX, 58);
  EXPECT_EQ(done.globals.exercise.segmentEndY, 100);
  EXPECT_EQ(done.globals.exercise.tracing, 0);
}

TEST(RayExercise, BendKeepsTheEndOfTheSegmentJustValidated) {
  // "*" at the bend of (50,100)-(90,100) starts the next segment there; the
  // previous pen position (86,100) lies on the validated segment and must not
  // be rubbed out.
  HeadlessResult r = RunScreen(ScreenId::RayExercise, Key("*") + Keys("Right", 10) + Key("*") +
                                                          Key("*") + Keys("Down", 5) + Key("*") +
                                                          "shot a\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Frame& f = r.captures[0].frame;
  for (int x = 53; x <= 90; ++x) EXPECT_EQ(PixelOf(f, x, 100), 9) << x;
  for (int y = 100; y <= 120; ++y) EXPECT_EQ(PixelOf(f, 90, y), 9) << y;
}

TEST(RayExercise, LearnerConstructsTheImageWithTwoRays) {
  const std::string script = "wait 4000\nkey 3\nwait 1500\nstate entered\n" + ParallelRay() +
                             "shot traced\n" + Key("+") + "text failed\n" + CentralRayAfterPlus() +
                             Key("+") + "wait 1500\ntext bravo\n" + Key("*") + "state restart\n" +
                             Key("a") + "wait 100\nstate out\n";
  HeadlessResult r = RunProgram(script);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 6u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::RayExercise);

  // The first ray, in colour 9, crosses the check box.
  const Frame& traced = r.captures[1].frame;
  EXPECT_EQ(PixelOf(traced, 200, 100), 9);
  EXPECT_EQ(PixelOf(traced, 538, 236), 9);

  // One colour is not enough: the next ray starts at (50, 102) in colour 10.
  const Capture& failed = r.captures[2];
  EXPECT_EQ(TextAt(failed.text, 2, 53, 19), "Tracé possible   * ");
  EXPECT_EQ(failed.globals.exercise.rayColour, 10);
  EXPECT_EQ(failed.globals.exercise.tracing, 1);
  EXPECT_EQ(failed.globals.objX, 50);
  EXPECT_EQ(failed.globals.objY, 102);
  EXPECT_EQ(failed.globals.exercise.anchorX, 50);
  EXPECT_EQ(failed.globals.exercise.anchorY, 102);
  EXPECT_EQ(failed.globals.exercise.segmentStartY, 102);
  EXPECT_EQ(failed.globals.exercise.foundColours, 1 << (9 - 8));
  EXPECT_EQ(failed.globals.exercise.coloursFound, 0);
  EXPECT_EQ(PixelOf(failed.frame, 541, 220), 0);  // no image yet

  // The second ray, in colour 10, makes it: image bar, green panel, text.
  const Capture& bravo = r.captures[3];
  EXPECT_EQ(r.beeps, 4);
  EXPECT_EQ(bravo.globals.exercise.coloursFound, 2);
  EXPECT_EQ(bravo.globals.exercise.foundColours, (1 << 1) | (1 << 2));
  EXPECT_EQ(bravo.globals.exercise.rayColour, 11);
  EXPECT_EQ(bravo.globals.objX, 0);
  EXPECT_EQ(bravo.globals.objY, 330);
  EXPECT_EQ(PixelOf(bravo.frame, 541, 220), 14);
  EXPECT_EQ(PixelOf(bravo.frame, 539, 201), 14);
  EXPECT_EQ(PixelOf(bravo.frame, 543, 240), 14);
  EXPECT_EQ(PixelOf(bravo.frame, 300, 400), 10);
  EXPECT_EQ(PixelOf(bravo.frame, 300, 328), 15);  // the panel's frame
  EXPECT_EQ(TextAt(bravo.text, 24, 19, 42), " BRAVO , vous avez bien construit l'image ");
  EXPECT_EQ(TextAt(bravo.text, 28, 19, 42), " Tapez une touche pour retourner au Menu  ");
  EXPECT_EQ(TextAt(bravo.text, 3, 53, 19), "Tracé impossible 0 ");

  // After the success "*" starts a segment at the panel's corner.
  const Capture& restart = r.captures[4];
  EXPECT_EQ(restart.screen, ScreenId::RayExercise);
  EXPECT_EQ(restart.globals.exercise.tracing, 1);
  EXPECT_EQ(restart.globals.exercise.anchorX, 0);
  EXPECT_EQ(restart.globals.exercise.anchorY, 330);
  EXPECT_EQ(restart.globals.exercise.segmentStartX, 0);
  EXPECT_EQ(restart.globals.exercise.segmentStartY, 330);

  EXPECT_EQ(r.captures[5].screen, ScreenId::MainMenu);
}

TEST(RayExercise, EverySuccessfulCheckBeepsFourTimes) {
  // foundColours only grows, so the next "+" succeeds again. That check also
  // sees the last segment, redrawn in colour 11 before the colour is raised,
  // and the yellow image bar, which reaches into the box.
  HeadlessResult r = RunScreen(ScreenId::RayExercise, ParallelRay() + Key("+") +
                                                          CentralRayAfterPlus() + Key("+") +
                                                          "wait 1500\n" + Key("+") + "wait 1500\n");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.beeps, 8);
  EXPECT_EQ(r.finalGlobals.exercise.coloursFound, 4);
  EXPECT_EQ(r.finalGlobals.exercise.foundColours, (1 << 1) | (1 << 2) | (1 << 3) | (1 << 6));
}

TEST(RayExercise, PlusWhileTracingClosesTheSegmentAtTheNewRayStartInTheNewColour) {
  HeadlessResult r =
      RunScreen(ScreenId::RayExercise, Key("*") + Keys("Right", 5) + Key("+") + "state a\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Capture& a = r.captures[0];
  EXPECT_EQ(a.globals.exercise.tracing, 0);
  EXPECT_EQ(a.globals.exercise.rayColour, 10);
  EXPECT_EQ(a.globals.exercise.segmentEndX, 50);
  EXPECT_EQ(a.globals.exercise.segmentEndY, 102);
  EXPECT_EQ(a.globals.exercise.newRay, 1);
  EXPECT_EQ(TextAt(a.text, 3, 53, 19), "Tracé impossible 0 ");
  EXPECT_EQ(PixelOf(a.frame, 50, 101), 10);  // (50,100)-(50,102), over the object
  EXPECT_EQ(PixelOf(a.frame, 60, 100), 15);  // the rubber line stays white
  EXPECT_EQ(PixelOf(a.frame, 70, 100), 15);
}

TEST(RayExercise, MinusCancelsOnlyTheLastValidatedSegment) {
  // Two segments: (50,100)-(90,100), then (90,100)-(90,140).
  const std::string two = Key("*") + Keys("Right", 10) + Key("*") + Key("*") + Keys("Down", 10) +
                          Key("*");
  HeadlessResult r = RunScreen(ScreenId::RayExercise, two + Key("-") + "state once\n" + Key("-") +
                                                          "state twice\n" + Key("+") +
                                                          "state plus\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  for (const Capture& c : r.captures) {
    for (int y = 101; y <= 140; ++y) EXPECT_EQ(PixelOf(c.frame, 90, y), 0) << c.path << " " << y;
    for (int x = 53; x <= 89; ++x) EXPECT_EQ(PixelOf(c.frame, x, 100), 9) << c.path << " " << x;
  }
  const Capture& once = r.captures[0];
  EXPECT_EQ(once.globals.objX, 90);  // back at the cancelled segment's start
  EXPECT_EQ(once.globals.objY, 100);
  EXPECT_EQ(once.globals.exercise.segmentStartSet, 0);
  EXPECT_EQ(once.globals.exercise.segmentEndSet, 0);
  EXPECT_EQ(r.captures[1].globals.objX, 90);
  EXPECT_EQ(r.captures[2].globals.exercise.rayColour, 10);
}

TEST(RayExercise, MinusWhileTracingLeavesTheEarlierRaysAlone) {
  // Ray 1 from the tip down to (198, 300) misses the box; "+" starts ray 2 at
  // (50, 102), right beside ray 1's start. Cancelling ray 2's first segment
  // must not rub out anything of ray 1.
  HeadlessResult r = RunScreen(ScreenId::RayExercise, Key("*") + Keys("Right", 37) +
                                                          Keys("Down", 50) + Key("*") + Key("+") +
                                                          Keys("Right", 5) + "shot before\n" +
                                                          Key("-") + "state after\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Capture& before = r.captures[0];
  const Capture& after = r.captures[1];
  EXPECT_EQ(before.globals.exercise.rayColour, 10);
  EXPECT_GT(CountColour(before.frame, 9), 100);
  EXPECT_EQ(CountColour(after.frame, 9), CountColour(before.frame, 9));
  EXPECT_EQ(after.globals.exercise.tracing, 0);
  EXPECT_EQ(after.globals.objX, 50);
  EXPECT_EQ(after.globals.objY, 102);
  EXPECT_EQ(PixelOf(after.frame, 60, 102), 15);  // the rubber line stays
}

TEST(RayExercise, PenStopsOnlyAtTheRightAndAtTheBottom) {
  HeadlessResult r = RunScreen(ScreenId::RayExercise,
                               Key("*") + Keys("Right", 160) + Keys("Down", 70) + "state far\n" +
                                   Key("*") + Key("*") + Keys("Left", 200) + Keys("Up", 40) +
                                   "state near\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Globals& far = r.captures[0].globals;
  EXPECT_EQ(far.objX, 638);
  EXPECT_EQ(far.objY, 349);
  EXPECT_EQ(PixelOf(r.captures[0].frame, 638, 349), 15);  // the rubber line reaches the pen
  const Globals& near = r.captures[1].globals;
  EXPECT_EQ(near.objX, 638 - 800);
  EXPECT_EQ(near.objY, 349 - 160);
  EXPECT_EQ(r.captures[1].screen, ScreenId::RayExercise);
}

TEST(RayExercise, PenHeldLeftLongEnoughDoesNotJumpToTheRight) {
  // 8300 steps of 4 pixels go past the 16-bit range: the pen stays far left.
  HeadlessResult r = RunScreen(ScreenId::RayExercise, Key("*") + Keys("Left", 8300) + "state a\n");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.captures[0].globals.objX, -32768);
  EXPECT_EQ(r.captures[0].globals.exercise.tracing, 1);
}

TEST(RayExercise, RaysFromColourSixteenOnStayWhite) {
  // Holding "+" raises the colour on and on; ray 256 must not turn black.
  HeadlessResult r = RunScreen(ScreenId::RayExercise,
                               Keys("+", 247) + "state a\n" + Keys("Right", 5) + Key("*") +
                                   "state b\n");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.captures[0].globals.exercise.rayColour, 256);
  EXPECT_EQ(r.captures[0].globals.exercise.tracing, 1);
  EXPECT_EQ(PixelOf(r.captures[1].frame, 60, 102), 15);
  EXPECT_EQ(PixelOf(r.captures[1].frame, 70, 102), 15);
}

TEST(RayExercise, WaysOut) {
  struct Case {
    std::string script;
    ScreenId screen;
  };
  const Case cases[] = {
      {"click 300 300 right\n", ScreenId::MainMenu},
      {Key("1"), ScreenId::MainMenu},
      {Key("Enter"), ScreenId::MainMenu},
      {Key("Esc"), ScreenId::MainMenu},
      {Key("a"), ScreenId::MainMenu},
      {Key("*") + Key("Right") + Key("Esc"), ScreenId::MainMenu},
      {"click 300 300\n", ScreenId::RayExercise},
      {"click 300 300 middle\n", ScreenId::RayExercise},
      {Key("F1"), ScreenId::RayExercise},
      {Key("*") + Key("F1"), ScreenId::RayExercise},
      {Key("Left"), ScreenId::RayExercise},
  };
  for (const Case& c : cases) {
    HeadlessResult r = RunScreen(ScreenId::RayExercise, c.script + "wait 200\nstate s\n");
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 1u) << c.script;
    EXPECT_EQ(r.captures[0].screen, c.screen) << c.script;
    EXPECT_FALSE(r.ended) << c.script;
  }
}

TEST(RayExercise, SecondVisitStartsWithNoFoundColours) {
  // Visit 1 finds colour 9. Visit 2: an empty "+" (colour 10), then one ray
  // in colour 10 through the box: with colour 9 forgotten that is one colour.
  const std::string visit1 = ParallelRay() + Key("+") + Key("1") + "wait 100\n";
  const std::string visit2 = "key 3\nwait 1500\n" + Key("+") + CentralRayAfterPlus() + Key("+") +
                             "wait 1500\nstate s\n";
  HeadlessResult r = RunProgram("wait 4000\nkey 3\nwait 1500\n" + visit1 + visit2);
  ASSERT_EQ(r.status, 0) << r.error;
  const Capture& s = r.captures[0];
  EXPECT_EQ(s.screen, ScreenId::RayExercise);
  EXPECT_EQ(s.globals.exercise.foundColours, 1 << (10 - 8));
  EXPECT_EQ(s.globals.exercise.rayColour, 11);
  EXPECT_EQ(r.beeps, 0);
  EXPECT_EQ(PixelOf(s.frame, 541, 220), 0);
}

TEST(RayExercise, KeyRepeatingTheChoiceInTheMainMenuStartsNoRay) {
  // "+" or "*" matches no main-menu item, so the menu repeats item 3; the key
  // is not taken for an exercise key on entry.
  for (const char* key : {"+", "*"}) {
    HeadlessResult r = RunProgram("wait 4000\nkey 3\nwait 1500\n" + Key("1") + "wait 100\n" +
                                  Key(key) + "wait 1500\ntext s\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const Capture& s = r.captures[0];
    EXPECT_EQ(s.screen, ScreenId::RayExercise) << key;
    EXPECT_EQ(s.globals.exercise.tracing, 0) << key;
    EXPECT_EQ(s.globals.exercise.rayColour, 9) << key;
    EXPECT_EQ(TextAt(s.text, 3, 53, 19), "Tracé impossible 0 ") << key;
  }
}

}  // namespace
}  // namespace lumiere
