#pragma once
// The item builder the game uses until runtime items are built from downloaded packages: each record's runtime
// item is created from its category alone, one frame after it was asked for, and kept in a pool for the rest of
// the process (one item per id; scene loads keep the pool, a process reset empties it). It also turns the
// opponent's outfit strings into line-ups.
//
//   CustomizationItemsCollection::itemBuilder = [] { return PooledItemBuilder::Instance(); };
//
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/SingletonPattern.h"
#include "items/runtime/IItemBuilder.h"

class PooledItemBuilder : public SingletonPattern<PooledItemBuilder>, public IItemBuilder {
 public:
  // Every runtime item built so far, by item id.
  static std::map<std::string, std::shared_ptr<ItemBase>> itemsPool;

  engine::Routine GenerateItemFromBundles(ItemCallback ok, std::function<void()> error,
                                          std::shared_ptr<CustomizationItem> item, bool skipPool,
                                          bool downloadOnly) override;
  void GetSetUpDataFromString(InvertoryCallback result, const std::string& outfit) override;
  bool LastOpponentCompareAndClear(const std::string& outfit) override;
  const std::vector<std::string>& CpuSetUpDataStrings() const override;

  // The outfit whose build was last started; empty when none or forgotten.
  const std::optional<std::string>& LastOpponentLoaded() const { return lastOpponentLoaded; }

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  engine::Routine CGetSetUpDataFromString(InvertoryCallback result, std::string outfit);

  std::optional<std::string> lastOpponentLoaded;
  engine::Coroutine setUpDataRoutine;
};
