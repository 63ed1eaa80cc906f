#pragma once
// The player's name field and the name the whole process shows (the versus screen, the match screens).
// The field shows the stored name once the tutorial has passed its name step; an edit sets and saves the name
// and, during the tutorial, ends the tutorial's current step.
//
// A typed name is refused (with an error line, the field showing the name before) when it holds a control
// character or is longer than kMaxNameLength characters; an empty one becomes "Player".

#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/runtime/Link.h"
#include "platform/ui/widgets/InputField.h"

class InputNameHelper : public engine::Behaviour {
 public:
  // Stored key (document "global") and the name shown until the player enters one.
  static constexpr const char* kDocument = "global";
  static constexpr const char* kPlayerNameKey = "PlayerName";
  static constexpr const char* kDefaultName = "Player";
  static constexpr std::size_t kMaxNameLength = 32;

  static std::string playerName;

  // What the name field asks of the tutorial, built after it: its checkpoint number (unset: 6, completed) and
  // the end of its current step (unset: nothing). Set by the scene wiring; the process reset unsets them.
  static engine::Link<int()> tutorialCheckpoint;
  static engine::Link<void()> tutorialStepDone;

  engine::Ref<engine::ui::InputField> inputField;

  // Stores playerName under "PlayerName" (no upload of its own).
  static void SaveName();
  // Whether a typed name can be taken: no control character, at most kMaxNameLength characters.
  static bool IsAcceptableName(const std::string& name);

  void OnEndEdit(const std::string& value);
  void ActivateInputField();
  void ButtonClicked_OK();
  // Saves the name and takes one back step, closing the pop-up the field is on.
  void Tut_ClosePopup();

 protected:
  void Awake() override;
};
