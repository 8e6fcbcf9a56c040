// Animated pictures of headless runs: decoded with giflib, the frames are
// the screens the shots took at the same moments, shown as the window shows
// them; the delays sum to the program time; only changes are stored; the
// clip loops; a file that cannot be written leaves nothing behind.
#include <gif_lib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/script.h"
#include "test_support.h"

namespace lumiere {
namespace {

namespace fs = std::filesystem;

// The decoded clip: each frame composed over the ones before, from the
// moment (in centiseconds from the start) it is shown.
struct Clip {
  std::vector<std::vector<uint32_t>> pictures;  // 640 x 480 packed RGB
  std::vector<int> startsCs;
  int lengthCs = 0;
  int globalColours = 0;
  bool loops = false;
  int fullFrames = 0;  // frames that cover the whole picture
  std::vector<int> areas;  // pixels stored by each frame
  bool localTableUsed = false;

  // The picture on show at `timeMs`.
  const std::vector<uint32_t>& At(int64_t timeMs) const {
    size_t i = 0;
    while (i + 1 < startsCs.size() && startsCs[i + 1] * 10 <= timeMs) ++i;
    return pictures[i];
  }
};

Clip Decode(const std::string& path) {
  Clip clip;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) {
    ADD_FAILURE() << path << ": " << GifErrorString(error);
    return clip;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << path << ": " << GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return clip;
  }
  EXPECT_EQ(gif->SWidth, 640);
  EXPECT_EQ(gif->SHeight, 480);
  clip.globalColours = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
  std::vector<uint32_t> canvas(640 * 480, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int b = 0; b + 1 < image.ExtensionBlockCount; ++b) {
      const ExtensionBlock& block = image.ExtensionBlocks[b];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(block.Bytes), 11) == "NETSCAPE2.0") {
        const ExtensionBlock& loop = image.ExtensionBlocks[b + 1];
        clip.loops = loop.ByteCount == 3 && loop.Bytes[0] == 1 && loop.Bytes[1] == 0 && loop.Bytes[2] == 0;
      }
    }
    GraphicsControlBlock control;
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    clip.localTableUsed |= d.ColorMap != nullptr;
    clip.fullFrames += d.Left == 0 && d.Top == 0 && d.Width == 640 && d.Height == 480;
    clip.areas.push_back(d.Width * d.Height);
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType& c = map->Colors[image.RasterBits[y * d.Width + x]];
        canvas[(d.Top + y) * 640 + d.Left + x] = uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
      }
    }
    clip.pictures.push_back(canvas);
    clip.startsCs.push_back(clip.lengthCs);
    clip.lengthCs += control.DelayTime;
  }
  DGifCloseFile(gif, &error);
  return clip;
}

// The frame as the window shows it: each output pixel the mode pixel under its centre.
std::vector<uint32_t> AsShown(const Frame& frame) {
  std::vector<uint32_t> picture(640 * 480);
  for (int oy = 0; oy < 480; ++oy) {
    for (int ox = 0; ox < 640; ++ox) {
      const Rgb& c = frame.palette[frame.At((2 * ox + 1) * frame.width / 1280, (2 * oy + 1) * frame.height / 960)];
      picture[oy * 640 + ox] = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    }
  }
  return picture;
}

class GifClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lumiere_gif_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  HeadlessResult Run(const std::string& script, ClipPointer pointer = ClipPointer::Hidden) {
    HeadlessOptions options;
    options.picturesFolder = testing::PicturesFolder();
    options.gifPath = Path("run.gif");
    options.clipPointer = pointer;
    return RunHeadless(script, options);
  }

  // The real program; stderr in `err`.
  int RunProgram(const std::string& script, const std::string& options, const std::string& prefix = "") {
    std::ofstream(Path("script.txt")) << script;
    const std::string command = prefix + std::string(LUMIERE_BINARY) + " --headless --script " + Path("script.txt") +
                                " --pictures " LUMIERE_SOURCE_DIR "/pictures " + options + " 2>" + Path("err.txt");
    const int raw = std::system(("bash -c '" + command + "'").c_str());
    std::stringstream err;
    err << std::ifstream(Path("err.txt")).rdbuf();
    err_ = err.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::vector<std::string> FilesLeft() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name != "script.txt" && name != "err.txt") names.push_back(name);
    }
    return names;
  }

  fs::path dir_;
  std::string err_;
};

