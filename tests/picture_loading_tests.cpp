// Showing pictures: colours, modes, clipping, and every fault a teacher can
// cause by copying a wrong file into the pictures folder.
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "text/cp437_text.h"
#include "services/picture.h"
#include "test_support.h"

namespace lumiere {
namespace {

namespace fs = std::filesystem;

ColorMapObject* MakeMap(const std::vector<Rgb>& palette) {
  int size = 2;
  while (size < static_cast<int>(palette.size())) size *= 2;
  std::vector<GifColorType> colours(size);
  for (size_t i = 0; i < palette.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  return GifMakeMapObject(size, colours.data());
}

// A one-image GIF: its logical screen, tables and graphic control extension.
struct GifContents {
  int width = 1, height = 1;           // the logical screen
  std::vector<Rgb> global;             // none when empty
  int background = 0;                  // index into the global table
  int left = 0, top = 0, imageWidth = 0, imageHeight = 0;  // 0: the whole screen
  std::vector<Rgb> local;              // none when empty
  int transparent = -1;                // a graphic control extension when >= 0 ...
  bool control = false;                // ... or this set (no transparent colour)
  std::vector<uint8_t> pixels;         // the image's, imageWidth per row
};

// Writes the GIF with giflib.
void WriteGif(const std::string& path, const GifContents& contents) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = contents.global.empty() ? nullptr : MakeMap(contents.global);
  ColorMapObject* local = contents.local.empty() ? nullptr : MakeMap(contents.local);
  EGifPutScreenDesc(gif, contents.width, contents.height, 8, contents.background, global);
  if (contents.transparent >= 0 || contents.control) {
    const uint8_t block[4] = {static_cast<uint8_t>(contents.transparent >= 0 ? 1 : 0), 0, 0,
                              static_cast<uint8_t>(std::max(contents.transparent, 0))};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
  }
  const int w = contents.imageWidth ? contents.imageWidth : contents.width;
  const int h = contents.imageHeight ? contents.imageHeight : contents.height;
  EGifPutImageDesc(gif, contents.left, contents.top, w, h, false, local);
  for (int y = 0; y < h; ++y) {
    EGifPutLine(gif, const_cast<GifPixelType*>(&contents.pixels[static_cast<size_t>(y) * w]), w);
  }
  GifFreeMapObject(global);
  GifFreeMapObject(local);
  EGifCloseFile(gif, &error);
}

// A one-image GIF with one global table.
void WriteGif(const std::string& path, int width, int height, const std::vector<Rgb>& palette,
              const std::vector<uint8_t>& pixels) {
  GifContents contents;
  contents.width = width;
  contents.height = height;
  contents.global = palette;
  contents.pixels = pixels;
  WriteGif(path, contents);
}

class PictureLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lumiere_pictures_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    s_.sv.SetPictureFolder(dir_.string());
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Shows `name` over a screen filled with colour 6; returns what stderr said.
  std::string ShowOverBrown(const std::string& name) {
    s_.sv.FillBox(0, 0, 639, 479, 6);
    s_.g.pictureFile = name;
    ::testing::internal::CaptureStderr();
    ShowPicture(s_.sv, s_.g);
    return ::testing::internal::GetCapturedStderr();
  }

