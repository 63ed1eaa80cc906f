/*
 * Changes the player's coins, gems and trophies and shows the coin and gem changes on the
 * counters. The balances live in the shared IntVariable assets, not in this class. A coin or gem
 * change passes Refused first, then writes the asset, sends an earn or spend event with the new
 * balance, and updates the counter's label, animation and sound. Trophies take a shorter path,
 * asset and event only. The counters' plus buttons and the profile button lead on to the footer
 * and the menus.
 */
#include "shell/header/HeaderController.h"

#include <limits>
#include <utility>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/core/GlobalVariables.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/ui/events/EventSystem.h"
#include "shell/header/FooterController.h"
#include "shell/menus/MenuManager.h"
#include "shell/widgets/TextRefresher.h"

// Hooks filled in from outside. While unset, events carry an empty item combination and a failed
// coin check brings up no offer.
std::function<std::string()> HeaderController::itemCombination;
std::function<void()> HeaderController::noCoinsOffer;
engine::Ref<HeaderController> HeaderController::instance;

namespace {
void PlaySound(SoundsUniversal sound) {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(sound);
}

void PlayClick() {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlayButtonClick();
}

// An unset asset reads as 0, so a spend of more than 0 is then refused by the balance test.
int ValueOf(const engine::Ref<IntVariable>& asset) { return asset ? asset->Value() : 0; }

void SetValue(const engine::Ref<IntVariable>& asset, int value, const char* field) {
  if (!asset) {
    engine::Debug::LogError(std::string("HeaderController has no ") + field + "; the change is lost");
    return;
  }
  asset->SetValue(value);
}

// Names the menu the change was made in, for the event's "place"; empty without a menu manager.
std::string Place() {
  MenuManager* menus = MenuManager::Instance();
  return menus ? menus->CurrentMenuName() : std::string();
}

std::string ItemCombination() {
  return HeaderController::itemCombination ? HeaderController::itemCombination() : std::string();
}

// Sends the wallet event with the tutorial gate. The balances are the header's own, so the analytics manager
// adds none.
void Send(const char* name, AnalyticsParameters parameters) {
  if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance()) analytics->LogEvent(name, parameters, false, true);
}

void SetLabel(const engine::Ref<engine::ui::TextGraphic>& label, const char* sign, int amount) {
  if (label) label->setText(sign + std::to_string(amount));
}
}  // namespace

HeaderController* HeaderController::Instance() { return engine::FindCachedObjectOfType(instance); }

// Looks inside the holder's first child before the holder itself, so a counter may sit one level
// down or directly under the holder. Null when neither has the part, and callers then leave that
// part out.
engine::Transform* HeaderController::CounterPart(const engine::Ref<engine::Transform>& holder, const char* name) {
  if (!holder) return nullptr;
  if (holder->childCount() > 0) {
    if (engine::Transform* part = holder->GetChild(0)->Find(name)) return part;
  }
  return holder->Find(name);
}

// Unlike CounterPart this has no fallback to the holder: the animator must be on the holder's
// first child, otherwise the counter changes without animation.
engine::anim::Animator* HeaderController::CounterAnimator(const engine::Ref<engine::Transform>& holder) const {
  if (!holder || holder->childCount() == 0) return nullptr;
  return holder->GetChild(0)->GetComponent<engine::anim::Animator>();
}

// The labels and plus buttons are found by name under the holders, so renaming "PlusAmount" or
// "Button" in the scene silently disconnects them.
void HeaderController::Awake() {
  if (engine::Transform* label = CounterPart(coinsHolder, "PlusAmount")) {
    plusAmountGold = label->GetComponent<engine::ui::TextGraphic>();
  }
  if (engine::Transform* label = CounterPart(diamondsHolder, "PlusAmount")) {
    plusAmountGems = label->GetComponent<engine::ui::TextGraphic>();
  }
  if (engine::Transform* plus = CounterPart(coinsHolder, "Button")) {
    if (auto* button = plus->GetComponent<engine::ui::Button>()) button->onClick.AddListener(this, [this] { ButtonClicked_AddCoins(); });
  }
  if (engine::Transform* plus = CounterPart(diamondsHolder, "Button")) {
    if (auto* button = plus->GetComponent<engine::ui::Button>()) button->onClick.AddListener(this, [this] { ButtonClicked_AddDiamonds(); });
  }
  if (profileButton) profileButton->onClick.AddListener(this, [this] { ButtonClicked_Profile(); });
}

