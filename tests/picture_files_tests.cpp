// The ten pictures shown by the program, read from pictures/ with giflib:
// their sizes and palettes, the menu buttons inside their highlight boxes and
// the items inside their click bands, the spectrum labels inside their pointing
// areas, and the rows that the screens write on left black.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<std::array<uint8_t, 3>> palette;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Decodes the first image of pictures/NAME; nullopt when giflib cannot.
std::optional<Picture> Load(const std::string& name) {
    const std::string path = std::string(LUMIERE_SOURCE_DIR) + "/pictures/" + name;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) return std::nullopt;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    Picture p;
    p.width = image.ImageDesc.Width;
    p.height = image.ImageDesc.Height;
    if (map != nullptr)
        for (int i = 0; i < map->ColorCount; ++i)
            p.palette.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    std::vector<int> rows;
    if (image.ImageDesc.Interlace) {
        for (int start : {0, 4, 2, 1})
            for (int y = start; y < p.height; y += (start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2))
                rows.push_back(y);
    } else {
        for (int y = 0; y < p.height; ++y) rows.push_back(y);
    }
    for (int i = 0; i < p.height; ++i)
        for (int x = 0; x < p.width; ++x)
            p.pixels[static_cast<size_t>(rows[i]) * p.width + x] = image.RasterBits[static_cast<size_t>(i) * p.width + x];
    DGifCloseFile(gif, &error);
    return p;
}

// The sets of pictures: the French words in pictures/, the English ones in
// pictures/en/, the corrected French edition's own in pictures/fr_corrige/,
// drawn by the same code; every test below holds for each set as its
// edition shows it (a picture the set lacks is the French one).
class PictureFiles : public ::testing::TestWithParam<std::string> {};
class MenuPictures : public ::testing::TestWithParam<std::string> {};
class SpectrumPicture : public ::testing::TestWithParam<std::string> {};

Picture MustLoad(const std::string& name) {
    std::optional<Picture> p = Load(name);
    EXPECT_TRUE(p.has_value()) << name << " does not decode";
    if (!p) return Picture{640, 480, std::vector<uint8_t>(640 * 480, 0), {}};
    return *p;
}

bool Exists(const std::string& name) {
    return std::filesystem::is_regular_file(std::string(LUMIERE_SOURCE_DIR) + "/pictures/" + name);
}

// The picture `name` of the set whose folder is `set` ("", "en/", "fr_corrige/").
Picture OfSet(const std::string& set, const std::string& name) {
    return MustLoad(Exists(set + name) ? set + name : name);
}

uint8_t MostFrequent(const Picture& p) {
    std::map<uint8_t, long> counts;
    for (uint8_t v : p.pixels) ++counts[v];
    uint8_t best = 0;
    for (const auto& [colour, n] : counts)
        if (n > counts[best]) best = colour;
    return best;
}

const std::array<std::array<uint8_t, 3>, 16> kDefaultPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

const char* const kSixteenColourPictures[] = {"lum0.gif",     "lum1.gif",    "lum2.gif",    "lum3.gif", "arenciel.gif",
                                              "young11.gif", "young21.gif", "onde.gif", "oeil.gif"};

TEST_P(PictureFiles, SixteenColourPicturesAre640By480WithTheDefaultPaletteInOrder) {
    for (const char* name : kSixteenColourPictures) {
        SCOPED_TRACE(name);
        Picture p = OfSet(GetParam(), name);
        EXPECT_EQ(p.width, 640);
        EXPECT_EQ(p.height, 480);
        ASSERT_EQ(p.palette.size(), 16u);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(p.palette[i], kDefaultPalette[i]) << "colour " << i;
        for (uint8_t v : p.pixels) ASSERT_LT(v, 16) << "a pixel outside the palette";
    }
}

TEST_P(PictureFiles, TitleIs320By200InItsOwnRichPalette) {
    Picture p = OfSet(GetParam(), "titrlumi.gif");
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 200);
    ASSERT_LE(p.palette.size(), 256u);
    std::set<uint8_t> used(p.pixels.begin(), p.pixels.end());
    ASSERT_FALSE(used.empty());
    EXPECT_LT(*used.rbegin(), p.palette.size()) << "a pixel outside the palette";
    std::set<std::array<uint8_t, 3>> colours;
    for (uint8_t v : used)
        if (v < p.palette.size()) colours.insert(p.palette[v]);
    EXPECT_GT(colours.size(), 64u) << "the title should be a full-colour picture";
}

