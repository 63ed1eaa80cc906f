/*
 * Builds a header and a footer on top of the menu test scene and gives tests ways to inspect what
 * they did. Scene::Build creates the object tree, hands the controllers their fields and keeps
 * references to the same objects, so a test can press a button through Scene and read the result
 * there too. The controllers' output is then read back from recorded flights, from the animator
 * history with Plays, and from analytics events with Params. Build has to run before any of the
 * references or tabs are used, since they start out empty.
 */
#pragma once
// The header and the footer as the home scene holds them, over the menu test scene, with a recording coin
// and gem effect, the analytics object and the menu sound manager.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/values/IntVariable.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Core.h"
#include "platform/render/Sprite.h"
#include "platform/services/telemetry/Analytics.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/graphics/Text.h"
#include "shell/header/FooterController.h"
#include "shell/header/HeaderController.h"
#include "shell/header/ICurrencyParticles.h"
#include "tests/shell/menus/MenuTestScene.h"

namespace headertest {

// Remembers where each flight started.
class RecordingParticles : public engine::Behaviour, public ICurrencyParticles {
 public:
  // Nothing is moved: each call appends one entry, repeats included, so the size of starts is the
  // number of calls and its order is the call order.
  void MoveTo(engine::Transform* start) override { starts.emplace_back(start); }
  std::vector<engine::Ref<engine::Transform>> starts;
};

// Makes a one-layer controller from state names. Controller({"Add"}) yields the states Idle and
// Add, where Add also names its clip and has length 0.5, while Idle has neither clip nor length.
inline std::shared_ptr<const engine::anim::AnimatorController> Controller(const std::vector<std::string>& states) {
  // json::array is spelled out so that this stays a list the loop can append to, with Idle as its
  // first element.
  nlohmann::json list = nlohmann::json::array({{{"name", "Idle"}}});
  for (const auto& state : states) list.push_back({{"name", state}, {"clip", state}, {"length", 0.5}});
  return engine::anim::AnimatorController::FromJson({{"layers", {{{"states", list}}}}}, "HeaderTest");
}

// How many times the animator was asked to play the state.
inline int Plays(const engine::anim::Animator* animator, const std::string& state) {
  int count = 0;
  // Counts over the whole history, so a test interested in one action should compare the counts
  // before and after it. Calls of another kind with the same name are left out: Play Add, Play
  // Spend, Play Add gives 2 for "Add".
  for (const auto& call : animator->history())
    if (call.kind == engine::anim::AnimatorCallKind::Play && call.name == state) ++count;
  return count;
}

// The event's parameters by name (the order of sending is not compared).
inline std::map<std::string, engine::services::Parameter::Value> Params(const engine::services::AnalyticsEvent& event) {
  std::map<std::string, engine::services::Parameter::Value> byName;
  // emplace keeps the first value when a name occurs twice, so a repeated parameter doesn't show
  // in the result; compare event.parameters.size() to notice one.
  for (const auto& parameter : event.parameters) byName.emplace(parameter.name, parameter.value);
  return byName;
}

struct Counter {
  engine::Ref<engine::Transform> holder;
  engine::Ref<engine::anim::Animator> animator;
  engine::Ref<engine::ui::Button> plus;
  engine::Ref<engine::ui::Text> label;
};

struct Tab {
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::anim::Animator> animator;
  engine::Ref<engine::ui::RectTransform> rect;
};

// The tests' handle on everything built. The sprites exist from construction on, the rest is
// filled by Build.
struct Scene {
  menutest::Scene menus;
  engine::Ref<HeaderController> header;
  engine::Ref<FooterController> footer;
  engine::Ref<CustomizationItemsCollection> collection;
  engine::Ref<RecordingParticles> coinsEffect, gemsEffect;
  engine::Ref<engine::ui::Button> profileButton;
  Counter coins, gems;
  std::map<FooterController::FooterState, Tab> tabs;
  engine::Ref<engine::GameObject> badge;
  engine::Ref<engine::ui::Text> badgeText;
  engine::Ref<engine::GameObject> newOfferFlag;
  // The four sprites have equal size and pivot and no texture, so a test can tell them apart only
  // by pointer.
  std::shared_ptr<engine::Sprite> active = MakeSprite();
  std::shared_ptr<engine::Sprite> inactive = MakeSprite();
  std::shared_ptr<engine::Sprite> red = MakeSprite();
  std::shared_ptr<engine::Sprite> green = MakeSprite();

  static std::shared_ptr<engine::Sprite> MakeSprite() {
    return engine::Sprite::Create(nullptr, engine::Rect(0.f, 0.f, 8.f, 8.f), engine::Vector2(0.5f, 0.5f));
  }

  // Builds name > Counter > Button and PlusAmount. The animator sits on the inner Counter object,
  // not on the holder, and Build passes the header only the holder.
  Counter MakeCounter(engine::Transform* parent, const std::string& name) {
    Counter counter;
    engine::GameObject* holder = engine::GameObject::Create(name, parent);
    engine::GameObject* body = engine::GameObject::Create("Counter", holder->transform());
    counter.holder = holder->transform();
    counter.animator = body->AddComponent<engine::anim::Animator>();
    counter.animator->setRuntimeAnimatorController(Controller({"Add", "Spend", "NotEnough"}));
    counter.plus = engine::GameObject::Create("Button", body->transform())->AddComponent<engine::ui::Button>();
    counter.label = engine::GameObject::Create("PlusAmount", body->transform())->AddComponent<engine::ui::Text>();
    return counter;
  }

