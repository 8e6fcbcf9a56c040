#include "describe/wording.h"

#include <cmath>

namespace lumiere {

std::string Readable(double value) {
  const double size = std::fabs(value);
  const int decimals = size >= 9.95 ? 0 : size >= 0.05 || size == 0 ? 1 : 2;
  const long long scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
  const long long scaled = std::llround(size * static_cast<double>(scale));
  std::string text = std::to_string(scaled / scale);
  const long long fraction = scaled % scale;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "," + digits;
  }
  if (value < 0 && scaled != 0) text.insert(0, "moins ");
  return text;
}

std::string Amount(double value, std::string_view singular, std::string_view plural) {
  const std::string number = Readable(value);
  const bool many = std::fabs(value) >= 1.95;
  return number + " " + std::string(many ? plural : singular);
}

std::string FocalLengths(double value) { return Amount(value, "distance focale", "distances focales"); }

std::string ArrowSteps(double value) { return Readable(value) + " pas de flèche"; }

Sentences& Sentences::Add(std::string_view sentence) {
  if (sentence.empty()) return *this;
  if (!text_.empty()) text_ += ' ';
  text_ += sentence;
  const char last = sentence.back();
  if (last != '.' && last != '!' && last != '?' && last != ':') text_ += '.';
  return *this;
}

}  // namespace lumiere