TEST_P(PictureFiles, TitleSpectrumHasRedDeviatedLeastAndVioletMost) {
    // Past the prism the fan falls to the right: in every column it crosses,
    // the red lies above (deviated less than) the violet.
    Picture p = OfSet(GetParam(), "titrlumi.gif");
    ASSERT_EQ(p.width, 320);
    for (int x = 220; x <= 290; x += 10) {
        SCOPED_TRACE("column " + std::to_string(x));
        int lowest_red = -1, highest_violet = p.height;
        for (int y = 90; y < p.height; ++y) {
            const uint8_t index = p.At(x, y);
            ASSERT_LT(index, p.palette.size());
            const auto [r, g, b] = p.palette[index];
            if (r >= 200 && g <= 80 && b <= 80) lowest_red = y;
            if (b >= 150 && g <= 60 && b > r && r >= 40 && highest_violet == p.height) highest_violet = y;
        }
        ASSERT_GE(lowest_red, 0) << "no red in the column";
        ASSERT_LT(highest_violet, p.height) << "no violet in the column";
        EXPECT_LT(lowest_red, highest_violet);
    }
}

// ---- Menus ----------------------------------------------------------------

struct MenuRow {
    int boxTop, boxBottom;  // highlight box, x 41..93, inclusive
    int bandLow, bandHigh;  // a click counts when bandLow < y < bandHigh
};

struct Menu {
    const char* name;
    std::vector<MenuRow> rows;
    int columnRight;  // the items' column is x 0..columnRight-1
    int headingBottom;  // rows above hold the heading, not items
};

const std::vector<MenuRow> kFiveRows = {
    {73, 121, 70, 130}, {148, 196, 145, 205}, {226, 274, 223, 283}, {303, 351, 300, 360}, {379, 427, 376, 436}};
const std::vector<MenuRow> kSixRows = {{26, 75, 23, 84},     {103, 151, 100, 160}, {180, 228, 177, 237},
                                       {258, 306, 255, 315}, {333, 381, 330, 390}, {409, 457, 406, 466}};

const Menu kMenus[] = {
    {"lum0.gif", kFiveRows, 640, 67},
    {"lum1.gif", kFiveRows, 640, 67},
    {"lum2.gif", kSixRows, 450, 0},
    {"lum3.gif", kSixRows, 450, 0},
};

constexpr int kBoxLeft = 41, kBoxRight = 93;

TEST_P(MenuPictures, EveryButtonFillsItsHighlightBoxAndStopsAtItsEdge) {
    for (const Menu& menu : kMenus) {
        Picture p = OfSet(GetParam(), menu.name);
        const uint8_t background = MostFrequent(p);
        for (size_t i = 0; i < menu.rows.size(); ++i) {
            SCOPED_TRACE(std::string(menu.name) + " item " + std::to_string(i + 1));
            const MenuRow& row = menu.rows[i];
            long inside = 0, covered = 0;
            std::set<uint8_t> colours;
            for (int y = row.boxTop; y <= row.boxBottom; ++y)
                for (int x = kBoxLeft; x <= kBoxRight; ++x) {
                    ++inside;
                    if (p.At(x, y) != background) ++covered;
                    colours.insert(p.At(x, y));
                }
            EXPECT_GT(covered * 10, inside * 9) << "the button should fill its box";
            EXPECT_GE(colours.size(), 3u) << "a button face with its number";
            // A ring of four pixels around the box holds nothing of the button.
            for (int y = row.boxTop - 4; y <= row.boxBottom + 4; ++y)
                for (int x = kBoxLeft - 4; x <= kBoxRight + 4; ++x) {
                    bool in_box = x >= kBoxLeft && x <= kBoxRight && y >= row.boxTop && y <= row.boxBottom;
                    if (!in_box) {
                        ASSERT_EQ(p.At(x, y), background) << "at (" << x << ", " << y << ")";
                    }
                }
        }
    }
}

