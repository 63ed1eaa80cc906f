/*
 * Creates runtime items by category and shares them by id through a static pool. An outfit string
 * becomes a line-up by running the same item build for one id after another, so ids already in the
 * pool cost no wait. The pool is shared by the whole process, while the last outfit and its
 * running build belong to the builder instance.
 */
#include "items/runtime/PooledItemBuilder.h"

#include <ranges>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/Invertory.h"
#include "items/runtime/ItemBall.h"
#include "items/runtime/ItemBooster.h"
#include "items/runtime/ItemCharacter.h"
#include "items/runtime/ItemShirt.h"
#include "items/runtime/ItemShorts.h"
#include "items/runtime/ItemSneakers.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"

std::map<std::string, std::shared_ptr<ItemBase>> PooledItemBuilder::itemsPool;

namespace {

// The constant exists for its initialiser, which registers the reset at program start.
const bool registered = engine::ProcessState::RegisterReset("PooledItemBuilder", [] { PooledItemBuilder::Reset(); });

// The runtime item of the record's category; null for a category that has none.
std::shared_ptr<ItemBase> CreateRuntimeItem(const std::shared_ptr<CustomizationItem>& record) {
  // A category without a runtime class falls out of the switch and gives null, which the build
  // answers with error.
  switch (record->itemCategory) {
    case CategoryName::Balls:
      return std::make_shared<ItemBall>(record);
    case CategoryName::Sneakers:
      return std::make_shared<ItemSneakers>(record);
    case CategoryName::Boosters:
      return std::make_shared<ItemBooster>(record);
    case CategoryName::Shirts:
      return std::make_shared<ItemShirt>(record);
    case CategoryName::Shorts:
      return std::make_shared<ItemShorts>(record);
    case CategoryName::Characters:
      return std::make_shared<ItemCharacter>(record);
    case CategoryName::None:
      break;
  }
  return nullptr;
}

std::shared_ptr<ItemBase> Pooled(const std::string& itemID) {
  const auto found = PooledItemBuilder::itemsPool.find(itemID);
  return found == PooledItemBuilder::itemsPool.end() ? nullptr : found->second;
}

}  // namespace

void PooledItemBuilder::Reset() { itemsPool.clear(); }

// A pooled id is answered at once, without waiting a frame; a new one is answered a frame later.
// The callbacks may be empty and are tested before each call.
engine::Routine PooledItemBuilder::GenerateItemFromBundles(ItemCallback ok, std::function<void()> error,
                                                           std::shared_ptr<CustomizationItem> item, bool /*skipPool*/,
                                                           bool downloadOnly) {
  if (!item) {
    engine::Debug::Log("Unable to generate item, ItemData is null");
    if (error) error();
    co_return;
  }
  const std::string itemID = item->ItemID();
  if (std::shared_ptr<ItemBase> pooled = Pooled(itemID)) {
    if (ok) ok(pooled);
    co_return;
  }
  std::shared_ptr<ItemBase> created;
  if (!downloadOnly) {
    created = CreateRuntimeItem(item);
    if (!created) engine::Debug::Log("Nema");
  }
  // Other builds can run during this frame, so the pool lookup made before it no longer counts and
  // is repeated below.
  co_await engine::NextFrame{};
  if (created) {
    // Two builds of one id may overlap: the first to end is the id's item for good.
    if (std::shared_ptr<ItemBase> pooled = Pooled(itemID))
      created = pooled;
    else
      itemsPool.emplace(itemID, created);
  }
  if (created) {
    if (ok) ok(created);
  } else if (error) {
    error();
  }
}

void PooledItemBuilder::GetSetUpDataFromString(InvertoryCallback result, const std::string& outfit) {
  if (outfit.empty() || outfit == lastOpponentLoaded || setUpDataRoutine.IsRunning()) return;
  // The outfit is recorded when its build starts, not when it ends, so LastOpponentCompareAndClear
  // already answers true for it while the items are being built.
  lastOpponentLoaded = outfit;
  setUpDataRoutine = StartCoroutine(CGetSetUpDataFromString(std::move(result), outfit));
}

// The outfit is taken by value because the tokens are views into it and must stay valid across the
// waits.
engine::Routine PooledItemBuilder::CGetSetUpDataFromString(InvertoryCallback result, std::string outfit) {
  auto lineUp = std::make_shared<Invertory>();
  auto tokens = std::views::split(outfit, '!');  // named: it lives across the builds' waits
  for (const auto token : tokens) {
    // For "Balls#1!Shirts#0" the ids are "Balls#1" and then "Shirts#0".
    const std::string itemID(token.begin(), token.end());
    auto added = [lineUp, itemID](const std::shared_ptr<ItemBase>& item) {
      engine::Debug::Log("Added item in opponentSetUpData: " + itemID);
      lineUp->equippedItems.push_back(item);
    };
    // No error callback is passed: an item that fails to build is left out of the line-up and the
    // loop goes on with the next id.
    engine::Routine build =
        GenerateItemFromBundles(added, {}, CustomizationItemsCollection::GetItemDataFromID(itemID), false, false);
    // Waiting for each build before starting the next keeps equippedItems in the order of the
    // outfit string.
    co_await std::move(build);
  }
  // Answered once, after the last id, even when some items were left out.
  if (result) result(lineUp);
}

bool PooledItemBuilder::LastOpponentCompareAndClear(const std::string& outfit) {
  // An empty optional equals no string, so with no outfit loaded the answer is false, even for an
  // empty text.
  if (outfit == lastOpponentLoaded) return true;
  lastOpponentLoaded.reset();
  return false;
}

const std::vector<std::string>& PooledItemBuilder::CpuSetUpDataStrings() const {
  // Built on the first call and kept, so the returned reference stays valid. Each outfit names one
  // item for each of the six categories.
  static const std::vector<std::string> outfits = {
      "Balls#0!Sneakers#1!Boosters#1!Shirts#0!Shorts#0!Characters#0",
      "Balls#1!Sneakers#0!Boosters#0!Shirts#1!Shorts#0!Characters#0",
      "Balls#1!Sneakers#0!Boosters#0!Shirts#1!Shorts#1!Characters#0",
  };
  return outfits;
}
