// Tells each "+" check of the ray exercise and its result, for a page that
// reports the learner's progress. The exercise itself keeps no record of its
// checks: every "+" raises the ray's colour by one, and a check that succeeds
// leaves more than one colour found. The watch sits between the services and
// the backend and compares those variables each time the program reads its
// input, which it does after every key: so each check is seen on its own.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/backend.h"
#include "services/globals.h"
#include "services/screen_id.h"

namespace lumiere {

class ExerciseCheckWatch final : public ForwardingBackend {
 public:
  // `solved`: the first check of this visit that succeeded (later "+" of the
  // same visit succeed again, being checks of a construction already right).
  using OnCheck = std::function<void(bool correct, bool solved)>;

  // `current` and `g` are the run's, read at each input poll.
  ExerciseCheckWatch(Backend& inner, const ScreenId& current, const Globals& g, OnCheck on_check)
      : ForwardingBackend(inner), current_(current), g_(g), onCheck_(std::move(on_check)) {}

  bool CollectEvents(std::vector<InputEvent>& out) override {
    Look();
    return inner_.CollectEvents(out);
  }

 private:
  void Look();

  const ScreenId& current_;
  const Globals& g_;
  OnCheck onCheck_;
  bool inExercise_ = false;  // the exercise's variables seen during this visit
  bool solved_ = false;       // a check of this visit succeeded
  int16_t rayColour_ = 0;    // the ray colour seen last
};

}  // namespace lumiere
