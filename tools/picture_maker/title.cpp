// titrlumi.gif: the title, 320 × 200 in up to 256 colours of its own palette.
// A beam of white light enters a glass prism and leaves it spread into the
// colours of the spectrum, under the program's name and subject. Drawn in full
// colour with cairo, then reduced to 256 colours (the screen shows it in the
// 320 × 200 mode, stretched to 4:3).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "gif_file.h"
#include "pictures.h"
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

    // The prism: an equilateral triangle, apex up.
    const double px = 118, base_y = 178, side = 84;
    const double apex_y = base_y - side * std::sqrt(3) / 2;
    const double left_x = px - side / 2, right_x = px + side / 2;
    // Entry and exit points on the two faces.
    const double t_in = 0.55, t_out = 0.48;
    const double in_x = px + (left_x - px) * t_in, in_y = apex_y + (base_y - apex_y) * t_in;
    const double out_x = px + (right_x - px) * t_out, out_y = apex_y + (base_y - apex_y) * t_out;

    // The white beam coming from the left.
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, in_x, 0);
    cairo_pattern_add_color_stop_rgba(beam, 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(beam, 1, 1, 1, 1, 1);
    cairo_set_source(cr, beam);
    cairo_move_to(cr, 0, in_y - 6);
    cairo_line_to(cr, in_x, in_y - 1.5);
    cairo_line_to(cr, in_x, in_y + 1.5);
    cairo_line_to(cr, 0, in_y + 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);

    // The spectrum fanning out to the right, red bent least, violet most: each
    // pixel takes the colour of its direction, so the fan has no seams.
    cairo_surface_flush(surface);
    {
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const double a_red = 0.10, a_violet = 0.52;
        for (int y = 0; y < kH; ++y)
            for (int x = static_cast<int>(out_x); x < kW; ++x) {
                double dx = x + 0.5 - out_x, dy = y + 0.5 - out_y;
                if (dx <= 0) continue;
                double a = std::atan2(dy, dx);
                if (a < a_red || a > a_violet) continue;
                double t = (a - a_red) / (a_violet - a_red);
                double r, g, b;
                Spectral(700 - 320 * t, r, g, b);
                double edge = std::min(1.0, std::min(t, 1 - t) * 40);  // soft border
                double mix = 0.95 * edge;
                uint32_t* p = reinterpret_cast<uint32_t*>(data + y * stride + 4 * x);
                double br = (*p >> 16) & 255, bg = (*p >> 8) & 255, bb = *p & 255;
                auto blend = [&](double base, double c) { return static_cast<uint32_t>(std::lround(base + (255 * c - base) * mix)); };
                *p = (blend(br, r) << 16) | (blend(bg, g) << 8) | blend(bb, b);
            }
        cairo_surface_mark_dirty(surface);
    }
    // Inside the glass, a pale fan from entry to exit.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_move_to(cr, in_x, in_y - 1.5);
    cairo_line_to(cr, out_x, out_y - 2);
    cairo_line_to(cr, out_x, out_y + 3);
    cairo_line_to(cr, in_x, in_y + 1.5);
    cairo_close_path(cr);
    cairo_fill(cr);

    // Glass: translucent blue with a bright rim.
    cairo_move_to(cr, px, apex_y);
    cairo_line_to(cr, right_x, base_y);
    cairo_line_to(cr, left_x, base_y);
    cairo_close_path(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(left_x, base_y, right_x, apex_y);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.55, 0.75, 1.0, 0.45);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.85, 0.95, 1.0, 0.20);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    cairo_set_source_rgb(cr, 0.85, 0.93, 1.0);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);

    // The name, in gold with a dark shadow.
    Text(cr, FontId::kSerifBold, 46, 162, 54, "LUMIÈRE");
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

    Text(cr, FontId::kSansBold, 12.5, 160, 76, "La lumière et l'optique géométrique");
    cairo_set_source_rgb(cr, 0.75, 0.92, 1.0);
    cairo_fill(cr);
    Text(cr, FontId::kSerifItalic, 11, 34, 162, "lumière");
    Text(cr, FontId::kSerifItalic, 11, 34, 175, "blanche");
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
    cairo_fill(cr);
    Text(cr, FontId::kSerifItalic, 11, 282, 146, "spectre");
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

    IndexedPicture picture = Quantize(rgb, kW, kH, 256);
    WriteGif(dir + "/titrlumi.gif", kW, kH, picture.pixels, picture.palette);
}

}  // namespace picture_maker
