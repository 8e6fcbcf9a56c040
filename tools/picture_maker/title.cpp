// titrlumi.gif: the title, 320 × 200 in up to 256 colours of its own palette.
// A ray of white light crosses a glass prism, bent towards the base at both
// faces, and leaves it spread into the spectrum, red bent least and violet
// most, under the program's name and subject. Drawn in full colour with
// cairo, then reduced to 256 colours (the screen shows it in the 320 × 200
// mode, stretched to 4:3).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "gif_file.h"
#include "pictures.h"
#include "words.h"
#include "quantize.h"

namespace picture_maker {

namespace {

constexpr int kW = 320, kH = 200;

// Colour of visible light of a wavelength in nanometres (380..700), 0..1.
void Spectral(double nm, double& r, double& g, double& b) {
    if (nm < 440) { r = (440 - nm) / 60; g = 0; b = 1; }
    else if (nm < 490) { r = 0; g = (nm - 440) / 50; b = 1; }
    else if (nm < 510) { r = 0; g = 1; b = (510 - nm) / 20; }
    else if (nm < 580) { r = (nm - 510) / 70; g = 1; b = 0; }
    else if (nm < 645) { r = 1; g = (645 - nm) / 65; b = 0; }
    else { r = 1; g = 0; b = 0; }
    double fade = nm < 420 ? 0.35 + 0.65 * (nm - 380) / 40 : nm > 680 ? 0.35 + 0.65 * (700 - nm) / 20 : 1;
    r *= fade; g *= fade; b *= fade;
}

void Text(cairo_t* cr, FontId font, double size, double x, double y, const std::string& text) {
    UseFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.x_advance / 2, y);
    cairo_text_path(cr, text.c_str());
}

// The light's path is worked out where the screen shows it: the picture's
// pixels are 1.2 times taller than wide once stretched to 4:3, so angles and
// Snell's law hold in "view" units, x as in the picture and y = 1.2 × row.
constexpr double kAspect = 1.2;

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
Vec Unit(Vec a) { return (1 / std::sqrt(Dot(a, a))) * a; }

// Snell's law for the unit direction `d` meeting a surface whose unit normal
// `normal` faces the incoming light; `eta` = n before / n after.
Vec Refract(Vec d, Vec normal, double eta) {
    double cos_i = -Dot(normal, d);
    double cos_t = std::sqrt(1 - eta * eta * (1 - cos_i * cos_i));
    return eta * d + (eta * cos_i - cos_t) * normal;
}

// Where the line p + s·d crosses the line through a and b.
Vec Meet(Vec p, Vec d, Vec a, Vec b) {
    Vec ab = b - a;
    return p + (Cross(a - p, ab) / Cross(d, ab)) * d;
}

// An equilateral glass prism, apex up, and a thin ray of white light crossing it.
// t runs over the spectrum, 0 red (700 nm) to 1 violet (380 nm); the glass's
// dispersion is exaggerated so that the fan shows at this size.
struct PrismRay {
    Vec apex, left, right;  // corners, view units
    Vec entry, incoming;    // where and in which direction the white ray arrives

    static double Nanometres(double t) { return 700 - 320 * t; }
    static double Index(double t) {  // Cauchy's law n = A + B / λ²
        double um = Nanometres(t) / 1000;
        return 1.392 + 0.03326 / (um * um);
    }
    // Outward normals of the faces the light crosses.
    Vec LeftNormal() const { return Unit({apex.y - left.y, left.x - apex.x}); }
    Vec RightNormal() const { return Unit({right.y - apex.y, apex.x - right.x}); }

    Vec Inside(double t) const { return Refract(incoming, LeftNormal(), 1 / Index(t)); }
    Vec Exit(double t) const { return Meet(entry, Inside(t), apex, right); }
    Vec Outgoing(double t) const { return Refract(Inside(t), -1 * RightNormal(), Index(t)); }

    // The ray's colour parameter through point p: bisection on the side of p,
    // the rays of the fan being ordered and never crossing. `inside` picks the
    // rays within the glass (all from the entry point) or after the exit.
    // Returns false when p lies outside the fan by more than half `width`.
    bool ColourAt(Vec p, bool inside, double width, double& t, double& edge) const {
        auto side = [&](double s) {
            return inside ? Cross(Inside(s), p - entry) : Cross(Outgoing(s), p - Exit(s));
        };
        double red = side(0), violet = -side(1);  // both positive within the fan
        double margin = std::min(red, violet) + width / 2;
        if (margin < 0) return false;
        edge = std::min(1.0, margin);
        if (red <= 0) { t = 0; return true; }
        if (violet <= 0) { t = 1; return true; }
        double lo = 0, hi = 1;
        for (int i = 0; i < 24; ++i) {
            double mid = (lo + hi) / 2;
            (side(mid) > 0 ? lo : hi) = mid;
        }
        t = (lo + hi) / 2;
        return true;
    }
};

// The prism and the ray of the picture. The white ray comes in at the angle
// of least deviation for red: every colour bends towards the base on entering,
// the more so the shorter its wavelength, and again on leaving.
PrismRay TitlePrism() {
    PrismRay prism;
    const double cx = 114, base = 206, side = 96;
    prism.apex = {cx, base - side * std::sqrt(3) / 2};
    prism.left = {cx - side / 2, base};
    prism.right = {cx + side / 2, base};
    prism.entry = prism.apex + 0.42 * (prism.left - prism.apex);
    double incidence = std::asin(PrismRay::Index(0) * 0.5);  // sin i = n sin(A / 2), A = 60°
    double rise = incidence - M_PI / 6;
    prism.incoming = {std::cos(rise), -std::sin(rise)};
    return prism;
}

// Lays the light over the picture pixel by pixel: each pixel takes the colour
// of the ray through it, so the fan has no seams. Within the glass the colours
// are paler: they have only begun to part.
void DrawSpectrum(cairo_surface_t* surface, const PrismRay& prism) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const Vec right_face = prism.right - prism.apex;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Vec p{x + 0.5, (y + 0.5) * kAspect};
            bool past_entry = Cross(prism.left - prism.apex, p - prism.apex) < 0;
            bool past_exit = Cross(right_face, p - prism.apex) < 0;
            const bool in_glass = !past_exit;
            if (!past_entry || (in_glass && p.y > prism.left.y)) continue;
            double t, edge;
            if (!prism.ColourAt(p, in_glass, 1.6, t, edge)) continue;
            double r, g, b;
            Spectral(PrismRay::Nanometres(t), r, g, b);
            double mix = 0.95 * edge;
            if (in_glass) {
                r = 0.3 * r + 0.7; g = 0.3 * g + 0.7; b = 0.3 * b + 0.7;
                mix = 0.8 * edge;
            }
            uint32_t* px = reinterpret_cast<uint32_t*>(data + y * stride + 4 * x);
            double br = (*px >> 16) & 255, bg = (*px >> 8) & 255, bb = *px & 255;
            auto blend = [&](double base, double c) {
                return static_cast<uint32_t>(std::lround(base + (255 * c - base) * mix));
            };
            *px = (blend(br, r) << 16) | (blend(bg, g) << 8) | blend(bb, b);
        }
    cairo_surface_mark_dirty(surface);
}

