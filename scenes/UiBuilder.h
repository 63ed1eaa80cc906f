#pragma once
// The UI elements every scene builder puts together: objects placed by anchors, labels, pictures, filled bars,
// buttons with their label, animated objects and menu panels.
//
//   engine::Transform* content = Panel("ProfileMenu", menusHolder, false);
//   Label("Title", content, "Profile", {0.f, 0.9f}, {1.f, 1.f});
//   engine::ui::Button* close = ButtonAt("Close", content, "Close", {0.85f, 0.9f}, {1.f, 1.f});

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "shell/menus/Menu.h"

namespace engine {
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class MenuManager;

namespace scenes {

// The animator controller of the menu panels.
inline constexpr const char* kMenuPanelController = "MenuPanel";

// A UI object placed by anchors: the rectangle between anchorMin and anchorMax of its parent.
engine::GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax);

// Texts and pictures do not catch taps: presses on a court must reach the shooter.
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                        engine::Vector2 anchorMin = {0.f, 0.f}, engine::Vector2 anchorMax = {1.f, 1.f});
engine::ui::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax);
engine::ui::Image* FilledPicture(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, float fill,
                                 engine::ui::FillMethod method = engine::ui::FillMethod::Horizontal);

// A button with an image and its label ("Label") under it.
engine::ui::Button* ButtonAt(const std::string& name, engine::Transform* parent, const std::string& text,
                             engine::Vector2 anchorMin, engine::Vector2 anchorMax);

// An animator on the object, playing content/animators/<controller>.json.
// A square icon sprite on a texture of that name (nothing is drawn: the name is what the screen shows).
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name);

engine::anim::Animator* Animated(engine::GameObject* object, const char* controller);

// A panel's object under the holder with its animated content at child 0 (a pop-up's content leaves a margin
// around it). Answers the content.
engine::Transform* PanelContent(const std::string& name, engine::Transform* holder, bool popUp);

// A menu or pop-up panel under the holder, inactive: PanelContent with an animated Menu (or the Menu kind given)
// on the panel. Answers the content.
template <class PanelMenu = Menu>
engine::Transform* Panel(const std::string& name, engine::Transform* holder, bool popUp) {
  engine::Transform* content = PanelContent(name, holder, popUp);
  engine::GameObject* panel = content->parent()->gameObject();
  panel->AddComponent<PanelMenu>()->useAnimation = true;
  panel->SetActive(false);
  return content;
}

// The scene's registry and back stack, on one object "MenuManager": the menus and pop-ups under their holders;
// the registry opens the initial menu when it starts.
MenuManager* MenuRegistry(engine::Transform* menus, engine::Transform* popups, const std::string& initialMenu);

}  // namespace scenes
