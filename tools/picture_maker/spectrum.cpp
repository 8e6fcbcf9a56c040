// onde.gif: the electromagnetic spectrum, from the long radio waves on the
// right to the cosmic rays on the left, on a bar crossed by a wave whose
// wavelength shrinks towards the high frequencies, with the frequency and
// wavelength at each limit between two bands, and two small sketches of the
// wavelength and the period.
//
// The spectrum screen points at fixed areas of this picture: every label is
// drawn as a coloured tag filling the inside of its area (areas are open
// rectangles: left < x < right, top < y < bottom), its white letters in the
// label font, so that no area border cuts a label. The box area y 240..400 is
// left black: the screen clears it and writes there.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "gif_file.h"
#include "label_font.h"
#include "pictures.h"
#include "words.h"

namespace picture_maker {

namespace {

struct Area {
    int left, top, right, bottom;  // open bounds, as the screen tests them
    std::string label;
    uint8_t fill;
};

// Segments of the bar, left to right: [x0, x1], colour, and the limit with the
// band on the left, at x0: frequency in hertz and wavelength c / f, the same
// values as the screen's band texts ("5·10^23": the exponent after ^).
// Where limits crowd, some have their values written higher up, and the two
// limits of visible light, too close for two labels, share one range.
enum class Place { kLow, kRaised, kRangeStart, kRangeEnd };
struct Segment {
    int x0, x1;
    uint8_t colour;
    const char* frequency;
    const char* wavelength;
    Place place = Place::kLow;
};

// Made at each call: the limits' words follow the language (words.h).
std::vector<Segment> Segments() {
    return {
        {0, 37, kDarkGrey, nullptr, nullptr},         // cosmic rays
        {38, 82, kRed, "5·10^23", TR("0,6 fm"), Place::kRaised},              // gamma rays
        {83, 132, kBrown, "2·10^20", TR("1,5 pm"), Place::kRaised},           // X rays
        {133, 164, kMagenta, "3·10^17", "1 nm"},                          // ultraviolet
        {165, 188, kBlack, TR("7,5·10^14"), TR("0,4 µm"), Place::kRangeStart},    // visible light (drawn as a rainbow)
        {189, 236, kLightRed, TR("3,7·10^14"), TR("0,81 µm"), Place::kRangeEnd},  // infrared
        {237, 300, kGreen, "3·10^11", "1 mm"},         // micro-waves
        {301, 420, kCyan, "10^9", "30 cm"},            // centimetric waves
        {421, 500, kLightBlue, "3·10^7", "10 m"},      // short waves
        {501, 572, kBlue, "3·10^6", "100 m"},          // medium waves
        {573, 639, kLightMagenta, "3·10^5", "1 km"},   // long waves
    };
}
// The bar's right end, where the long waves stop.
Segment RightEnd() { return {639, 639, kLightMagenta, "3·10^4", "10 km"}; }
constexpr int kRightEndX = 639;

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
    // A label that would leave less than three columns of its tag on either
    // side takes the narrow letters.
    const int inside = x1 - x0 + 1;
    LabelWidth style = LabelTextWidth(a.label) + 6 > inside ? LabelWidth::kNarrow : LabelWidth::kRegular;
    int width = LabelTextWidth(a.label, style);
    int left = x0 + (inside - width) / 2;
    int height = kLabelFontHeight + (LabelHasAccent(a.label) ? kLabelAccentRows : 0);
    int top = inner_top + (inner_bottom - inner_top + 1 - height) / 2 + (height - kLabelFontHeight);
    DrawLabelText(c, left, top, a.label, kWhite, style);
}

void DrawBar(Canvas& c) {
    c.Frame(0, kBarTop, 639, kBarBottom, kLightGrey);
    for (const Segment& s : Segments()) c.Box(s.x0, kBarTop + 1, s.x1, kBarBottom - 1, s.colour);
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

// The bar is not a scale (each band has the room its label needs), so
// nothing under it looks like a graduated axis: each limit between two bands
// has a guide down from the bar to its values, frequency above wavelength.
constexpr FontId kLimitFont = FontId::kSansCondensedBold;
constexpr double kLimitFontSize = 11;
constexpr FontId kExponentFont = FontId::kSansBold;
constexpr double kExponentSize = 8;
constexpr int kRaisedBaseline = 195, kLowBaseline = 221, kRowGap = 13;

// The limits, left to right: the start of every band but the first, and the bar's end.
std::vector<Segment> Limits() {
    const std::vector<Segment> segments = Segments();
    std::vector<Segment> limits(segments.begin() + 1, segments.end());
    limits.push_back(RightEnd());
    return limits;
}

// A value centred on its limit (flush right at the bar's end); an exponent
// after ^ is drawn as a smaller raised number, legible where a superscript
// glyph would blur.
void DrawLimitValue(Canvas& c, const std::string& text, int x, int baseline, uint8_t colour) {
    const size_t caret = text.find('^');
    const std::string base = text.substr(0, caret);
    const std::string exponent = caret == std::string::npos ? "" : text.substr(caret + 1);
    const double base_width = Canvas::TextWidth(kLimitFont, kLimitFontSize, base);
    const double width = base_width + (exponent.empty() ? 0 : Canvas::TextWidth(kExponentFont, kExponentSize, exponent));
    const double left = std::round(x == kRightEndX ? x + 1 - width : x - width / 2);
    c.Text(kLimitFont, kLimitFontSize, left, baseline, base, colour);
    if (!exponent.empty()) c.Text(kExponentFont, kExponentSize, left + base_width, baseline - 5, exponent, colour);
}

// "7,5·10^14" to "3,7·10^14" gives "7,5 à 3,7·10^14"; "0,4 µm" to "0,81 µm"
// gives "0,4 à 0,81 µm": a tail both share is written once.
std::string Range(const std::string& from, const std::string& to) {
    const size_t cut = std::min(from.find("·"), from.find(' '));
    const std::string tail = cut == std::string::npos ? "" : from.substr(cut);
    if (!tail.empty() && to.ends_with(tail)) return from.substr(0, cut) + TR(" à ") + to;
    return from + TR(" à ") + to;
}

void DrawGuide(Canvas& c, int x, int bottom) {
    c.Line(x, kBarBottom + 1, x, kBarBottom + 3, kLightGrey);  // a notch on the bar
    for (int y = kBarBottom + 5; y < bottom; y += 3) c.Set(x, y, kLightGrey);
}

void DrawLimits(Canvas& c) {
    const std::vector<Segment> limits = Limits();
    for (size_t i = 0; i < limits.size(); ++i) {
        const Segment& limit = limits[i];
        const int x = limit.x0;
        if (limit.place == Place::kRangeEnd) continue;  // drawn with its start
        if (limit.place == Place::kRangeStart) {
            // Both guides meet a bracket over the one label of the range.
            const Segment& end = limits[i + 1];
            const int bracket = kRaisedBaseline - 13, middle = (x + end.x0) / 2;
            DrawGuide(c, x, bracket);
            DrawGuide(c, end.x0, bracket);
            c.Line(x, bracket, end.x0, bracket, kLightGrey);
            c.Line(middle, bracket, middle, bracket + 1, kLightGrey);
            DrawLimitValue(c, Range(limit.frequency, end.frequency), middle, kRaisedBaseline, kYellow);
            DrawLimitValue(c, Range(limit.wavelength, end.wavelength), middle, kRaisedBaseline + kRowGap, kLightGreen);
            continue;
        }
        const int baseline = limit.place == Place::kRaised ? kRaisedBaseline : kLowBaseline;
        DrawGuide(c, x, baseline - 12);
        DrawLimitValue(c, limit.frequency, x, baseline, kYellow);
        DrawLimitValue(c, limit.wavelength, x, baseline + kRowGap, kLightGreen);
    }
    // What the two rows are, at the left where the first limits are raised.
    c.Text(kLimitFont, kLimitFontSize, 2, kLowBaseline, TR("fréquence en hertz"), kYellow);
    c.Text(kLimitFont, kLimitFontSize, 2, kLowBaseline + kRowGap, TR("longueur d'onde"), kLightGreen);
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
    c.Text(FontId::kSans, 11, 220, 48, TR("distance"), kLightGrey, Align::kRight);
}

// Period: the field at one place against time, one period marked.
void DrawPeriodSketch(Canvas& c) {
    c.Line(252, 30, 252, 84, kLightGrey);  // field axis
    c.Line(252, 62, 452, 62, kLightGrey);  // time axis
    c.Text(FontId::kSansBold, 11, 256, 36, "E", kLightGrey);
    c.Text(FontId::kSans, 11, 454, 58, TR("temps"), kLightGrey, Align::kRight);
    Sine(c, 253, 414, 62, 14, 56, 330, kYellow);
    Arrow(c, 330, 386, 40, kWhite);
    c.Text(FontId::kSerifItalic, 15, 358, 37, "T", kWhite, Align::kCentre);
    c.Line(330, 44, 330, 48, kWhite);
    c.Line(386, 44, 386, 48, kWhite);
}

void DrawFormulas(Canvas& c) {
    c.Frame(470, 24, 636, 96, kLightGrey);
    c.Text(FontId::kSansBold, 12, 553, 41, TR("fréquence : f = 1 / T"), kWhite, Align::kCentre);
    c.Text(FontId::kSansBold, 12, 553, 61, "λ = c × T = c / f", kWhite, Align::kCentre);
    c.Text(FontId::kSans, 12, 553, 81, "c = 300 000 km/s", kLightCyan, Align::kCentre);
}

}  // namespace

void MakeSpectrum(const std::string& dir) {
    Canvas c(640, 480, kBlack);
    c.Text(FontId::kSerifBold, 19, 320, 18, TR("Le spectre électromagnétique"), kYellow, Align::kCentre);
    DrawWavelengthSketch(c);
    DrawPeriodSketch(c);
    DrawFormulas(c);
    DrawBar(c);

    DrawLimits(c);  // under the tags: the guides pass behind them

    const std::vector<Area> bands = {
        {523, 135, 632, 146, TR("GRANDES ONDES"), kLightMagenta},
        {468, 158, 632, 169, TR("ONDES RADIOPHONIQUES"), kBlue},
        {396, 146, 503, 159, TR("ONDES COURTES"), kLightBlue},
        {283, 134, 445, 145, TR("ONDES CENTIMÉTRIQUES"), kCyan},
        {214, 147, 305, 159, TR("MICRO-ONDES"), kGreen},
        {151, 134, 228, 145, TR("INFRAROUGE"), kLightRed},
        {95, 91, 217, 102, TR("LUMIÈRE VISIBLE"), kBlack},
        {140, 145, 200, 159, TR("ULTRAVIOLET"), kMagenta},
        {61, 135, 128, 144, TR("RAYONS X"), kBrown},
        {5, 145, 106, 157, TR("RAYONS GAMMA"), kRed},
        {0, 160, 122, 171, TR("RAYONS COSMIQUES"), kDarkGrey},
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
        if (a.label == TR("ONDES COURTES")) inner_bottom -= 1;  // keeps a gap above the radio tag
        DrawTag(c, a, inner_top, inner_bottom, a.fill == kBlack ? Frame::kRainbow : Frame::kNone);
    }
    DrawTag(c, {327, 90, 387, 101, TR("PÉRIODE"), kBrown}, 91, 100);
    DrawTag(c, {0, 75, 224, 86, TR("LONGUEUR D'ONDE"), kGreen}, 76, 85);

    // The way back: a raised key.
    c.Box(235, 191, 375, 207, kBlack);
    c.Box(236, 192, 374, 206, kLightGrey);
    c.Box(238, 194, 374, 206, kDarkGrey);
    c.Box(238, 194, 372, 204, kRed);
    c.Text(FontId::kSansBold, 12, 305, 204, "MENU", kWhite, Align::kCentre);

    Arrow(c, 10, 240, 420, kLightGrey, Heads::kLeft);
    c.Text(FontId::kSansBold, 12, 20, 440, TR("fréquence et énergie croissantes"), kLightGrey);
    c.Text(FontId::kSansBold, 12, 620, 440, TR("longueur d'onde croissante"), kLightGrey, Align::kRight);
    Arrow(c, 400, 630, 420, kLightGrey, Heads::kRight);
    c.Text(FontId::kSans, 13, 320, 468, TR("Pointez une étiquette avec la souris"), kLightCyan, Align::kCentre);
    WriteGif(dir + "/onde.gif", c);
}

}  // namespace picture_maker
