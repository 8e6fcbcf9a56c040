// arenciel.gif: a rainbow over a landscape. The sun shines from behind the
// viewer into a rain shower; the clouds low on the horizon are the screen on
// which the bow shows, red outside and violet inside, the sky brighter inside
// the bow than outside it. We look the way the observer looks, so the sun is
// not in the sky before us: it shows at the picture's near edge, straight
// behind the observer, and the bow is centred on the point opposite it, below
// the horizon straight ahead.
//
// The rainbow screen writes its three lines on text rows 24, 25 and 27: the
// rows y 368..431 stay black, and the whole scene keeps above them.
#include <cmath>
#include <string>

#include "canvas.h"
#include "gif_file.h"
#include "pictures.h"
#include "words.h"

namespace picture_maker {

namespace {

constexpr int kSceneBottom = 365;  // last row of the scene; 366..479 are black
constexpr int kHorizon = 268;
constexpr double kBowX = 330, kBowY = 340, kBowOuter = 252, kBand = 6;

// A point of the bow at `degrees` from the horizontal, `r` from its centre.
double BowX(double degrees, double r) { return kBowX + r * std::cos(degrees * M_PI / 180); }
double BowY(double degrees, double r) { return kBowY - r * std::sin(degrees * M_PI / 180); }

void Disc(cairo_t* cr, double x, double y, double r) { cairo_arc(cr, x, y, r, 0, 2 * M_PI); }

void Cloud(Canvas& c, double x, double y, double w, uint8_t top, uint8_t shade) {
    auto blobs = [&](cairo_t* cr, double dy) {
        Disc(cr, x, y + dy, w * 0.22);
        cairo_new_sub_path(cr);
        Disc(cr, x + w * 0.25, y - w * 0.08 + dy, w * 0.26);
        cairo_new_sub_path(cr);
        Disc(cr, x + w * 0.52, y + dy, w * 0.2);
        cairo_new_sub_path(cr);
        Disc(cr, x - w * 0.24, y + w * 0.06 + dy, w * 0.15);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, x - w * 0.3, y + dy, w * 0.95, w * 0.2);
    };
    c.Fill([&](cairo_t* cr) { blobs(cr, 0); }, shade);
    c.Fill([&](cairo_t* cr) { blobs(cr, -w * 0.05); }, top);
}

void Label(Canvas& c, int x, int y, const std::string& text, Align align = Align::kLeft) {
    c.OutlinedText(FontId::kSansBold, 14, x, y, text, kWhite, kBlack, align);
}

// The sun behind the observer and behind us: half of it rises above the
// scene's near edge, straight behind the observer, its rays spreading into the scene.
void DrawSunBehind(Canvas& c) {
    const double x = kBowX, y = kSceneBottom + 17, r = 42;
    c.Fill([&](cairo_t* cr) { Disc(cr, x, y, r); }, kYellow);
    for (int k = 1; k <= 5; ++k) {
        double a = M_PI + k * M_PI / 6;
        c.Stroke(
            [&](cairo_t* cr) {
                cairo_move_to(cr, x + (r + 5) * std::cos(a), y + (r + 5) * std::sin(a));
                cairo_line_to(cr, x + (r + 20) * std::cos(a), y + (r + 20) * std::sin(a));
            },
            2.4, kYellow);
    }
}

}  // namespace

