// The electromagnetic spectrum: what pointing at each label writes, when the
// box is cleared, the one-second cycle and the ways back to the menu.
#include <initializer_list>
#include <sstream>
#include <utility>

#include "session/script.h"
#include "session/text_readback.h"
#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunProgram;
using testing::TextAt;
using testing::TextRow;

// A script from lines at absolute times (ms, ascending), with a harmless
// input event (the middle button, never pressed, going up) every millisecond.
// The screen's cycle polls the keyboard right after its previous poll, with no
// input or wait between; without such events the headless clock would take
// that for an idle loop and jump to the next script line. With them the
// cycles keep their one-second rhythm (each at most 1 ms late), so times of
// leaving are checked to within a few milliseconds.
std::string Timeline(std::initializer_list<std::pair<int, std::string>> lines) {
  std::string script;
  int now = 0;
  for (const auto& [time, line] : lines) {
    for (; now < time; ++now) script += "wait 1\nrelease middle\n";
    script += line + "\n";
  }
  return script;
}

struct Look {
  int64_t timeMs;
  std::string text;
  Frame frame;
};

struct Visit {
  ScreenId next;
  int64_t leftMs;
  int pointerCounter;  // when the screen has returned
};

struct SpectrumRun {
  std::vector<Look> looks;    // one per "text" or "shot" line
  std::vector<Visit> visits;  // the visits that ended before the script ran out
};

// Runs the screen, `visits` times in a row, as the chapter menu hands over
// (mode 12, screen cleared, pointer hidden once), without its picture. A
// "shot mark" line paints a light-red patch into the box area at that moment
// (row 24, right of the prompt, where no band or topic writes), so a later
// look tells whether the box was cleared since.
SpectrumRun RunSpectrum(const std::string& script_text, int visits = 1) {
  SpectrumRun run;
  Script script;
  ScriptError error;
  std::istringstream in(script_text);
  EXPECT_TRUE(ParseScript(in, script, error)) << error.reason;
  Services* services = nullptr;
  HeadlessBackend backend(std::move(script.events), script.endUs, true, [&](const ScriptOutput& output) {
    if (output.path == "mark") {
      services->FillBox(628, 370, 636, 380, 12);
      return;
    }
    run.looks.push_back({services->nowUs() / 1000, ReadTextGrid(services->frame()), services->frame()});
  });
  Services sv(backend);
  services = &sv;
  sv.SetPictureFolder("/nonexistent");
  Globals g;
  sv.MouseReset();
  sv.SetScreenMode(12);
  sv.ClearScreen();
  try {
    for (int v = 0; v < visits; ++v) {
      const ScreenId next = SpectrumScreen(sv, g);
      run.visits.push_back({next, sv.nowUs() / 1000, sv.pointerCounter()});
    }
  } catch (const ProgramExit&) {
  }
  return run;
}

bool Marked(const Look& look) { return PixelOf(look.frame, 632, 375) == 12; }

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

const char* const kPrompt = "Pointez la souris sur la rubrique  ou  cliquez / tapez une touche pour le menu";

