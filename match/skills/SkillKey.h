#pragma once
// The five skills an item level can carry. The numbers are stored inside item data, so they never change.

#include <string>

enum class SkillKey : int { Accuracy = 0, Speed = 1, Stamina = 2, Coolness = 3, Luck = 4 };

// The enumerator's name ("Accuracy"); a value outside the five prints as its number ("7"), which is how item
// data with an unknown key shows up in log lines.
inline std::string ToString(SkillKey key) {
  switch (key) {
    case SkillKey::Accuracy: return "Accuracy";
    case SkillKey::Speed: return "Speed";
    case SkillKey::Stamina: return "Stamina";
    case SkillKey::Coolness: return "Coolness";
    case SkillKey::Luck: return "Luck";
  }
  return std::to_string(static_cast<int>(key));
}
