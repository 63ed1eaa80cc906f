#pragma once
// The player's name field and the name the whole process shows (the versus screen, the match screens).
// The field's own behaviour comes with the profile screen; the name and its saving are here.

#include <string>

#include "platform/engine/objects/Behaviour.h"

class InputNameHelper : public engine::Behaviour {
 public:
  // Stored key (document "global") and the name shown until the player enters one.
  static constexpr const char* kDocument = "global";
  static constexpr const char* kPlayerNameKey = "PlayerName";
  static constexpr const char* kDefaultName = "Player";

  static std::string playerName;

  // Stores playerName under "PlayerName" (no upload of its own).
  static void SaveName();
};
