/*
 * Keeps one tab of the bar selected and, separately, tracks whether the tab row or the back button
 * is showing. A click on a tab ends in SelectTab, which moves the look from the old tab to the new
 * one, raises the tab's event and then settles shadow, back-button mode and shop focus. The Open
 * methods first take a back step when backButtonActive is set, then run the same click handlers,
 * so listeners can't tell them from a player's click.
 */
#include "shell/header/FooterController.h"

#include <string>

#include "foundation/audio/SoundManagerUniversal.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "shell/menus/BackButtonLogic.h"

engine::Ref<FooterController> FooterController::instance;
std::function<void(FooterController::ShopFocus)> FooterController::setShopFocus;

namespace {
void PlayClick() {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlayButtonClick();
}

// Null when the tab has too few children, which lets the two helpers below skip parts a tab lacks.
engine::Transform* Child(engine::ui::Button* tab, int index) {
  engine::Transform* t = tab->transform();
  return index < t->childCount() ? t->GetChild(index) : nullptr;
}

void SetChildImageEnabled(engine::ui::Button* tab, int index, bool enabled) {
  if (engine::Transform* child = Child(tab, index)) {
    if (auto* image = child->GetComponent<engine::ui::Image>()) image->setEnabled(enabled);
  }
}

void SetChildActive(engine::ui::Button* tab, int index, bool active) {
  if (engine::Transform* child = Child(tab, index)) child->gameObject()->SetActive(active);
}

void SetOwnSorting(engine::ui::Button* tab, bool on) {
  if (auto* canvas = tab->GetComponent<engine::ui::Canvas>()) canvas->setOverrideSorting(on);
}

void PlayTab(engine::ui::Button* tab, const char* state) {
  if (auto* animator = tab->GetComponent<engine::anim::Animator>()) animator->Play(state);
}

void FocusShop(FooterController::ShopFocus focus) {
  if (FooterController::setShopFocus) FooterController::setShopFocus(focus);
}

// Without a back stack the answer is 0, so the tests for exactly 1 below don't bring the tab row
// back.
int StackCount() {
  BackButtonLogic* back = BackButtonLogic::Instance();
  return back ? back->GetStackCount() : 0;
}
}  // namespace

FooterController* FooterController::Instance() { return engine::FindCachedObjectOfType(instance); }

void FooterController::Awake() {
  // Takes a pointer to the member handler, so one lambda serves all six buttons; a button left
  // unset is skipped.
  auto wire = [this](const engine::Ref<engine::ui::Button>& button, void (FooterController::*handler)()) {
    if (button) button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
  };
  wire(socialButton, &FooterController::ButtonClicked_Social);
  wire(customizeButton, &FooterController::ButtonClicked_Customize);
  wire(homeButton, &FooterController::ButtonClicked_Home);
  wire(shopButton, &FooterController::ButtonClicked_Shop);
  wire(challengesButton, &FooterController::ButtonClicked_Challenges);
  wire(backButton, &FooterController::ButtonClicked_Back);

  // The customization badge follows the item collection from the start.
  if (auto* collection = CustomizationItemsCollection::Instance()) {
    notifications_ = collection->notificationsTotalUpdate.Subscribe(
        [this](int newItems, int upgradeItems) { OnNotificationUpdate(newItems, upgradeItems); });
  }
  // Shows the totals as they stand now, without waiting for the next change to be announced.
  OnNotificationUpdate(CustomizationItemsCollection::TotalNewItems(), CustomizationItemsCollection::TotalUpgradeItems());

  // The bar starts on the home tab.
  currentState = FooterState::HOME;
  if (homeButton) {
    // Applies only the look: going through SelectTab would raise HomeButtonClicked and play the
    // click sound during start-up. The added height is taken off again by DeselectLook on the
    // first tab change.
    SelectLook(homeButton.get(), true);
    currentButton = homeButton;
  }
}

void FooterController::OnEnable() {
  FooterController* live = Instance();
  // A second footer removes itself when another one is already cached, so the first found stays in
  // charge.
  if (live && live != this) engine::Destroy(gameObject());
}

void FooterController::OnDisable() {
  // Only the cached footer clears the reference; a duplicate being disabled must not drop the live
  // one.
  if (instance.get() == this) instance = nullptr;
}

// The subscribed lambda captures this, so the subscription must not outlive the footer.
void FooterController::OnDestroy() { notifications_.Reset(); }

// The change is relative, so each growth has to be paired with one equal shrink. With an offset of
// 19, a tab 100 high goes to 119 when selected and back to 100 when deselected; heightOffset must
// therefore stay the same while a tab is selected.
void FooterController::ChangeHeight(engine::ui::Button* tab, float by) const {
  if (auto* rect = tab->GetComponent<engine::ui::RectTransform>()) {
    engine::Vector2 size = rect->sizeDelta();
    size.y += by;
    rect->setSizeDelta(size);
  }
}

void FooterController::DeselectLook(engine::ui::Button* tab) const {
  if (auto* image = tab->GetComponent<engine::ui::Image>()) image->setSprite(inactiveButtonSprite);
  SetChildActive(tab, 2, false);
  SetOwnSorting(tab, false);
  SetChildImageEnabled(tab, 1, true);
  SetChildImageEnabled(tab, 0, true);
  ChangeHeight(tab, -heightOffset);
  PlayTab(tab, "ButtonDeselect");
}

void FooterController::SelectLook(engine::ui::Button* tab, bool playSelect) const {
  if (auto* image = tab->GetComponent<engine::ui::Image>()) image->setSprite(activeButtonSprite);
  SetChildImageEnabled(tab, 0, false);
  SetChildImageEnabled(tab, 1, false);
  SetOwnSorting(tab, true);
  SetChildActive(tab, 2, true);
  ChangeHeight(tab, heightOffset);
  if (playSelect) PlayTab(tab, "ButtonSelect");
}

