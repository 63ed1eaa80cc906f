#pragma once
// One court's card in the courts list: the court's name, picture, fee, prize, the trophies won and lost per
// match, its trophy record against its cap, and one of three looks: open, locked (never unlocked: the threshold
// is shown) or relocked (unlocked once, now closed: the trophies still missing are shown). Its look changes only
// through LockLeague, RelockLeague and UnlockLeague. The entry button raises EntryClicked with the court.
//
//   auto* card = engine::Instantiate(courtTemplate, content->transform())->GetComponent<CourtTemplateSetup>();
//   card->Setup(controller, court, court.index != 0, trophies[court.index], court.index);
//
// Scene set-up (the card template): the texts and images below, the objects trophyHolder, lockedBg (holding an
// image "ThumbnailGray"), relockedBg (the same) and unlocksAtHolder; the entry button calls
// ButtonClicked_LeagueEntry.

#include <string>

#include "foundation/events/GameEvent.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "shell/courts/SingleCourtData.h"

class CourtsController;

class CourtTemplateSetup : public engine::Behaviour {
 public:
  // A tap on an open card's entry button; the courts controller listens while it is active.
  static engine::Event<const SingleCourtData&> EntryClicked;

  SingleCourtData courtData;
  engine::Ref<CourtsController> leaguesController;
  int index = 0;

  engine::Ref<engine::ui::TextGraphic> courtName;
  engine::Ref<engine::ui::TextGraphic> courtNameLocked;
  engine::Ref<engine::ui::TextGraphic> courtNameRelocked;
  engine::Ref<engine::ui::TextGraphic> entryFeeText;
  engine::Ref<engine::ui::TextGraphic> entryFeeLockedText;
  engine::Ref<engine::ui::TextGraphic> prizeText;
  engine::Ref<engine::ui::TextGraphic> prizeLockedText;
  engine::Ref<engine::ui::TextGraphic> trophyAmountText;
  engine::Ref<engine::ui::TextGraphic> trophyWinText;
  engine::Ref<engine::ui::TextGraphic> trophyLoseText;
  engine::Ref<engine::ui::TextGraphic> unlocksAtText;
  engine::Ref<engine::ui::TextGraphic> unlocksAtRelockText;
  engine::Ref<engine::ui::Image> thumbnail;
  engine::Ref<engine::ui::Image> trophyProgressBarImage;
  engine::Ref<engine::GameObject> trophyHolder;
  engine::Ref<engine::GameObject> lockedBg;
  engine::Ref<engine::GameObject> relockedBg;
  engine::Ref<engine::GameObject> unlocksAtHolder;
  // The card's development panel: the child "TEMP_DEBUG" of its child 0, when there is one.
  engine::Ref<engine::Transform> TEMP_DEBUG;
  // Carried with the template; the card does not raise it.
  engine::Ref<GameEvent> courtEntryEvent;

  bool IsLocked() const { return isLocked; }
  int TrophyAmount() const { return trophyAmount; }
  // The fee and the prize read from their display texts ("1,000" is 1000).
  int EntryFee() const { return entryFee; }
  int Prize() const { return prize; }

  // Fills the card in for the court; a locked card shows the locked look, an open one keeps the template's.
  void Setup(CourtsController* controller, const SingleCourtData& data, bool locked, int trophies, int position);
  // The locked look, unless the card is locked already.
  void LockLeague();
  // The relocked look showing the trophies missing, whatever the card showed before.
  void RelockLeague(int amount);
  // The open look, when the card is locked.
  void UnlockLeague();

  // The development controls: the record shown rises by the court's win (up to its cap) or falls by its loss
  // (not below 0); each answers the new amount.
  int TEMP_win();
  int TEMP_lose();

  void ButtonClicked_LeagueEntry();
  void PlaySoundUnavailable();

 private:
  // The record shown: "<amount>/<cap>" and the bar's fill (0 for a court without a cap).
  void SetTrophyAmount(int value);
  enum class Look { Open, Locked, Relocked };
  void ShowLook(Look look);

  bool isLocked = false;
  int trophyAmount = 0;
  int entryFee = 0;
  int prize = 0;
};
