// The code page 437 font and its Unicode map: glyph shapes the French texts
// depend on, blank cells, box drawing that joins across cells, glyphs that
// can be told apart when text is read back from pixels, and the map.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "text/cp437_map.h"
#include "services/font_cp437.h"

namespace lumiere {
namespace {

bool Lit(int code, int row, int column) {
    return (kFontCp437[code][row] >> (7 - column)) & 1;
}

// The glyph as 16 lines of 8 characters, '#' for a lit pixel.
std::string Art(int code) {
    std::string art;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) art += Lit(code, row, column) ? '#' : '.';
        art += '\n';
    }
    return art;
}

bool Blank(int code) {
    for (int row = 0; row < 16; ++row) {
        if (kFontCp437[code][row] != 0) return false;
    }
    return true;
}

TEST(Font, CapitalAAndEAcuteHaveTheirShapes) {
    EXPECT_EQ(Art('A'),
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              "...##...\n"
              "..#..#..\n"
              "..#..#..\n"
              ".#....#.\n"
              ".#....#.\n"
              ".######.\n"
              ".#....#.\n"
              ".#....#.\n"
              ".#....#.\n"
              ".#....#.\n"
              "........\n"
              "........\n");
    // The acute accent leans to the right: a mirrored table would show a grave.
    EXPECT_EQ(Art(0x82),
              "........\n"
              "........\n"
              "....##..\n"
              "..##....\n"
              "........\n"
              "........\n"
              "..####..\n"
              ".#....#.\n"
              ".#....#.\n"
              ".######.\n"
              ".#......\n"
              ".#......\n"
              ".#....#.\n"
              "..####..\n"
              "........\n"
              "........\n");
}

// The French texts use é è ê à ù and ç. Each must be its base letter with a
// mark added only above the x-height (row 6 onwards is the letter body) or,
// for the cedilla, only below the baseline (row 14 onwards).
TEST(Font, FrenchLettersAreTheirBaseLetterWithAMarkOutsideTheBody) {
    struct Case { int code; char base; int firstRow; int endRow; };  // rows that may differ
    const Case cases[] = {
        {0x82, 'e', 0, 6},   {0x8A, 'e', 0, 6}, {0x88, 'e', 0, 6}, {0x89, 'e', 0, 6},
        {0x85, 'a', 0, 6},   {0x83, 'a', 0, 6}, {0x97, 'u', 0, 6}, {0x96, 'u', 0, 6},
        {0x87, 'c', 14, 16}, {0x80, 'C', 14, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code);
        bool markSeen = false;
        for (int row = 0; row < 16; ++row) {
            const bool inMarkRows = row >= c.firstRow && row < c.endRow;
            if (inMarkRows) {
                EXPECT_EQ(kFontCp437[static_cast<int>(c.base)][row], 0) << "row " << row;
                markSeen = markSeen || kFontCp437[c.code][row] != 0;
            } else {
                EXPECT_EQ(kFontCp437[c.code][row], kFontCp437[static_cast<int>(c.base)][row])
                    << "row " << row;
            }
        }
        EXPECT_TRUE(markSeen);
    }
    // Grave and acute are different marks, as are the letters that carry them.
    EXPECT_NE(Art(0x82), Art(0x8A));
    EXPECT_NE(Art(0x85), Art(0xA0));
}

TEST(Font, OnlyNulSpaceAndNoBreakSpaceAreBlank) {
    for (int code = 0; code < 256; ++code) {
        const bool shouldBeBlank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(Blank(code), shouldBeBlank) << "code 0x" << std::hex << code;
    }
}

// Text is read back from the screen by matching cells against the font, so
// two codes with the same visible glyph would be confused. No such pair
// exists in this font; a pair that had to be accepted would be listed here.
TEST(Font, EveryVisibleGlyphIsUnique) {
    const std::set<std::pair<int, int>> knownTwins = {};
    for (int a = 0; a < 256; ++a) {
        if (Blank(a)) continue;
        for (int b = a + 1; b < 256; ++b) {
            if (Blank(b) || knownTwins.count({a, b})) continue;
            EXPECT_NE(std::memcmp(kFontCp437[a], kFontCp437[b], 16), 0)
                << "codes 0x" << std::hex << a << " and 0x" << b;
        }
    }
}

