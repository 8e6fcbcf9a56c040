/*
 * Turns French phrases and numbers into the words of the edition being spoken. A SpokenEdition
 * object sets that edition for its lifetime; Say, SayIn, SayF and the number functions read it at
 * each call, so they must run while the object is alive. Phrases missing from a catalogue come
 * back in French. Readable writes the number, Amount adds the noun, and Sentences joins the
 * finished pieces.
 */
#include "describe/wording.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace lumiere {
namespace {

TextEdition g_spoken = TextEdition::Original;

using Index = std::unordered_map<std::string_view, std::string_view>;

// The map holds views, so the catalogue's text must outlive it. If an original occurs twice,
// emplace keeps the first translation.
Index IndexOf(std::string_view catalogue) {
  Index map;
  for (const CatalogueRow& row : CatalogueRows(catalogue)) map.emplace(row.original, row.translated);
  return map;
}

// The description phrases of the spoken edition's catalogue, UTF-8 (none
// for the original edition); a phrase with a context is keyed
// "context\x04phrase", as gettext keys it.
const Index& SpokenPhrases() {
  // Both catalogues are indexed on the first call, whatever the edition, and then kept, so
  // switching editions costs nothing.
  static const Index none;
  static const Index corrected = IndexOf("fr_corrige.describe");
  static const Index english = IndexOf("en.describe");
  switch (g_spoken) {
    case TextEdition::Corrected: return corrected;
    case TextEdition::English: return english;
    case TextEdition::Original: break;
  }
  return none;
}

std::string_view Lookup(std::string_view key, std::string_view french) {
  const Index& phrases = SpokenPhrases();
  const auto found = phrases.find(key);
  return found == phrases.end() ? french : found->second;
}

}  // namespace

// Restoring the previous edition, not Original, lets these objects nest.
SpokenEdition::SpokenEdition(TextEdition edition) : previous_(g_spoken) { g_spoken = edition; }
SpokenEdition::~SpokenEdition() { g_spoken = previous_; }
bool SpeakingEnglish() { return g_spoken == TextEdition::English; }

std::string_view Say(std::string_view french) { return Lookup(french, french); }

std::string_view SayIn(std::string_view context, std::string_view french) {
  if (g_spoken == TextEdition::Original) return french;
  // The joined key is a temporary, but the result never points into it: it is either the
  // catalogue's text or the caller's `french`.
  return Lookup(std::string(context) + '\x04' + std::string(french), french);
}

// Scans the translated format once; inserted figures are not scanned again, so a "%" inside one is
// kept. "%2$s / %1$s" with {"a", "b"} gives "b / a".
std::string SayF(std::string_view french_format, std::initializer_list<std::string_view> figures) {
  const std::string_view format = Say(french_format);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    if (format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t figure = next++;
    size_t j = i + 1;
    // A position is one digit, 1 to 9, and counts from 1, hence the subtraction.
    if (format[j] >= '1' && format[j] <= '9' && j + 1 < format.size() && format[j + 1] == '$') {
      figure = static_cast<size_t>(format[j] - '1');
      j += 2;
    }
    if (j < format.size() && format[j] == 's') {
      // A placeholder without a matching figure is replaced by nothing.
      if (figure < figures.size()) out += figures.begin()[figure];
      i = j;
    } else {
      out += '%';
    }
  }
  return out;
}

double Quotient(double num, double den) {
  if (den != 0) return num / den;
  if (num == 0 || std::isnan(num)) return std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // The sign of a zero divisor counts: 5 / -0.0 gives minus infinity.
  return std::signbit(num) != std::signbit(den) ? -infinity : infinity;
}

std::string Readable(double value, int decimals) {
  // The negated comparison below also catches NaN, which would pass a plain `size >= 1e6` and
  // reach llround.
  const double size = std::fabs(value);
  // A state no screen leaves (a divisor of 0 before a screen's first drawing).
  if (!(size < 1e6)) return std::string(value < 0 ? Say("moins d'un million") : Say("plus d'un million"));
  // Half of the last decimal shown, the least size that does not round to 0: 0.05 for one decimal.
  // So 0.04 gets a second decimal and reads "0,04".
  const double smallest = 0.5 * std::pow(10.0, -decimals);
  if (size >= 10 - smallest) decimals = 0;
  else if (size < smallest && size != 0) ++decimals;
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Rounding before splitting lets the carry reach the whole part: 1.96 becomes 20 tenths, then
  // "2".
  const long long scaled = std::llround(size * static_cast<double>(scale));
  std::string text = std::to_string(scaled / scale);
  const long long fraction = scaled % scale;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Puts back the zeros lost in the integer: 4 hundredths must read "04", not "4".
    digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += (SpeakingEnglish() ? "." : ",") + digits;
  }
  // Tests the rounded figure too, so that -0.004 reads "0" and not "moins 0".
  if (value < 0 && scaled != 0) text.insert(0, Say("moins "));
  return text;
}

// The noun agrees with the number as read, not as stored: 1.96 to one decimal reads "2", so the
// French plural starts at 1.95. The word for one replaces only an exact "1"; -1 keeps its digit.
std::string Amount(double value, std::string_view singular, std::string_view plural, int decimals, Gender gender) {
  std::string number = Readable(value, decimals);
  // French puts the noun in the plural from 2 on, English for every number but 1.
  const bool many = SpeakingEnglish() ? number != "1" : std::fabs(value) >= 2 - 0.5 * std::pow(10.0, -decimals);
  // One is said as a word, as a screen reader would not: "une distance
  // focale" (it reads "1 distance" as "un distance"), "one focal length".
  if (number == "1") number = SpeakingEnglish() ? "one" : gender == Gender::Feminine ? "une" : "un";
  return number + " " + std::string(many ? plural : singular);
}

std::string FocalLengths(double value, int decimals) {
  return Amount(value, Say("distance focale"), Say("distances focales"), decimals, Gender::Feminine);
}

std::string ArrowSteps(double value) {
  // The French noun is the same in both numbers, so the two contexts are what lets a translation
  // tell singular from plural.
  return Amount(value, SayIn("un", "pas de flèche"), SayIn("plusieurs", "pas de flèche"), 1, Gender::Masculine);
}

Sentences& Sentences::Add(std::string_view sentence) {
  if (sentence.empty()) return *this;
  if (!text_.empty()) text_ += ' ';
  text_ += sentence;
  const char last = sentence.back();
  // Only the last byte is looked at: a sentence ending in a closing quotation mark still gets a
  // full stop.
  if (last != '.' && last != '!' && last != '?' && last != ':') text_ += '.';
  return *this;
}

}  // namespace lumiere
