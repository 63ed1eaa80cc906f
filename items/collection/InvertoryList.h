#pragma once
// The player's line-ups: slot = index; the first unlockedSlots may be switched to; currentSlot is the one worn.

#include <memory>
#include <string>
#include <vector>

#include "items/collection/Invertory.h"

class CharacterSetUp;
class ItemBase;

class InvertoryList {
 public:
  std::vector<Invertory> invertories;
  int unlockedSlots = 3;
  int maxSlots = 3;
  int currentSlot = 0;

  InvertoryList() = default;
  InvertoryList(int unlocked, int max) : unlockedSlots(unlocked), maxSlots(max) {}

  // An empty list, current slot 0.
  void Initialize();
  // At least one line-up and the current slot names one of them.
  bool IsInitialized() const;
  Invertory* GetCurrentInvertory();
  const Invertory* GetCurrentInvertory() const;
  // Null unless initialised and the index names a line-up.
  Invertory* GetInvertoryAt(int index);
  void AddInvertory(const std::string& name);

  // Equips the item in the current line-up: the last item of the same category is taken off the target (when
  // given) and removed, then the item is appended and applied to the target (when given). Initialises the list
  // first when it is empty; with no current line-up it is an error line and nothing changes (line-ups that exist
  // are kept even when the current slot names none of them).
  void AddItemToCurrentInvertory(const std::shared_ptr<ItemBase>& item, CharacterSetUp* target);
  // The removal step of the above, on the given line-up.
  static void ChechForEquippedItemAndRemove(const ItemBase& item, Invertory& lineUp, CharacterSetUp* target);
};
