#include "session/exercise_checks.h"

namespace lumiere {

void ExerciseCheckWatch::Look() {
  if (current_ != ScreenId::RayExercise) {
    in_exercise_ = false;
    return;
  }
  // The first poll of a visit comes after the entry has set the colour of
  // the first ray: the checks are counted from there.
  if (!in_exercise_) {
    in_exercise_ = true;
    solved_ = false;
    ray_colour_ = g_.exercise.rayColour;
    return;
  }
  const int checks = g_.exercise.rayColour - ray_colour_;
  ray_colour_ = g_.exercise.rayColour;
  if (checks <= 0 || !on_check_) return;
  // Only the last check's result is known; a success is always followed by
  // a poll (its pause reads the keyboard), so any earlier one had failed.
  for (int i = 1; i < checks; ++i) on_check_(false, false);
  const bool correct = g_.exercise.coloursFound > 1;
  const bool solved = correct && !solved_;
  solved_ = solved_ || correct;
  on_check_(correct, solved);
}

}  // namespace lumiere
