// The text grid: opaque cells, the wrap rule, the scroll, the number format.
#include "session/text_readback.h"
#include "text/cp437_text.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::Surface;
using testing::TextAt;

std::string Grid(const Surface& s) { return ReadTextGrid(s.sv.frame()); }

TEST(Text, CellsAreOpaqueAndBlanksEraseText) {
  Surface s;
  s.sv.FillBox(0, 0, 639, 479, 4);
  s.sv.MoveCursor(3, 10);
  s.sv.PrintLine("Objet réel"_cp);
  EXPECT_EQ(TextAt(Grid(s), 3, 10, 10), "Objet réel");
  EXPECT_EQ(s.Pixel(9 * 8, 2 * 16), 0);  // the background of the cell is black
  s.sv.MoveCursor(3, 10);
  s.sv.PrintLine(std::string(19, ' '));
  EXPECT_EQ(TextAt(Grid(s), 3, 10, 19), std::string(19, ' '));
  EXPECT_EQ(s.Pixel(29 * 8, 2 * 16), 4);  // the 20th cell is untouched
  EXPECT_EQ(s.sv.cursorRow(), 4);
  EXPECT_EQ(s.sv.cursorColumn(), 1);
}

TEST(Text, AnItemLongerThanTheRestOfTheRowStartsOnTheNextRow) {
  const std::string text43(43, 'x');
  Surface s;
  s.sv.MoveCursor(27, 50);
  s.sv.PrintText(text43);
  EXPECT_EQ(TextAt(Grid(s), 28, 1, 43), text43);
  EXPECT_EQ(TextAt(Grid(s), 27, 50, 1), " ");
  Surface t;
  t.sv.MoveCursor(5, 38);
  t.sv.PrintText(text43);
  EXPECT_EQ(TextAt(Grid(t), 5, 38, 43), text43);
  EXPECT_EQ(t.sv.cursorColumn(), 81);
}

TEST(Text, NewLineOnTheLastRowScrollsTheScreen) {
  Surface s;
  s.sv.MoveCursor(1, 1);
  s.sv.PrintLine("top"_cp);
  s.sv.MoveCursor(29, 1);
  s.sv.PrintLine("row 29"_cp);
  EXPECT_EQ(s.sv.cursorRow(), 30);  // no scroll yet
  EXPECT_EQ(TextAt(Grid(s), 1, 1, 3), "top");
  s.sv.PrintLine("row 30"_cp);
  EXPECT_EQ(s.sv.cursorRow(), 30);
  EXPECT_EQ(TextAt(Grid(s), 1, 1, 3), "   ");
  EXPECT_EQ(TextAt(Grid(s), 28, 1, 6), "row 29");
  EXPECT_EQ(TextAt(Grid(s), 29, 1, 6), "row 30");
}

TEST(Text, NumbersHaveASignPositionAndATrailingBlank) {
  struct Case {
    double value;
    const char* cells;
  };
  const Case cases[] = {{-45, "-45 "}, {60, " 60 "}, {0, " 0 "}, {7.0f, " 7 "}, {-60, "-60 "}};
  for (const Case& c : cases) {
    Surface s;
    s.sv.FillBox(0, 0, 639, 479, 2);
    s.sv.MoveCursor(16, 6);
    s.sv.PrintNumber(c.value, NewLine::No);
    const int n = static_cast<int>(std::string(c.cells).size());
    EXPECT_EQ(TextAt(Grid(s), 16, 6, n), c.cells) << c.value;
    EXPECT_EQ(s.sv.cursorColumn(), 6 + n);
  }
}

TEST(Text, ReadBackMarksCellsThatHoldNoGlyph) {
  Surface s;
  s.sv.FillBox(0, 0, 7, 15, 3);     // a full cell of one colour: the full block
  s.sv.FillBox(8, 0, 10, 15, 3);    // three columns of a cell: no glyph of the font
  s.sv.SetTextColor(12);
  s.sv.MoveCursor(1, 3);
  s.sv.PrintText("é"_cp);
  s.sv.SetPixel(17, 15, 5);         // a second colour in the cell
  EXPECT_EQ(TextAt(Grid(s), 1, 1, 3), "█··");
}

}  // namespace
}  // namespace lumiere