TEST_F(GifClipTest, FramesAreTheShotsAtTheSameMomentsAndTheDelaysSumToTheRunsTime) {
  const HeadlessResult r = Run(
      "wait 1000\nshot title\nwait 3500\nshot menu\nwait 10\nkey 2\nwait 1500\nshot chapter2\nwait 10\n"
      "click 300 285\nwait 1500\nshot lens\nwait 10\nkey Left\nwait 40\nkey Left\nwait 40\nkey Left\nwait 220\n"
      "shot moved\nwait 10\nclick 150 100\nwait 1250\nshot clicked\nwait 333\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Clip clip = Decode(Path("run.gif"));
  ASSERT_GE(clip.pictures.size(), 8u);
  EXPECT_EQ(clip.lengthCs, 962) << "9.623 s of program time";
  ASSERT_EQ(r.captures.size(), 6u);
  for (const Capture& shot : r.captures) {
    EXPECT_TRUE(clip.At(shot.timeMs) == AsShown(shot.frame)) << shot.path << " at " << shot.timeMs << " ms";
  }
  // The title's own palette comes in a table of its own; the rest is the
  // global sixteen, and after the first frame mostly a changed rectangle.
  EXPECT_EQ(clip.globalColours, 16);
  EXPECT_TRUE(clip.localTableUsed);
  EXPECT_LT(clip.fullFrames, static_cast<int>(clip.pictures.size()) / 2);
  EXPECT_TRUE(clip.loops);
}

TEST_F(GifClipTest, ArrowStepsCarryTheRoundingAndStoreOnlyWhatChanged) {
  const HeadlessResult r =
      Run("wait 4000\nkey 2\nwait 1500\nkey 4\nwait 1500\nkey Left\nwait 14\nkey Left\nwait 14\nkey Left\nwait 14\n"
          "key Left\nwait 14\nwait 1000\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Clip clip = Decode(Path("run.gif"));
  EXPECT_EQ(clip.lengthCs, 806);  // 8.056 s
  // Each arrow's frame lasts 14 ms: 1 or 2 centiseconds as the rounding carries.
  // From 7.000 s: 700, 701 (701.4), 703 (702.8), 704 (704.2), then 806 (805.6).
  std::vector<int> lengths;
  for (size_t i = 0; i < clip.startsCs.size(); ++i) {
    const int end = i + 1 < clip.startsCs.size() ? clip.startsCs[i + 1] : clip.lengthCs;
    lengths.push_back(end - clip.startsCs[i]);
  }
  ASSERT_GE(lengths.size(), 5u);
  EXPECT_EQ(std::vector<int>(lengths.end() - 4, lengths.end()), (std::vector<int>{1, 2, 1, 102}));
  EXPECT_EQ(clip.startsCs[clip.startsCs.size() - 4], 700);
  // An arrow moves the object and its rays: far less than the screen.
  for (size_t i = clip.areas.size() - 4; i < clip.areas.size(); ++i) EXPECT_LT(clip.areas[i], 640 * 480 / 3) << i;
}

TEST_F(GifClipTest, PointerIsDrawnInTheFramesOnlyWithThePointerOption) {
  const std::string script = "wait 4000\nmove 300 300\nwait 500\n";
  Run(script);
  const Clip plain = Decode(Path("run.gif"));
  Run(script, ClipPointer::Drawn);
  const Clip drawn = Decode(Path("run.gif"));
  const std::vector<uint32_t>& a = plain.pictures.back();
  const std::vector<uint32_t>& b = drawn.pictures.back();
  EXPECT_EQ(b[300 * 640 + 300], 0x000000u);  // the tip's outline
  EXPECT_EQ(b[305 * 640 + 301], 0xFFFFFFu);  // inside the arrow
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool in_box = x >= 300 && x < 300 + 11 && y >= 300 && y < 300 + 16;
      if (a[y * 640 + x] != b[y * 640 + x]) {
        ++differing;
        EXPECT_TRUE(in_box) << x << "," << y;
      }
    }
  }
  EXPECT_GT(differing, 60);
}

