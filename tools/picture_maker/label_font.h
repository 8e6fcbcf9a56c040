// A small bitmap font of capitals, 7 pixels high, drawn here for the labels of
// the spectrum picture: its pointing areas are only 8 to 12 pixels high, too
// small for an outline font to stay legible once thresholded to flat colours.
#pragma once

#include <string>

#include "canvas.h"

namespace picture_maker {

constexpr int kLabelFontHeight = 7;
// Rows that an accent (É, È) takes above the capitals: the accent and a gap.
constexpr int kLabelAccentRows = 2;

// True when `text` has an accented capital, which needs kLabelAccentRows
// more rows above the letters.
bool LabelHasAccent(const std::string& text);

// kNarrow draws T and V three columns wide instead of five, for a label that
// would otherwise fill its tag.
enum class LabelWidth { kRegular, kNarrow };

// Width in pixels of `text` (UTF-8: capitals, É, È, digits, blank,
// apostrophe, hyphen, period, comma): glyph widths plus one blank column between glyphs.
int LabelTextWidth(const std::string& text, LabelWidth style = LabelWidth::kRegular);

// Draws `text` with its top row at `top`; returns the width drawn.
int DrawLabelText(Canvas& canvas, int left, int top, const std::string& text, uint8_t colour,
                  LabelWidth style = LabelWidth::kRegular);

}  // namespace picture_maker