void FooterController::SelectTab(FooterState state, const engine::Ref<engine::ui::Button>& tab,
                                 engine::ui::Action<>& clicked) {
  // Remembered before currentButton changes. Clicking the selected tab again takes its height down
  // and up by the same offset, so it doesn't grow with repeated clicks.
  engine::ui::Button* previous = currentButton.get();
  if (previous) DeselectLook(previous);
  // Set before the event is raised, so a listener that asks CurrentState gets the new tab.
  currentState = state;
  if (tab) {
    SelectLook(tab.get(), tab.get() != previous);
    currentButton = tab;
  }
  clicked.Invoke();
  if (state == FooterState::CUSTOMIZE) {
    ShowFooterShadow();
  } else {
    HideFooterShadow();
  }
  // Tested after the event, so back-button mode is also ended if a listener has just switched it
  // on.
  if (state == FooterState::SHOP && backButtonActive) SwapButtons_ShowBaseButtons();
  PlayClick();
  if (state == FooterState::SHOP) {
    if (newOfferFlag) newOfferFlag->SetActive(false);
    FocusShop(ShopFocus::TOP);
  }
}

void FooterController::ButtonClicked_Social() { SelectTab(FooterState::SOCIAL, socialButton, SocialButtonClicked); }
void FooterController::ButtonClicked_Customize() {
  SelectTab(FooterState::CUSTOMIZE, customizeButton, CustomizeButtonClicked);
}
void FooterController::ButtonClicked_Home() { SelectTab(FooterState::HOME, homeButton, HomeButtonClicked); }
void FooterController::ButtonClicked_Shop() { SelectTab(FooterState::SHOP, shopButton, ShopButtonClicked); }
void FooterController::ButtonClicked_Challenges() {
  SelectTab(FooterState::CHALLENGES, challengesButton, ChallengesButtonClicked);
}

void FooterController::ButtonClicked_Back() {
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
  // Counted after the removal: a stack that went from 2 entries to 1 has no sub-menu left over the
  // tab, so the tab row returns. With more entries left the back button stays.
  if (StackCount() == 1) SwapButtons_ShowBaseButtons();
  // Has to follow the swap, which hides the shadow; the customize tab keeps it on.
  if (currentState == FooterState::CUSTOMIZE) ShowFooterShadow();
  BackButtonClicked.Invoke();
  PlayClick();
}

// The stack has already moved when this runs, so unlike ButtonClicked_Back it removes nothing
// itself. Outside back-button mode the press is ignored, and listeners are told before the tab row
// returns.
void FooterController::OnSystemBackPressed() {
  if (!backButtonActive) return;
  BackButtonClicked.Invoke();
  if (StackCount() == 1) SwapButtons_ShowBaseButtons();
}

void FooterController::OpenShop(ShopFocus shopFocus) {
  if (backButtonActive) ButtonClicked_Back();
  // Must come before the tab click, which asks for TOP: for GOLD the shop hears GOLD, then TOP,
  // and keeps the first.
  FocusShop(shopFocus);
  ButtonClicked_Shop();
}

void FooterController::OpenHome() {
  if (backButtonActive) ButtonClicked_Back();
  ButtonClicked_Home();
}

void FooterController::OpenTournaments() {
  if (backButtonActive) ButtonClicked_Back();
  ButtonClicked_Challenges();
}

void FooterController::OpenCustomize() {
  if (backButtonActive) ButtonClicked_Back();
  ButtonClicked_Customize();
}

void FooterController::SwapButtons_ShowBackButton() {
  HideBaseButtons();
  if (backButton) backButton->gameObject()->SetActive(true);
  ShowFooterShadow();
  // Other methods read this flag, not the objects' active state, so the mode should be switched
  // through these two Swap methods and not by calling HideBaseButtons alone.
  backButtonActive = true;
}

void FooterController::SwapButtons_ShowBaseButtons() {
  ShowBaseButtons();
  if (backButton) backButton->gameObject()->SetActive(false);
  HideFooterShadow();
  backButtonActive = false;
}

void FooterController::HideBaseButtons() {
  if (baseButtons) baseButtons->SetActive(false);
}

void FooterController::ShowBaseButtons() {
  if (baseButtons) baseButtons->SetActive(true);
}

void FooterController::HideFooter() {
  // Hides the first child and leaves the footer's own object active, so Instance keeps its cached
  // reference and the handlers still work while nothing is shown.
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}

void FooterController::ShowFooter() {
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
}

void FooterController::ShowFooterShadow() {
  if (footerShadow) footerShadow->setEnabled(true);
}

void FooterController::HideFooterShadow() {
  if (footerShadow) footerShadow->setEnabled(false);
}

void FooterController::OnNotificationUpdate(int newItems, int upgradeItems) {
  if (!notificationImage) return;
  engine::GameObject* badge = notificationImage->gameObject();
  // New items win over upgrades and the counts are never summed: 2 new and 5 upgradable show a red
  // 2, while 0 and 5 show a green 5.
  if (newItems > 0) {
    badge->SetActive(true);
    notificationImage->setSprite(redNotification);
    if (customizationNotification) customizationNotification->setText(std::to_string(newItems));
  } else if (upgradeItems > 0) {
    badge->SetActive(true);
    notificationImage->setSprite(greenNotification);
    if (customizationNotification) customizationNotification->setText(std::to_string(upgradeItems));
  } else {
    badge->SetActive(false);
  }
}