void HeaderController::OnEnable() {
  HeaderController* live = Instance();
  // Keeps one header: a later one destroys its own object when the cached header is another.
  if (live && live != this) engine::Destroy(gameObject());
}

void HeaderController::OnDisable() {
  // The comparison keeps a duplicate that is going away from clearing the reference to the header
  // in use.
  if (instance.get() == this) instance = nullptr;
}

int HeaderController::CurrentCoins() const { return ValueOf(coinsSO); }
int HeaderController::CurrentDiamonds() const { return ValueOf(diamondsSO); }
int HeaderController::CurrentTrophies() const { return ValueOf(trophiesSO); }

// Answers true when the change must not happen, after logging why; callers return at once, before
// the asset, event or counter is touched. An amount of 0 passes, and so does spending the exact
// balance.
bool HeaderController::Refused(const char* operation, const char* currency, int amount, int balance, bool spend) {
  // The negative test comes first because the overflow test subtracts amount from the largest int,
  // which a negative amount would itself overflow. Comparing that way avoids forming the sum: for
  // a balance of 2147483600 and an amount of 100 the limit is 2147483547, so the gain is refused.
  std::string reason;
  if (amount < 0)
    reason = "a negative amount";
  else if (spend && amount > balance)
    reason = "more than the balance of " + std::to_string(balance);
  else if (!spend && balance > std::numeric_limits<int>::max() - amount)
    reason = "more than the wallet holds";
  else
    return false;
  engine::Debug::LogError(std::string("HeaderController: ") + operation + "(" + std::to_string(amount) + ") of " +
                          currency + " is " + reason + "; the wallet is unchanged");
  return true;
}

void HeaderController::AddCoins(int amount, const std::string& earnMechanism, float delay, bool useTransform,
                                engine::Transform* startPos, bool playSound) {
  if (Refused("AddCoins", "coins", amount, CurrentCoins(), false)) return;
  // Worked out once, so the asset and the event carry the same number; Refused has already made
  // sure the sum fits an int.
  const int balance = CurrentCoins() + amount;
  SetValue(coinsSO, balance, "coinsSO");
  Send(kEarnEvent, {{"virtual_currency_name", std::string("coins")},
                    {"value", amount},
                    {"coins_balance", balance},
                    {"mechanism", earnMechanism},
                    {"season", GlobalVariables::currentSeason},
                    {"place", Place()}});
  SetLabel(plusAmountGold, "+", amount);
  // Only the counter's animation waits. Wallet, event, label and sound don't, so a purchase made
  // during the delay can already use the coins.
  if (delay != 0.f) {
    Invoke("AddCoinsAnimationAfterDelay", delay, [this] { AddCoinsAnimationAfterDelay(); });
  } else {
    AddCoinsAnimationAfterDelay();
  }
  if (playSound) PlaySound(SoundsUniversal::BuyCoins);
  if (useTransform) StartParticles(goldParticle, startPos, "[ADD COINS] Error - ", "coins");
}

// The optional arguments come in another order than in AddCoins: playSound stands before delay
// here. Bool and float convert into each other without an error, so a call copied from one to the
// other can compile with its meaning changed.
void HeaderController::AddDiamonds(int amount, const std::string& earnMechanism, bool playSound, float delay,
                                   bool useTransform, engine::Transform* startPos) {
  if (Refused("AddDiamonds", "gems", amount, CurrentDiamonds(), false)) return;
  const int balance = CurrentDiamonds() + amount;
  // From here on the steps match AddCoins, with the gem asset, label, sound and particles; a new
  // step in one usually belongs in the other too.
  SetValue(diamondsSO, balance, "diamondsSO");
  Send(kEarnEvent, {{"virtual_currency_name", std::string("gems")},
                    {"gem_balance", balance},
                    {"value", amount},
                    {"mechanism", earnMechanism},
                    {"season", GlobalVariables::currentSeason},
                    {"place", Place()}});
  SetLabel(plusAmountGems, "+", amount);
  if (delay != 0.f) {
    Invoke("AddDiamondsAnimationAfterDelay", delay, [this] { AddDiamondsAnimationAfterDelay(); });
  } else {
    AddDiamondsAnimationAfterDelay();
  }
  if (playSound) PlaySound(SoundsUniversal::BuyGems);
  if (useTransform) StartParticles(gemsParticle, startPos, "[ADD DIAMONDS] Error - ", "gems");
}

