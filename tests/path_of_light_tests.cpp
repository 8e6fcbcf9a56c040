// The path-of-light screens: the angle and the refracted run as the learner
// reads and sees them, the phase texts, the colour sweep, and the waits.
#include "light_waves/path_of_light.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunProgram;
using testing::RunScreen;
using testing::TextAt;
using testing::TextRow;

// Screen A draws one step every 8 ms from its entry at 0 ms: step k (0..502)
// is on the screen from k * 8 ms, seen by a capture at (k + 1) * 8 ms.
constexpr int kStepMs = 8;

TEST(PathOfLightAngle, RampsWithSinglePrecisionConstants) {
  struct Case {
    int phase;
    int16_t x;
    int16_t angle;
  };
  const Case cases[] = {
      {1, 100, 60}, {1, 109, 60}, {1, 110, 59}, {1, 200, 50},
      {2, 200, 50}, {2, 225, 43},  // 25 x 0.32f is just under 8
      {2, 250, 35}, {2, 356, 1},  {2, 357, 0}, {2, 499, -45}, {2, 500, -45},
      {3, 500, -45}, {3, 507, -46}, {3, 600, -60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IncidenceAngleShown(c.phase, c.x), c.angle) << "phase " << c.phase << " x " << c.x;
  }
}

TEST(PathOfLightAngle, RefractedRunRoundsTheStoredConstant) {
  struct Case {
    int16_t incidentRun, refractRun;
  };
  const Case cases[] = {
      {150, 67}, {-150, -67},  // x = 200 and 500: 67.4999..., not 67.5
      {1, 0},    {0, 0},    {-1, 0},  // x = 349, 350, 351
      {135, 61}, {120, 54}, {105, 47}, {90, 40}, {75, 34},  // the five colours of screen B
  };
  for (const Case& c : cases) EXPECT_EQ(RefractedRun(c.incidentRun), c.refractRun) << c.incidentRun;
}

TEST(PathOfLightScreenA, AngleAndMessagesAtTheEndOfEachPhase) {
  const int64_t phase1End = 101 * kStepMs, at225 = 127 * kStepMs, at329 = 231 * kStepMs;
  const int64_t phase2End = 402 * kStepMs, phase3End = 503 * kStepMs;
  const std::string script = "wait " + std::to_string(phase1End) + "\ntext a\nwait " +
                             std::to_string(at225 - phase1End) + "\ntext b\nwait " + std::to_string(at329 - at225) +
                             "\ntext c\nwait " + std::to_string(phase2End - at329) + "\ntext d\nwait " +
                             std::to_string(phase3End - phase2End) + "\ntext e\n";
  HeadlessResult r = RunScreen(ScreenId::PathOfLightScreen, script);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 5u);
  const std::string& a = r.captures[0].text;
  const std::string& b = r.captures[1].text;
  const std::string& c = r.captures[2].text;
  const std::string& d = r.captures[3].text;
  const std::string& e = r.captures[4].text;

  EXPECT_EQ(TextAt(a, 2, 19, 51), "LE TRAJET DE LA LUMIERE EST INDEPENDANT DE SON SENS");
  EXPECT_EQ(TextAt(a, 16, 6, 4), " 50 ");
  EXPECT_EQ(TextAt(a, 16, 55, 16), " Rayon réfléchi ");
  EXPECT_EQ(TextAt(a, 22, 7, 60), "   ANGLE d'INCIDENCE  GRAND  , il y a REFLECTION TOTALE     ");
  EXPECT_EQ(TextAt(a, 28, 5, 65), " TAPEZ + POUR RECOMMENCER . CLIQUEZ ou TAPEZ RETURN POUR LA SUITE");

  EXPECT_EQ(TextAt(b, 16, 6, 4), " 43 ");
  // 10 (four cells) then 9 (three): the fourth cell keeps the earlier trailing blank.
  EXPECT_EQ(TextAt(c, 16, 6, 4), " 9  ");

  EXPECT_EQ(TextAt(d, 16, 6, 4), "-45 ");
  EXPECT_EQ(TextAt(d, 16, 55, 16), " Rayon réfracté ");
  EXPECT_EQ(TextAt(d, 22, 7, 60), " ANGLE d'INCIDENCE  PETIT , le RAYON LUMINEUX  est REFRACTE ");
  EXPECT_EQ(TextAt(d, 25, 7, 60), "   LA DEVIATION DEPEND DE L'INDICE DE REFRACTION DU MILIEU  ");

  EXPECT_EQ(TextAt(e, 16, 6, 4), "-60 ");
  EXPECT_EQ(TextAt(e, 16, 55, 16), " Rayon réfléchi ");
  EXPECT_EQ(TextAt(e, 22, 7, 60), "   ANGLE d'INCIDENCE  GRAND  , il y a REFLECTION TOTALE     ");
  EXPECT_EQ(TextRow(e, 25).find("DEVIATION"), std::string::npos) << "row 25 is wiped for the second reflection";
  EXPECT_EQ(r.captures[4].screen, ScreenId::PathOfLightScreen);
}

