#pragma once
// What a box slot holds; the number is what is stored, the name is what analytics sends.

enum class OccupiedState : int { EMPTY = 0, IDLE = 1, UNLOCKING = 2, FINISHED = 3 };

inline const char* ToString(OccupiedState state) {
  switch (state) {
    case OccupiedState::EMPTY: return "EMPTY";
    case OccupiedState::IDLE: return "IDLE";
    case OccupiedState::UNLOCKING: return "UNLOCKING";
    case OccupiedState::FINISHED: return "FINISHED";
  }
  return "EMPTY";
}