TEST_P(MenuPictures, ItemsStayStrictlyInsideTheirClickBands) {
    for (const Menu& menu : kMenus) {
        SCOPED_TRACE(menu.name);
        Picture p = OfSet(GetParam(), menu.name);
        const uint8_t background = MostFrequent(p);
        for (int y = menu.headingBottom; y < p.height; ++y) {
            bool in_band = false;
            for (const MenuRow& row : menu.rows) in_band |= row.bandLow < y && y < row.bandHigh;
            if (in_band) continue;
            for (int x = 0; x < menu.columnRight; ++x)
                ASSERT_EQ(p.At(x, y), background) << "something drawn between bands at (" << x << ", " << y << ")";
        }
        // Each band carries a label to the right of its button.
        for (size_t i = 0; i < menu.rows.size(); ++i) {
            long label = 0;
            for (int y = menu.rows[i].bandLow + 1; y < menu.rows[i].bandHigh; ++y)
                for (int x = kBoxRight + 8; x < menu.columnRight; ++x) label += p.At(x, y) != background;
            EXPECT_GT(label, 150) << "item " << i + 1 << " has no label";
        }
    }
}

// ---- Spectrum -------------------------------------------------------------

struct PointingArea {
    const char* what;
    int left, right, top, bottom;  // open bounds: left < x < right, top < y < bottom
};

const PointingArea kSpectrumAreas[] = {
    {"menu", 234, 376, 190, 208},         {"long waves", 523, 632, 135, 146},
    {"radio waves", 468, 632, 158, 169},  {"short waves", 396, 503, 146, 159},
    {"centimetric", 283, 445, 134, 145},  {"micro-waves", 214, 305, 147, 159},
    {"infrared", 151, 228, 134, 145},     {"visible light", 95, 217, 91, 102},
    {"ultraviolet", 140, 200, 145, 159},  {"X rays", 61, 128, 135, 144},
    {"gamma rays", 5, 106, 145, 157},     {"cosmic rays", 0, 122, 160, 171},
    {"period", 327, 387, 90, 101},        {"wavelength", 0, 224, 75, 86},
};

constexpr uint8_t kLabelColour = 15;  // the labels are written in white

bool InsideSomeArea(int x, int y) {
    for (const PointingArea& a : kSpectrumAreas)
        if (a.left < x && x < a.right && a.top < y && y < a.bottom) return true;
    return false;
}

TEST_P(SpectrumPicture, EveryPointingAreaHoldsItsWholeLabel) {
    Picture p = OfSet(GetParam(), "onde.gif");
    for (const PointingArea& a : kSpectrumAreas) {
        SCOPED_TRACE(a.what);
        long letters = 0;
        for (int y = a.top + 1; y < a.bottom; ++y)
            for (int x = a.left + 1; x < a.right; ++x) letters += p.At(x, y) == kLabelColour;
        EXPECT_GE(letters, 20) << "no label inside the area";
        // The area's border cuts no letter.
        for (int x = a.left; x <= a.right; ++x) {
            if (x < 0 || x >= p.width) continue;
            EXPECT_NE(p.At(x, a.top), kLabelColour) << "top border at x " << x;
            EXPECT_NE(p.At(x, a.bottom), kLabelColour) << "bottom border at x " << x;
        }
        for (int y = a.top; y <= a.bottom; ++y) {
            if (a.left >= 0) {
                EXPECT_NE(p.At(a.left, y), kLabelColour) << "left border at y " << y;
            }
            if (a.right < p.width) {
                EXPECT_NE(p.At(a.right, y), kLabelColour) << "right border at y " << y;
            }
        }
    }
}

TEST_P(SpectrumPicture, EveryLabelLeavesRoomOnBothSidesOfItsArea) {
    // A label running from edge to edge of its tag reads as cramped.
    Picture p = OfSet(GetParam(), "onde.gif");
    for (const PointingArea& a : kSpectrumAreas) {
        SCOPED_TRACE(a.what);
        int first = p.width, last = -1;
        for (int y = a.top + 1; y < a.bottom; ++y)
            for (int x = a.left + 1; x < a.right; ++x)
                if (p.At(x, y) == kLabelColour) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_GE(last, 0) << "no label inside the area";
        EXPECT_GE(first - (a.left + 1), 3) << "letters against the left edge";
        EXPECT_GE((a.right - 1) - last, 3) << "letters against the right edge";
    }
}