TEST(PathOfLightScreenA, KeyTypedDuringTheAnimationIsTakenByTheWait) {
  struct Case {
    const char* key;
    bool replays;
  };
  const int64_t end = 503 * kStepMs;
  for (const Case c : {Case{"+", true}, Case{"x", false}}) {
    // The key goes down in phase 2; 51 steps after the end the replay is at x = 150.
    const std::string script = "wait 2000\nkey " + std::string(c.key) + "\nwait " +
                               std::to_string(end - 2000 + 51 * kStepMs) + "\ntext a\n";
    HeadlessResult r = RunScreen(ScreenId::PathOfLightScreen, script);
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 1u);
    const std::string& text = r.captures[0].text;
    if (c.replays) {
      EXPECT_EQ(TextAt(text, 16, 6, 4), " 55 ") << "replay at x = 150";
      EXPECT_EQ(TextAt(text, 2, 19, 51), "LE TRAJET DE LA LUMIERE EST INDEPENDANT DE SON SENS");
    } else {
      EXPECT_EQ(TextAt(text, 3, 1, 75),
                "LA DEVIATION DE LA LUMIERE EST PLUS GRANDE POUR LE VIOLET QUE POUR LE ROUGE");
    }
  }
}

// Screen B, entered by a right click at 4100 ms: colour i is drawn at
// 4100 + (i - 1) * 1000 ms and shown for one second.
TEST(PathOfLightScreenB, FiveColoursBendMoreTowardsViolet) {
  std::string script = "wait 4100\nclick 5 5 right\n";
  for (int i = 1; i <= 5; ++i) script += "wait " + std::string(i == 1 ? "500" : "1000") + "\nshot c" + std::to_string(i) + "\n";
  HeadlessResult r = RunScreen(ScreenId::PathOfLightScreen, script);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 5u);

  const std::string& text = r.captures[0].text;
  EXPECT_EQ(TextRow(text, 2).find_first_not_of(' '), std::string::npos) << "the title does not fit on row 2";
  EXPECT_EQ(TextAt(text, 3, 1, 75), "LA DEVIATION DE LA LUMIERE EST PLUS GRANDE POUR LE VIOLET QUE POUR LE ROUGE");
  EXPECT_EQ(TextAt(text, 13, 4, 7), "Couleur");
  EXPECT_EQ(TextAt(text, 9, 21, 15), " Rayon incident");  // the ray then crosses the last blank
  EXPECT_EQ(TextAt(text, 14, 55, 16), " Rayon réfracté ");
  EXPECT_EQ(TextAt(text, 22, 7, 60), "   LA DEVIATION DEPEND DE L'INDICE DE REFRACTION DU MILIEU  ");
  EXPECT_EQ(TextAt(text, 24, 7, 61), "             ET DE LA COULEUR DU RAYON LUMINEUX              ");
  EXPECT_EQ(TextAt(text, 28, 5, 67), " TAPEZ + POUR RECOMMENCER . CLIQUEZ ou TAPEZ RETURN POUR LE MENU1  ");

  const int colours[] = {4, 14, 2, 1, 5};
  const int runs[] = {61, 54, 47, 40, 34};
  for (int i = 0; i < 5; ++i) {
    const Frame& f = r.captures[static_cast<size_t>(i)].frame;
    EXPECT_EQ(PixelOf(f, 55, 248), colours[i]) << "colour sample " << i + 1;
    // The refracted bundle's first line ends at (353 + run, 269), just above the strip
    // that cuts the bundle off at the bottom of the block.
    int leftmost = -1;
    for (int x = 353; x < 640 && leftmost < 0; ++x) {
      if (PixelOf(f, x, 269) == colours[i]) leftmost = x;
    }
    EXPECT_EQ(leftmost, 353 + runs[i]) << "colour " << i + 1;
    EXPECT_NE(PixelOf(f, 353 + runs[i], 270), colours[i]);
  }
  EXPECT_EQ(r.finalGlobals.pathOfLight.dispersionColours, (std::array<int16_t, 6>{0, 4, 14, 2, 1, 5}));
}

TEST(PathOfLightScreenB, KeyDuringTheSweepEndsAPauseAndThenTheWait) {
  // Enter at 4100; a key at 6600 cuts the third colour's pause by half a
  // second, so the two passes (12 s) end at 15600.
  for (const char* key : {"x", "+"}) {
    const std::string script = "wait 4100\nkey Enter\nwait 2500\nkey " + std::string(key) +
                               "\nwait 8990\nstate before\nwait 20\nstate after\nwait 480\nshot later\n";
    HeadlessResult r = RunScreen(ScreenId::PathOfLightScreen, script);
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 3u);
    EXPECT_EQ(r.captures[0].screen, ScreenId::PathOfLightScreen);
    if (std::string(key) == "x") {
      EXPECT_EQ(r.captures[1].screen, ScreenId::Chapter1Menu);
    } else {
      EXPECT_EQ(r.captures[2].screen, ScreenId::PathOfLightScreen);
      EXPECT_EQ(PixelOf(r.captures[2].frame, 55, 248), 4) << "the sweep starts again with red";
      EXPECT_EQ(TextAt(r.captures[2].text, 3, 1, 12), "LA DEVIATION");
    }
  }
}

TEST(PathOfLightScreen, FromTheChapterMenuAndBack) {
  // Title 3 s, main menu "1", chapter menu "1": the demonstration starts at 6500 ms.
  HeadlessResult r = RunProgram(
      "wait 4000\nkey 1\nwait 1500\nkey 1\nwait 1100\nstate a\nwait 4100\nclick 300 300\nwait 12500\nkey Enter\n"
      "wait 100\nstate b\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::PathOfLightScreen);
  EXPECT_NE(r.captures[0].state.find("\"pointerCounter\": -1,"), std::string::npos) << "the pointer stays hidden";
  EXPECT_EQ(r.captures[1].screen, ScreenId::Chapter1Menu);
}

}  // namespace
}  // namespace lumiere
