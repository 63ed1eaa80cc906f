/*
 * Builds UI elements in layers: one function places a bare object by its anchors, and the label,
 * picture, button and panel builders add components to what it returns. Positions are fractions of
 * the parent, so a layout scales with its holder. The pointers handed back refer to components on
 * scene objects. The menu registry is built last, once the menus stand under their holder, because
 * it looks its initial menu up by name.
 */
#include "scenes/UiBuilder.h"

#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"

namespace scenes {

// With zero size delta and zero position the rectangle is exactly the one between the anchors:
// {0.2, 0.25} to {0.8, 0.75} in a parent of 1000 by 800 gives 600 by 400. A leftover offset or
// size would shift or grow it.
engine::GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax) {
  engine::GameObject* object = engine::ui::UiObjects::Create(name, parent);
  auto* rect = object->GetComponent<engine::ui::RectTransform>();
  rect->setAnchorMin(anchorMin);
  rect->setAnchorMax(anchorMax);
  rect->setSizeDelta({0.f, 0.f});
  rect->setAnchoredPosition({0.f, 0.f});
  return object;
}

engine::ui::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                        engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  auto* label = Place(name, parent, anchorMin, anchorMax)->AddComponent<engine::ui::Text>();
  label->setText(text);
  label->setRaycastTarget(false);
  return label;
}

engine::ui::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax) {
  auto* image = Place(name, parent, anchorMin, anchorMax)->AddComponent<engine::ui::Image>();
  image->setRaycastTarget(false);
  return image;
}

engine::ui::Image* FilledPicture(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, float fill, engine::ui::FillMethod method) {
  engine::ui::Image* image = Picture(name, parent, anchorMin, anchorMax);
  image->setType(engine::ui::ImageType::Filled);
  image->setFillMethod(method);
  image->setFillAmount(fill);
  return image;
}

engine::ui::Button* ButtonAt(const std::string& name, engine::Transform* parent, const std::string& text,
                             engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::GameObject* object = Place(name, parent, anchorMin, anchorMax);
  // Added directly and not through Picture, which would turn off its raycast target: this image is
  // the surface that catches the button's taps, while the label over it lets them through.
  object->AddComponent<engine::ui::Image>();
  Label("Label", object->transform(), text);
  return object->AddComponent<engine::ui::Button>();
}

std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
  return engine::Sprite::Create(engine::Texture2D::Create(name, 64, 64), {0.f, 0.f, 64.f, 64.f}, {0.5f, 0.5f});
}

engine::anim::Animator* Animated(engine::GameObject* object, const char* controller) {
  auto* animator = object->AddComponent<engine::anim::Animator>();
  animator->SetController(controller);
  return animator;
}

engine::Transform* PanelContent(const std::string& name, engine::Transform* holder, bool popUp) {
  engine::GameObject* panel = Place(name, holder, {0.f, 0.f}, {1.f, 1.f});
  // The content has to be the panel's direct child, since Panel climbs one parent from it to reach
  // the panel. A pop-up's content takes the middle 60 percent of the width and half of the height.
  engine::GameObject* content =
      Place("Content", panel->transform(), popUp ? engine::Vector2{0.2f, 0.25f} : engine::Vector2{0.f, 0.f},
            popUp ? engine::Vector2{0.8f, 0.75f} : engine::Vector2{1.f, 1.f});
  Animated(content, kMenuPanelController);
  return content->transform();
}

MenuManager* MenuRegistry(engine::Transform* menus, engine::Transform* popups, const std::string& initialMenu) {
  engine::GameObject* object = engine::GameObject::Create("MenuManager");
  object->AddComponent<BackButtonLogic>();
  auto* registry = object->AddComponent<MenuManager>();
  registry->menusHolder = menus;
  registry->popupsHolder = popups;
  // Looked up once, here: a menu added later or under another name leaves initialMenu unset.
  if (engine::Transform* initial = menus->Find(initialMenu)) registry->initialMenu = initial->gameObject()->GetComponent<Menu>();
  return registry;
}

}  // namespace scenes
