// Every figure a description says, at every position of the chapter-2 and
// chapter-4 screens, against the mirror and thin-lens equations worked out
// here: the distances in focal lengths, the size factor, real or virtual,
// upright or inverted and the sides, each within the rounding of what is
// said and of one pixel. The screens' drawing steps set the state, as a key
// press would; the description is read from the picture they leave.
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "session/describe_screen.h"
#include "session/text_readback.h"
#include "describe/text_grid.h"
#include "instruments/screens.h"
#include "mirrors_lenses/screens.h"
#include "test_support.h"

namespace lumiere {
namespace {

// "2,35" or "une" as a number; "moins" never comes before a distance.
double Number(const std::string& said) {
  return said == "une" || said == "un" ? 1.0 : std::stod(std::regex_replace(said, std::regex(","), "."));
}

// How far a said figure may be from the equation's: half a unit of its last
// digit, and what one pixel of the drawing moves it by.
double Tolerance(const std::string& said, double pixel) {
  const size_t comma = said.find(',');
  const int decimals = comma == std::string::npos ? 0 : static_cast<int>(said.size() - comma - 1);
  return 0.5 * std::pow(10.0, -decimals) + pixel + 1e-9;
}

const std::string kNumber = "([0-9]+(?:,[0-9]+)?|une|un)";

struct Said {
  bool real = false, upright = false, inField = true;
  std::optional<double> factor;  // nothing for "de même taille"
  std::string factorText;
  double distance = 0;           // in focal lengths, from the element
  std::string distanceText;
  std::string side, axisSide;
};

std::optional<Said> SaidImage(const std::string& d) {
  static const std::regex image("(Image réelle|Image virtuelle)(?:, au foyer)?, (droite|renversée), (?:(?:agrandie|réduite) : " +
                                kNumber + " fois la taille de l'objet|de même taille que l'objet), (?:à " + kNumber +
                                " distances? focales? (à gauche de la lentille|à droite de la lentille|devant le "
                                "miroir|derrière le miroir)|sur (?:la lentille|le miroir)), (au-dessus de l'axe|"
                                "au-dessous de l'axe|sur l'axe)( ; elle est hors du champ)?");
  std::smatch m;
  if (!std::regex_search(d, m, image)) return std::nullopt;
  Said s;
  s.real = m[1] == "Image réelle";
  s.upright = m[2] == "droite";
  if (m[3].matched) s.factor = Number(m[3]), s.factorText = m[3];
  if (m[4].matched) s.distance = Number(m[4]), s.distanceText = m[4];
  s.side = m[5];
  s.axisSide = m[6];
  s.inField = !m[7].matched;
  return s;
}

std::optional<std::pair<double, std::string>> SaidObjectDistance(const std::string& d, std::string& side) {
  static const std::regex object("Objet (?:réel|virtuel), (?:à " + kNumber +
                                 " distances? focales? (à gauche de la lentille|à droite de la lentille|devant le "
                                 "miroir|derrière le miroir)|sur (?:la lentille|le miroir))");
  std::smatch m;
  if (!std::regex_search(d, m, object)) return std::nullopt;
  side = m[2].matched ? std::string(m[2]) : "";
  return std::make_pair(m[1].matched ? Number(m[1]) : 0.0, m[1].matched ? std::string(m[1]) : "0");
}

struct Chapter2Screen {
  ScreenId id;
  void (*draw)(Services&, Globals&);
  bool mirror;
  double x, focal;  // the element's x and its signed focal length, in pixels
  int minX, maxX;
  std::string front, back;  // the words for the side light comes from, and the other
};

TEST(DescribeEquations, EveryPositionOfTheChapter2ScreensAgreesWithTheEquations) {
  const Chapter2Screen screens[] = {
      {ScreenId::ConvergingLensScreen, DrawConvergingLens, false, 400, 50, 1, 639, "à gauche de la lentille",
       "à droite de la lentille"},
      {ScreenId::DivergingLensScreen, DrawDivergingLens, false, 400, -50, 1, 450, "à gauche de la lentille",
       "à droite de la lentille"},
      {ScreenId::ConvergingMirrorScreen, DrawConvergingMirror, true, 510, 160, 1, 639, "devant le miroir",
       "derrière le miroir"},
      {ScreenId::DivergingMirrorScreen, DrawDivergingMirror, true, 290, -120, 3, 639, "devant le miroir",
       "derrière le miroir"},
  };
  for (const Chapter2Screen& screen : screens) {
    for (const int y : {120, 199, 244}) {
      for (int x = screen.minX; x <= screen.maxX; ++x) {
        testing::Surface surface;
        Globals& g = surface.g;
        g.objX = static_cast<int16_t>(x);
        g.objY = static_cast<int16_t>(y);
        g.moveDir = 1;
        screen.draw(surface.sv, g);
        if (g.objX != x) continue;  // limited or stepped over the mirror: that position is another's
        SCOPED_TRACE(std::string(ScreenName(screen.id)) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        const std::string grid = ReadTextGrid(surface.sv.frame());
        const TextGrid shown(grid);
        const std::string d = DescribeScreen(screen.id, surface.sv, g, grid);
        const double f = std::fabs(screen.focal);
        // The equations: positions counted positive on the side light comes from for a mirror,
        // along the light for a lens.
        double image, magnification;
        bool real;
        const bool atFocus = screen.mirror ? screen.x - x == screen.focal : x - screen.x == -screen.focal;
        if (shown.Has("Objet au Foyer") || atFocus) {
          EXPECT_NE(d.find("en principe à l'infini"), std::string::npos) << d;
          continue;
        }
        if (screen.mirror) {
          const double u = screen.x - x;
          const double v = u == 0 ? 0 : 1 / (1 / screen.focal - 1 / u);
          image = screen.x - v, magnification = u == 0 ? 1 : -v / u, real = v > 0;
        } else {
          const double u = x - screen.x;
          const double v = u == 0 ? 0 : 1 / (1 / screen.focal + 1 / u);
          image = screen.x + v, magnification = u == 0 ? 1 : v / u, real = v > 0;
        }
        const std::optional<Said> said = SaidImage(d);
        ASSERT_TRUE(said) << d;
        EXPECT_EQ(said->real, real) << d;
        EXPECT_EQ(said->upright, magnification > 0) << d;
        if (said->factor) {
          EXPECT_NEAR(*said->factor, std::fabs(magnification), Tolerance(said->factorText, 0)) << d;
        } else {
          EXPECT_NEAR(std::fabs(magnification), 1.0, 0.05) << d;
        }
        const double imageLengths = (image - screen.x) / f;
        EXPECT_NEAR(said->distance, std::fabs(imageLengths), Tolerance(said->distanceText, 1 / f)) << d;
        if (std::fabs(imageLengths) > 0.05) {
          const bool front = screen.mirror ? image < screen.x : image < screen.x;
          EXPECT_EQ(said->side, front ? screen.front : screen.back) << d;
        }
        const double tip = 200 + magnification * (y - 200);
        if (std::fabs(tip - 200) >= 1) {
          EXPECT_EQ(said->axisSide, tip < 200 ? "au-dessus de l'axe" : "au-dessous de l'axe") << d;
        }
        EXPECT_EQ(said->inField, !shown.Has("Image hors du champ")) << d;
        if (x >= 4) {
          std::string side;
          const auto object = SaidObjectDistance(d, side);
          ASSERT_TRUE(object) << d;
          EXPECT_NEAR(object->first, std::fabs(x - screen.x) / f, Tolerance(object->second, 0)) << d;
          if (!side.empty()) {
            EXPECT_EQ(side, x < screen.x ? screen.front : screen.back) << d;
          }
          EXPECT_NE(d.find(x < screen.x ? "Objet réel" : "Objet virtuel"), std::string::npos) << d;
        }
        EXPECT_NE(d.find(real ? "se coupent au sommet de l'image" : "ce sont leurs prolongements"), std::string::npos) << d;
      }
    }
  }
}

// The first number before `words` in `d` (a distance, a factor), with its text.
std::pair<double, std::string> NumberBefore(const std::string& d, const std::string& words) {
  std::smatch m;
  if (!std::regex_search(d, m, std::regex(kNumber + " " + words))) return {-1, ""};
  return {Number(m[1]), m[1]};
}

void ExpectSaid(const std::string& d, const std::string& words, double value, double pixel) {
  const auto [said, text] = NumberBefore(d, words);
  ASSERT_FALSE(text.empty()) << "no number before \"" << words << "\" in:\n" << d;
  EXPECT_NEAR(said, value, Tolerance(text, pixel)) << words << " in:\n" << d;
}

// The plane mirror counts in arrow presses (6 pixels): the object's distance
// and height, the image its mirror image (virtual for a real object).
TEST(DescribeEquations, EveryPositionOfThePlaneMirror) {
  for (const int y : {80, 199, 201, 330}) {
    for (int x = 210; x <= 580; ++x) {
      testing::Surface surface;
      Globals& g = surface.g;
      g.objX = static_cast<int16_t>(x), g.objY = static_cast<int16_t>(y);
      DrawPlaneMirror(surface.sv, g);
      SCOPED_TRACE("plane mirror at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      const std::string d = DescribeScreen(ScreenId::PlaneMirrorScreen, surface.sv, g);
      if (x != 400) ExpectSaid(d, "pas de flèche de lui", std::abs(x - 400) / 6.0, 0);
      ExpectSaid(d, "pas de flèche (au-dessus|au-dessous) de l'axe", std::abs(y - 200) / 6.0, 0);
      EXPECT_NE(d.find(x < 400 ? "Objet réel" : "Objet virtuel"), std::string::npos) << d;
      EXPECT_NE(d.find(x > 400 ? "Image réelle" : "Image virtuelle"), std::string::npos) << d;
    }
  }
}

// A converging lens at 400 of focal length f, a real object at distance u:
// the image at v = u f / (u - f) behind it, m = -v / u.
double ImageDistance(double u, double f) { return u * f / (u - f); }

TEST(DescribeEquations, EveryPositionOfTheChapter4ScreensAgreesWithTheEquations) {
  // The zoom: every object place at every focal length the keys reach.
  for (int focus = 470; focus <= 518; focus += 3) {
    for (int x = 8; x <= 120; ++x) {
      testing::Surface surface;
      Globals& g = surface.g;
      g.objX = static_cast<int16_t>(x), g.objY = 50, g.focus2X = static_cast<int16_t>(focus);
      g.zoom.filmX = 532;
      RedrawZoom(surface.sv, g);
      SCOPED_TRACE("zoom, F2 at " + std::to_string(focus) + ", object at " + std::to_string(x));
      const std::string d = DescribeScreen(ScreenId::ZoomScreen, surface.sv, g);
      const double f = focus - 400, u = 400 - x, v = ImageDistance(u, f);
      ExpectSaid(d, "distances? focales? à gauche de l'objectif", u / f, 0);
      ExpectSaid(d, "distances? focales? à droite de l'objectif", v / f, 1 / f);
      ExpectSaid(d, "fois la taille de l'objet", v / u, 0);
      EXPECT_NE(d.find("renversée, réduite"), std::string::npos) << d;
      EXPECT_EQ(d.find("Mode macro") != std::string::npos, focus > 505) << d;
    }
  }
  // The microscope: the intermediate image 20 pixels below the axis, 5 times
  // the object; the eyepiece (f = 80 at x = 560) gives a virtual image of it.
  for (int x = 485; x <= 500; ++x) {
    testing::Surface surface;
    Globals& g = surface.g;
    g.objX = static_cast<int16_t>(x), g.objY = 220;
    SCOPED_TRACE("microscope, intermediate image at " + std::to_string(x));
    const std::string d = DescribeScreen(ScreenId::MicroscopeScreen, surface.sv, g);
    const double u = 560 - x, v = ImageDistance(u, 80);  // negative: on the object's side
    ExpectSaid(d, "pas de flèche après le foyer", x - 480, 0);
    ExpectSaid(d, "distances? focales? à gauche de l'oculaire", -v / 80, 0);
    EXPECT_TRUE(std::regex_search(d, std::regex("image finale,? virtuelle"))) << d;
    if (x >= 491 && x <= 495) {
      ExpectSaid(d, "fois la taille de l'objet, à", 5 * -v / u, 0);
      EXPECT_NE(d.find("Image nette"), std::string::npos) << d;
    } else {
      EXPECT_NE(d.find(x < 491 ? "trop loin" : "trop près"), std::string::npos) << d;
    }
  }
  // The telescope: every eyepiece place; the intermediate image at 535 is its
  // virtual object, d to its right; the diverging eyepiece (f = -25) gives a
  // virtual, upright image 25 d / (d - 25) to its left, v / d times as large.
  for (int elem = 400; elem <= 510; elem += 2) {
    testing::Surface surface;
    Globals& g = surface.g;
    g.objX = 535, g.objY = 230, g.elemX = static_cast<int16_t>(elem);
    RedrawGalileanTelescope(surface.sv, g);
    SCOPED_TRACE("telescope, eyepiece at " + std::to_string(elem));
    const std::string d = DescribeScreen(ScreenId::GalileanTelescopeScreen, surface.sv, g);
    const double dist = 535 - elem;
    ExpectSaid(d, "distances? focales? à droite de l'oculaire", dist / 25, 0);
    if (dist == 25) {
      EXPECT_NE(d.find("à l'infini"), std::string::npos) << d;
      EXPECT_EQ(d.find("hors du champ"), std::string::npos) << d;
      continue;
    }
    const double v = 25 * dist / (dist - 25);
    ExpectSaid(d, "distances? focales? à gauche de l'oculaire", v / 25, 0);
    const double m = v / dist;
    if (std::fabs(m - 1) > 0.05) {
      ExpectSaid(d, "fois la taille de l'image intermédiaire", m, 0);
    } else {
      EXPECT_NE(d.find("de même taille que l'image intermédiaire"), std::string::npos) << d;
    }
    EXPECT_NE(d.find("virtuelle, redressée"), std::string::npos) << d;
  }
  // The eye: every object place at every focal length the crystalline lens
  // takes; the image forms in front of the retina (x 531 to 534), on it or
  // behind it as the thin-lens equation has it (a pass draws the image for
  // the focal length it starts from).
  for (int focus = 470; focus <= 515; ++focus) {
    for (int x = 4; x <= 120; ++x) {
      testing::Surface surface;
      Globals& g = surface.g;
      g.eye.eyeChoice = 1, g.eye.focusMin = 470, g.eye.focusMax = 515, g.eye.lensDrawLimit = 500;
      g.objX = static_cast<int16_t>(x), g.objY = 100, g.focus2X = static_cast<int16_t>(focus);
      surface.sv.PrintAt(3, 19, "   NORMAL     ");
      EyePass(surface.sv, g);
      SCOPED_TRACE("eye, F2 at " + std::to_string(focus) + ", object at " + std::to_string(x));
      const std::string d = DescribeScreen(ScreenId::EyeScreen, surface.sv, g);
      const double f = focus - 400, u = 400 - x, image = 400 + ImageDistance(u, f);
      ExpectSaid(d, "distances? focales? du cristallin", u / (g.focus2X - 400), 0);
      std::string where;
      if (image < 530) where = "L'image se forme devant la rétine";
      if (image > 535) where = "L'image se forme derrière la rétine";
      if (image > 531.5 && image < 533.5) where = "Image nette : elle se forme sur la rétine";
      if (!where.empty()) {
        EXPECT_NE(d.find(where), std::string::npos) << d;
      }
    }
  }
  // The prism: the ray comes back as far below the axis as it went in above.
  for (int y = 88; y <= 204; y += 4) {
    testing::Surface surface;
    Globals& g = surface.g;
    g.objX = 50, g.objY = static_cast<int16_t>(y);
    DrawRightPrismFigure(surface.sv, g);
    SCOPED_TRACE("prism, ray at " + std::to_string(g.objY));
    const std::string d = DescribeScreen(ScreenId::RightPrismScreen, surface.sv, g);
    if (g.objY >= 200) {
      EXPECT_NE(d.find("revient sur lui-même"), std::string::npos) << d;
      continue;
    }
    ExpectSaid(d, "pas de flèche au-dessus de l'axe", (200 - g.objY) / 4.0, 0);
    ExpectSaid(d, "pas de flèche au-dessous", (g.rightPrism.returnY - 200) / 4.0, 0);
  }
}

}  // namespace
}  // namespace lumiere