void MakeRainbow(const std::string& dir) {
    Canvas c(640, 480, kBlack);
    // A dark shower sky, brighter inside the bow.
    c.Box(0, 0, 639, kHorizon, kDarkGrey);
    c.Fill([](cairo_t* cr) { Disc(cr, kBowX, kBowY, kBowOuter - 7 * kBand); }, kLightGrey);
    c.Box(0, kHorizon + 1, 639, 479, kBlack);

    // Rain: slanting streaks falling from the shower.
    for (int i = 0; i < 260; ++i) {
        int x = 60 + (i * 97) % 560;
        int y = 40 + (i * 53) % 220;
        int len = 10 + (i * 7) % 9;
        double dx = x - kBowX, dy = y - kBowY;
        bool inside = std::sqrt(dx * dx + dy * dy) < kBowOuter - 7 * kBand;
        c.Line(x, y, x - len / 4, y + len, inside ? kWhite : kLightGrey);
    }

    // Clouds on the horizon: the screen of the bow.
    for (int i = 0; i < 9; ++i) Cloud(c, 10 + i * 78, kHorizon - 30 + (i % 2) * 8, 76 + (i % 3) * 10, kWhite, kLightGrey);

    // The bow, red outside to violet inside, ending on the horizon.
    const uint8_t bands[] = {kRed, kLightRed, kYellow, kLightGreen, kLightCyan, kLightBlue, kMagenta};
    for (int i = 0; i < 7; ++i) {
        double r0 = kBowOuter - i * kBand, r1 = r0 - kBand;
        c.Fill(
            [&](cairo_t* cr) {
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                Disc(cr, kBowX, kBowY, r0);
                cairo_new_sub_path(cr);
                Disc(cr, kBowX, kBowY, r1);
            },
            bands[i]);
    }
    c.Box(0, kHorizon + 1, 639, 479, kBlack);

    // Land: far hills, then the sunlit meadow the viewer stands on.
    c.Fill(
        [](cairo_t* cr) {
            cairo_move_to(cr, 0, kHorizon + 6);
            cairo_curve_to(cr, 120, kHorizon - 20, 200, kHorizon - 6, 300, kHorizon + 2);
            cairo_curve_to(cr, 400, kHorizon - 14, 520, kHorizon - 22, 640, kHorizon + 2);
            cairo_line_to(cr, 640, kSceneBottom + 1);
            cairo_line_to(cr, 0, kSceneBottom + 1);
            cairo_close_path(cr);
        },
        kGreen);
    c.Fill(
        [](cairo_t* cr) {
            cairo_move_to(cr, 0, kHorizon + 40);
            cairo_curve_to(cr, 160, kHorizon + 18, 300, kHorizon + 30, 420, kHorizon + 24);
            cairo_curve_to(cr, 520, kHorizon + 20, 600, kHorizon + 28, 640, kHorizon + 34);
            cairo_line_to(cr, 640, kSceneBottom + 1);
            cairo_line_to(cr, 0, kSceneBottom + 1);
            cairo_close_path(cr);
        },
        kLightGreen);
    // A path across the meadow towards the horizon, where the viewer stands.
    c.Fill(
        [](cairo_t* cr) {
            cairo_move_to(cr, 300, kSceneBottom + 1);
            cairo_curve_to(cr, 320, 340, 380, 322, 404, kHorizon + 26);
            cairo_line_to(cr, 412, kHorizon + 26);
            cairo_curve_to(cr, 396, 322, 352, 342, 372, kSceneBottom + 1);
            cairo_close_path(cr);
        },
        kBrown);
    // Tufts of grass and a few flowers on the meadow.
    for (int i = 0; i < 40; ++i) {
        int x = 8 + (i * 151) % 620, y = kHorizon + 50 + (i * 37) % 44;
        if (x > 280 && x < 420) continue;
        c.Line(x, y, x - 2, y - 4, kGreen);
        c.Line(x, y, x, y - 5, kGreen);
        c.Line(x, y, x + 2, y - 4, kGreen);
        if (i % 5 == 0) c.Set(x, y - 6, kYellow);
    }
    // A few trees on the far hills.
    for (int x : {70, 96, 470, 500, 560}) {
        c.Box(x, kHorizon - 4, x + 1, kHorizon + 4, kBrown);
        c.Fill([&](cairo_t* cr) { Disc(cr, x + 1, kHorizon - 9, 7); }, kGreen);
    }

    DrawSunBehind(c);

    // The viewer, seen from behind, looking at the bow.
    const double vx = kBowX, feet = 346;
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, vx - 8, feet - 30, 7, 30); }, kBlue);  // legs
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, vx + 1, feet - 30, 7, 30); }, kBlue);
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, vx - 9, feet - 3, 8, 4); }, kBlack);  // shoes
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, vx + 1, feet - 3, 8, 4); }, kBlack);
    c.Fill(
        [&](cairo_t* cr) {  // coat, arms along the body
            cairo_move_to(cr, vx - 10, feet - 62);
            cairo_line_to(cr, vx + 10, feet - 62);
            cairo_line_to(cr, vx + 15, feet - 54);
            cairo_line_to(cr, vx + 15, feet - 28);
            cairo_line_to(cr, vx - 15, feet - 28);
            cairo_line_to(cr, vx - 15, feet - 54);
            cairo_close_path(cr);
        },
        kRed);
    c.Line(static_cast<int>(vx) - 11, static_cast<int>(feet) - 52, static_cast<int>(vx) - 11,
           static_cast<int>(feet) - 30, kBlack);
    c.Line(static_cast<int>(vx) + 10, static_cast<int>(feet) - 52, static_cast<int>(vx) + 10,
           static_cast<int>(feet) - 30, kBlack);
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, vx - 3, feet - 66, 6, 5); }, kLightRed);  // neck
    c.Fill([&](cairo_t* cr) { Disc(cr, vx, feet - 73, 8.5); }, kBrown);                  // hair

    // Names.
    c.OutlinedText(FontId::kSerifBold, 22, 620, 30, TR("L'arc-en-ciel"), kYellow, kBlack, Align::kRight);
    Label(c, 282, 344, TR("le soleil, dans le dos"), Align::kRight);
    Label(c, 282, 361, TR("de l'observateur"), Align::kRight);
    Label(c, 500, 62, TR("averse :"));
    Label(c, 500, 79, TR("gouttes de pluie"));
    Label(c, 8, 298, TR("nuages à l'horizon :"));
    Label(c, 8, 315, TR("l'écran de l'arc-en-ciel"));
    c.Line(40, 284, 40, 262, kWhite);
    Label(c, 360, 318, TR("observateur"));
    // Colour order, with leaders to the outer and the inner band.
    Label(c, 8, 110, TR("rouge à l'extérieur"));
    c.Line(120, 115, static_cast<int>(BowX(138, kBowOuter - 2)), static_cast<int>(BowY(138, kBowOuter - 2)), kWhite);
    Label(c, 258, 178, TR("violet à l'intérieur"));
    c.Line(300, 165, static_cast<int>(BowX(100, kBowOuter - 7 * kBand + 2)),
           static_cast<int>(BowY(100, kBowOuter - 7 * kBand + 2)), kBlack);
    c.Box(0, kSceneBottom + 1, 639, 479, kBlack);
    WriteGif(dir + "/arenciel.gif", c);
}

}  // namespace picture_maker
