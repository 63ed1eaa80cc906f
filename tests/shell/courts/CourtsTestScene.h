/*
 * Builds a courts menu on top of the header scene, so that tests can drive the real
 * CourtsController with cards made from a code-built template. Build() has to run before anything
 * else is read, because it fills the references that the tests and card() use. Cards come later,
 * when the controller makes its list from content and courtTemplate, so a test may replace both
 * between Build() and the controller's Initialize(). LookOf() then reduces a card's state to one
 * value that an expectation can compare.
 */
#pragma once
// The courts menu as the home scene holds it, over the header test scene: "LeaguesMenu" with its controller,
// the list's content and a card template, the versus menu "VSMenu", the opponent generator and a downloader
// that records what it is asked.

#include <string>
#include <vector>

#include "match/lobby/CpuVisualConfig.h"
#include "platform/engine/Core.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "shell/courts/CourtTemplateSetup.h"
#include "shell/courts/CourtsAssetDownloaderSO.h"
#include "shell/courts/CourtsController.h"
#include "tests/shell/header/HeaderTestScene.h"

namespace courtstest {

// Neither override calls its base or does any work. The completion callback given to DownloadCity
// is dropped, so code that waits for it stays waiting in these tests.
class RecordingDownloader : public CourtsAssetDownloaderSO {
 public:
  void InitializeAndCheckAssetVersions(CourtsController*) override { ++versionChecks; }
  void DownloadCity(int cityNumber, engine::Component*, std::function<void()>) override {
    downloads.push_back(cityNumber);
  }
  int versionChecks = 0;
  // City numbers in the order of the requests; a city asked for twice appears twice.
  std::vector<int> downloads;
};

enum class Look { Open, Locked, Relocked };

// The lock is tested first, so an open card reads as Open whatever its backgrounds show.
// relockedBg separates the two locked looks.
inline Look LookOf(const CourtTemplateSetup& card) {
  if (!card.IsLocked()) return Look::Open;
  return card.relockedBg->activeSelf() ? Look::Relocked : Look::Locked;
}

// A card with every text, image and look object of the real one; the looks start as the open card's.
inline engine::Template CardTemplate() {
  // The lambda builds a fresh object tree under the given parent, so cards share no text or image
  // objects.
  return engine::Template("CourtCard", [](engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("CourtCard", parent);
    auto* card = object->AddComponent<CourtTemplateSetup>();
    engine::Transform* root = object->transform();
    auto text = [](const char* name, engine::Transform* under) {
      return engine::GameObject::Create(name, under)->AddComponent<engine::ui::Text>();
    };
    auto look = [](const char* name, engine::Transform* under, bool shown) {
      engine::GameObject* holder = engine::GameObject::Create(name, under);
      holder->SetActive(shown);
      return holder;
    };
    card->thumbnail = engine::GameObject::Create("Thumbnail", root)->AddComponent<engine::ui::Image>();
    card->trophyHolder = look("Trophies", root, true);
    card->lockedBg = look("Locked", root, false);
    card->relockedBg = look("Relocked", root, false);
    card->unlocksAtHolder = look("UnlocksAt", root, false);
    // Both locked looks get the same Frame/ThumbnailGray path below their own background.
    for (const engine::Ref<engine::GameObject>& background : {card->lockedBg, card->relockedBg}) {
      engine::GameObject* frame = engine::GameObject::Create("Frame", background->transform());
      engine::GameObject::Create("ThumbnailGray", frame->transform())->AddComponent<engine::ui::Image>();
    }
    // The three name texts share the object name "Name" and differ by parent, so a search by name
    // has to start from the right background.
    card->courtName = text("Name", root);
    card->courtNameLocked = text("Name", card->lockedBg->transform());
    card->courtNameRelocked = text("Name", card->relockedBg->transform());
    card->entryFeeText = text("Fee", root);
    card->entryFeeLockedText = text("Fee", card->lockedBg->transform());
    card->prizeText = text("Prize", root);
    card->prizeLockedText = text("Prize", card->lockedBg->transform());
    card->trophyAmountText = text("Amount", card->trophyHolder->transform());
    card->trophyWinText = text("Win", root);
    card->trophyLoseText = text("Loss", root);
    card->unlocksAtText = text("Threshold", card->unlocksAtHolder->transform());
    card->unlocksAtRelockText = text("Missing", card->relockedBg->transform());
    card->trophyProgressBarImage =
        engine::GameObject::Create("Bar", card->trophyHolder->transform())->AddComponent<engine::ui::Image>();
    return object;
  });
}

struct Scene {
  headertest::Scene shell;
  engine::Ref<CourtsController> courts;
  engine::Ref<engine::GameObject> leaguesMenu;
  engine::Ref<Menu> versusMenu;
  // Not owned: Build() hands the object to engine::Assets and keeps this pointer to read the
  // records. It is null until then.
  RecordingDownloader* downloader = nullptr;

  void Build() {
    // The header scene comes first because the menus holder, the parent of both panels below, is
    // taken from it.
    shell.Build();
    engine::Transform* menus = shell.menus.manager->menusHolder.get();
    versusMenu = menutest::MakePanel(menus, "VSMenu", false);
    Menu* leagues = menutest::MakePanel(menus, "LeaguesMenu", false);
    leaguesMenu = leagues->gameObject();
    courts = leaguesMenu->AddComponent<CourtsController>();
    courts->content = engine::GameObject::Create("List", leagues->transform())->transform();
    courts->courtTemplate = CardTemplate();
    downloader = engine::Assets::Add("CourtsDownloaderDouble", std::make_unique<RecordingDownloader>());
    courts->courtsAssetDownloaderSO = downloader;
    courts->cpuVisualConfig = static_cast<engine::Component*>(engine::GameObject::Create("VersusOpponent")->AddComponent<CpuVisualConfig>());
  }

  // Uses at(), so an index outside the list throws instead of reading past it; a negative index
  // becomes a huge std::size_t and throws too.
  CourtTemplateSetup& card(int index) const { return *courts->Cards().at(static_cast<std::size_t>(index)); }
};

}  // namespace courtstest
