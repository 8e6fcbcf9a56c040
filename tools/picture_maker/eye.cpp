// oeil.gif: a cross-section of the human eye, light coming from the left.
// Rays from an upright object pass the cornea, the pupil and the crystalline
// lens and meet on the retina, where the image forms upside down. The parts
// are named in French with leader lines. Shown full screen until a key or a
// click, before the eye screen's own menu.
#include <algorithm>
#include <cmath>
#include <string>

#include "canvas.h"
#include "gif_file.h"
#include "pictures.h"

namespace picture_maker {

namespace {

constexpr double kCx = 370, kCy = 246, kR = 150;  // the eyeball
constexpr double kCorneaX = 290, kCorneaR = 95;   // the cornea's curve, meeting the sclera at x 246
constexpr double kIrisX = 248;                     // plane of the iris
constexpr double kLensX = 273;                     // crystalline lens centre

double Rad(double degrees) { return degrees * M_PI / 180; }

void Ring(cairo_t* cr, double r0, double r1, double from_deg, double to_deg) {
    cairo_arc(cr, kCx, kCy, r0, Rad(from_deg), Rad(to_deg));
    cairo_arc_negative(cr, kCx, kCy, r1, Rad(to_deg), Rad(from_deg));
    cairo_close_path(cr);
}

void Name(Canvas& c, int x, int y, const std::string& text, int to_x, int to_y, int from_x, int from_y,
          Align align = Align::kLeft) {
    c.Line(from_x, from_y, to_x, to_y, kWhite);
    c.Fill([&](cairo_t* cr) { cairo_arc(cr, to_x + 0.5, to_y + 0.5, 2, 0, 2 * M_PI); }, kWhite);
    c.Text(FontId::kSansBold, 15, x, y, text, kWhite, align);
}

}  // namespace

void MakeEye(const std::string& dir) {
    Canvas c(640, 480, kBlack);
    c.Line(10, static_cast<int>(kCy), 630, static_cast<int>(kCy), kDarkGrey);  // the optical axis

    // Optic nerve leaving the back of the eye, a little below the axis.
    c.Fill([](cairo_t* cr) {
        cairo_move_to(cr, kCx + 120, kCy + 38);
        cairo_curve_to(cr, 540, 300, 580, 320, 640, 330);
        cairo_line_to(cr, 640, 370);
        cairo_curve_to(cr, 580, 362, 530, 340, kCx + 108, kCy + 80);
        cairo_close_path(cr);
    }, kYellow);
    c.Stroke([](cairo_t* cr) {
        cairo_move_to(cr, kCx + 120, kCy + 38);
        cairo_curve_to(cr, 540, 300, 580, 320, 640, 330);
        cairo_move_to(cr, 640, 370);
        cairo_curve_to(cr, 580, 362, 530, 340, kCx + 108, kCy + 80);
    }, 1.5, kBrown);

    // Sclera (white) and the cornea bulging in front of it; they meet at the limbus.
    c.Fill([](cairo_t* cr) { cairo_arc(cr, kCx, kCy, kR, 0, 2 * M_PI); }, kWhite);
    c.Fill([](cairo_t* cr) { cairo_arc(cr, kCorneaX, kCy, kCorneaR, 0, 2 * M_PI); }, kWhite);
    // Inside: the vitreous body (blue), the aqueous humour in front (cyan).
    c.Fill([](cairo_t* cr) { cairo_arc(cr, kCx, kCy, kR - 14, 0, 2 * M_PI); }, kBlue);
    c.Fill([](cairo_t* cr) {
        cairo_arc(cr, kCorneaX, kCy, kCorneaR - 5, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, kIrisX + 4, 480);
    }, kCyan);
    // The retina lines the back; the ciliary body holds the lens further forward.
    c.Fill([](cairo_t* cr) { Ring(cr, kR - 7, kR - 14, -125, 125); }, kLightRed);
    for (int s : {-1, 1}) {
        double from = s > 0 ? 125 : -150, to = s > 0 ? 150 : -125;
        c.Fill([&](cairo_t* cr) { Ring(cr, kR - 6, kR - 22, from, to); }, kDarkGrey);
    }

    // Iris: two brown curtains from the limbus, the pupil between them.
    for (int s : {-1, 1})
        c.Fill([&](cairo_t* cr) {
            double inner = kCy + s * 22, outer = kCy + s * 86;
            cairo_rectangle(cr, kIrisX, std::min(inner, outer), 6, std::abs(outer - inner));
        }, kBrown);

    // Crystalline lens, held by the ciliary fibres.
    for (int s : {-1, 1})
        for (int k = -1; k <= 1; ++k)
            c.Line(static_cast<int>(kLensX + k * 8), static_cast<int>(kCy + s * (44 - std::abs(k) * 6)),
                   static_cast<int>(kLensX + 16 + k * 4), static_cast<int>(kCy + s * 118), kLightGrey);
    auto lens = [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, kLensX, kCy);
        cairo_scale(cr, 17, 47);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    c.Fill(lens, kLightCyan);
    c.Stroke(lens, 1.3, kWhite);

    // Light from an upright object on the left, meeting on the retina upside down.
    const double obj_x = 52, obj_top = 190, obj_base = kCy;
    const double image_x = kCx + kR - 13, image_y = kCy + 30;
    for (double through : {-18.0, -6.0, 6.0, 18.0}) {
        double y_cornea = kCy + through * 1.25 - 12;
        double x_cornea = kCorneaX - std::sqrt(kCorneaR * kCorneaR - (y_cornea - kCy) * (y_cornea - kCy));
        c.Stroke([&](cairo_t* cr) {
            cairo_move_to(cr, obj_x + 2, obj_top);
            cairo_line_to(cr, x_cornea, y_cornea);
            cairo_line_to(cr, kLensX, kCy + through);
            cairo_line_to(cr, image_x, image_y);
        }, 1.2, kYellow);
    }
    // The object: a candle-like arrow, and its small inverted image.
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, obj_x - 1, obj_top, 5, obj_base - obj_top); }, kLightGreen);
    c.Fill([&](cairo_t* cr) {
        cairo_move_to(cr, obj_x - 6, obj_top + 10);
        cairo_line_to(cr, obj_x + 1.5, obj_top - 4);
        cairo_line_to(cr, obj_x + 9, obj_top + 10);
        cairo_close_path(cr);
    }, kLightGreen);
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, image_x - 3, kCy, 4, image_y - kCy); }, kLightGreen);
    c.Fill([&](cairo_t* cr) {
        cairo_move_to(cr, image_x - 6, image_y - 4);
        cairo_line_to(cr, image_x - 1, image_y + 4);
        cairo_line_to(cr, image_x + 4, image_y - 4);
        cairo_close_path(cr);
    }, kLightGreen);
    c.Text(FontId::kSansBold, 13, obj_x + 2, obj_base + 20, "objet", kLightGreen, Align::kCentre);

    // Names.
    Name(c, 96, 150, "cornée", 206, 196, 150, 155);
    Name(c, 196, 88, "iris", kIrisX + 3, kCy - 62, 214, 94);
    Name(c, 130, 370, "pupille", kIrisX + 3, kCy + 12, 180, 356);
    Name(c, 268, 68, "cristallin", kLensX + 2, kCy - 36, 300, 74);
    c.Text(FontId::kSansBold, 15, 400, 190, "humeur vitrée", kWhite, Align::kCentre);
    Name(c, 500, 82, "rétine", kCx + 95, kCy - 105, 520, 88);
    Name(c, 520, 420, "nerf optique", 590, 348, 570, 406);
    Name(c, 16, 318, "humeur aqueuse", 224, 278, 110, 306);
    Name(c, 250, 436, "sclérotique", 320, 388, 300, 422);
    c.Text(FontId::kSansBold, 13, 580, 212, "image", kLightGreen, Align::kCentre);
    c.Text(FontId::kSansBold, 13, 580, 227, "renversée", kLightGreen, Align::kCentre);
    c.Text(FontId::kSansBold, 13, 580, 242, "sur la rétine", kLightGreen, Align::kCentre);
    c.Line(560, 250, static_cast<int>(image_x) + 4, static_cast<int>(image_y) - 6, kLightGreen);

    c.Text(FontId::kSerifBold, 24, 320, 34, "L'œil humain en coupe", kYellow, Align::kCentre);
    c.Text(FontId::kSans, 14, 320, 466, "Cliquez ou tapez une touche pour continuer", kLightCyan, Align::kCentre);
    WriteGif(dir + "/oeil.gif", c);
}

}  // namespace picture_maker