// Each cycle reads the mouse at about 0, 1000, 2000 ... ms and acts on that
// position after its one-second pause: a pointer moved at 500 ms is acted on
// at about 2000 ms.
TEST(Spectrum, EachLabelAreaWithItsBoundsExcluded) {
  struct Case {
    int x, y;
    const char* title;  // "" when nothing may be written
  };
  const Case cases[] = {
      {524, 140, " GRANDES ONDES "},      {631, 140, " GRANDES ONDES "},  {600, 136, " GRANDES ONDES "},
      {523, 140, ""},                     {632, 140, ""},                 {600, 135, ""},
      {600, 146, ""},                     {470, 165, " ONDES RADIOPHONIQUES "},
      {400, 150, " ONDES COURTES "},      {300, 140, " ONDES CENTIMETRIQUES "},
      {250, 150, " MICRO-ONDES "},        {200, 140, " INFRAROUGE "},     {150, 95, " LUMIERE VISIBLE "},
      {170, 150, " ULTRAVIOLET "},        {100, 140, " RAYONS X "},       {50, 150, " RAYONS GAMMA "},
      {1, 165, " RAYONS COSMIQUES "},     {0, 165, ""},                   {121, 170, " RAYONS COSMIQUES "},
      {350, 95, " PERIODE "},             {327, 95, ""},                  {100, 80, " LONGUEUR D'ONDE "},
      {100, 86, ""},                      {300, 180, ""},
  };
  for (const Case& c : cases) {
    SpectrumRun run = RunSpectrum(
        Timeline({{500, "move " + std::to_string(c.x) + " " + std::to_string(c.y)}, {2500, "text a"}}));
    ASSERT_EQ(run.looks.size(), 1u);
    const std::string& text = run.looks[0].text;
    const std::string title = c.title;
    if (title.empty()) {
      EXPECT_EQ(TextRow(text, 17), Blanks(80)) << c.x << ", " << c.y;
      EXPECT_EQ(TextRow(text, 25), Blanks(80)) << "no prompt before a box, at " << c.x << ", " << c.y;
    } else {
      EXPECT_EQ(TextAt(text, 17, 35, static_cast<int>(title.size())), title) << c.x << ", " << c.y;
      EXPECT_EQ(TextAt(text, 25, 1, 78), kPrompt);
    }
    EXPECT_TRUE(run.visits.empty()) << "pointing never leaves, at " << c.x << ", " << c.y;
  }
}

TEST(Spectrum, BandBoxWritesLabelsAndStringsBackToBack) {
  SpectrumRun run = RunSpectrum(Timeline({{500, "move 250 150"}, {2500, "text band5"}, {2600, "move 1 165"},
                                          {4500, "text band11"}, {4600, "move 470 165"}, {6500, "text band2"}}));
  ASSERT_EQ(run.looks.size(), 3u);
  const std::string& b5 = run.looks[0].text;
  EXPECT_EQ(TextRow(b5, 17), Blanks(34) + " MICRO-ONDES " + Blanks(33));
  EXPECT_EQ(TextRow(b5, 18), Blanks(80));
  EXPECT_EQ(TextRow(b5, 19), "Plage des fréquences : de 1 GigaHz à 300 GigaHz" + Blanks(33));
  EXPECT_EQ(TextRow(b5, 20), "Longueurs d'onde :de 300 millimètres à 1 millimètre" + Blanks(29));
  EXPECT_EQ(TextRow(b5, 21), "Observations : Chauffage par induction" + Blanks(42));
  EXPECT_EQ(TextRow(b5, 22), "Cuisine , industrie " + Blanks(60));
  EXPECT_EQ(TextRow(b5, 25), std::string(kPrompt) + Blanks(2));

  const std::string& b11 = run.looks[1].text;
  EXPECT_EQ(TextAt(b11, 19, 1, 62), "Plage des fréquences :> à 500.000.000.000.000.000.000.000 herz");
  EXPECT_EQ(TextAt(b11, 20, 1, 46), "Longueurs d'onde : moins de 0,000045 angstroem");
  EXPECT_EQ(TextAt(b11, 21, 1, 50), "Observations : Emis par les étoiles dans le cosmos");
  EXPECT_EQ(TextAt(b11, 22, 1, 39), "Réception aléatoire , traversent tout !");

  // Band 2's note: one line of about 40 characters, written from column 1.
  const std::string note = TextRow(run.looks[2].text, 22);
  const size_t end = note.find_last_not_of(' ');
  ASSERT_NE(end, std::string::npos);
  EXPECT_NE(note.find("Marconi"), std::string::npos);
  EXPECT_GE(end + 1, 35u);
  EXPECT_LE(end + 1, 50u);
}