TEST_P(SpectrumPicture, BandLabelLettersLieOnlyInsidePointingAreas) {
    // The rows of band labels under the spectrum bar: a letter outside every area
    // would be a label the pointer cannot reach.
    Picture p = OfSet(GetParam(), "onde.gif");
    for (int y = 131; y <= 210; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y) == kLabelColour) {
                ASSERT_TRUE(InsideSomeArea(x, y)) << "at (" << x << ", " << y << ")";
            }
}

// ---- Rows the screens write on ---------------------------------------------

struct BlackRows {
    const char* name;
    int first, last;  // inclusive
};

TEST_P(PictureFiles, RowsThatTheScreensWriteOnAreBlack) {
    const BlackRows table[] = {
        {"arenciel.gif", 368, 431},  // rainbow texts, rows 24 to 27
        {"young11.gif", 336, 399},   // explanation, rows 22 to 25
        {"young11.gif", 405, 455},   // the plotted wave
        {"young21.gif", 320, 383},   // explanation, rows 21 to 24
        {"young21.gif", 385, 475},   // the plotted wave
        {"onde.gif", 240, 400},      // the information box
    };
    for (const BlackRows& rows : table) {
        SCOPED_TRACE(std::string(rows.name) + " rows " + std::to_string(rows.first) + ".." + std::to_string(rows.last));
        Picture p = OfSet(GetParam(), rows.name);
        for (int y = rows.first; y <= rows.last; ++y)
            for (int x = 0; x < p.width; ++x) ASSERT_EQ(p.At(x, y), 0) << "at (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySet, PictureFiles, ::testing::Values("", "en/", "fr_corrige/"));
INSTANTIATE_TEST_SUITE_P(EverySet, MenuPictures, ::testing::Values("", "en/", "fr_corrige/"));
INSTANTIATE_TEST_SUITE_P(EverySet, SpectrumPicture, ::testing::Values("", "en/", "fr_corrige/"));

// The English set is drawn, not copied: every picture differs from its
// French one, in its words only (the same size and palette are checked above).
TEST(EnglishPictures, EachHasItsOwnWords) {
    for (const char* name : {"titrlumi.gif", "lum0.gif", "lum1.gif", "lum2.gif", "lum3.gif", "arenciel.gif",
                             "young11.gif", "young21.gif", "onde.gif", "oeil.gif"}) {
        SCOPED_TRACE(name);
        const Picture french = MustLoad(name), english = MustLoad(std::string("en/") + name);
        ASSERT_EQ(french.pixels.size(), english.pixels.size());
        EXPECT_NE(french.pixels, english.pixels);
    }
}

// The corrected French set holds only the pictures whose words it corrects:
// the spectrum, whose 30 MHz to 1 GHz band is relabelled inside that label's
// pointing area and nowhere else; every other picture is the French one.
TEST(CorrectedPictures, OnlyTheSpectrumWithItsLabelForMetricAndDecimetricWaves) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMIERE_SOURCE_DIR) + "/pictures/fr_corrige"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, std::set<std::string>{"onde.gif"});
    const Picture french = MustLoad("onde.gif"), corrected = MustLoad("fr_corrige/onde.gif");
    ASSERT_EQ(french.pixels.size(), corrected.pixels.size());
    const PointingArea& label = kSpectrumAreas[4];
    ASSERT_STREQ(label.what, "centimetric");
    long changed = 0;
    int first = corrected.width, last = -1;
    for (int y = 0; y < corrected.height; ++y)
        for (int x = 0; x < corrected.width; ++x) {
            const bool inside = label.left < x && x < label.right && label.top < y && y < label.bottom;
            if (inside && corrected.At(x, y) == kLabelColour) first = std::min(first, x), last = std::max(last, x);
            if (french.At(x, y) == corrected.At(x, y)) continue;
            ++changed;
            EXPECT_TRUE(inside) << "changed at (" << x << ", " << y << ")";
        }
    EXPECT_GT(changed, 100);
    // "ONDES MÉTRIQUES ET DÉCIMÉTRIQUES" takes nearly the whole tag, which
    // "ONDES CENTIMÉTRIQUES" filled to two thirds.
    EXPECT_GT(last - first, 140);
}

}  // namespace
