#pragma once
// The scene object under which a character is spawned dressed: the player or the opponent (cpuPlayer), in a
// match or in a menu (menuPlayer). A holder holds at most one character; each spawn destroys the previous one
// at once.
//
// When it is created, a match opponent holder asks the collection for the opponent's line-up (the cached one
// at once, or a built-in outfit) and a match player holder spawns the current line-up; menu holders wait for
// calls. Once a character is spawned, InstantiateSuccess keeps the controller the holder needs on its first
// child (none in the menus), picks the animation set, dresses the rig and calls onFinish.
//
// A spawn that cannot happen (no line-up, no character item, a character without a template) is an error line;
// onFinish is still called, so a screen waiting on it never stays locked, and the holder shows what it showed
// before (nothing, when the character item had no template).
//
// An opponent's line-up that arrives after its holder is gone is still kept as the opponent's cached line-up.
//
// The home screen hears that the versus lobby's opponent exists through cpuPlayerInstantiated.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/objects/Behaviour.h"

class Invertory;

namespace engine {
class GameObject;
}  // namespace engine

class CustomizationPlayerHolder : public engine::Behaviour {
 public:
  // Filled by the home screen: the menu opponent's character was spawned. Reset with the process.
  static std::function<void()> cpuPlayerInstantiated;

  CustomizationPlayerHolder() = default;
  // The flags as the scene object sets them, before the component acts on its creation.
  CustomizationPlayerHolder(bool cpu, bool menu, std::function<void()> finish = {})
      : cpuPlayer(cpu), menuPlayer(menu), onFinish(std::move(finish)) {}

  bool cpuPlayer = false;   // shows the opponent
  bool menuPlayer = false;  // a menu holder rather than a match holder
  std::function<void()> onFinish;  // called after each spawn once set

  // Spawns the line-up's character under this holder (an opponent holder keeps the line-up as the opponent's).
  void ApplyTemplate(const std::shared_ptr<Invertory>& lineUp);
  // The current line-up.
  void SpawnPlayer();
  // Keeps finish as onFinish (it stays set for every later spawn), then spawns the current line-up.
  void SwitchPlayer(std::function<void()> finish);
  // The versus lobby's opponent (cpuPlayer and menuPlayer only): the opponent dressed in the outfit.
  void SetupCpuVisualOnVsMenu(const std::string& outfit);
  void InstantiateSuccess(engine::GameObject* spawned);

  // The character spawned under this holder, or null.
  engine::GameObject* Character() const;

  // The match's start of a spawned character's side: the other side's controller removed from the object that
  // carries both, the side's own enabled and started through the holder's bars component. Shared with the plain
  // match character.
  static void StartMatchController(engine::GameObject& controllers, engine::GameObject& holder, bool cpu);

  static void ResetStatics();

 protected:
  void Awake() override;

 private:
  // The opponent's line-up from the collection (the cached one, else the outfit built), then its spawn.
  void RequestOpponent(const std::string& outfit);
  void Finish();
};