// The thin white ray from the picture's left edge to the prism, brightening
// towards the glass.
void DrawWhiteRay(cairo_t* cr, const PrismRay& prism) {
    cairo_save(cr);
    cairo_scale(cr, 1, 1 / kAspect);
    const Vec start = Meet(prism.entry, prism.incoming, {0, 0}, {0, 1});
    cairo_pattern_t* beam = cairo_pattern_create_linear(start.x, start.y, prism.entry.x, prism.entry.y);
    cairo_pattern_add_color_stop_rgba(beam, 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(beam, 1, 1, 1, 1, 1);
    cairo_set_source(cr, beam);
    cairo_move_to(cr, start.x, start.y);
    cairo_line_to(cr, prism.entry.x, prism.entry.y);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(beam);
    cairo_restore(cr);
}

// The glass, translucent blue, the light through it and beyond, then its bright rim.
void DrawPrism(cairo_t* cr, cairo_surface_t* surface, const PrismRay& prism) {
    cairo_save(cr);
    cairo_scale(cr, 1, 1 / kAspect);
    cairo_move_to(cr, prism.apex.x, prism.apex.y);
    cairo_line_to(cr, prism.right.x, prism.right.y);
    cairo_line_to(cr, prism.left.x, prism.left.y);
    cairo_close_path(cr);
    cairo_restore(cr);  // the path keeps its place; the glass's shading is in pixels
    cairo_pattern_t* glass = cairo_pattern_create_linear(prism.left.x, prism.left.y / kAspect, prism.right.x,
                                                         prism.apex.y / kAspect);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.55, 0.75, 1.0, 0.45);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.85, 0.95, 1.0, 0.20);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    cairo_path_t* outline = cairo_copy_path(cr);
    cairo_new_path(cr);

    DrawSpectrum(surface, prism);

    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    cairo_set_source_rgb(cr, 0.85, 0.93, 1.0);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void MakeTitle(const std::string& dir) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(surface);

    // Night-blue background, lighter towards the bottom.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kH);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.02, 0.02, 0.10);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.05, 0.08, 0.26);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    const PrismRay prism = TitlePrism();
    DrawWhiteRay(cr, prism);
    DrawPrism(cr, surface, prism);

    // The name, in gold with a dark shadow.
    Text(cr, FontId::kSerifBold, 46, 162, 54, TR("LUMIÈRE"));
    cairo_path_t* name = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 2, 2);
    cairo_append_path(cr, name);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, name);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 18, 0, 56);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.97, 0.70);
    cairo_pattern_add_color_stop_rgb(gold, 0.55, 1.0, 0.78, 0.20);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.80, 0.45, 0.05);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_source_rgb(cr, 0.35, 0.18, 0.0);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_path_destroy(name);

    Text(cr, FontId::kSansBold, 12.5, 160, 76, TR("La lumière et l'optique géométrique"));
    cairo_set_source_rgb(cr, 0.75, 0.92, 1.0);
    cairo_fill(cr);
    Text(cr, FontId::kSerifItalic, 11, 34, 172, TR("lumière"));
    Text(cr, FontId::kSerifItalic, 11, 34, 185, TR("blanche"));
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
    cairo_fill(cr);
    Text(cr, FontId::kSerifItalic, 11, 282, 146, TR("spectre"));
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
    cairo_fill(cr);

    cairo_surface_flush(surface);
    std::vector<Rgb> rgb(kW * kH);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            rgb[y * kW + x] = Rgb{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
        }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    // Every language's title takes the palette of the first one drawn (the
    // French), so that the titles differ in their words only.
    static std::vector<Rgb> first_palette;
    const IndexedPicture picture =
        first_palette.empty() ? Quantize(rgb, kW, kH, 256) : MapToPalette(rgb, kW, kH, first_palette);
    if (first_palette.empty()) first_palette = picture.palette;
    WriteGif(dir + "/titrlumi.gif", kW, kH, picture.pixels, picture.palette);
}

}  // namespace picture_maker
