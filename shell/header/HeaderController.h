#pragma once
// The screen header: the coin, gem and trophy counters with their plus buttons and the profile button. It is
// the only way the player's wallet changes: every reward, price, entry fee and trophy change goes through
// AddCoins, RemoveCoins, AddDiamonds, RemoveDiamonds or SetTrophies, which set the wallet's value assets, show
// the change on the counter, play the sound, start the currency particles and send one analytics event
// (dropped while the tutorial is not finished).
//
// Callers compare CurrentCoins or CurrentDiamonds with the price first; a spend above the balance, a negative
// amount or an earn the wallet cannot hold is refused with an error line and changes nothing (no event, no
// animation), so the wallet never goes below zero.
//
//   HeaderController::Instance()->AddCoins(100, "win", 0.f, false, nullptr, true);
//   HeaderController::Instance()->RemoveDiamonds(30, "unlock_lootbox", "unlock_lootbox", true);
//
// Scene set-up: the three value assets; the counters' holders (child 0 of the coin and gem holders carries the
// animator with the states "Add", "Spend" and "NotEnough", the plus button "Button" and the label
// "PlusAmount"); profileButton; goldParticle and gemsParticle (components that implement ICurrencyParticles).

#include <functional>
#include <string>

#include "foundation/values/IntVariable.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "shell/header/ICurrencyParticles.h"

class HeaderController : public engine::Behaviour {
 public:
  static constexpr const char* kEarnEvent = "qv_earn_virtual_currency";
  static constexpr const char* kSpendEvent = "qv_spend_virtual_currency";
  static constexpr const char* kProfileMenu = "ProfileMenu";

  engine::Ref<IntVariable> coinsSO;
  engine::Ref<IntVariable> diamondsSO;
  engine::Ref<IntVariable> trophiesSO;
  engine::Ref<engine::Transform> coinsHolder;
  engine::Ref<engine::Transform> diamondsHolder;
  engine::Ref<engine::Transform> trophiesHolder;
  engine::Ref<engine::ui::Button> profileButton;
  engine::Ref<engine::Component> goldParticle;
  engine::Ref<engine::Component> gemsParticle;
  // The plus and profile buttons only click.
  bool disableClicks = false;
  // The change labels, taken from "PlusAmount" when the header is created.
  engine::Ref<engine::ui::TextGraphic> plusAmountGold;
  engine::Ref<engine::ui::TextGraphic> plusAmountGems;

  // The current line-up's item combination, sent with spends and trophy changes; filled in by the item
  // collection. Unset: empty.
  static std::function<std::string()> itemCombination;
  // The offer shown when a price is out of reach (HasEnoughCoins); filled in by the special offers.
  static std::function<void()> noCoinsOffer;

  // The scene's header: found among the loaded objects on first use and kept until it is disabled.
  static HeaderController* Instance();

  int CurrentCoins() const;
  int CurrentDiamonds() const;
  int CurrentTrophies() const;

  void AddCoins(int amount, const std::string& earnMechanism, float delay, bool useTransform,
                engine::Transform* startPos, bool playSound);
  void RemoveCoins(int amount, const std::string& spendMechanism, const std::string& product, bool playSound);
  // Note the order: the sound flag comes before the delay here.
  void AddDiamonds(int amount, const std::string& earnMechanism, bool playSound, float delay, bool useTransform,
                   engine::Transform* startPos);
  void RemoveDiamonds(int amount, const std::string& spendMechanism, const std::string& product, bool playSound);
  // Trophies = amount; the difference is sent as an earn or a spend (nothing when equal or for "TEST").
  void SetTrophies(int amount, const std::string& mechanism, const std::string& product);
  void AddTrophies(int amount);
  void RemoveTrophies(int amount);
  bool HasEnoughCoins(int amount, bool playFailSound);

  void PlayAnimNotEnoughGems();
  void HideHeader();
  void ShowHeader();
  // A court entry turns the buttons off; an entry given up before its match (the versus menu closed without
  // one) turns them on again.
  void DisableButtonClicks() { disableClicks = true; }
  void EnableButtonClicks() { disableClicks = false; }

  // The header's buttons.
  void ButtonClicked_AddCoins();
  void ButtonClicked_AddDiamonds();
  void ButtonClicked_Profile();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Reports and answers true when the amount may not change the balance.
  static bool Refused(const char* operation, const char* currency, int amount, int balance, bool spend);
  void AddCoinsAnimationAfterDelay();
  void AddDiamondsAnimationAfterDelay();
  void StartParticles(const engine::Ref<engine::Component>& particles, engine::Transform* startPos,
                      const char* errorPrefix, const char* currency) const;
  void SendTrophyEvent(bool earned, int difference, const std::string* product, const std::string* mechanism) const;
  engine::anim::Animator* CounterAnimator(const engine::Ref<engine::Transform>& holder) const;
  static engine::Transform* CounterPart(const engine::Ref<engine::Transform>& holder, const char* name);

  static engine::Ref<HeaderController> instance;
};
