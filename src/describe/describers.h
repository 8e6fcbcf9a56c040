// One describer per screen, grouped by chapter; Describe picks one by the
// screen's identifier. Shared phrases live here too.
#pragma once

#include <string>
#include <string_view>

#include "describe/describe.h"

namespace lumiere {

// describe_menus.cpp
std::string DescribeTitle(const ScreenView& view);
std::string DescribeMainMenu(const ScreenView& view);
std::string DescribeChapter1Menu(const ScreenView& view);
std::string DescribeChapter2Menu(const ScreenView& view);
std::string DescribeChapter4Menu(const ScreenView& view);

// describe_light_waves.cpp
std::string DescribePathOfLight(const ScreenView& view);
std::string DescribeRainbow(const ScreenView& view);
std::string DescribeYoungSlits(const ScreenView& view);
std::string DescribeSpectrum(const ScreenView& view);

// describe_mirrors_lenses.cpp
std::string DescribePlaneMirror(const ScreenView& view);
std::string DescribeConvergingLens(const ScreenView& view);
std::string DescribeDivergingLens(const ScreenView& view);
std::string DescribeConvergingMirror(const ScreenView& view);
std::string DescribeDivergingMirror(const ScreenView& view);

// describe_exercise.cpp
std::string DescribeRayExercise(const ScreenView& view);

// describe_instruments.cpp
std::string DescribeZoom(const ScreenView& view);
std::string DescribeRightPrism(const ScreenView& view);
std::string DescribeEye(const ScreenView& view);
std::string DescribeMicroscope(const ScreenView& view);
std::string DescribeGalileanTelescope(const ScreenView& view);

// pictures.cpp: one sentence on what a picture shows; empty for a file
// that is not one of the course's pictures.
std::string_view PictureSentence(std::string_view file);

// "au-dessus de l'axe", "au-dessous de l'axe" or "sur l'axe"; the axis is y = 200.
std::string_view AxisSide(int y);

// "renversée, réduite : 0,3 fois la taille de l'objet" for an image whose
// height (from the axis) is `ratio` times the object's.
std::string SizeAndSense(double ratio);
// "agrandie : 6,3 fois la taille de l'image intermédiaire", "de même taille que …"
// for an image `size` times as high as `of`.
std::string Size(double size, std::string_view of);

}  // namespace lumiere
