#pragma once
// The scene's back stack: what was opened, newest on top, unwound by the back key, the panels' close buttons
// and the footer's back button. A back step closes the top entry and re-opens the one below without pushing it
// again; the bottom entry stays unless disableFirstElementInStack is set around the step. A panel that ignores
// the back key stops the step while it is on top.
//
// Each frame the back key (Escape) takes one step and then raises SystemBackPressedEvent; while it is held
// (BackKeyHeld) it raises OnBackPressedWhileDisabled instead. It is held while disableGlobalBackButton is set,
// while any panel animates and while the scene switcher's transition screen is shown, so that a step never
// starts in the middle of an opening, a closing or a scene switch.
//
// Scene set-up: mManager (taken from the same object when not set), NoMoreElementsEvent (a step found nothing
// to close), SystemBackPressedEvent.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/events/Action.h"

class MenuManager;

class BackButtonLogic : public engine::Behaviour {
 public:
  enum class TypeOfMenu { Menu = 0, PopUp = 1 };
  struct BackMenu {
    std::string name;
    TypeOfMenu type = TypeOfMenu::Menu;
    bool operator==(const BackMenu&) const = default;
  };

  // The back stack, bottom first.
  std::vector<BackMenu> st;
  engine::Ref<MenuManager> mManager;
  // Lets a back step pop the last entry too.
  bool disableFirstElementInStack = false;
  engine::ui::Action<> NoMoreElementsEvent;
  engine::ui::Action<> SystemBackPressedEvent;

  static bool applicationIsQuitting;
  // While set the back key does not step the stack. Set and cleared by its writers only (the no-internet
  // pop-up, the tutorial): panel animations hold the key on their own count.
  static bool disableGlobalBackButton;
  static engine::Event<> OnBackPressedWhileDisabled;
  // How many box slots hold a box, sent with the quit event; filled in by the box slots. Unset: 0.
  static std::function<int()> occupiedSlots;

  // The live back stack; null once the app is quitting, and (with an error line) when the scene has none.
  static BackButtonLogic* Instance();
  // The back key does nothing now: disableGlobalBackButton is set, a panel animates or the transition screen
  // covers a scene switch.
  static bool BackKeyHeld();

  // Pushes the entry unless the top entry has exactly this name.
  void Add(const std::string& name, TypeOfMenu type);
  // One back step; false only when the top panel ignores the back key.
  bool RemoveByBackSystem();
  // Pops the top entry (an empty stack raises NoMoreElementsEvent).
  void Remove();
  // Not empty; an empty stack raises NoMoreElementsEvent.
  bool IsStackValid();
  bool IsStackValidNoInvoke() const { return !st.empty(); }
  int GetStackCount() const { return static_cast<int>(st.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  bool HandleMenus();

  static engine::Ref<BackButtonLogic> instance;
};
