#pragma once
// A text entry field. Selecting it (by code or by a press) activates it: it takes keyboard text until the edit
// ends, by the keyboard's done key, by DeactivateInputField, by another object getting selected or by the
// field being disabled. The end of an edit calls onEndEdit with the text; every change of the text calls
// onValueChanged. Keyboard text replaces the whole text, as the field selects all of it on activation.

#include <string>

#include "platform/engine/objects/Ref.h"
#include "platform/ui/events/Action.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/graphics/TextGraphic.h"

namespace engine::ui {

class InputField final : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
 public:
  Action<const std::string&> onValueChanged;
  Action<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the character limit; calls onValueChanged when the text changes.
  void setText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // 0 is no limit. Counted in bytes of UTF-8 text, never cutting a character in two.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

  // The label that shows the text, and the graphic shown while the text is empty.
  TextGraphic* textComponent() const { return textComponent_.get(); }
  void setTextComponent(TextGraphic* label);
  Graphic* placeholder() const { return placeholder_.get(); }
  void setPlaceholder(Graphic* graphic);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit (onEndEdit) when the field was active.
  void DeactivateInputField();

  // The keyboard: text typed while active (activates the field first); the done key ends the edit.
  // Answers false when the field does not take text (inactive object or not interactable).
  bool ReceiveKeyboardText(const std::string& typed);
  void SubmitKeyboard() { DeactivateInputField(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnDisable() override;

 private:
  std::string Limited(std::string text) const;
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  Ref<TextGraphic> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine::ui