  // Puts the button, image, canvas and animator on one object, with Icon and Frame below it, each
  // having an image of its own beside the tab's.
  Tab MakeTab(engine::Transform* row, const std::string& name) {
    Tab tab;
    engine::GameObject* object = engine::GameObject::Create(name, row);
    tab.button = object->AddComponent<engine::ui::Button>();
    object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Canvas>();
    tab.rect = engine::ui::RectTransform::Ensure(object);
    tab.animator = object->AddComponent<engine::anim::Animator>();
    tab.animator->setRuntimeAnimatorController(Controller({"ButtonSelect", "ButtonDeselect"}));
    for (const char* child : {"Icon", "Frame"}) {
      engine::GameObject::Create(child, object->transform())->AddComponent<engine::ui::Image>();
    }
    engine::GameObject::Create("Label", object->transform());
    return tab;
  }

  // Call once per Scene: a second call would create a second set of objects and point the
  // references at those, leaving the first set in place.
  void Build() {
    // Comes first because the last statement of Build attaches a listener to menus.back.
    menus.Build();
    auto* services = engine::GameObject::Create("Services");
    auto* sender = services->AddComponent<QuorvaneGamesCloudAnalytics>();
    services->AddComponent<Zorvatti::Analytics::AnalyticsManager>()->cloudAnalytics = sender;
    engine::GameObject::Create("Sounds")->AddComponent<SoundManagerUniversal>();

    engine::GameObject* headerObject = engine::GameObject::Create("Header");
    engine::GameObject* bar = engine::GameObject::Create("Bar", headerObject->transform());
    coins = MakeCounter(bar->transform(), "Coins");
    gems = MakeCounter(bar->transform(), "Gems");
    coinsEffect = engine::GameObject::Create("CoinsEffect")->AddComponent<RecordingParticles>();
    gemsEffect = engine::GameObject::Create("GemsEffect")->AddComponent<RecordingParticles>();
    profileButton = engine::GameObject::Create("Profile", bar->transform())->AddComponent<engine::ui::Button>();
    header = headerObject->AddComponent<HeaderController>();
    // These fields are set after AddComponent has returned, so anything the controller runs inside
    // that call sees them unset. The same holds for the footer below.
    header->coinsSO = engine::Assets::Get<IntVariable>("HeaderCoins");
    header->diamondsSO = engine::Assets::Get<IntVariable>("HeaderGems");
    header->trophiesSO = engine::Assets::Get<IntVariable>("HeaderTrophies");
    header->coinsHolder = coins.holder;
    header->diamondsHolder = gems.holder;
    header->profileButton = profileButton;
    // The header gets the same recorders that Scene keeps, so its MoveTo calls can be read from
    // coinsEffect and gemsEffect.
    header->goldParticle = coinsEffect.get();
    header->gemsParticle = gemsEffect.get();

    collection = engine::GameObject::Create("Collection")->AddComponent<CustomizationItemsCollection>();
    engine::GameObject* footerObject = engine::GameObject::Create("Footer");
    engine::GameObject* footerBar = engine::GameObject::Create("FooterBar", footerObject->transform());
    engine::GameObject* row = engine::GameObject::Create("Tabs", footerBar->transform());
    using State = FooterController::FooterState;
    const std::pair<State, const char*> names[] = {{State::SOCIAL, "Social"},
                                                   {State::CUSTOMIZE, "Customize"},
                                                   {State::HOME, "Home"},
                                                   {State::SHOP, "Shop"},
                                                   {State::CHALLENGES, "Challenges"}};
    // Must run before the assignments below: tabs[...] on a missing state inserts an empty Tab,
    // and the footer would silently get an empty button.
    for (const auto& [state, name] : names) tabs[state] = MakeTab(row->transform(), name);
    footer = footerObject->AddComponent<FooterController>();
    footer->socialButton = tabs[State::SOCIAL].button;
    footer->customizeButton = tabs[State::CUSTOMIZE].button;
    footer->homeButton = tabs[State::HOME].button;
    footer->shopButton = tabs[State::SHOP].button;
    footer->challengesButton = tabs[State::CHALLENGES].button;
    footer->backButton = engine::GameObject::Create("Back", footerBar->transform())->AddComponent<engine::ui::Button>();
    // The row holds just the five tabs. Back, shadow, badge and offer flag are its siblings under
    // FooterBar, so switching the row off doesn't take them along.
    footer->baseButtons = row;
    footer->footerShadow = engine::GameObject::Create("Shadow", footerBar->transform())->AddComponent<engine::ui::Image>();
    footer->activeButtonSprite = active;
    footer->inactiveButtonSprite = inactive;
    engine::GameObject* badgeObject = engine::GameObject::Create("Badge", footerBar->transform());
    badge = badgeObject;
    footer->notificationImage = badgeObject->AddComponent<engine::ui::Image>();
    badgeText = engine::GameObject::Create("Count", badgeObject->transform())->AddComponent<engine::ui::Text>();
    footer->customizationNotification = badgeText.get();
    footer->redNotification = red;
    footer->greenNotification = green;
    newOfferFlag = engine::GameObject::Create("NewOffer", footerBar->transform());
    footer->newOfferFlag = newOfferFlag;
    // The lambda captures this, so the Scene must stay at its address while the event can fire; a
    // copy's listener would still go through the original's footer.
    menus.back->SystemBackPressedEvent.AddPersistentListener(footer.get(), [this] { footer->OnSystemBackPressed(); });
  }
};

}  // namespace headertest
