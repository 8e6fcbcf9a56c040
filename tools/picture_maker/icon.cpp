// icon_maker DIR: draws the program's icon, a prism that spreads a white beam
// into the colours of the spectrum, on the course's blue, and writes it into
// DIR as lumiere-N.png for the usual sizes and lumiere.svg. Drawn as vectors in
// a 256-unit square; lines thicken at small sizes so 16 px stays legible.
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

struct Colour {
    double r, g, b;
};

// The course's colours (the display's default palette).
constexpr Colour kBlue{0x00 / 255.0, 0x00 / 255.0, 0xAA / 255.0};
constexpr Colour kWhite{1, 1, 1};
constexpr Colour kSpectrum[] = {
    {0xFF / 255.0, 0x55 / 255.0, 0x55 / 255.0},  // light red: deviated least
    {0xFF / 255.0, 0xFF / 255.0, 0x55 / 255.0},  // yellow
    {0x55 / 255.0, 0xFF / 255.0, 0x55 / 255.0},  // light green
    {0x55 / 255.0, 0xFF / 255.0, 0xFF / 255.0},  // light cyan
    {0xFF / 255.0, 0x55 / 255.0, 0xFF / 255.0},  // light magenta (violet): deviated most
};

constexpr double kPi = std::numbers::pi;

void SetColour(cairo_t* cr, const Colour& c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedSquare(cairo_t* cr, double x, double y, double side, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + side - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Draws the icon into a `size` x `size` area.
void Draw(cairo_t* cr, int size) {
    cairo_scale(cr, size / 256.0, size / 256.0);
    // One device pixel in icon units, and the width of a ray: at least about
    // two device pixels, so that each colour shows even at 16 px.
    const double pixel = 256.0 / size;
    const double ray = std::max(10.0, 2.2 * pixel);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    RoundedSquare(cr, 4, 4, 248, 44);
    SetColour(cr, kBlue);
    cairo_fill_preserve(cr);
    cairo_clip(cr);

    // The prism, apex up; the beam crosses it parallel to the base (the
    // symmetric path of least deviation), entering at P and leaving at Q.
    const double ax = 108, ay = 36, bx = 22, by = 186, cx = 194, cy = 186;
    const double t = 0.52;
    const double py = ay + t * (by - ay), px = ax + t * (bx - ax), qx = ax + t * (cx - ax);

    // The spectrum leaves the right face bent towards the base, red least.
    // At small sizes three colours, wider apart, so each stays visible.
    const bool small = size <= 24;
    const int colours = small ? 3 : 5;
    const double first_y = py + 24, last_y = py + 120;
    for (int i = 0; i < colours; ++i) {
        SetColour(cr, kSpectrum[small ? 2 * i : i]);
        cairo_move_to(cr, qx - 6, py);
        cairo_line_to(cr, 256, first_y + (last_y - first_y) * i / (colours - 1));
        cairo_set_line_width(cr, ray);
        cairo_stroke(cr);
    }
    // The white beam, rising towards the left face, then across the glass.
    SetColour(cr, kWhite);
    cairo_set_line_width(cr, ray * 1.2);
    cairo_move_to(cr, 0, py + 40);
    cairo_line_to(cr, px, py);
    cairo_line_to(cr, qx, py);
    cairo_stroke(cr);

    // The glass over the beam inside, and its edges.
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, bx, by);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.70, 0.90, 1.0, 0.30);
    cairo_fill_preserve(cr);
    SetColour(cr, kWhite);
    cairo_set_line_width(cr, std::max(8.0, 1.4 * pixel));
    cairo_stroke(cr);
}

bool WritePng(const std::string& path, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, size);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool WriteSvg(const std::string& path) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), 256, 256);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, 256);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_maker DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string path = dir + "/lumiere-" + std::to_string(size) + ".png";
        if (!WritePng(path, size)) {
            std::fprintf(stderr, "icon_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!WriteSvg(dir + "/lumiere.svg")) {
        std::fprintf(stderr, "icon_maker: cannot write %s/lumiere.svg\n", dir.c_str());
        return 1;
    }
    return 0;
}
