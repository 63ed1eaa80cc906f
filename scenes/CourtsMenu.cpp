#include "scenes/CourtsMenu.h"

#include "match/lobby/CpuVisualConfig.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Template.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/UiBuilder.h"
#include "shell/courts/AllCourtsData.h"
#include "shell/courts/CourtTemplateSetup.h"
#include "shell/courts/CourtsAssetDownloaderSO.h"
#include "shell/courts/CourtsController.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;

// A court's card: its open look (name, picture, fee, prize, the trophy row), the locked look with the
// threshold and the relocked look with the trophies missing, and the entry button.
GameObject* BuildCourtCard(Transform* parent) {
  GameObject* card = Place(kCourtCardTemplate, parent, {0.f, 0.f}, {0.3f, 1.f});
  auto* setup = card->AddComponent<CourtTemplateSetup>();
  Transform* body = Place("Body", card->transform(), {0.f, 0.f}, {1.f, 1.f})->transform();
  setup->courtName = Label("Name", body, "", {0.f, 0.85f}, {1.f, 1.f});
  setup->thumbnail = Picture("Thumbnail", body, {0.1f, 0.45f}, {0.9f, 0.85f});
  setup->entryFeeText = Label("EntryFee", body, "", {0.f, 0.35f}, {0.5f, 0.45f});
  setup->prizeText = Label("Prize", body, "", {0.5f, 0.35f}, {1.f, 0.45f});

  GameObject* trophies = Place("Trophies", body, {0.f, 0.15f}, {1.f, 0.35f});
  setup->trophyHolder = trophies;
  setup->trophyAmountText = Label("Amount", trophies->transform(), "", {0.f, 0.5f}, {1.f, 1.f});
  setup->trophyProgressBarImage = FilledPicture("Bar", trophies->transform(), {0.f, 0.f}, {1.f, 0.5f}, 0.f);
  setup->trophyWinText = Label("Win", body, "", {0.f, 0.05f}, {0.5f, 0.15f});
  setup->trophyLoseText = Label("Loss", body, "", {0.5f, 0.05f}, {1.f, 0.15f});

  GameObject* locked = Place("Locked", body, {0.f, 0.f}, {1.f, 1.f});
  Picture("ThumbnailGray", locked->transform(), {0.1f, 0.45f}, {0.9f, 0.85f});
  setup->courtNameLocked = Label("Name", locked->transform(), "", {0.f, 0.85f}, {1.f, 1.f});
  setup->entryFeeLockedText = Label("EntryFee", locked->transform(), "", {0.f, 0.35f}, {0.5f, 0.45f});
  setup->prizeLockedText = Label("Prize", locked->transform(), "", {0.5f, 0.35f}, {1.f, 0.45f});
  setup->lockedBg = locked;
  locked->SetActive(false);

  GameObject* unlocksAt = Place("UnlocksAt", body, {0.f, 0.15f}, {1.f, 0.35f});
  setup->unlocksAtText = Label("Amount", unlocksAt->transform(), "");
  setup->unlocksAtHolder = unlocksAt;
  unlocksAt->SetActive(false);

  GameObject* relocked = Place("Relocked", body, {0.f, 0.f}, {1.f, 1.f});
  Picture("ThumbnailGray", relocked->transform(), {0.1f, 0.45f}, {0.9f, 0.85f});
  setup->courtNameRelocked = Label("Name", relocked->transform(), "", {0.f, 0.85f}, {1.f, 1.f});
  setup->unlocksAtRelockText = Label("Missing", relocked->transform(), "", {0.f, 0.15f}, {1.f, 0.35f});
  setup->relockedBg = relocked;
  relocked->SetActive(false);

  engine::ui::Button* entry = ButtonAt("Entry", card->transform(), "Play", {0.f, 0.f}, {1.f, 0.1f});
  engine::Ref<CourtTemplateSetup> shown = setup;
  entry->onClick.AddPersistentListener(setup, [shown] {
    if (shown) shown->ButtonClicked_LeagueEntry();
  });
  return card;
}

}  // namespace

CourtsController* BuildLeaguesMenu(Transform* menus, CpuVisualConfig* opponent) {
  engine::Template::Register(engine::Template(kCourtCardTemplate, BuildCourtCard));
  Transform* content = Panel(CourtsController::kLeaguesMenu, menus, false);
  Label("Title", content, "Courts", {0.f, 0.9f}, {1.f, 1.f});
  GameObject* scroll = Place("Scroll", content, {0.f, 0.1f}, {1.f, 0.9f});
  GameObject* courts = Place("Courts", scroll->transform(), {0.f, 0.f}, {1.f, 1.f});
  courts->AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = 20.f;

  auto* controller = content->parent()->gameObject()->AddComponent<CourtsController>();
  controller->allCourtsData = engine::Assets::Get<AllCourtsData>("AllCourtsData");
  controller->courtsAssetDownloaderSO = engine::Assets::Get<CourtsAssetDownloaderSO>("CourtsAssetDownloaderSO");
  controller->cpuVisualConfig = static_cast<engine::Component*>(opponent);
  controller->content = courts->transform();
  controller->courtTemplate = *engine::Template::Find(kCourtCardTemplate);
  return controller;
}

void BuildPlayButton(Transform* homePane, CourtsController* courts) {
  engine::ui::Button* play = ButtonAt("Play", homePane, "Play", {0.3f, 0.3f}, {0.7f, 0.45f});
  engine::Ref<CourtsController> controller = courts;
  play->onClick.AddPersistentListener(courts, [controller] {
    if (controller) controller->ButtonClicked_Play();
  });
}

}  // namespace scenes
