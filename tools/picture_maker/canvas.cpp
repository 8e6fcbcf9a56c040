/*
 * Keeps a picture as one colour number per pixel and offers two ways to change it. Set, Box, Frame
 * and Line write pixels directly, while Fill, Stroke and Text have cairo render on a temporary
 * surface, turn its coverage into a yes/no mask and hand that to Paint. Later drawing covers
 * earlier drawing, so callers work from back to front. Fonts and the FreeType library are loaded
 * on first use and shared by all canvases until the process ends; failing to load one ends the
 * program.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace picture_maker {

// Entries 8 to 15 are entries 0 to 7 with 0x55 added to each channel, except that entry 6 has its
// green at 0x55, which makes it brown. The order must match the Colour enum.
const std::array<Rgb, 16> kDefaultPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

namespace {

const char* FontFile(FontId font) {
    switch (font) {
        case FontId::kSans: return "DejaVuSans.ttf";
        case FontId::kSansBold: return "DejaVuSans-Bold.ttf";
        case FontId::kSansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
        case FontId::kSerif: return "DejaVuSerif.ttf";
        case FontId::kSerifBold: return "DejaVuSerif-Bold.ttf";
        case FontId::kSerifItalic: return "DejaVuSerif-Italic.ttf";
    }
    // Reached only by a value outside the listed enumerators; a new FontId without a case would
    // silently get the plain sans font.
    return "DejaVuSans.ttf";
}

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib;
        if (FT_Init_FreeType(&lib) != 0) {
            std::fprintf(stderr, "picture_maker: cannot start FreeType\n");
            std::exit(1);
        }
        return lib;
    }();
    return library;
}

}  // namespace

cairo_font_face_t* Face(FontId font) {
    // The map keeps its reference to each face, so callers must not destroy what they get. The
    // FT_Face is not freed either, because cairo goes on using it without owning it.
    static std::map<FontId, cairo_font_face_t*> faces;
    auto found = faces.find(font);
    if (found != faces.end()) return found->second;
    const char* dir = std::getenv("PICTURE_MAKER_FONT_DIR");
    std::string path = std::string(dir ? dir : "/usr/share/fonts/truetype/dejavu") + "/" + FontFile(font);
    FT_Face ft_face;
    if (FT_New_Face(Library(), path.c_str(), 0, &ft_face) != 0) {
        std::fprintf(stderr, "picture_maker: cannot open font %s\n", path.c_str());
        std::exit(1);
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    faces[font] = face;
    return face;
}

void UseFont(cairo_t* cr, FontId font, double size_px) {
    cairo_set_font_face(cr, Face(font));
    cairo_set_font_size(cr, size_px);
    // cairo copies the options, so they can be destroyed at once. Metric hinting affects advances,
    // so measuring and drawing must both come through here to agree.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

Canvas::Canvas(int width, int height, uint8_t background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void Canvas::Set(int x, int y, uint8_t colour) {
    // The other direct drawing methods rely on this test for clipping, so their coordinates may
    // lie outside the picture.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[y * width_ + x] = colour;
}

void Canvas::Box(int x0, int y0, int x1, int y1, uint8_t colour) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) Set(x, y, colour);
}

void Canvas::Frame(int x0, int y0, int x1, int y1, uint8_t colour) {
    Line(x0, y0, x1, y0, colour);
    Line(x0, y1, x1, y1, colour);
    Line(x0, y0, x0, y1, colour);
    Line(x1, y0, x1, y1, colour);
}

// err weighs the x and y distances still owed, with dy held negative. From (0,0) to (3,1) it
// starts at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t colour) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // Both tests need the value from before either step; when both pass, the move is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

std::vector<uint8_t> Canvas::Mask(const PathBuilder& path, bool stroke, double line_width,
                                  int threshold) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    // The path builder must undo any scaling before it returns, or the line width set below would
    // be scaled too. A clip it leaves behind ends with this context.
    path(cr);
    if (stroke) {
        cairo_set_line_width(cr, line_width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_surface_flush(surface);
    std::vector<uint8_t> mask(pixels_.size(), 0);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // cairo may pad its rows, so the surface is indexed by stride and the mask by width.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) mask[y * width_ + x] = data[y * stride + x] >= threshold;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return mask;
}

// The mask must have an entry for each pixel of this canvas, in the same row order.
void Canvas::Paint(const std::vector<uint8_t>& mask, uint8_t colour) {
    for (size_t i = 0; i < pixels_.size(); ++i)
        if (mask[i]) pixels_[i] = colour;
}

void Canvas::Fill(const PathBuilder& path, uint8_t colour, int threshold) {
    Paint(Mask(path, false, 0, threshold), colour);
}

void Canvas::Stroke(const PathBuilder& path, double line_width, uint8_t colour, int threshold) {
    Paint(Mask(path, true, line_width, threshold), colour);
}

double Canvas::TextWidth(FontId font, double size_px, const std::string& utf8) {
    // Nothing is drawn here; the tiny surface only provides a context for measuring.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    UseFont(cr, font, size_px);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return extents.x_advance;
}

double Canvas::Text(FontId font, double size_px, double x, double y, const std::string& utf8,
                    uint8_t colour, Align align, int threshold) {
    double advance = TextWidth(font, size_px, utf8);
    double left = align == Align::kLeft ? x : align == Align::kCentre ? x - advance / 2 : x - advance;
    // Rounding comes after alignment, so glyphs start on a whole pixel: an advance of 41 centred
    // on 320 gives 299.5, hence 300.
    left = std::round(left);
    y = std::round(y);
    // Shown straight into a coverage mask, then thresholded so letters stay crisp.
    std::vector<uint8_t> mask(pixels_.size(), 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    cairo_t* cr = cairo_create(surface);
    UseFont(cr, font, size_px);
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, utf8.c_str());
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int py = 0; py < height_; ++py)
        for (int px = 0; px < width_; ++px) mask[py * width_ + px] = data[py * stride + px] >= threshold;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    Paint(mask, colour);
    return advance;
}

void Canvas::OutlinedText(FontId font, double size_px, double x, double y, const std::string& utf8,
                          uint8_t colour, uint8_t outline, Align align) {
    // The eight shifted copies must come first, since the final text covers their overlap and
    // leaves just the rim.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) Text(font, size_px, x + dx, y + dy, utf8, outline, align);
    Text(font, size_px, x, y, utf8, colour, align);
}

}  // namespace picture_maker