// Where a box-drawing character has an arm towards a cell edge, the edge
// carries exactly a single line (column 4 at the top and bottom, row 7 at
// the sides) or a double line (columns 3 and 5, rows 6 and 8); elsewhere the
// edge is empty. Then any two neighbouring cells whose arms face join.
TEST(Font, BoxDrawingArmsMeetTheCellEdges) {
    // Arms up, down, left, right: 0 none, 1 single, 2 double.
    struct Box { int code; const char* arms; };
    const Box boxes[] = {
        {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"},
        {0xB8, "0120"}, {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"},
        {0xBD, "2010"}, {0xBE, "1020"}, {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"},
        {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"}, {0xC5, "1111"}, {0xC6, "1102"},
        {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"}, {0xCB, "0222"},
        {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
        {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"},
        {0xD6, "0201"}, {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
    };
    const uint8_t rowPattern[3] = {0x00, 0x08, 0x14};  // top or bottom edge row
    for (const Box& box : boxes) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << box.code);
        EXPECT_EQ(kFontCp437[box.code][0], rowPattern[box.arms[0] - '0']) << "top edge";
        EXPECT_EQ(kFontCp437[box.code][15], rowPattern[box.arms[1] - '0']) << "bottom edge";
        for (int side = 0; side < 2; ++side) {
            const int arm = box.arms[2 + side] - '0';
            const int column = side == 0 ? 0 : 7;
            for (int row = 0; row < 16; ++row) {
                const bool expected = (arm == 1 && row == 7) || (arm == 2 && (row == 6 || row == 8));
                EXPECT_EQ(Lit(box.code, row, column), expected)
                    << (side == 0 ? "left" : "right") << " edge, row " << row;
            }
        }
    }
    // Straight lines run unbroken from edge to edge.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(kFontCp437[0xB3][i], 0x08) << "│ row " << i;
        EXPECT_EQ(kFontCp437[0xBA][i], 0x14) << "║ row " << i;
        EXPECT_EQ(kFontCp437[0xC4][i], i == 7 ? 0xFF : 0x00) << "─ row " << i;
        EXPECT_EQ(kFontCp437[0xCD][i], (i == 6 || i == 8) ? 0xFF : 0x00) << "═ row " << i;
    }
}

TEST(Font, BlocksFillTheirPartOfTheCell) {
    struct Block { int code; uint8_t top; uint8_t bottom; };  // rows 0..7 and 8..15
    const Block blocks[] = {
        {0xDB, 0xFF, 0xFF}, {0xDC, 0x00, 0xFF}, {0xDD, 0xF0, 0xF0},
        {0xDE, 0x0F, 0x0F}, {0xDF, 0xFF, 0x00},
    };
    for (const Block& block : blocks) {
        for (int row = 0; row < 16; ++row) {
            EXPECT_EQ(kFontCp437[block.code][row], row < 8 ? block.top : block.bottom)
                << "code 0x" << std::hex << block.code << " row " << std::dec << row;
        }
    }
    // The three shades tile without seams (the pattern repeats every two
    // rows) and darken from ░ to ▓.
    int previousInk = 0;
    for (int code = 0xB0; code <= 0xB2; ++code) {
        int ink = 0;
        for (int row = 0; row < 16; ++row) {
            EXPECT_EQ(kFontCp437[code][row], kFontCp437[code][row % 2]) << "code 0x" << std::hex << code;
            ink += __builtin_popcount(kFontCp437[code][row]);
        }
        EXPECT_GT(ink, previousInk);
        previousInk = ink;
    }
}

TEST(Cp437Map, EveryCodeRoundTrips) {
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(UnicodeToCp437(kCp437ToUnicode[code]), code) << "code 0x" << std::hex << code;
    }
    for (char32_t c = 0x20; c <= 0x7E; ++c) EXPECT_EQ(kCp437ToUnicode[c], c);
}

TEST(Cp437Map, KnownCharactersAndMisses) {
    struct Case { char32_t unicode; int code; };
    const Case cases[] = {
        {U'\0', 0x00},  {U'☺', 0x01},   {U'▼', 0x1F},   {U'⌂', 0x7F},   {U'Ç', 0x80},
        {U'é', 0x82},   {U'è', 0x8A},   {U'ê', 0x88},   {U'à', 0x85},   {U'ù', 0x97},
        {U'ç', 0x87},   {U'É', 0x90},   {U'─', 0xC4},   {U'┌', 0xDA},   {U'█', 0xDB},
        {U'ß', 0xE1},   {U'µ', 0xE6},   {U'∙', 0xF9},   {U'·', 0xFA},   {U'■', 0xFE},
        {U'\u00A0', 0xFF},
        // Not in code page 437: control characters (their codes show symbols),
        // DEL, and letters of other code pages.
        {U'\u0001', -1}, {U'\n', -1},   {U'\u007F', -1}, {U'€', -1},    {U'È', -1},
        {U'œ', -1},      {U'β', -1},    {U'\uFFFD', -1}, {U'\U0001F600', -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnicodeToCp437(c.unicode), c.code) << "U+" << std::hex << static_cast<uint32_t>(c.unicode);
    }
}

// The text services convert UTF-8 literals at compile time; the map must work
// in a constant expression.
consteval int CodeAtCompileTime(char32_t c) { return UnicodeToCp437(c); }

TEST(Cp437Map, WorksInConstantExpressions) {
    static_assert(CodeAtCompileTime(U'é') == 0x82);
    static_assert(CodeAtCompileTime(U'A') == 0x41);
    static_assert(CodeAtCompileTime(U'€') == -1);
    constexpr int code = CodeAtCompileTime(U'ù');
    EXPECT_EQ(code, 0x97);
}

}  // namespace
}  // namespace lumiere