TEST_F(GifClipTest, ClipOfALinkedScreenStartsAtTheScreenNotAtTheTitle) {
  HeadlessOptions options;
  options.picturesFolder = testing::PicturesFolder();
  options.gifPath = Path("run.gif");
  options.linkScreen = ScreenId::ConvergingLensScreen;
  const HeadlessResult r = RunHeadless("wait 10\nshot first\nkey Left\nwait 300\nshot moved\nwait 490\n", options);
  ASSERT_EQ(r.status, 0) << r.error;
  const Clip clip = Decode(Path("run.gif"));
  EXPECT_EQ(clip.lengthCs, 80) << "the script's 0.8 s, without the title and menus";
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_TRUE(clip.pictures.front() == AsShown(r.captures[0].frame));
  EXPECT_TRUE(clip.At(320) == AsShown(r.captures[1].frame));
  EXPECT_FALSE(r.captures[0].frame.pixels == r.captures[1].frame.pixels);
}

TEST_F(GifClipTest, ScriptLinesMakeAClipOfPartOfTheRun) {
  const int status = RunProgram("wait 4000\ngif " + Path("part.gif") + "\nkey 2\nwait 1500\nkey 4\nwait 1234\ngif end\n"
                                "wait 500\ngif " + Path("tail.gif") + "\nkey Right\nwait 777\n", "");
  ASSERT_EQ(status, 0) << err_;
  EXPECT_EQ(Decode(Path("part.gif")).lengthCs, 273);
  EXPECT_EQ(Decode(Path("tail.gif")).lengthCs, 78);  // open to the end of the run
}

TEST_F(GifClipTest, UnwritableFileIsOneLineStatusOneAndNothingLeftBehind) {
  // A folder that does not exist.
  EXPECT_EQ(RunProgram("wait 4000\n", "--gif " + Path("nowhere/clip.gif")), 1);
  EXPECT_EQ(err_, "lumiere: cannot write " + Path("nowhere/clip.gif") + ": No such file or directory\n");
  // The file cannot grow (as on a full disk): at most 8 KiB may be written.
  EXPECT_EQ(RunProgram("wait 4000\nkey 2\nwait 1500\n", "--gif " + Path("big.gif"), "trap \"\" XFSZ; ulimit -f 8; "), 1);
  EXPECT_EQ(err_, "lumiere: cannot write " + Path("big.gif") + ": File too large\n");
  EXPECT_TRUE(FilesLeft().empty()) << FilesLeft()[0];
  // The same from a script line: the run goes on, its status is 1.
  EXPECT_EQ(RunProgram("gif " + Path("nowhere/part.gif") + "\nwait 100\nstate " + Path("s.json") + "\n", ""), 1);
  EXPECT_NE(err_.find("cannot write " + Path("nowhere/part.gif") + ": No such file or directory"), std::string::npos);
  EXPECT_TRUE(fs::exists(Path("s.json")));
}

