// How the describers say numbers and build their sentences: numbers as a
// learner reads them ("0,3", "2,5", "12"), amounts with their noun agreed
// ("1,5 distance focale", "2 distances focales"), sentences joined by a blank.
#pragma once

#include <string>
#include <string_view>

namespace lumiere {

// A decimal number with a comma: whole numbers from 10 on, one decimal
// below 10 (two when one would say 0), no trailing ",0".
std::string Readable(double value);

// The number and its noun, plural from 2 on as French has it.
std::string Amount(double value, std::string_view singular, std::string_view plural);

std::string FocalLengths(double value);  // "2 distances focales"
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
