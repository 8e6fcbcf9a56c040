// The corrected French edition's spectrum: its own picture from
// pictures/fr_corrige/, whose label for 30 MHz to 1 GHz says metric and
// decimetric waves; the original picture where that folder lacks one; and
// the description saying the label as the edition's picture writes it.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/headless_session.h"
#include "test_support.h"

namespace lumiere {
namespace {

namespace fs = std::filesystem;

// The spectrum as its menu hands over, described once its picture is shown.
Capture Spectrum(TextEdition edition, const std::vector<std::string>& folders) {
  HeadlessOptions options;
  options.picturesFolder = folders.front();
  options.morePictureFolders.assign(folders.begin() + 1, folders.end());
  options.firstScreen = ScreenId::SpectrumScreen;
  options.textEdition = edition;
  ::testing::internal::CaptureStderr();
  HeadlessResult r = RunHeadless("wait 100\ndescribe d\n", options);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.captures.size(), 1u);
  return r.captures.empty() ? Capture{} : r.captures.back();
}

// The label's pointing area in the picture (open bounds, as the screen tests them).
bool InLabelArea(int x, int y) { return 283 < x && x < 445 && 134 < y && y < 145; }

// Pixels that differ between the two frames: inside the label's area, outside it.
struct Differences {
  long inside = 0, outside = 0;
};

Differences Compare(const Frame& a, const Frame& b) {
  Differences d;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (a.At(x, y) != b.At(x, y)) ++(InLabelArea(x, y) ? d.inside : d.outside);
  return d;
}

// A copy of the French pictures alone, without the editions' folders.
std::string FrenchPicturesOnly() {
  const fs::path dir = fs::temp_directory_path() / ("lumiere_corrected_spectrum_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const fs::directory_entry& e : fs::directory_iterator(testing::PicturesFolder()))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
  return dir.string();
}

TEST(CorrectedSpectrum, ShowsItsOwnLabelAndTheOriginalPictureElsewhere) {
  const std::string pictures = testing::PicturesFolder();
  const Capture original = Spectrum(TextEdition::Original, {pictures});
  const Capture corrected = Spectrum(TextEdition::Corrected, {pictures});
  // The corrected edition's picture is fr_corrige/onde.gif, looked for first.
  EXPECT_TRUE(corrected.frame.pixels == Spectrum(TextEdition::Original, {pictures + "/fr_corrige", pictures}).frame.pixels);
  // It differs from the original only in the label, the box below being empty in both.
  const Differences d = Compare(original.frame, corrected.frame);
  EXPECT_GT(d.inside, 100);
  EXPECT_EQ(d.outside, 0);
  // The original edition keeps the original picture; English its own.
  const std::string french_only = FrenchPicturesOnly();
  EXPECT_TRUE(original.frame.pixels == Spectrum(TextEdition::Original, {french_only}).frame.pixels);
  EXPECT_TRUE(Spectrum(TextEdition::English, {pictures}).frame.pixels ==
              Spectrum(TextEdition::Original, {pictures + "/en"}).frame.pixels);
  // Without its folder the corrected edition shows the original picture.
  EXPECT_TRUE(Spectrum(TextEdition::Corrected, {french_only}).frame.pixels == original.frame.pixels);
  fs::remove_all(french_only);
}

TEST(CorrectedSpectrum, TheDescriptionSaysThePicturesLabel) {
  const std::string pictures = testing::PicturesFolder();
  const std::string original = Spectrum(TextEdition::Original, {pictures}).description;
  const std::string corrected = Spectrum(TextEdition::Corrected, {pictures}).description;
  EXPECT_NE(original.find("micro-ondes, ondes centimétriques, ondes courtes"), std::string::npos) << original;
  EXPECT_NE(corrected.find("micro-ondes, ondes métriques et décimétriques, ondes courtes"), std::string::npos)
      << corrected;
  EXPECT_EQ(corrected.find("centimétriques"), std::string::npos) << corrected;
}

}  // namespace
}  // namespace lumiere
