#include "describe/wording.h"

#include <cmath>
#include <limits>

namespace lumiere {

double Quotient(double num, double den) {
  if (den != 0) return num / den;
  if (num == 0 || std::isnan(num)) return std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  return std::signbit(num) != std::signbit(den) ? -infinity : infinity;
}

std::string Readable(double value, int decimals) {
  const double size = std::fabs(value);
  // A state no screen leaves (a divisor of 0 before a screen's first drawing).
  if (!(size < 1e6)) return value < 0 ? "moins d'un million" : "plus d'un million";
  const double smallest = 0.5 * std::pow(10.0, -decimals);
  if (size >= 10 - smallest) decimals = 0;
  else if (size < smallest && size != 0) ++decimals;
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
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

std::string Amount(double value, std::string_view singular, std::string_view plural, int decimals, Gender gender) {
  std::string number = Readable(value, decimals);
  // "1 distance focale" is read "un": the number is written as a word.
  if (number == "1") number = gender == Gender::Feminine ? "une" : "un";
  const bool many = std::fabs(value) >= 2 - 0.5 * std::pow(10.0, -decimals);
  return number + " " + std::string(many ? plural : singular);
}

std::string FocalLengths(double value, int decimals) {
  return Amount(value, "distance focale", "distances focales", decimals, Gender::Feminine);
}

std::string ArrowSteps(double value) {
  return Amount(value, "pas de flèche", "pas de flèche", 1, Gender::Masculine);
}

Sentences& Sentences::Add(std::string_view sentence) {
  if (sentence.empty()) return *this;
  if (!text_.empty()) text_ += ' ';
  text_ += sentence;
  const char last = sentence.back();
  if (last != '.' && last != '!' && last != '?' && last != ':') text_ += '.';
  return *this;
}

}  // namespace lumiere
