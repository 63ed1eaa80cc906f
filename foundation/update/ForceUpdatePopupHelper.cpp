/*
 * Fills the pop-up's texts, wires its buttons and switches its layout. Start does the first two,
 * while SetUI is called by the code that shows the pop-up and depends on nothing Start sets. Scene
 * references are tested before use, so a missing one only drops its own part.
 */
#include "foundation/update/ForceUpdatePopupHelper.h"

#include "foundation/localisation/GlobalLocalisationManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/Services.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/widgets/Button.h"

void ForceUpdatePopupHelper::Start() {
  if (engine::ui::Text* header = headerText.get())
    header->setText(GlobalLocalisationManager::GetTranslation(headerContent, headerContent));
  if (engine::ui::Text* description = descriptionText.get())
    description->setText(GlobalLocalisationManager::GetTranslation(descriptionContent, descriptionContent));
  // The handlers hold a Ref instead of a bare pointer and test it on each click, so a click after
  // this component is gone does nothing.
  engine::Ref<ForceUpdatePopupHelper> self = this;
  for (const auto* button : {&immediateUpdateButton, &flexibleUpdateButton}) {
    if (engine::ui::Button* update = button->get()) update->onClick.AddListener(this, [self] {
        if (self) self->ButtonClicked_Update();
      });
  }
  if (engine::ui::Button* later = laterButton.get()) later->onClick.AddListener(this, [self] {
      if (self) self->ButtonClicked_Later();
    });
}

void ForceUpdatePopupHelper::SetUI(QuorvaneGamesForceUpdateType type) {
  const bool flexible = type == QuorvaneGamesForceUpdateType::Flexible;
  // The two holders get opposite states, so any type other than Flexible shows the immediate
  // layout.
  if (engine::GameObject* holder = immediateHolder.get()) holder->SetActive(!flexible);
  if (engine::GameObject* holder = flexibleHolder.get()) holder->SetActive(flexible);
}

void ForceUpdatePopupHelper::ButtonClicked_Update() {
  if (auto* services = engine::services::Services::TryCurrent())
    services->os().OpenUrl("market://details?id=" + packageNameAndroid);
}

// Only hides the object; the listeners stay attached for the next showing.
void ForceUpdatePopupHelper::ButtonClicked_Later() { gameObject()->SetActive(false); }
