/*
 * Attaches the cheat handler to a field's end of edit, or leaves the field as it was and answers
 * false.
 */
#include "scenes/CheatWordBinding.h"

#include "foundation/core/GlobalVariables.h"
#include "platform/settings/Settings.h"
#include "platform/ui/widgets/InputField.h"

namespace scenes {

bool BindCheatWord(engine::ui::InputField* nameField) {
  if (!nameField || !engine::Settings::GetBool("development.enabled", false)) return false;
  nameField->onEndEdit.AddPersistentListener(nameField, [](const std::string& name) { GlobalVariables::HandleCheat(name); });
  return true;
}

}  // namespace scenes