void HeaderController::AddCoinsAnimationAfterDelay() {
  if (auto* animator = CounterAnimator(coinsHolder)) animator->Play("Add");
}

void HeaderController::AddDiamondsAnimationAfterDelay() {
  if (auto* animator = CounterAnimator(diamondsHolder)) animator->Play("Add");
}

void HeaderController::StartParticles(const engine::Ref<engine::Component>& particles, engine::Transform* startPos,
                                      const char* errorPrefix, const char* currency) const {
  // A given start wins. Otherwise the particles leave from the UI object selected at the moment,
  // such as a button just pressed; with neither, an error is logged and nothing flies, while the
  // balance has already changed.
  engine::Transform* start = startPos;
  if (!start) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) {
      engine::Debug::LogError(std::string(errorPrefix) + "no UI object is selected, so the " + currency +
                              " have no place to fly from");
      return;
    }
    start = selected->transform();
  }
  // The field is a plain component reference, so the cast finds out whether it can play the
  // effect; an unset field or another kind of component gives null and is skipped.
  if (auto* effect = dynamic_cast<ICurrencyParticles*>(particles.get())) effect->MoveTo(start);
}

void HeaderController::RemoveCoins(int amount, const std::string& spendMechanism, const std::string& product,
                                   bool playSound) {
  // A refusal is only logged and the method returns nothing, so a caller that hands out a product
  // has to ask HasEnoughCoins beforehand.
  if (Refused("RemoveCoins", "coins", amount, CurrentCoins(), true)) return;
  // Can't fall below 0, as Refused stopped larger amounts: 120 coins less a price of 120 leaves 0.
  const int balance = CurrentCoins() - amount;
  SetValue(coinsSO, balance, "coinsSO");
  if (playSound) PlaySound(SoundsUniversal::LoseCoins);
  Send(kSpendEvent, {{"virtual_currency_name", std::string("coins")},
                     {"coins_balance", balance},
                     {"value", amount},
                     {"product_name", product},
                     {"mechanism", spendMechanism},
                     {"season", GlobalVariables::currentSeason},
                     {"place", Place()},
                     {"item_combination", ItemCombination()}});
  // The sign is part of the label's text, so a spend of 50 reads "-50" on the same label that
  // shows gains as "+50".
  SetLabel(plusAmountGold, "-", amount);
  if (auto* animator = CounterAnimator(coinsHolder)) animator->Play("Spend");
}

void HeaderController::RemoveDiamonds(int amount, const std::string& spendMechanism, const std::string& product,
                                      bool playSound) {
  // The balance is tested here as well, whatever the caller checked, so gems can't be spent below
  // 0.
  if (Refused("RemoveDiamonds", "gems", amount, CurrentDiamonds(), true)) return;
  const int balance = CurrentDiamonds() - amount;
  SetValue(diamondsSO, balance, "diamondsSO");
  if (playSound) PlaySound(SoundsUniversal::LoseGems);
  Send(kSpendEvent, {{"virtual_currency_name", std::string("gems")},
                     {"value", amount},
                     {"gem_balance", balance},
                     {"product_name", product},
                     {"mechanism", spendMechanism},
                     {"season", GlobalVariables::currentSeason},
                     {"place", Place()},
                     {"item_combination", ItemCombination()}});
  SetLabel(plusAmountGems, "-", amount);
  if (auto* animator = CounterAnimator(diamondsHolder)) animator->Play("Spend");
}

// The direction lies in the event's name, and callers pass the size of the change as difference.
// The balance is read from the asset here, so the asset must be written before this is called.
void HeaderController::SendTrophyEvent(bool earned, int difference, const std::string* product,
                                       const std::string* mechanism) const {
  AnalyticsParameters parameters{{"virtual_currency_name", std::string("trophies")},
                                 {"value", difference},
                                 {"trophy_balance", CurrentTrophies()}};
  // A null pointer leaves the key out of the event altogether, which differs from sending an empty
  // text.
  if (product) parameters["product_name"] = *product;
  if (mechanism) parameters["mechanism"] = *mechanism;
  parameters["season"] = GlobalVariables::currentSeason;
  parameters["place"] = Place();
  parameters["item_combination"] = ItemCombination();
  Send(earned ? kEarnEvent : kSpendEvent, std::move(parameters));
}

