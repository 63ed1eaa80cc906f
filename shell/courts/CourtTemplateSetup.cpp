/*
 * Fills one court card from its data and switches it between the open, locked and relocked looks.
 * Setup comes first: it stores the court's data, which the trophy methods and the entry click read
 * afterwards. The look changes all go through ShowLook, which also keeps isLocked in step with
 * what is shown. A click on the card leaves through the shared EntryClicked event, carrying the
 * card's court data.
 */
#include "shell/courts/CourtTemplateSetup.h"

#include <algorithm>
#include <functional>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"
#include "shell/courts/CourtsController.h"

// One event serves all the cards, so a listener tells them apart by the court data it receives.
engine::Event<const SingleCourtData&> CourtTemplateSetup::EntryClicked;

namespace {

void SetText(const engine::Ref<engine::ui::TextGraphic>& text, const std::string& value) {
  if (text) text->setText(value);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches off only the image component; the object and its children stay active.
void SetPictureShown(const engine::Ref<engine::ui::Image>& image, bool shown) {
  if (image) image->setEnabled(shown);
}

// The image of that name anywhere under the object.
engine::ui::Image* FindImage(engine::Transform* parent, const std::string& name) {
  // Searches depth first and does not test the object it is given. A child with the right name but
  // no image does not end the search, which goes on below it and then to its siblings.
  if (!parent) return nullptr;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    if (child->gameObject()->name() == name) {
      if (auto* image = child->GetComponent<engine::ui::Image>()) return image;
    }
    if (engine::ui::Image* image = FindImage(child, name)) return image;
  }
  return nullptr;
}

// A display amount ("2,500") as a number; 0 with an error line when it is not one.
int ParseAmount(const std::string& text, const SingleCourtData& court, const char* field) {
  // Only commas are dropped, so "2,500" is parsed as 2500, while any other separator stays in the
  // text.
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  if (const std::optional<int> amount = engine::Strings::ParseInt(digits)) return *amount;
  engine::Debug::LogError("[COURTS] Error - " + court.courtName + ": " + field + " \"" + text +
                          "\" is not an amount; 0 is used");
  return 0;
}

}  // namespace

void CourtTemplateSetup::Setup(CourtsController* controller, const SingleCourtData& data, bool locked, int trophies,
                               int position) {
  // The data must be stored before SetTrophyAmount runs, because that reads trophiesMax from
  // courtData.
  courtData = data;
  leaguesController = controller;
  isLocked = locked;
  index = position;
  SetTrophyAmount(trophies);

  // Only the number comes from the data's name; the word is translated. All three looks carry the
  // same text, so a change of look needs no new text.
  const std::string name = GlobalLocalisationManager::GetTranslation("Court", "Court") + " " +
                           std::string(engine::Strings::FirstDigitRun(data.courtName));
  SetText(courtName, name);
  SetText(courtNameLocked, name);
  SetText(courtNameRelocked, name);

  if (thumbnail) thumbnail->setSprite(data.thumbnail);
  SetText(entryFeeText, data.entryFeeString);
  SetText(entryFeeLockedText, data.entryFeeString);
  SetText(prizeText, data.prizeString);
  SetText(prizeLockedText, data.prizeString);

  SetText(trophyWinText, GlobalLocalisationManager::GetTranslationAndAddTextForCodeUpdate("Win", "Win", trophyWinText) +
                             "\n+" + std::to_string(data.trophiesWin));
  SetText(trophyLoseText,
          GlobalLocalisationManager::GetTranslationAndAddTextForCodeUpdate("Loss", "Loss", trophyLoseText) + "\n-" +
              std::to_string(data.trophiesLose));
  SetText(unlocksAtText, std::to_string(data.unlocksAt));

  // The labels show the amounts as written, and these numbers are parsed from the same strings for
  // use in code.
  entryFee = ParseAmount(data.entryFeeString, data, "entryFeeString");
  prize = ParseAmount(data.prizeString, data, "prizeString");

  // Each of the two locked backgrounds may hold its own gray copy of the picture; one without it
  // is skipped.
  for (const engine::Ref<engine::GameObject>& look : {lockedBg, relockedBg}) {
    if (!look) continue;
    if (engine::ui::Image* gray = FindImage(look->transform(), "ThumbnailGray")) gray->setSprite(data.thumbnail);
  }

  // Only the locked look is applied here. For an open card the objects keep the state they already
  // had.
  if (locked) ShowLook(Look::Locked);
  engine::Transform* animated = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  TEMP_DEBUG = animated ? animated->Find("TEMP_DEBUG") : nullptr;
}

// The value is not limited here; the callers do that. With 150 of 200 the text reads "150/200" and
// the bar fills to 0.75. A maximum of zero or less gives an empty bar instead of a division by
// zero.
void CourtTemplateSetup::SetTrophyAmount(int value) {
  trophyAmount = value;
  SetText(trophyAmountText, std::to_string(value) + "/" + std::to_string(courtData.trophiesMax));
  if (trophyProgressBarImage)
    trophyProgressBarImage->setFillAmount(
        courtData.trophiesMax > 0 ? static_cast<float>(static_cast<double>(value) / courtData.trophiesMax) : 0.f);
}

int CourtTemplateSetup::TEMP_win() {
  // The gain stops at the court's maximum: 190 plus 30 with a maximum of 200 gives 200.
  SetTrophyAmount(std::min(trophyAmount + courtData.trophiesWin, courtData.trophiesMax));
  return trophyAmount;
}

int CourtTemplateSetup::TEMP_lose() {
  // The loss stops at zero: 10 minus 20 gives 0.
  SetTrophyAmount(std::max(trophyAmount - courtData.trophiesLose, 0));
  return trophyAmount;
}

void CourtTemplateSetup::ShowLook(Look look) {
  SetPictureShown(thumbnail, look == Look::Open);
  SetShown(trophyHolder, look == Look::Open);
  SetShown(lockedBg, look == Look::Locked);
  SetShown(unlocksAtHolder, look == Look::Locked);
  // The locked look leaves the relocked background as it was.
  if (look != Look::Locked) SetShown(relockedBg, look == Look::Relocked);
  // Relocked counts as locked too, which the guards in LockLeague and UnlockLeague rely on.
  isLocked = look != Look::Open;
}

void CourtTemplateSetup::LockLeague() {
  // A relocked card is already locked, so it keeps its relocked look here.
  if (!isLocked) ShowLook(Look::Locked);
}

void CourtTemplateSetup::RelockLeague(int amount) {
  // There is no guard, so a relock applies from any look, and a repeated call refreshes the
  // amount.
  ShowLook(Look::Relocked);
  SetText(unlocksAtRelockText, std::to_string(amount));
}

void CourtTemplateSetup::UnlockLeague() {
  // Opens the card from either locked look; an open card is left alone.
  if (isLocked) ShowLook(Look::Open);
}

void CourtTemplateSetup::ButtonClicked_LeagueEntry() {
  if (EntryClicked.HasListeners()) EntryClicked.Raise(courtData);
}

void CourtTemplateSetup::PlaySoundUnavailable() {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(SoundsUniversal::Unavailable);
}
