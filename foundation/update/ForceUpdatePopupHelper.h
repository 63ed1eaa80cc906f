#pragma once
// The forced-update pop-up: its two texts through the translations, the immediate or the flexible layout
// (only the flexible one offers Later), Update opening the game's page in the store app, Later hiding it.
//
// Scene set-up: the three buttons, the two layout holders, the two texts with their contents, the canvas and
// the game's package name.

#include <string>

#include "foundation/update/QuorvaneGamesForceUpdateType.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

class ForceUpdatePopupHelper : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> immediateUpdateButton;
  engine::Ref<engine::ui::Button> flexibleUpdateButton;
  engine::Ref<engine::ui::Button> laterButton;
  engine::Ref<engine::GameObject> immediateHolder;
  engine::Ref<engine::GameObject> flexibleHolder;
  engine::Ref<engine::ui::Text> headerText;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<engine::ui::Canvas> canvas;
  std::string headerContent;
  std::string descriptionContent;
  std::string packageNameAndroid;
  std::string appIdIOS;  // not used

  void SetUI(QuorvaneGamesForceUpdateType type);
  void ButtonClicked_Update();
  void ButtonClicked_Later();

 protected:
  void Start() override;
};