// Takes the new total, not a change, and derives the event from the old one: going from 120 to 95
// sends a spend of 25, from 95 to 120 an earn of 25, and an equal total sends nothing.
void HeaderController::SetTrophies(int amount, const std::string& mechanism, const std::string& product) {
  // Read before the write, since afterwards the old total is gone.
  const int before = CurrentTrophies();
  SetValue(trophiesSO, amount, "trophiesSO");
  // A mechanism containing "TEST" in capitals still changes the trophies but sends no event.
  if (mechanism.find("TEST") != std::string::npos) return;
  if (amount < before) {
    SendTrophyEvent(false, before - amount, &product, &mechanism);
  } else if (amount > before) {
    SendTrophyEvent(true, amount - before, &product, &mechanism);
  }
}

// Takes a change where SetTrophies takes a total; with no mechanism or product to report, both
// keys stay out of the event.
void HeaderController::AddTrophies(int amount) {
  SetValue(trophiesSO, CurrentTrophies() + amount, "trophiesSO");
  SendTrophyEvent(true, amount, nullptr, nullptr);
}

// The amount is passed as a positive number and subtracted here; the spend event reports it
// without a sign.
void HeaderController::RemoveTrophies(int amount) {
  SetValue(trophiesSO, CurrentTrophies() - amount, "trophiesSO");
  SendTrophyEvent(false, amount, nullptr, nullptr);
}

// Having exactly the amount is enough. With playFailSound off this is a pure question; with it on,
// a shortage plays the sound and also brings up the offer, so the flag governs both.
bool HeaderController::HasEnoughCoins(int amount, bool playFailSound) {
  if (CurrentCoins() >= amount) return true;
  if (playFailSound) {
    PlaySound(SoundsUniversal::NoCoins);
    if (noCoinsOffer) noCoinsOffer();
  }
  return false;
}

void HeaderController::PlayAnimNotEnoughGems() {
  if (auto* animator = CounterAnimator(diamondsHolder)) animator->Play("NotEnough");
  PlaySound(SoundsUniversal::NoGems);
}

void HeaderController::HideHeader() {
  // Only the first child is hidden, so the header's own object stays active and balances can still
  // be changed through it.
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}

void HeaderController::ShowHeader() {
  if (transform()->childCount() == 0) return;
  transform()->GetChild(0)->gameObject()->SetActive(true);
  // While hidden the counters' labels heard none of the changes (a box given behind a full-screen menu): they
  // show the balances as they are now.
  const std::pair<engine::Transform*, IntVariable*> counters[] = {
      {coinsHolder.get(), coinsSO.get()}, {diamondsHolder.get(), diamondsSO.get()}, {trophiesHolder.get(), trophiesSO.get()}};
  for (const auto& [holder, value] : counters) {
    // A counter whose holder or asset is unset is passed over, and the others are still refreshed.
    if (!holder || !value) continue;
    // Pushes the value into each label under the holder, since no change event is due just because
    // the header reappears.
    for (TextRefresher* label : holder->gameObject()->GetComponentsInChildren<TextRefresher>()) label->RefreshText(value->Value());
  }
}

void HeaderController::ButtonClicked_AddCoins() {
  PlayClick();
  // The click is heard even while clicks are disabled; only the way to the shop is closed.
  if (disableClicks) return;
  // OpenShop takes a back step first when a sub-menu is open, so the plus button works from there
  // too.
  if (auto* footer = FooterController::Instance()) footer->OpenShop(FooterController::ShopFocus::GOLD);
}

void HeaderController::ButtonClicked_AddDiamonds() {
  PlayClick();
  if (disableClicks) return;
  if (auto* footer = FooterController::Instance()) footer->OpenShop(FooterController::ShopFocus::GEMS);
}

void HeaderController::ButtonClicked_Profile() {
  PlayClick();
  if (disableClicks) return;
  if (auto* menus = MenuManager::Instance()) menus->OpenMenu(kProfileMenu, true, 100, true);
  // Puts the footer into back-button mode for the opened profile, so the player has a way back to
  // the tab underneath.
  if (auto* footer = FooterController::Instance()) footer->SwapButtons_ShowBackButton();
}
