#pragma once
// The name fields' development response: a player name equal to the cheat word makes every shot perfect.
// It is bound only when the settings enable development features ("development.enabled"), which they do not
// by default, so release content carries no built-in cheat.

namespace engine::ui {
class InputField;
}

namespace scenes {

// Binds GlobalVariables::HandleCheat to the field's end of edit in development runs; true when it did.
bool BindCheatWord(engine::ui::InputField* nameField);

}  // namespace scenes
