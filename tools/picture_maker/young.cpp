// young11.gif and young21.gif: Young's experiments, seen at an angle.
// A monochromatic (green) source sends a beam of plane waves onto a first
// screen pierced with one slit, then with two; behind it the waves spread out
// in circles to a rear screen, evenly lit behind one slit and striped with
// bright and dark fringes behind two.
//
// The screen writes four lines of text under each picture and plots a wave
// on an axis at y 430: the scene keeps above y 320, everything below is black.
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "gif_file.h"
#include "pictures.h"
#include "words.h"

namespace picture_maker {

namespace {

constexpr double kAxisY = 170;       // the beam's height
constexpr double kWavelength = 14;   // drawn wavelength, pixels

struct Point {
    double x, y;
};

// A screen seen at an angle: u runs across it (going away, up and right),
// v down it; (0.5, 0.5) is its centre.
struct Panel {
    double left, top, width, rise, height;
    Point At(double u, double v) const { return {left + width * u, top - rise * u + height * v}; }
};

const Panel kFirst{220, kAxisY - 85 + 14, 28, 28, 170};
const Panel kRear{440, kAxisY - 100 + 27.5, 62, 55, 200};

void Quad(cairo_t* cr, const Panel& p, double u0, double v0, double u1, double v1) {
    Point a = p.At(u0, v0), b = p.At(u1, v0), c = p.At(u1, v1), d = p.At(u0, v1);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
}

void DrawPanel(Canvas& c, const Panel& p, uint8_t face) {
    // Its thickness shows as a darker strip along the near edge and the bottom.
    c.Fill([&](cairo_t* cr) {
        Point a = p.At(0, 0), d = p.At(0, 1), e = p.At(1, 1);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, a.x - 5, a.y + 3);
        cairo_line_to(cr, d.x - 5, d.y + 3);
        cairo_line_to(cr, e.x - 5, e.y + 3);
        cairo_line_to(cr, e.x, e.y);
        cairo_line_to(cr, d.x, d.y);
        cairo_close_path(cr);
    }, kDarkGrey);
    c.Fill([&](cairo_t* cr) { Quad(cr, p, 0, 0, 1, 1); }, face);
    c.Stroke([&](cairo_t* cr) { Quad(cr, p, 0, 0, 1, 1); }, 1, kWhite);
}

void Label(Canvas& c, double x, double y, const std::string& text, Align align = Align::kCentre) {
    c.Text(FontId::kSansBold, 14, x, y, text, kWhite, align);
}

// slits: 1 or 2, as horizontal slots across the first screen.
void DrawExperiment(Canvas& c, int slits) {
    const double half_gap = 0.11;  // slot offset from the centre, in screen heights
    std::vector<double> slot_v = slits == 1 ? std::vector<double>{0.5}
                                            : std::vector<double>{0.5 - half_gap, 0.5 + half_gap};

    // The light spreading behind the slots, dim green, reaching the whole rear screen.
    for (double v : slot_v) {
        Point s = kFirst.At(0.5, v);
        c.Fill([&](cairo_t* cr) {
            Point a = kRear.At(0.5, 0.02), b = kRear.At(0.5, 0.98);
            cairo_move_to(cr, s.x, s.y - 2);
            cairo_line_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_line_to(cr, s.x, s.y + 2);
            cairo_close_path(cr);
        }, kGreen);
    }
    // Circular waves from each slot, one every wavelength, only within the light.
    std::vector<uint8_t> light(c.pixels().size(), 0);
    for (size_t i = 0; i < light.size(); ++i) light[i] = c.pixels()[i] == kGreen;
    for (double v : slot_v) {
        Point s = kFirst.At(0.5, v);
        std::vector<uint8_t> waves = c.Mask([&](cairo_t* cr) {
            for (double r = kWavelength * 2; r < 260; r += kWavelength) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, s.x, s.y, r, -0.8, 0.8);
            }
        }, true, 1.3, 128);
        for (size_t i = 0; i < waves.size(); ++i) waves[i] = waves[i] && light[i];
        c.Paint(waves, kLightGreen);
    }

    // The rear screen: evenly lit, or fringes where the two waves add up and cancel.
    DrawPanel(c, kRear, kLightGreen);
    if (slits == 2) {
        const int strips = 120;
        for (int i = 0; i < strips; ++i) {
            double v0 = double(i) / strips, v1 = double(i + 1) / strips;
            double y = (v0 + v1) / 2 - 0.5;                      // from the centre, in screen heights
            double phase = y * 200 / 17.0 * M_PI;               // one fringe every 17 pixels
            double intensity = std::cos(phase) * std::cos(phase);
            uint8_t colour = intensity > 0.6 ? kLightGreen : intensity > 0.2 ? kGreen : kBlack;
            c.Fill([&](cairo_t* cr) { Quad(cr, kRear, 0.02, v0, 0.98, v1); }, colour, 100);
        }
        c.Stroke([&](cairo_t* cr) { Quad(cr, kRear, 0, 0, 1, 1); }, 1, kWhite);
    }

    // The source and its beam of plane waves.
    const double beam_left = 112;
    Point centre = kFirst.At(0.5, 0.5);
    double beam_half = slits == 1 ? 8 : 8 + half_gap * kFirst.height;
    c.Fill([&](cairo_t* cr) {
        cairo_move_to(cr, beam_left, kAxisY - beam_half);
        cairo_line_to(cr, centre.x, centre.y - beam_half);
        cairo_line_to(cr, centre.x, centre.y + beam_half);
        cairo_line_to(cr, beam_left, kAxisY + beam_half);
        cairo_close_path(cr);
    }, kGreen);
    for (double x = beam_left + 8; x < centre.x - 12; x += kWavelength)
        c.Line(static_cast<int>(x), static_cast<int>(kAxisY - beam_half), static_cast<int>(x),
               static_cast<int>(kAxisY + beam_half), kLightGreen);
    // Lamp housing with its green filter.
    c.Fill([](cairo_t* cr) { cairo_rectangle(cr, 36, kAxisY - 30, 66, 60); }, kDarkGrey);
    c.Fill([](cairo_t* cr) { cairo_rectangle(cr, 38, kAxisY - 28, 62, 56); }, kLightGrey);
    c.Fill([](cairo_t* cr) { cairo_rectangle(cr, 100, kAxisY - 22, 12, 44); }, kLightGreen);
    c.Fill([](cairo_t* cr) { cairo_rectangle(cr, 56, kAxisY + 30, 26, 8); }, kDarkGrey);
    c.Fill([](cairo_t* cr) { cairo_rectangle(cr, 44, kAxisY + 38, 50, 4); }, kDarkGrey);
    c.Fill([](cairo_t* cr) { cairo_arc(cr, 66, kAxisY, 12, 0, 2 * M_PI); }, kYellow);
    c.Fill([](cairo_t* cr) { cairo_arc(cr, 66, kAxisY, 6, 0, 2 * M_PI); }, kWhite);

    // The first screen with its slots, light showing through them.
    DrawPanel(c, kFirst, kLightGrey);
    for (double v : slot_v)
        c.Fill([&](cairo_t* cr) { Quad(cr, kFirst, 0.06, v - 0.018, 0.94, v + 0.018); }, kLightGreen, 100);

    // Names.
    Label(c, 76, kAxisY + 62, TR("source"));
    Label(c, 76, kAxisY + 79, TR("monochromatique"));
    Label(c, 236, 292, TR("écran avec"));
    Label(c, 236, 309, slits == 1 ? TR("une fente") : TR("deux fentes"));
    if (slits == 1) {
        Label(c, 514, 130, TR("écran"), Align::kLeft);
        Label(c, 514, 147, TR("arrière"), Align::kLeft);
        Label(c, 514, 164, TR("éclairé"), Align::kLeft);
        Label(c, 514, 181, TR("uniformément"), Align::kLeft);
    } else {
        Label(c, 514, 130, TR("écran"), Align::kLeft);
        Label(c, 514, 147, TR("arrière :"), Align::kLeft);
        Label(c, 514, 164, TR("franges"), Align::kLeft);
        Label(c, 514, 181, TR("claires et"), Align::kLeft);
        Label(c, 514, 198, TR("sombres"), Align::kLeft);
    }
    c.Text(FontId::kSerifBold, 21, 16, 32,
           slits == 1 ? TR("Première expérience : une fente") : TR("Deuxième expérience : deux fentes"), kYellow);
}

}  // namespace

void MakeYoung(const std::string& dir) {
    for (int slits : {1, 2}) {
        Canvas c(640, 480, kBlack);
        DrawExperiment(c, slits);
        c.Box(0, 320, 639, 479, kBlack);
        WriteGif(dir + (slits == 1 ? "/young11.gif" : "/young21.gif"), c);
    }
}

}  // namespace picture_maker