TEST(Spectrum, BoxIsClearedOnlyWhenAnotherBandIsShown) {
  SpectrumRun run = RunSpectrum(Timeline({
      {500, "move 524 140"},   // band 1, written at 2000
      {2100, "shot mark"},
      {3100, "text same"},     // band 1 again at 3000: written over itself
      {3500, "move 250 150"},  // band 5 at 5000: the box is cleared first
      {5100, "text other"},
      {5200, "shot mark"},
      {5500, "move 300 180"},  // no area at 7000: band 5 again, not cleared
      {7100, "text none"},
  }));
  ASSERT_EQ(run.looks.size(), 3u);
  EXPECT_TRUE(Marked(run.looks[0]));
  EXPECT_EQ(TextAt(run.looks[0].text, 17, 35, 15), " GRANDES ONDES ");
  EXPECT_FALSE(Marked(run.looks[1]));
  EXPECT_EQ(TextRow(run.looks[1].text, 22), "Cuisine , industrie " + Blanks(60)) << "no tail of band 1's note";
  EXPECT_TRUE(Marked(run.looks[2]));
  EXPECT_EQ(TextAt(run.looks[2].text, 17, 35, 13), " MICRO-ONDES ");
}

TEST(Spectrum, TopicIsRewrittenEachCycleAndGivesWayToTheLastBand) {
  SpectrumRun run = RunSpectrum(Timeline({
      {500, "move 350 95"},    // period topic at 2000, and again at 3000
      {2100, "shot mark"},
      {3100, "text period"},
      {3500, "move 300 180"},  // no area, no band yet: the topic stays
      {5100, "text stays"},
      {5500, "move 400 150"},  // band 3 at 7000
      {7500, "move 100 80"},   // wavelength topic at 9000
      {9100, "text wavelength"},
      {9500, "move 300 180"},  // no area at 11000: band 3 comes back on a cleared box
      {11100, "text back"},
  }));
  ASSERT_EQ(run.looks.size(), 4u);
  const std::string& period = run.looks[0].text;
  EXPECT_FALSE(Marked(run.looks[0])) << "the topic clears the box every cycle";
  EXPECT_EQ(TextAt(period, 17, 35, 9), " PERIODE ");
  EXPECT_EQ(TextRow(period, 18), "Intervalle de temps en secondes séparant 2 passages" + Blanks(29));
  EXPECT_EQ(TextRow(period, 19), "d'une onde par la meme valeur , dans le meme sens" + Blanks(31));
  EXPECT_EQ(TextRow(period, 20), "La période du courant électrique dure 1/50ème de seconde" + Blanks(24));
  EXPECT_EQ(TextRow(period, 21), "La FREQUENCE , en Herz , est l'inverse de la PERIODE" + Blanks(28));
  EXPECT_EQ(TextRow(period, 22), "1 mégaherz ou MHz = 1.000.000 herz" + Blanks(46));
  EXPECT_EQ(TextRow(period, 23), "1 gigaherz ou GigaHz = 1.000 MHz =1.000.000.000 herz" + Blanks(28));
  EXPECT_EQ(TextAt(period, 25, 1, 78), kPrompt);

  EXPECT_EQ(TextRow(run.looks[1].text, 18), TextRow(period, 18));

  const std::string& wavelength = run.looks[2].text;
  EXPECT_EQ(TextAt(wavelength, 17, 35, 17), " LONGUEUR D'ONDE ");
  EXPECT_EQ(TextRow(wavelength, 18), "Longueur parcourue par l'onde pendant une Période" + Blanks(31));
  EXPECT_EQ(TextRow(wavelength, 19), "LONGUEUR d'ONDE = VITESSE de propagation  X   PERIODE" + Blanks(27));
  EXPECT_EQ(TextRow(wavelength, 20), "LONGUEUR d'ONDE = VITESSE de propagation  /  FREQUENCE" + Blanks(26));
  EXPECT_EQ(TextRow(wavelength, 21), "La vitesse de la lumiere est 300.000 kms/seconde dans le vide" + Blanks(19));
  EXPECT_EQ(TextRow(wavelength, 22), "1 micron = 1 mètre/1.000.000   1 angstroem = 1 micron/10.000" + Blanks(20));
  EXPECT_EQ(TextRow(wavelength, 23), Blanks(80));

  const std::string& back = run.looks[3].text;
  EXPECT_EQ(TextAt(back, 17, 35, 15), " ONDES COURTES ");
  EXPECT_EQ(TextRow(back, 18), Blanks(80)) << "the topic's lines are cleared";
  EXPECT_EQ(TextRow(back, 22), "Radio MF,Police,trafic aviation,amateurs " + Blanks(39));
  EXPECT_TRUE(run.visits.empty());
}

