/*
 * Adds the opponent's side to the versus menus and connects them to the home screen. Building
 * comes first: it makes the menus, the two opponent holders and the opponent's panel, and returns
 * pointers to the lobby's controller and the opponent's component. Wiring then finds the menus by
 * name and installs callbacks: the model's arrival goes to the home screen, and the home screen
 * reaches the controller through a link. The callbacks keep references that they test when called,
 * because the objects may be gone by then.
 */
#include "scenes/VersusLobbyWiring.h"

#include <string>

#include "foundation/values/IntVariable.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "match/lobby/CpuVisualConfig.h"
#include "match/lobby/VSController.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/VersusMenus.h"
#include "shell/courts/CourtsAssetDownloaderSO.h"
#include "shell/courts/CourtsController.h"
#include "shell/header/HeaderController.h"
#include "shell/home/HomeController.h"
#include "shell/home/HomeLinks.h"
#include "shell/menus/Menu.h"
#include "shell/widgets/ProgressBarHandler.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The opponent's totals are whole numbers, shown over a whole maximum.
constexpr const char* kOpponentSkillBarMaximum = "OpponentSkillBarMaximum";
// The order is shared with the two pointer arrays in OpponentPanel: the same index must mean the
// same skill in all three, or a total appears in another skill's row.
constexpr const char* kSkillNames[5] = {"Speed", "Accuracy", "Coolness", "Luck", "Stamina"};

// A skill bar over the shared maximum: the filled image "Bar" with its handler, inside a row.
ProgressBarHandler* SkillBar(Transform* row) {
  // The bar starts empty and takes the right 70 percent of the row; the value label takes the left
  // 30.
  engine::ui::Image* image = FilledPicture("Bar", row, {0.3f, 0.f}, {1.f, 1.f}, 0.f);
  auto* bar = image->gameObject()->AddComponent<ProgressBarHandler>();
  bar->progressBar = image;
  bar->maxValueInt = engine::Assets::Get<IntVariable>(kOpponentSkillBarMaximum);
  return bar;
}

// The opponent's panel: its name, trophies and five skill totals with their bars.
void OpponentPanel(Transform* body, CpuVisualConfig* opponent) {
  GameObject* panel = Place("OpponentSkills", body, {0.55f, 0.62f}, {0.95f, 0.75f});
  opponent->cpuNameText = Label("OpponentName", body, "", {0.55f, 0.9f}, {0.95f, 0.95f});
  opponent->trophiesValueText = Label("OpponentTrophies", body, "", {0.55f, 0.85f}, {0.95f, 0.9f});
  // Pointers to the component's own reference fields, so that the loop below fills them in place.
  engine::Ref<engine::ui::TextGraphic>* texts[5] = {&opponent->speedValueText, &opponent->accuracyValueText,
                                                    &opponent->coolnessValueText, &opponent->luckValueText,
                                                    &opponent->staminaValueText};
  engine::Ref<ProgressBarHandler>* bars[5] = {&opponent->speedProgressBar, &opponent->accuracyProgressBar,
                                              &opponent->coolnessProgressBar, &opponent->luckProgressBar,
                                              &opponent->staminaProgressBar};
  for (int i = 0; i < 5; ++i) {
    // Each row is a fifth of the panel, counted from the top: row 0 spans 0.8 to 1, row 4 spans 0
    // to 0.2.
    const float top = 1.f - 0.2f * static_cast<float>(i);
    GameObject* row = Place(kSkillNames[i], panel->transform(), {0.f, top - 0.2f}, {1.f, top});
    *texts[i] = Label("Value", row->transform(), "0", {0.f, 0.f}, {0.3f, 1.f});
    *bars[i] = SkillBar(row->transform());
  }
}

// An opponent's holder at the scene's root, where its model stands before it walks in.
GameObject* OpponentHolder(const std::string& name) {
  GameObject* holder = GameObject::Create(name);
  holder->AddComponent<CustomizationPlayerHolder>(true, true);
  holder->transform()->setLocalPosition({VSController::kWalkStartX, 0.f, 0.f});
  return holder;
}

}  // namespace

VersusLobby BuildVersusLobby(Transform* menus) {
  VersusLobby lobby;
  lobby.controller = BuildVersusMenus(menus);
  GameObject* regularHolder = OpponentHolder("CPUPlayerHolder");
  GameObject* tournamentHolder = OpponentHolder("CPUPlayerHolderTournaments");
  // Just the regular holder carries the opponent's component; the tournament holder is a place for
  // the model.
  lobby.opponent = regularHolder->AddComponent<CpuVisualConfig>();
  lobby.controller->cpuPlayerHolder = regularHolder->transform();
  lobby.controller->cpuPlayerHolderTournaments = tournamentHolder->transform();
  // The body exists once the menus are built, so this comes after them. If the path does not
  // match, no panel is made and the opponent's text and bar fields stay unset.
  if (Transform* body = menus->Find(std::string(VSController::kMenu) + "/AnimationHolder/Body"))
    OpponentPanel(body, lobby.opponent);
  return lobby;
}

void WireVersusLobby(Transform* menus, const VersusLobby& lobby, CourtsController* courts, HomeController* home) {
  engine::Ref<HomeController> screen = home;
  engine::Ref<VSController> vs = lobby.controller;
  // This link and the model callback below are static, so each call of this function replaces what
  // an earlier one installed.
  HomeLinks::versus.handleCPUPlayer = [vs] {
    if (vs) vs->HandleCPUPlayer();
  };
  CustomizationPlayerHolder::cpuPlayerInstantiated = [screen] {
    if (screen) screen->CPUPlayerInstantiated();
  };
  engine::Ref<CourtsController> entry = courts;
  for (const char* name : {VSController::kMenu, VSController::kTournamentMenu}) {
    Transform* panel = menus->Find(name);
    Menu* menu = panel ? panel->gameObject()->GetComponent<Menu>() : nullptr;
    if (!menu) continue;
    menu->additionalLogicOnOpen.AddPersistentListener(menu, [screen] {
      if (screen) screen->OnVSMenuOpened();
    });
    // The home screen and the court entry hear of every close. The header's clicks come back just
    // when the lobby is left without a city requested; with one requested, or the controller gone,
    // they are left as they are.
    menu->additionalLogicOnClose.AddPersistentListener(menu, [vs, entry, screen] {
      if (screen) screen->OnVSMenuClosed();
      if (entry) entry->OnVSMenuClosed();
      if (!vs || vs->cityRequested()) return;
      if (HeaderController* header = HeaderController::Instance()) header->EnableButtonClicks();
    });
  }
}

}  // namespace scenes
