/*
 * Keeps a stack of open menus and pop-ups and turns the Escape key into closing the top entry and
 * bringing back the one below. Update polls the key; unless BackKeyHeld blocks it,
 * RemoveByBackSystem either reports that nothing is left to close or lets HandleMenus pop the
 * entry and drive the MenuManager. Entries below are reopened through calls that do not add to the
 * stack, since they are still on it. Once the quit flag is set, Instance() answers null.
 */
#include "shell/menus/BackButtonLogic.h"

#include <algorithm>

#include "foundation/analytics/AnalyticsManager.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "shell/menus/MenuManager.h"
#include "shell/scenes/SceneController.h"

bool BackButtonLogic::applicationIsQuitting = false;
bool BackButtonLogic::disableGlobalBackButton = false;
engine::Event<> BackButtonLogic::OnBackPressedWhileDisabled;
std::function<int()> BackButtonLogic::occupiedSlots;
engine::Ref<BackButtonLogic> BackButtonLogic::instance;

namespace {
const bool registered = engine::ProcessState::RegisterReset("BackButtonLogic", [] {
  BackButtonLogic::applicationIsQuitting = false;
  BackButtonLogic::disableGlobalBackButton = false;
  BackButtonLogic::OnBackPressedWhileDisabled.Clear();
});
}  // namespace

BackButtonLogic* BackButtonLogic::Instance() {
  if (applicationIsQuitting) return nullptr;
  if (BackButtonLogic* held = instance.get()) return held;
  // With no engine running there is nothing to search, so the answer is null without an error
  // line.
  if (!engine::Engine::TryCurrent()) return nullptr;
  BackButtonLogic* found = engine::FindCachedObjectOfType(instance);
  if (!found) engine::Debug::LogError("Ne postoji instanca tipa BackButtonLogic");
  return found;
}

bool BackButtonLogic::BackKeyHeld() {
  if (disableGlobalBackButton || Menu::RunningAnimations() > 0) return true;
  // A switch covered by the transition screen: the scene below is on its way out.
  return SceneController::TransitionScreenShown();
}

void BackButtonLogic::Awake() {
  if (!mManager) mManager = GetComponent<MenuManager>();
}

void BackButtonLogic::OnEnable() {
  if (!applicationIsQuitting) {
    BackButtonLogic* live = engine::FindCachedObjectOfType(instance);
    if (live && live != this) {
      engine::Destroy(gameObject());
      return;
    }
  }
  if (!mManager) engine::Debug::LogError("Nije dodeljen MenuManager");
}

void BackButtonLogic::OnDisable() {
  if (instance.get() == this) instance = nullptr;
}

void BackButtonLogic::Add(const std::string& name, TypeOfMenu type) {
  // Just the top is compared: adding A twice in a row keeps one entry, while A, B, A keeps three.
  if (!st.empty() && st.back().name == name) return;
  st.push_back(BackMenu{name, type});
}

bool BackButtonLogic::RemoveByBackSystem() {
  if (st.empty()) {
    NoMoreElementsEvent.Invoke();
    return true;
  }
  // The last entry normally stays open and stacked, and listeners decide what happens, such as the
  // exit pop-up on the home tab. With disableFirstElementInStack set it is closed like the others,
  // and IsStackValid then raises the event.
  if (st.size() == 1 && !disableFirstElementInStack) {
    NoMoreElementsEvent.Invoke();
    return true;
  }
  return HandleMenus();
}

bool BackButtonLogic::HandleMenus() {
  MenuManager* manager = mManager.get();
  // A copy, because pop_back destroys the element while its name and type are still needed.
  const BackMenu top = st.back();
  if (manager) {
    // Refused before the pop, so the panel and its entry both stay.
    if (const Menu* panel = manager->GetMenu(top.name); panel && panel->ignoreSystemBack) return false;
  }
  st.pop_back();
  if (manager) {
    if (top.type == TypeOfMenu::PopUp) {
      manager->ClosePopUpMenu(top.name);
    } else {
      manager->CloseMenu(top.name, "", 100, true);
    }
  }
  if (!IsStackValid()) return true;
  const BackMenu below = st.back();
  if (manager) {
    if (below.type == TypeOfMenu::PopUp) {
      // The menu under the pop-up comes back too: the entry just closed may have been a menu opened over it.
      const auto menuEntry = std::find_if(st.rbegin(), st.rend(),
                                          [](const BackMenu& entry) { return entry.type == TypeOfMenu::Menu; });
      // With menu A, pop-up P and menu B stacked, closing B finds P below; the search from the top
      // finds A, which returns first, and P opens over it.
      if (menuEntry != st.rend()) manager->ReturnToMenu(menuEntry->name);
      manager->OpenPopUpMenuWithoutAddingToStack(below.name);
    } else {
      manager->OpenMenuWithoutAddingToStack(below.name, true, 100, true);
    }
  }
  return true;
}

// Drops the entry without closing or reopening a panel; that is left to the caller.
void BackButtonLogic::Remove() {
  if (st.empty()) {
    NoMoreElementsEvent.Invoke();
    return;
  }
  st.pop_back();
}

bool BackButtonLogic::IsStackValid() {
  if (!st.empty()) return true;
  NoMoreElementsEvent.Invoke();
  return false;
}

void BackButtonLogic::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (!BackKeyHeld()) {
    RemoveByBackSystem();
    // Raised after the stack was handled, even if the top panel ignored the press or nothing was
    // left to close.
    SystemBackPressedEvent.Invoke();
  } else if (OnBackPressedWhileDisabled.HasListeners()) {
    OnBackPressedWhileDisabled.Raise();
  }
}

void BackButtonLogic::OnApplicationQuit() {
  // Set first, so that code running later in the quit gets null from Instance() instead of
  // starting a search.
  applicationIsQuitting = true;
  instance = nullptr;
  const int fullSlots = occupiedSlots ? occupiedSlots() : 0;
  if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance()) {
    analytics->LogEvent("qv_quit", "full_lootbox", std::int64_t{fullSlots}, false);
  }
  // Stops once every component has had its quit, so the final saves still reach the cloud copy.
  engine::cloud::CloudServices::Shutdown();
}