TEST(Spectrum, WaysBackToTheMenu) {
  struct Case {
    const char* what;
    std::string script;
    int64_t leftMs;      // -1: still on the screen when the script ends
    int pointerCounter;   // after leaving
  };
  const Case cases[] = {
      {"key during the pause: at once, pointer left shown", Timeline({{1500, "key Esc"}, {4000, "text end"}}), 1500, 0},
      {"button held at the next mouse read", Timeline({{1500, "press left"}, {4000, "text end"}}), 2000, -1},
      {"right button likewise", Timeline({{1500, "press right"}, {4000, "text end"}}), 2000, -1},
      {"click released within the pause is missed", Timeline({{1200, "click 300 300"}, {4000, "text end"}}), -1, 0},
      {"instant click within the pause is missed", Timeline({{1200, "press left\nrelease left"}, {4000, "text end"}}), -1,
       0},
      {"pointer on the menu area, after the pause", Timeline({{500, "move 300 200"}, {4000, "text end"}}), 2000, -1},
      {"a move during the pause counts from the next read", Timeline({{1500, "move 300 200"}, {4000, "text end"}}), 3000,
       -1},
      {"menu bounds are excluded", Timeline({{500, "move 234 200"}, {1500, "move 300 190"}, {4000, "text end"}}), -1, 0},
  };
  for (const Case& c : cases) {
    SpectrumRun run = RunSpectrum(c.script);
    if (c.leftMs < 0) {
      EXPECT_TRUE(run.visits.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(run.visits.size(), 1u) << c.what;
    EXPECT_EQ(run.visits[0].next, ScreenId::Chapter1Menu) << c.what;
    EXPECT_NEAR(run.visits[0].leftMs, c.leftMs, 5) << c.what;
    EXPECT_EQ(run.visits[0].pointerCounter, c.pointerCounter) << c.what;
  }
}

TEST(Spectrum, SecondVisitStartsWithANewBox) {
  // Visit 1 shows band 1 and ends on a key at 2500; visit 2 starts at once,
  // puts the pointer back at (310, 170) and reads it at 2500, 3500, ...
  SpectrumRun run = RunSpectrum(Timeline({
                                    {500, "move 524 140"},
                                    {2500, "key a"},
                                    {3000, "shot mark"},
                                    {3000, "move 524 140"},  // band 1 again at 4500
                                    {4600, "text second"},
                                }),
                                2);
  ASSERT_EQ(run.visits.size(), 1u);
  ASSERT_EQ(run.looks.size(), 1u);
  EXPECT_EQ(TextAt(run.looks[0].text, 17, 35, 15), " GRANDES ONDES ");
  EXPECT_FALSE(Marked(run.looks[0])) << "the first box of a visit is written on a cleared area";
}

TEST(Spectrum, FromTheChapterMenuAndBack) {
  HeadlessResult r = RunProgram("wait 4000\nkey 1\nwait 1500\nkey 4\nwait 1100\nstate a\nkey Enter\nwait 100\nstate b\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::SpectrumScreen);
  EXPECT_EQ(r.captures[0].globals.pictureFile, "onde.gif");
  EXPECT_NE(r.captures[0].state.find("\"pointerX\": 310,"), std::string::npos);
  EXPECT_NE(r.captures[0].state.find("\"pointerCounter\": 0,"), std::string::npos) << "the pointer is shown";
  EXPECT_EQ(r.captures[1].screen, ScreenId::Chapter1Menu);
}

}  // namespace
}  // namespace lumiere