// A GIF frame lasts at most 655.35 s: a picture shown for 1,000 s is
// followed by frames that change nothing, and the next picture comes on time.
TEST_F(GifClipTest, ALongWaitIsSplitAndTheNextPictureComesOnTime) {
  const HeadlessResult r = Run("wait 4000\nkey 2\nwait 999000\nshot a\nwait 1000\nkey 4\nwait 500\nshot b\nwait 1500\nshot c\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  const Clip clip = Decode(Path("run.gif"));
  EXPECT_EQ(clip.lengthCs, 100'600);
  for (const Capture& shot : r.captures) EXPECT_TRUE(clip.At(shot.timeMs) == AsShown(shot.frame)) << shot.path;
}

// The clip goes to its file as it is made: four times the run, the same
// memory.
TEST_F(GifClipTest, MemoryStaysFlatHoweverLongTheClip) {
  if (testing::kAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory";
  auto peak_kib = [&](int lines) {
    std::string script = "wait 4000\nkey 2\nwait 1500\nkey 4\nwait 1500\n";
    for (int i = 0; i < lines / 4; ++i) script += "key Right\nwait 20\nkey Left\nwait 20\n";
    std::ofstream(Path("long.txt")) << script;
    int status = -1;
    const long kib = testing::PeakResidentKiB({LUMIERE_BINARY, "--headless", "--script", Path("long.txt"), "--pictures",
                                               LUMIERE_SOURCE_DIR "/pictures", "--gif", Path("long.gif")},
                                              status);
    EXPECT_EQ(status, 0);
    return kib;
  };
  const long short_run = peak_kib(2'000), long_run = peak_kib(8'000);
  ASSERT_GT(short_run, 0);
  EXPECT_GT(fs::file_size(Path("long.gif")), 3'000'000u);  // the clip itself grows
  EXPECT_LT(long_run - short_run, 2 * 1024) << short_run << " KiB, then " << long_run << " KiB";
}

// The teachers' examples run to their end in the screen they show, and
// their clips decode to the whole run.
TEST_F(GifClipTest, ExamplesRunToTheirEndAndTheirClipsDecode) {
  struct Case {
    const char* file;
    ScreenId screen;
  };
  for (const Case& c : {Case{"converging_lens_sweep.txt", ScreenId::ConvergingLensScreen},
                        Case{"diverging_mirror_positions.txt", ScreenId::DivergingMirrorScreen},
                        Case{"exercise_solved.txt", ScreenId::RayExercise}}) {
    std::stringstream text;
    text << std::ifstream(std::string(LUMIERE_SOURCE_DIR "/examples/") + c.file).rdbuf();
    const HeadlessResult r = Run(text.str());
    ASSERT_EQ(r.status, 0) << c.file << ": " << r.error;
    EXPECT_FALSE(r.ended) << c.file;
    EXPECT_EQ(r.lastScreen, c.screen) << c.file;
    if (c.screen == ScreenId::RayExercise) {
      EXPECT_EQ(r.finalGlobals.exercise.coloursFound, 2) << "solved";
    }
    const Clip clip = Decode(Path("run.gif"));
    EXPECT_GT(clip.pictures.size(), 10u) << c.file;
    Script script;
    ScriptError error;
    std::istringstream in(text.str());
    ASSERT_TRUE(ParseScript(in, script, error));
    EXPECT_EQ(clip.lengthCs * int64_t{10'000}, script.endUs) << c.file;
    EXPECT_TRUE(clip.pictures.back() == AsShown(r.finalFrame)) << c.file;
  }
}

TEST_F(GifClipTest, BadGifLinesAreRefusedWithTheirLine) {
  EXPECT_EQ(RunProgram("wait 10\ngif end\n", ""), 2);
  EXPECT_NE(err_.find("line 2: gif end: 'gif end' without 'gif FILE'"), std::string::npos) << err_;
  EXPECT_EQ(RunProgram("gif a.gif\ngif b.gif\n", ""), 2);
  EXPECT_NE(err_.find("line 2: gif b.gif:"), std::string::npos) << err_;
  EXPECT_EQ(RunProgram("wait 10\n", "--pointer"), 2);  // nothing to draw it in
  EXPECT_EQ(RunProgram("gif " + Path("p.gif") + "\nwait 10\n", "--pointer"), 0);
  EXPECT_EQ(RunProgram("wait 10\n", "--gif"), 2);
}

}  // namespace
}  // namespace lumiere
