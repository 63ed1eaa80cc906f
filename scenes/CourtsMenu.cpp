#include "scenes/CourtsMenu.h"

#include "match/lobby/CpuVisualConfig.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Template.h"
#include "platform/settings/Settings.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "scenes/UiBuilder.h"
#include "shell/courts/AllCourtsData.h"
#include "shell/courts/CourtAnimEvents.h"
#include "shell/courts/CourtTemplateSetup.h"
#include "shell/courts/CourtsAssetDownloaderSO.h"
#include "shell/courts/CourtsController.h"
#include "shell/widgets/ScrollSnapHelper.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;

// The list's looks: cards of a fixed size in a row, one centred in the view with its neighbours' edges beside it.
constexpr engine::Vector2 kCardSize{600.f, 1200.f};
constexpr float kCardSpacing = 60.f;
constexpr const char* kCourtCardController = "CourtCard";

engine::ui::RectTransform* RectOf(GameObject* object) { return object->GetComponent<engine::ui::RectTransform>(); }

// The development controls beside the scroll view: the centred court wins or loses its trophies.
void BuildDevelopmentControls(Transform* menu) {
  GameObject* panel = Place(CourtsController::kDevelopmentPanel, menu, {0.f, 0.f}, {1.f, 0.1f});
  engine::ui::Button* minus = ButtonAt("ButtonMinusTrophies", panel->transform(), "", {0.f, 0.f}, {0.5f, 1.f});
  engine::ui::Button* plus = ButtonAt("ButtonPlusTrophies", panel->transform(), "", {0.5f, 0.f}, {1.f, 1.f});
  for (engine::ui::Button* button : {minus, plus}) button->transform()->Find("Label")->gameObject()->setName("Text");
}

// A court's card: its open look (name, picture, fee, prize, the trophy row), the locked look with the
// threshold and the relocked look with the trophies missing, and the entry button.
GameObject* BuildCourtCard(Transform* parent) {
  GameObject* card = Place(kCourtCardTemplate, parent, {0.5f, 0.5f}, {0.5f, 0.5f});
  RectOf(card)->setSizeDelta(kCardSize);
  card->AddComponent<engine::ui::Image>();  // the card's face takes the presses and drags that scroll the list
  auto* setup = card->AddComponent<CourtTemplateSetup>();
  // Child 0 carries the unlock animation.
  GameObject* bodyObject = Place("Body", card->transform(), {0.f, 0.f}, {1.f, 1.f});
  Animated(bodyObject, kCourtCardController);
  bodyObject->AddComponent<CourtAnimEvents>();
  Transform* body = bodyObject->transform();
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
  scroll->AddComponent<engine::ui::RectMask2D>();
  // The content is as wide as its row of cards and centred in the view, so that its anchored x centres a card.
  GameObject* courts = Place("Courts", scroll->transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
  RectOf(courts)->setSizeDelta({0.f, kCardSize.y});
  courts->AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = kCardSpacing;
  courts->AddComponent<engine::ui::ContentSizeFitter>()->horizontalFit = engine::ui::FitMode::PreferredSize;
  auto* view = scroll->AddComponent<engine::ui::ScrollRect>();
  view->setContent(RectOf(courts));
  view->vertical = false;
  // No pull at the ends: a list flung past its end is brought back by the snap to the end card, centred.
  view->movementType = engine::ui::MovementType::Unrestricted;
  courts->AddComponent<ScrollSnapHelper>();
  if (engine::Settings::GetBool("development.enabled", false)) BuildDevelopmentControls(content);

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
