// The program's ten pictures, each drawn by one function into `dir`.
#pragma once

#include <string>

namespace picture_maker {

void MakeMenus(const std::string& dir);     // lum0.gif .. lum3.gif
void MakeSpectrum(const std::string& dir);  // onde.gif
void MakeRainbow(const std::string& dir);   // arenciel.gif
void MakeYoung(const std::string& dir);     // young11.gif, young21.gif
void MakeEye(const std::string& dir);       // oeil.gif
void MakeTitle(const std::string& dir);     // titrlumi.gif

}  // namespace picture_maker
