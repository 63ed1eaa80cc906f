/*
 * Keeps the text, label and placeholder in step and runs an edit from activation to its end. New
 * text goes through Limited and then Show before listeners are called, so they see the finished
 * state. The focused_ flag marks an open edit, and deselecting, disabling and the done key all
 * close it through DeactivateInputField.
 */
#include "platform/ui/widgets/InputField.h"

namespace engine::ui {

std::string InputField::Limited(std::string text) const {
  if (characterLimit_ <= 0 || text.size() <= static_cast<std::size_t>(characterLimit_)) return text;
  // With a limit of 4 and "abcé" (5 bytes), text[4] is a continuation byte, so cut drops to 3 and
  // "abc" remains.
  std::size_t cut = static_cast<std::size_t>(characterLimit_);
  // Step back over continuation bytes so a multi-byte character is kept whole or dropped.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

void InputField::setText(std::string text) {
  std::string limited = Limited(std::move(text));
  // Compared after limiting, so typing past a full limit raises no event.
  if (limited == text_) return;
  text_ = std::move(limited);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Limited(std::move(text));
  Show();
}

void InputField::setTextComponent(TextGraphic* label) {
  textComponent_ = label;
  Show();
}

void InputField::setPlaceholder(Graphic* graphic) {
  placeholder_ = graphic;
  Show();
}

void InputField::Show() {
  if (TextGraphic* label = textComponent_.get()) label->setText(text_);
  if (Graphic* hint = placeholder_.get()) hint->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that disables or deselects the field does not end the
  // edit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

bool InputField::ReceiveKeyboardText(const std::string& typed) {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  if (!focused_) ActivateInputField();
  setText(typed);
  return true;
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace engine::ui
