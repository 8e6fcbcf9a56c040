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
#include "words.h"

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
    // The end dot, ringed in black so that it shows on the white and pale parts too.
    c.Fill([&](cairo_t* cr) { cairo_arc(cr, to_x + 0.5, to_y + 0.5, 3.2, 0, 2 * M_PI); }, kBlack);
    c.Fill([&](cairo_t* cr) { cairo_arc(cr, to_x + 0.5, to_y + 0.5, 2, 0, 2 * M_PI); }, kWhite);
    c.Text(FontId::kSansBold, 15, x, y, text, kWhite, align);
}

// The light from the tip of an upright object, traced through the eye's two
// converging elements, the cornea and the crystalline lens, each bending a ray
// towards the axis in proportion to its height there (thin surfaces, small
// angles). The cornea has twice the lens's power, as in the relaxed eye; the
// powers are chosen so that the rays meet on the retina. Heights are in
// pixels above the axis.
struct EyeLight {
    static constexpr double kObjectX = 53.5, kObjectHeight = 24;
    static constexpr double kCorneaVertex = kCorneaX - kCorneaR, kPupilX = kIrisX + 3, kRetinaX = 507;
    double lens_power = 0;

    // Height and slope (height gained per pixel) of a ray after the lens.
    struct Ray {
        double cornea_h, lens_h, slope;
    };
    Ray Trace(double cornea_h) const {
        double slope = (cornea_h - kObjectHeight) / (kCorneaVertex - kObjectX) - 2 * lens_power * cornea_h;
        double lens_h = cornea_h + slope * (kLensX - kCorneaVertex);
        return {cornea_h, lens_h, slope - lens_power * lens_h};
    }
    double HeightAtRetina(const Ray& r) const { return r.lens_h + r.slope * (kRetinaX - kLensX); }
    // The ray that crosses the pupil's plane at height h (the trace is linear in cornea_h).
    Ray ThroughPupil(double h) const {
        auto at_pupil = [&](double cornea_h) {
            double slope = (cornea_h - kObjectHeight) / (kCorneaVertex - kObjectX) - 2 * lens_power * cornea_h;
            return cornea_h + slope * (kPupilX - kCorneaVertex);
        };
        double h0 = at_pupil(0), per_unit = at_pupil(1) - h0;
        return Trace((h - h0) / per_unit);
    }
    static EyeLight Focused() {
        EyeLight eye;
        double lo = 0, hi = 0.01;  // within this range the image moves towards the lens as the power grows
        for (int i = 0; i < 60; ++i) {
            eye.lens_power = (lo + hi) / 2;
            double spread = eye.HeightAtRetina(eye.Trace(20)) - eye.HeightAtRetina(eye.Trace(0));
            (spread > 0 ? lo : hi) = eye.lens_power;  // still diverging at the retina: more power
        }
        return eye;
    }
};

// Four rays through the pupil to the image on the retina, the object and its
// inverted image.
void DrawLight(Canvas& c) {
    const EyeLight eye = EyeLight::Focused();
    const double image_y = kCy - eye.HeightAtRetina(eye.Trace(0));
    const double obj_top = kCy - EyeLight::kObjectHeight;
    for (double through : {-15.0, -5.0, 5.0, 15.0}) {
        const EyeLight::Ray ray = eye.ThroughPupil(through);
        double cornea_x = kCorneaX - std::sqrt(kCorneaR * kCorneaR - ray.cornea_h * ray.cornea_h);
        c.Stroke([&](cairo_t* cr) {
            cairo_move_to(cr, EyeLight::kObjectX, obj_top);
            cairo_line_to(cr, cornea_x, kCy - ray.cornea_h);
            cairo_line_to(cr, kLensX, kCy - ray.lens_h);
            cairo_line_to(cr, EyeLight::kRetinaX, image_y);
        }, 1.2, kYellow);
    }
    // The object: a candle-like arrow, and its small inverted image.
    const double obj_x = EyeLight::kObjectX - 1.5, image_x = EyeLight::kRetinaX;
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, obj_x - 1, obj_top, 5, kCy - obj_top); }, kLightGreen);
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
    c.Text(FontId::kSansBold, 13, obj_x + 2, kCy + 20, TR("objet"), kLightGreen, Align::kCentre);
    c.Text(FontId::kSansBold, 13, 580, 212, "image", kLightGreen, Align::kCentre);
    c.Text(FontId::kSansBold, 13, 580, 227, TR("renversée"), kLightGreen, Align::kCentre);
    c.Text(FontId::kSansBold, 13, 580, 242, TR("sur la rétine"), kLightGreen, Align::kCentre);
    c.Line(560, 250, static_cast<int>(image_x), static_cast<int>((kCy + image_y) / 2), kLightGreen);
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

    DrawLight(c);

    // Names.
    Name(c, 96, 150, TR("cornée"), 214, 193, 150, 155);
    Name(c, 196, 88, "iris", kIrisX + 3, kCy - 62, 214, 94);
    Name(c, 130, 370, TR("pupille"), kIrisX + 3, kCy + 12, 180, 356);
    Name(c, 268, 68, TR("cristallin"), 281, 226, 322, 74);  // past the fibres, not across them
    c.Text(FontId::kSansBold, 15, 400, 190, TR("humeur vitrée"), kWhite, Align::kCentre);
    Name(c, 500, 82, TR("rétine"), 464, 142, 520, 88);
    Name(c, 520, 420, TR("nerf optique"), 590, 348, 570, 406);
    Name(c, 16, 318, TR("humeur aqueuse"), 224, 278, 110, 306);
    Name(c, 250, 436, TR("sclérotique"), 321, 384, 300, 422);

    c.Text(FontId::kSerifBold, 24, 320, 34, TR("L'œil humain en coupe"), kYellow, Align::kCentre);
    c.Text(FontId::kSans, 14, 320, 466, TR("Cliquez ou tapez une touche pour continuer"), kLightCyan, Align::kCentre);
    WriteGif(dir + "/oeil.gif", c);
}

}  // namespace picture_maker
