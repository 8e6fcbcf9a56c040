// A 16-colour picture drawn through cairo without dithering.
//
// Every shape and every text is rendered by cairo into an 8-bit coverage mask
// and then thresholded: a pixel takes the colour when it is covered by at least
// the threshold, otherwise it keeps what it had. The result is flat colours
// with crisp edges, exactly what the 16-colour display shows, and the same
// pixels on every run (no system font lookup: fonts are loaded from their files).
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace picture_maker {

struct Rgb {
    uint8_t r, g, b;
};

// The sixteen default colours of the display, in colour-number order.
extern const std::array<Rgb, 16> kDefaultPalette;

// Colour numbers by name, so drawings read as what they show.
enum Colour : uint8_t {
    kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGrey,
    kDarkGrey, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite
};

enum class FontId { kSans, kSansBold, kSansCondensedBold, kSerif, kSerifBold, kSerifItalic };

// The cairo font face for one of the fonts, loaded once from its file.
cairo_font_face_t* Face(FontId font);

// Applies a font and size to a cairo context with full hinting, so that text
// stems fall on pixel columns before the mask is thresholded.
void UseFont(cairo_t* cr, FontId font, double size_px);

enum class Align { kLeft, kCentre, kRight };

using PathBuilder = std::function<void(cairo_t*)>;

class Canvas {
public:
    Canvas(int width, int height, uint8_t background);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t At(int x, int y) const { return pixels_[y * width_ + x]; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    void Set(int x, int y, uint8_t colour);
    // Inclusive corners, clipped to the picture.
    void Box(int x0, int y0, int x1, int y1, uint8_t colour);
    void Frame(int x0, int y0, int x1, int y1, uint8_t colour);
    void Line(int x0, int y0, int x1, int y1, uint8_t colour);  // Bresenham, 1 pixel wide

    // Fills the path that `path` builds (in pixel coordinates, pixel centres at +0.5).
    void Fill(const PathBuilder& path, uint8_t colour, int threshold = 128);
    // Strokes it with the given width and round joins.
    void Stroke(const PathBuilder& path, double line_width, uint8_t colour, int threshold = 128);

    // Text with its baseline at y; returns the advance width in pixels.
    double Text(FontId font, double size_px, double x, double y, const std::string& utf8,
                uint8_t colour, Align align = Align::kLeft, int threshold = 112);
    // Same text with a one-pixel outline in `outline` around every glyph.
    void OutlinedText(FontId font, double size_px, double x, double y, const std::string& utf8,
                      uint8_t colour, uint8_t outline, Align align = Align::kLeft);
    static double TextWidth(FontId font, double size_px, const std::string& utf8);

    // The covered mask of a path (1 where covered), for callers that combine shapes.
    std::vector<uint8_t> Mask(const PathBuilder& path, bool stroke, double line_width,
                              int threshold) const;
    void Paint(const std::vector<uint8_t>& mask, uint8_t colour);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace picture_maker
