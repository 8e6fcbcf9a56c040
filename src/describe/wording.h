// How the describers say numbers and build their sentences: numbers as a
// learner reads them ("0,3", "2,5", "12"), amounts with their noun agreed
// ("1,5 distance focale", "une distance focale", "2 distances focales"), sentences joined by a blank.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "services/editions.h"
#include "text/cp437_text.h"

namespace lumiere {

// The edition the describers speak in, for the time of one description:
// Describe sets it from the screen's edition: each phrase is looked up in
// the edition's catalogue (English speaks English; the corrected French
// edition its corrections, the original French as written).
class SpokenEdition {
 public:
  explicit SpokenEdition(TextEdition edition);
  ~SpokenEdition();
  SpokenEdition(const SpokenEdition&) = delete;
  SpokenEdition& operator=(const SpokenEdition&) = delete;

 private:
  TextEdition previous_;
};
bool SpeakingEnglish();

// A phrase of a description, written in its French original and extracted
// into the catalogues (keyword Say), in the spoken language. SayIn adds a
// context where one French phrase has two translations.
std::string_view Say(std::string_view french);
std::string_view SayIn(std::string_view context, std::string_view french);

// A sentence with figures: "%s" in order, or "%1$s", "%2$s" where a
// translation puts them in another order; "%%" is a percent sign.
std::string SayF(std::string_view french_format, std::initializer_list<std::string_view> figures);

// num / den as IEEE arithmetic gives it (an infinity, or NaN for 0 / 0),
// without dividing by zero: a state before a screen's first drawing may
// leave a divisor of 0, which Readable then words.
double Quotient(double num, double den);

// A decimal number with a comma: whole numbers from 10 on, `decimals`
// decimals below 10 (one more when they would say 0), no trailing zeros.
std::string Readable(double value, int decimals = 1);

enum class Gender : bool { Masculine, Feminine };

// The number and its noun, plural from 2 on as French has it (for every
// number but 1 in English); one as the word "un" or "une" ("one").
std::string Amount(double value, std::string_view singular, std::string_view plural, int decimals, Gender gender);

std::string FocalLengths(double value, int decimals = 1);  // "2 distances focales"
std::string ArrowSteps(double value);    // "23 pas de flèche"

// Sentences in the order added, each ended by a full stop if it has none.
class Sentences {
 public:
  Sentences& Add(std::string_view sentence);
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

}  // namespace lumiere
