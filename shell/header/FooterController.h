#pragma once
// The home screen's tab bar (social, customize, home, shop, challenges) with a back-button mode for the
// sub-menus opened over a tab, and the customization badge. Selecting a tab raises its event; the scene binds
// the home screen's reactions and the base panes to those events.
//
// Scene set-up: the five tab buttons (each with an image, its own canvas, a rect, an animator with
// "ButtonSelect" and "ButtonDeselect", and children 0 and 1 with images and child 2 shown while selected),
// backButton, baseButtons (the tab row), footerShadow, the tab sprites, the badge's image, sprites and text,
// newOfferFlag. The badge follows the item collection's notificationsTotalUpdate from the footer's start.

#include <functional>
#include <memory>

#include "items/collection/ItemsLinks.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/events/Action.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"

class FooterController : public engine::Behaviour {
 public:
  enum class FooterState { SOCIAL = 0, CUSTOMIZE = 1, HOME = 2, SHOP = 3, CHALLENGES = 4 };
  using ShopFocus = ItemsLinks::ShopFocus;

  // Asks the shop to show a section; the shop keeps the first section asked for, so a section asked for by
  // OpenShop wins over the tab's own TOP. Filled in by the shop. Unset: nothing.
  static std::function<void(ShopFocus)> setShopFocus;

  engine::Ref<engine::ui::Button> socialButton;
  engine::Ref<engine::ui::Button> customizeButton;
  engine::Ref<engine::ui::Button> homeButton;
  engine::Ref<engine::ui::Button> shopButton;
  engine::Ref<engine::ui::Button> challengesButton;
  // Shown instead of the tab row in back-button mode.
  engine::Ref<engine::ui::Button> backButton;
  engine::Ref<engine::GameObject> baseButtons;
  engine::Ref<engine::ui::Image> footerShadow;
  std::shared_ptr<engine::Sprite> inactiveButtonSprite;
  std::shared_ptr<engine::Sprite> activeButtonSprite;
  // The customization badge: its image's object is the parent of the number.
  engine::Ref<engine::ui::Image> notificationImage;
  std::shared_ptr<engine::Sprite> greenNotification;
  std::shared_ptr<engine::Sprite> redNotification;
  engine::Ref<engine::ui::TextGraphic> customizationNotification;
  engine::Ref<engine::GameObject> newOfferFlag;

  engine::ui::Action<> SocialButtonClicked;
  engine::ui::Action<> CustomizeButtonClicked;
  engine::ui::Action<> HomeButtonClicked;
  engine::ui::Action<> ShopButtonClicked;
  engine::ui::Action<> ChallengesButtonClicked;
  engine::ui::Action<> BackButtonClicked;

  engine::Ref<engine::ui::Button> currentButton;
  bool backButtonActive = false;
  // How much taller the selected tab is.
  float heightOffset = 19.f;

  // The scene's footer: found among the loaded objects on first use and kept until it is disabled.
  static FooterController* Instance();

  FooterState CurrentState() const { return currentState; }

  // Leave back-button mode when it is on, then select the tab (the shop on the section asked for).
  void OpenShop(ShopFocus shopFocus);
  void OpenHome();
  void OpenTournaments();
  void OpenCustomize();

  void SwapButtons_ShowBackButton();
  void SwapButtons_ShowBaseButtons();
  void HideBaseButtons();
  void ShowBaseButtons();
  void HideFooter();
  void ShowFooter();
  void ShowFooterShadow();
  void HideFooterShadow();

  // Red with the new items' count, else green with the upgradable items' count, else hidden.
  void OnNotificationUpdate(int newItems, int upgradeItems);
  // Bound to the back stack's SystemBackPressedEvent: runs after the stack took its step.
  void OnSystemBackPressed();

  void ButtonClicked_Social();
  void ButtonClicked_Customize();
  void ButtonClicked_Home();
  void ButtonClicked_Shop();
  void ButtonClicked_Challenges();
  void ButtonClicked_Back();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SelectTab(FooterState state, const engine::Ref<engine::ui::Button>& tab, engine::ui::Action<>& clicked);
  void DeselectLook(engine::ui::Button* tab) const;
  void SelectLook(engine::ui::Button* tab, bool playSelect) const;
  void ChangeHeight(engine::ui::Button* tab, float by) const;

  FooterState currentState = FooterState::HOME;
  engine::Subscription notifications_;
  static engine::Ref<FooterController> instance;
};
