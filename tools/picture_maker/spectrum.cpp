// onde.gif: the electromagnetic spectrum, from the long radio waves on the
// right to the cosmic rays on the left, on a bar crossed by a wave whose
// wavelength shrinks towards the high frequencies, with a frequency and
// wavelength ruler, and two small sketches of the wavelength and the period.
//
// The spectrum screen points at fixed areas of this picture: every label is
// drawn as a coloured tag filling the inside of its area (areas are open
// rectangles: left < x < right, top < y < bottom), its white letters in the
// label font, so that no area border cuts a label. The box area y 240..400 is
// left black: the screen clears it and writes there.
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "gif_file.h"
#include "label_font.h"
#include "pictures.h"

namespace picture_maker {

namespace {

struct Area {
    int left, top, right, bottom;  // open bounds, as the screen tests them
    std::string label;
    uint8_t fill;
};

// Segments of the bar, left to right: [x0, x1], colour, log10 of the frequency at x0.
struct Segment {
    int x0, x1;
    uint8_t colour;
    double log_f0;
};

const std::vector<Segment> kSegments = {
    {0, 37, kDarkGrey, 25.0},    // cosmic rays
    {38, 82, kRed, 23.7},        // gamma rays, from 5E+22... 5E+23 Hz
    {83, 132, kBrown, 20.3},     // X rays, from 2E+20 Hz
    {133, 164, kMagenta, 17.48}, // ultraviolet, from 3E+17 Hz
    {165, 188, kBlack, 14.875},  // visible light, from 7.5E+14 Hz (drawn as a rainbow)
    {189, 236, kLightRed, 14.57},// infrared, from 3.7E+14 Hz
    {237, 300, kGreen, 11.48},   // micro-waves, from 300 GHz
    {301, 420, kCyan, 9.0},      // centimetric waves, from 1 GHz
    {421, 500, kLightBlue, 7.48},// short waves, from 30 MHz
    {501, 572, kBlue, 6.48},     // medium waves, from 3 MHz
    {573, 639, kLightMagenta, 5.48},  // long waves, from 300 kHz down to 30 kHz
};
constexpr double kLogFAtRightEnd = 4.48;

// x on the bar of a frequency 10^log_f (the bar is a log scale, stretched per band).
double XOfFrequency(double log_f) {
    for (size_t i = 0; i < kSegments.size(); ++i) {
        double hi = kSegments[i].log_f0;
        double lo = i + 1 < kSegments.size() ? kSegments[i + 1].log_f0 : kLogFAtRightEnd;
        if (log_f <= hi && log_f >= lo) {
            double x1 = i + 1 < kSegments.size() ? kSegments[i + 1].x0 : 640;
            return kSegments[i].x0 + (hi - log_f) / (hi - lo) * (x1 - kSegments[i].x0);
        }
    }
    return -1;
}

constexpr int kBarTop = 105, kBarBottom = 127;

enum class Frame { kNone, kRainbow };

void DrawTag(Canvas& c, const Area& a, int inner_top, int inner_bottom, Frame frame = Frame::kNone) {
    int x0 = a.left + 1, x1 = a.right - 1;
    c.Box(x0, inner_top, x1, inner_bottom, a.fill);
    for (int x : {x0, x1})
        for (int y : {inner_top, inner_bottom}) c.Set(x, y, kBlack);
    if (frame == Frame::kRainbow) {  // visible light: violet on the left, red on the right
        const uint8_t rainbow[] = {kMagenta, kLightBlue, kLightCyan, kLightGreen, kYellow, kLightRed, kRed};
        for (int x = x0; x <= x1; ++x) {
            uint8_t colour = rainbow[(x - x0) * 7 / (x1 - x0 + 1)];
            c.Set(x, inner_top, colour);
            c.Set(x, inner_bottom, colour);
        }
        c.Box(x0, inner_top, x0, inner_bottom, kMagenta);
        c.Box(x1, inner_top, x1, inner_bottom, kRed);
    }
    int width = LabelTextWidth(a.label);
    int left = x0 + (x1 - x0 + 1 - width) / 2;
    int height = kLabelFontHeight + (LabelHasAccent(a.label) ? kLabelAccentRows : 0);
    int top = inner_top + (inner_bottom - inner_top + 1 - height) / 2 + (height - kLabelFontHeight);
    DrawLabelText(c, left, top, a.label, kWhite);
}

void DrawBar(Canvas& c) {
    c.Frame(0, kBarTop, 639, kBarBottom, kLightGrey);
    for (const Segment& s : kSegments) c.Box(s.x0, kBarTop + 1, s.x1, kBarBottom - 1, s.colour);
    // Visible light: violet on the high-frequency side, red on the other.
    const uint8_t rainbow[] = {kMagenta, kBlue, kLightBlue, kLightCyan, kLightGreen, kYellow, kLightRed, kRed};
    for (int x = 165; x <= 188; ++x) c.Box(x, kBarTop + 1, x, kBarBottom - 1, rainbow[(x - 165) / 3]);
    // The wave: its wavelength grows from 4 pixels on the left to 80 on the right.
    const double cy = (kBarTop + kBarBottom) / 2.0, amplitude = 7.5;
    double phase = 0;
    int prev_y = static_cast<int>(std::lround(cy));
    for (int x = 0; x < 640; ++x) {
        double wavelength = 4.0 * std::pow(20.0, x / 639.0);
        phase += 2 * M_PI / wavelength;
        int y = static_cast<int>(std::lround(cy - amplitude * std::sin(phase)));
        c.Line(x > 0 ? x - 1 : 0, prev_y, x, y, kWhite);
        prev_y = y;
    }
}

// The ruler: one tick every three decades, frequency above, wavelength below.
void DrawRuler(Canvas& c) {
    const int line_y = 222;
    c.Line(0, line_y, 639, line_y, kLightGrey);
    struct Tick {
        int exponent;
        const char* frequency;
        const char* wavelength;
    };
    const Tick ticks[] = {{23, "10²³", "3 fm"}, {20, "10²⁰", "3 pm"}, {17, "10¹⁷", "3 nm"},
                          {14, "10¹⁴", "3 µm"}, {11, "10¹¹", "3 mm"}, {8, "10⁸", "3 m"},
                          {5, "10⁵", "3 km"}};
    for (const Tick& t : ticks) {
        int x = static_cast<int>(std::lround(XOfFrequency(t.exponent)));
        c.Line(x, line_y - 3, x, line_y + 3, kLightGrey);
        c.Line(x, kBarBottom + 1, x, kBarBottom + 3, kLightGrey);
        c.Text(FontId::kSansBold, 12, x, line_y - 4, t.frequency, kYellow, Align::kCentre);
        c.Text(FontId::kSansBold, 12, x, line_y + 13, t.wavelength, kLightGreen, Align::kCentre);
    }
    c.Text(FontId::kSansBold, 12, 430, line_y - 4, "fréquence en hertz", kYellow);
    c.Text(FontId::kSansBold, 12, 430, line_y + 13, "longueur d'onde", kLightGreen);
}

enum class Heads { kBoth, kLeft, kRight };

void Arrow(Canvas& c, int x0, int x1, int y, uint8_t colour, Heads heads = Heads::kBoth) {
    c.Line(x0, y, x1, y, colour);
    for (int d = 1; d <= 3; ++d) {
        if (heads != Heads::kRight) c.Line(x0 + d, y - d, x0 + d, y + d, colour);
        if (heads != Heads::kLeft) c.Line(x1 - d, y - d, x1 - d, y + d, colour);
    }
}

void Sine(Canvas& c, int x0, int x1, double cy, double amplitude, double period, double x_crest,
          uint8_t colour) {
    c.Stroke(
        [&](cairo_t* cr) {
            for (int x = x0; x <= x1; ++x) {
                double y = cy - amplitude * std::cos(2 * M_PI * (x - x_crest) / period);
                if (x == x0) cairo_move_to(cr, x + 0.5, y + 0.5);
                else cairo_line_to(cr, x + 0.5, y + 0.5);
            }
        },
        1.6, colour);
}

// Wavelength: a wave in space, one wavelength marked between two crests.
void DrawWavelengthSketch(Canvas& c) {
    c.Line(6, 52, 218, 52, kDarkGrey);
    Sine(c, 12, 174, 52, 13, 100, 62, kLightGreen);
    Arrow(c, 62, 162, 32, kWhite);
    c.Text(FontId::kSerifItalic, 15, 112, 29, "λ", kWhite, Align::kCentre);
    c.Text(FontId::kSans, 11, 220, 48, "distance", kLightGrey, Align::kRight);
}

// Period: the field at one place against time, one period marked.
void DrawPeriodSketch(Canvas& c) {
    c.Line(252, 30, 252, 84, kLightGrey);  // field axis
    c.Line(252, 62, 452, 62, kLightGrey);  // time axis
    c.Text(FontId::kSansBold, 11, 256, 36, "E", kLightGrey);
    c.Text(FontId::kSans, 11, 454, 58, "temps", kLightGrey, Align::kRight);
    Sine(c, 253, 414, 62, 14, 56, 330, kYellow);
    Arrow(c, 330, 386, 40, kWhite);
    c.Text(FontId::kSerifItalic, 15, 358, 37, "T", kWhite, Align::kCentre);
    c.Line(330, 44, 330, 48, kWhite);
    c.Line(386, 44, 386, 48, kWhite);
}

void DrawFormulas(Canvas& c) {
    c.Frame(470, 24, 636, 96, kLightGrey);
    c.Text(FontId::kSansBold, 12, 553, 41, "fréquence : f = 1 / T", kWhite, Align::kCentre);
    c.Text(FontId::kSansBold, 12, 553, 61, "λ = c × T = c / f", kWhite, Align::kCentre);
    c.Text(FontId::kSans, 12, 553, 81, "c = 300 000 km/s", kLightCyan, Align::kCentre);
}

}  // namespace

void MakeSpectrum(const std::string& dir) {
    Canvas c(640, 480, kBlack);
    c.Text(FontId::kSerifBold, 19, 320, 18, "Le spectre électromagnétique", kYellow, Align::kCentre);
    DrawWavelengthSketch(c);
    DrawPeriodSketch(c);
    DrawFormulas(c);
    DrawBar(c);

    // Faint guides from the bar's ticks down to the ruler, behind the tags.
    for (int exponent = 23; exponent >= 5; exponent -= 3) {
        int x = static_cast<int>(std::lround(XOfFrequency(exponent)));
        for (int y = kBarBottom + 4; y < 208; y += 3) c.Set(x, y, kDarkGrey);
    }

    const std::vector<Area> bands = {
        {523, 135, 632, 146, "GRANDES ONDES", kLightMagenta},
        {468, 158, 632, 169, "ONDES RADIOPHONIQUES", kBlue},
        {396, 146, 503, 159, "ONDES COURTES", kLightBlue},
        {283, 134, 445, 145, "ONDES CENTIMÉTRIQUES", kCyan},
        {214, 147, 305, 159, "MICRO-ONDES", kGreen},
        {151, 134, 228, 145, "INFRAROUGE", kLightRed},
        {95, 91, 217, 102, "LUMIÈRE VISIBLE", kBlack},
        {140, 145, 200, 159, "ULTRAVIOLET", kMagenta},
        {61, 135, 128, 144, "RAYONS X", kBrown},
        {5, 145, 106, 157, "RAYONS GAMMA", kRed},
        {0, 160, 122, 171, "RAYONS COSMIQUES", kDarkGrey},
    };
    // Leaders from each tag up to its part of the bar: (band index, x).
    const int leader_x[] = {606, 512, 470, 360, 262, 212, 176, 146, 108, 50, 3};
    for (size_t i = 0; i < bands.size(); ++i) {
        const Area& a = bands[i];
        if (i == 6) c.Line(leader_x[i], a.bottom, leader_x[i], kBarTop - 1, kLightGrey);
        else c.Line(leader_x[i], kBarBottom + 1, leader_x[i], a.top, a.fill == kBlack ? uint8_t{kLightGrey} : a.fill);
    }
    for (const Area& a : bands) {
        int inner_top = a.top + 1, inner_bottom = a.bottom - 1;
        if (a.label == "ONDES COURTES") inner_bottom -= 1;  // keeps a gap above the radio tag
        DrawTag(c, a, inner_top, inner_bottom, a.fill == kBlack ? Frame::kRainbow : Frame::kNone);
    }
    DrawTag(c, {327, 90, 387, 101, "PÉRIODE", kBrown}, 91, 100);
    DrawTag(c, {0, 75, 224, 86, "LONGUEUR D'ONDE", kGreen}, 76, 85);

    // The way back: a raised key.
    c.Box(235, 191, 375, 207, kBlack);
    c.Box(236, 192, 374, 206, kLightGrey);
    c.Box(238, 194, 374, 206, kDarkGrey);
    c.Box(238, 194, 372, 204, kRed);
    c.Text(FontId::kSansBold, 12, 305, 204, "MENU", kWhite, Align::kCentre);

    DrawRuler(c);

    Arrow(c, 10, 240, 420, kLightGrey, Heads::kLeft);
    c.Text(FontId::kSansBold, 12, 20, 440, "fréquence et énergie croissantes", kLightGrey);
    c.Text(FontId::kSansBold, 12, 620, 440, "longueur d'onde croissante", kLightGrey, Align::kRight);
    Arrow(c, 400, 630, 420, kLightGrey, Heads::kRight);
    c.Text(FontId::kSans, 13, 320, 468, "Pointez une étiquette avec la souris", kLightCyan, Align::kCentre);
    WriteGif(dir + "/onde.gif", c);
}

}  // namespace picture_maker