  fs::path dir_;
  testing::Surface s_;
};

TEST_F(PictureLoading, ModeTwelveMapsEachColourToTheNearestDefaultOne) {
  // index 0: exact light red (12); 1: near yellow; 2: exact white
  WriteGif(Path("p.gif"), 3, 1, {{0xFF, 0x55, 0x55}, {0xF0, 0xF0, 0x60}, {0xFF, 0xFF, 0xFF}}, {0, 1, 2});
  EXPECT_EQ(ShowOverBrown("p.gif"), "");
  EXPECT_EQ(s_.Pixel(0, 0), 12);
  EXPECT_EQ(s_.Pixel(1, 0), 14);
  EXPECT_EQ(s_.Pixel(2, 0), 15);
  EXPECT_EQ(s_.Pixel(3, 0), 6);  // beyond the picture the screen keeps its pixels
  // The pointer steps: visible at (250, 180), the mouse read into the variables.
  EXPECT_EQ(s_.sv.pointerCounter(), 0);
  EXPECT_EQ(s_.g.mouseX, 250);
  EXPECT_EQ(s_.g.mouseY, 180);
}

TEST_F(PictureLoading, ModeThirteenTakesThePicturesPalette) {
  s_.sv.SetScreenMode(13);
  WriteGif(Path("t.gif"), 2, 2, {{1, 2, 3}, {200, 100, 50}, {9, 9, 9}}, {0, 1, 2, 1});
  s_.g.pictureFile = "t.gif";
  ShowPicture(s_.sv, s_.g);
  EXPECT_EQ(s_.Pixel(1, 0), 1);
  EXPECT_EQ(s_.Pixel(0, 1), 2);
  EXPECT_EQ(s_.sv.frame().palette[1], (Rgb{200, 100, 50}));
}

TEST_F(PictureLoading, TheTransparentColourLeavesTheScreenUnderneath) {
  constexpr Rgb kWhite{0xFF, 0xFF, 0xFF}, kBlue{0, 0, 0xAA};
  struct Case {
    const char* what;
    int mode;
    int transparent;
    bool control;
    std::vector<int> row;  // the screen's pixels 0..3 afterwards
  };
  const Case cases[] = {
      {"mode 12, index 1 transparent", 12, 1, true, {15, 6, 15, 6}},
      {"mode 12, index 0 transparent", 12, 0, true, {6, 1, 6, 6}},
      {"a control block without a transparent colour", 12, -1, true, {15, 1, 15, 6}},
      {"no control block", 12, -1, false, {15, 1, 15, 6}},
      {"mode 13, index 1 transparent", 13, 1, true, {0, 6, 0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GifContents contents;
    contents.width = 3;
    contents.global = {kWhite, kBlue};
    contents.transparent = c.transparent;
    contents.control = c.control;
    contents.pixels = {0, 1, 0};
    WriteGif(Path("t.gif"), contents);
    s_.sv.SetScreenMode(c.mode);
    EXPECT_EQ(ShowOverBrown("t.gif"), "");
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s_.Pixel(x, 0), c.row[static_cast<size_t>(x)]) << "x " << x;
    s_.sv.SetScreenMode(12);
  }
}

TEST_F(PictureLoading, TheBackgroundColourComesFromTheGlobalTable) {
  // A 4 x 1 screen; the image covers its first two pixels, with a table of
  // its own in which index 1 is green. Background index 1 of the global
  // table is red.
  GifContents contents;
  contents.width = 4;
  contents.imageWidth = 2;
  contents.global = {{0, 0, 0}, {0xAA, 0, 0}};
  contents.background = 1;
  contents.local = {{0xFF, 0xFF, 0xFF}, {0, 0xAA, 0}};
  contents.pixels = {0, 1};
  WriteGif(Path("b.gif"), contents);
  EXPECT_EQ(ShowOverBrown("b.gif"), "");
  EXPECT_EQ(s_.Pixel(0, 0), 15);
  EXPECT_EQ(s_.Pixel(1, 0), 2);
  EXPECT_EQ(s_.Pixel(2, 0), 4);
  EXPECT_EQ(s_.Pixel(3, 0), 4);
  // In mode 13 the background takes the image's entry nearest to it.
  s_.sv.SetScreenMode(13);
  contents.local = {{0xFF, 0xFF, 0xFF}, {0, 0xAA, 0}, {0xA0, 0, 0}};
  WriteGif(Path("b.gif"), contents);
  EXPECT_EQ(ShowOverBrown("b.gif"), "");
  EXPECT_EQ(s_.Pixel(2, 0), 2);
  // Without a global table nothing colours the uncovered screen: it stays.
  s_.sv.SetScreenMode(12);
  contents.global.clear();
  WriteGif(Path("b.gif"), contents);
  EXPECT_EQ(ShowOverBrown("b.gif"), "");
  EXPECT_EQ(s_.Pixel(1, 0), 2);
  EXPECT_EQ(s_.Pixel(2, 0), 6);
}

TEST_F(PictureLoading, APictureLargerThanTheScreenIsClipped) {
  std::vector<uint8_t> pixels(700 * 500, 1);
  WriteGif(Path("big.gif"), 700, 500, {{0, 0, 0}, {0, 0, 0xAA}}, pixels);
  EXPECT_EQ(ShowOverBrown("big.gif"), "");
  EXPECT_EQ(s_.Pixel(639, 479), 1);
}

TEST_F(PictureLoading, EveryFaultLeavesTheScreenAndIsReportedOnce) {
  std::ofstream(Path("empty.gif"));
  std::ofstream(Path("text.gif")) << "these are not the pixels you are looking for";
  WriteGif(Path("good.gif"), 64, 64, {{0, 0, 0}, {0xFF, 0xFF, 0xFF}}, std::vector<uint8_t>(64 * 64, 1));
  {
    std::ifstream in(Path("good.gif"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(Path("truncated.gif"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // Header and screen (13 bytes), a table of two colours (6), then the image:
    // ',' left top width height flags, then the LZW code size.
    ASSERT_EQ(bytes[19], ',');
    std::string empty_image = bytes, bad_code_size = bytes, empty_screen = bytes;
    empty_image.replace(24, 4, std::string(4, '\0'));
    std::ofstream(Path("empty_image.gif"), std::ios::binary) << empty_image;
    bad_code_size[29] = 12;
    std::ofstream(Path("lzw.gif"), std::ios::binary) << bad_code_size;
    empty_screen.replace(6, 4, std::string(4, '\0'));
    std::ofstream(Path("empty_screen.gif"), std::ios::binary) << empty_screen;
    // the same file declaring a 60000 x 60000 screen
    bytes[6] = bytes[8] = static_cast<char>(0x60);
    bytes[7] = bytes[9] = static_cast<char>(0xEA);
    std::ofstream(Path("huge.gif"), std::ios::binary) << bytes;
  }
  fs::create_directory(Path("folder.gif"));
  struct Case {
    const char* file;
    const char* cause;
  };
  const Case cases[] = {
      {"missing.gif", "file not found"},      {"empty.gif", "empty file"},
      {"text.gif", "not a GIF file"},         {"truncated.gif", "truncated"},
      {"huge.gif", "60000 x 60000"},          {"folder.gif", "directory"},
      {"empty_image.gif", "not shown: the image is empty (0 x 0)\n"},
      {"empty_screen.gif", "not shown: the picture is empty (0 x 0)\n"},
      {"lzw.gif", "not shown: damaged image data: an LZW code size of 12 (at most 8)\n"},
  };
  for (const Case& c : cases) {
    const std::string err = ShowOverBrown(c.file);
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_NE(err.find(c.cause), std::string::npos) << c.file << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(s_.Pixel(0, 0), 6) << c.file;
    EXPECT_EQ(s_.Pixel(639, 479), 6) << c.file;
    EXPECT_EQ(s_.sv.pointerCounter(), 0) << c.file;  // the pointer steps still happen
    s_.sv.MouseHide();
    EXPECT_EQ(ShowOverBrown(c.file), "") << "reported twice: " << c.file;
    s_.sv.MouseHide();
  }
}

TEST_F(PictureLoading, EachFolderIsLookedInUntilOneHoldsTheFile) {
  const fs::path empty = dir_ / "empty", damaged = dir_ / "damaged";
  fs::create_directories(empty);
  fs::create_directories(damaged);
  std::ofstream(damaged / "p.gif") << "not a picture";
  WriteGif(Path("p.gif"), 1, 1, {{0xFF, 0xFF, 0xFF}, {0, 0, 0}}, {0});
  // Found in the second folder.
  s_.sv.SetPictureFolders({empty.string(), dir_.string()});
  EXPECT_EQ(ShowOverBrown("p.gif"), "");
  EXPECT_EQ(s_.Pixel(0, 0), 15);
  // A file that cannot be shown ends the search there.
  s_.sv.SetPictureFolders({empty.string(), damaged.string(), dir_.string()});
  EXPECT_EQ(ShowOverBrown("p.gif"), "lumiere: picture " + (damaged / "p.gif").string() + " not shown: not a GIF file\n");
  EXPECT_EQ(s_.Pixel(0, 0), 6);
  // Not found anywhere: every folder is named.
  s_.sv.SetPictureFolders({empty.string(), damaged.string()});
  EXPECT_EQ(ShowOverBrown("q.gif"),
            "lumiere: picture q.gif not shown: file not found in " + empty.string() + ", " + damaged.string() + "\n");
}

TEST_F(PictureLoading, AnUnreadableFileIsReported) {
  // A folder that is a file: no user reads through it, root included.
  std::ofstream(Path("plain")) << "not a folder";
  s_.sv.SetPictureFolder(Path("plain"));
  EXPECT_EQ(ShowOverBrown("lum0.gif"), "lumiere: picture " + Path("plain/lum0.gif") + " not shown: Not a directory\n");
  EXPECT_EQ(s_.Pixel(0, 0), 6);
}

TEST_F(PictureLoading, MenusAnswerOverADamagedPicture) {
  std::ofstream(Path("lum0.gif")) << "GIF89a garbage";
  HeadlessOptions options;
  options.picturesFolder = dir_.string();
  ::testing::internal::CaptureStderr();
  HeadlessResult r = RunHeadless("wait 4000\nkey 2\nwait 1500\nstate s\n", options);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 1u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::Chapter2Menu);
  EXPECT_NE(err.find("lum0.gif"), std::string::npos);
}

}  // namespace
}  // namespace lumiere
