/*
 * Holds the glyph bitmaps and turns UTF-8 text into pixels. Letters splits the text into base
 * letters and accents, GlyphFor finds the bitmap of each, and the public functions measure or draw
 * the result. Measuring and drawing use the same split, the same glyph choice and the same
 * one-column gap, so LabelTextWidth gives in advance the width that DrawLabelText returns. A
 * character without a glyph ends the process in either of them.
 */
#include "label_font.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace picture_maker {

namespace {

using Glyph = std::vector<const char*>;  // 7 rows, '#' lit

const std::map<char, Glyph>& Glyphs() {
    // Built on the first call and kept until the program ends, so the references that GlyphFor
    // hands out stay valid.
    static const std::map<char, Glyph> glyphs = {
        {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
        {'B', {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."}},
        {'C', {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."}},
        {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
        {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
        {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
        {'G', {".##.", "#..#", "#...", "#.##", "#..#", "#..#", ".###"}},
        {'H', {"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
        {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'J', {"..##", "...#", "...#", "...#", "...#", "#..#", ".##."}},
        {'K', {"#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"}},
        {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"}},
        {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
        {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."}},
        {'Q', {".##.", "#..#", "#..#", "#..#", "#.#.", ".##.", "...#"}},
        {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"}},
        {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
        {'V', {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"####", "...#", "..#.", ".##.", ".#..", "#...", "####"}},
        {'0', {".##.", "#..#", "#.##", "####", "##.#", "#..#", ".##."}},
        {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'2', {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}},
        {'3', {"###.", "...#", "...#", ".##.", "...#", "...#", "###."}},
        {'4', {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."}},
        {'5', {"####", "#...", "###.", "...#", "...#", "#..#", ".##."}},
        {'6', {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}},
        {'7', {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."}},
        {'8', {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}},
        {'9', {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."}},
        {' ', {"..", "..", "..", "..", "..", "..", ".."}},
        {'\'', {"#", "#", ".", ".", ".", ".", "."}},
        {'-', {"...", "...", "...", "###", "...", "...", "..."}},
        {'.', {".", ".", ".", ".", ".", ".", "#"}},
        {',', {".", ".", ".", ".", ".", "#", "#"}},
    };
    return glyphs;
}

// Three-column forms of the wide letters, for a label that would otherwise
// fill its tag from edge to edge.
const std::map<char, Glyph>& NarrowGlyphs() {
    static const std::map<char, Glyph> glyphs = {
        {'T', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."}},
        {'V', {"#.#", "#.#", "#.#", "#.#", "#.#", ".#.", ".#."}},
    };
    return glyphs;
}

// Looks in the narrow set first when asked; a letter with no narrow form falls back to its regular
// glyph, so kNarrow may be used with any label the regular font covers. There are no lower-case
// forms: 'a' stops the maker.
const Glyph& GlyphFor(char c, LabelWidth style = LabelWidth::kRegular) {
    if (style == LabelWidth::kNarrow) {
        auto narrow = NarrowGlyphs().find(c);
        if (narrow != NarrowGlyphs().end()) return narrow->second;
    }
    auto found = Glyphs().find(c);
    if (found == Glyphs().end()) {
        std::fprintf(stderr, "picture_maker: no label glyph for '%c'\n", c);
        std::exit(1);
    }
    return found->second;
}

// The first row stands for the whole glyph. All seven rows must have the same length, because
// DrawLabelText reads this many characters from each of them.
int GlyphWidth(const Glyph& g) { return static_cast<int>(std::string(g[0]).size()); }

}  // namespace

namespace {

// One letter of a label: its base glyph and the accent drawn above it.
enum class Accent { kNone, kAcute, kGrave };
struct Letter {
    char base;
    Accent accent;
};

// Splits UTF-8 text into letters; É and È become E with their accent.
std::vector<Letter> Letters(const std::string& text) {
    std::vector<Letter> letters;
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, and a negative value would never equal 0xC3 below.
        unsigned char c = static_cast<unsigned char>(text[i]);
        // É is the byte pair C3 89 and È is C3 88; the extra ++i consumes the second byte. Any
        // other byte is kept as a letter of its own, so a different accented character reaches
        // GlyphFor as bytes that have no glyph.
        if (c == 0xC3 && i + 1 < text.size()) {
            unsigned char next = static_cast<unsigned char>(text[i + 1]);
            if (next == 0x89) { letters.push_back({'E', Accent::kAcute}); ++i; continue; }
            if (next == 0x88) { letters.push_back({'E', Accent::kGrave}); ++i; continue; }
        }
        letters.push_back({static_cast<char>(c), Accent::kNone});
    }
    return letters;
}

}  // namespace

bool LabelHasAccent(const std::string& text) {
    for (const Letter& l : Letters(text))
        if (l.accent != Accent::kNone) return true;
    return false;
}

int LabelTextWidth(const std::string& text, LabelWidth style) {
    int width = 0;
    bool first = true;
    for (const Letter& l : Letters(text)) {
        // The blank column comes before each letter except the first: "VU" is 5 + 1 + 4 = 10
        // pixels wide, or 3 + 1 + 4 = 8 with kNarrow. Empty text gives 0.
        width += GlyphWidth(GlyphFor(l.base, style)) + (first ? 0 : 1);
        first = false;
    }
    return width;
}

// Only lit pixels are set, so the background shows through the rest. With an accent, drawing
// starts two rows above `top`, and the caller must leave that room; LabelHasAccent tells when.
int DrawLabelText(Canvas& canvas, int left, int top, const std::string& text, uint8_t colour,
                  LabelWidth style) {
    int x = left;
    bool first = true;
    for (const Letter& l : Letters(text)) {
        if (!first) ++x;
        first = false;
        const Glyph& g = GlyphFor(l.base, style);
        if (l.accent == Accent::kNone) {
            for (int row = 0; row < kLabelFontHeight; ++row)
                for (int col = 0; col < GlyphWidth(g); ++col)
                    if (g[row][col] == '#') canvas.Set(x + col, top + row, colour);
        } else {
            // An accented capital is one row shorter, under a gap row and a
            // slanted two-pixel accent, so the accent never touches it.
            static const Glyph kShortE = {"####", "#...", "###.", "#...", "#...", "####"};
            // The six rows fill top + 1 to top + 6, so the short E shares its bottom row with the
            // plain capitals.
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 4; ++col)
                    if (kShortE[row][col] == '#') canvas.Set(x + col, top + 1 + row, colour);
            // The acute accent goes from column 3 down to column 2, the grave from column 0 down
            // to column 1.
            bool acute = l.accent == Accent::kAcute;
            canvas.Set(x + (acute ? 3 : 0), top - 2, colour);
            canvas.Set(x + (acute ? 2 : 1), top - 1, colour);
        }
        // For an accented letter `g` is still the full E, four columns wide like kShortE, so the
        // advance is right for both forms.
        x += GlyphWidth(g);
    }
    return x - left;
}

}  // namespace picture_maker
