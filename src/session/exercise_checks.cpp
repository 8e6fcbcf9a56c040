#include "session/exercise_checks.h"

namespace lumiere {

void ExerciseCheckWatch::Look() {
  if (current_ != ScreenId::RayExercise) {
    inExercise_ = false;
    return;
  }
  // The first poll of a visit comes after the entry has set the colour of
  // the first ray: the checks are counted from there.
  if (!inExercise_) {
    inExercise_ = true;
    solved_ = false;
    rayColour_ = g_.exercise.rayColour;
    return;
  }
  const int checks = g_.exercise.rayColour - rayColour_;
  rayColour_ = g_.exercise.rayColour;
  if (checks <= 0 || !onCheck_) return;
  // Only the last check's result is known; a success is always followed by
  // a poll (its pause reads the keyboard), so any earlier one had failed.
  for (int i = 1; i < checks; ++i) onCheck_(false, false);
  const bool correct = g_.exercise.coloursFound > 1;
  const bool solved = correct && !solved_;
  solved_ = solved_ || correct;
  onCheck_(correct, solved);
}

}  // namespace lumiere
