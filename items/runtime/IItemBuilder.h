#pragma once
// What the line-ups need of the item builder: runtime items built from their records (once per item id, then
// shared from the pool) and the opponent's outfit strings turned into line-ups.
//
// An outfit string is item ids joined by '!', one per category, in any order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/model/CustomizationItem.h"
#include "platform/engine/time/Routine.h"

class Invertory;
class ItemBase;

class IItemBuilder {
 public:
  using ItemCallback = std::function<void(const std::shared_ptr<ItemBase>&)>;
  using InvertoryCallback = std::function<void(const std::shared_ptr<Invertory>&)>;

  virtual ~IItemBuilder() = default;

  // Builds (or takes from the pool) the runtime item of the record and answers ok with it or error, exactly one
  // of them; a null record is an error. skipPool has no effect: the pool is always used. With downloadOnly the
  // item's assets are fetched and nothing is built. Run it as a child routine to wait for its end. Arguments
  // are taken by value: construct the routine before awaiting it, never inside the co_await expression.
  virtual engine::Routine GenerateItemFromBundles(ItemCallback ok, std::function<void()> error,
                                                  std::shared_ptr<CustomizationItem> item, bool skipPool,
                                                  bool downloadOnly) = 0;

  // Builds the opponent's line-up from an outfit string and answers with it; an empty outfit, or the outfit last
  // loaded while no build runs, is ignored. A call while an outfit build runs is answered when the latest outfit
  // asked for has been built.
  virtual void GetSetUpDataFromString(InvertoryCallback result, const std::string& outfit) = 0;

  // True when the outfit is the one last loaded; otherwise forgets the last outfit and answers false.
  virtual bool LastOpponentCompareAndClear(const std::string& outfit) = 0;

  // The three built-in opponent outfits.
  virtual const std::vector<std::string>& CpuSetUpDataStrings() const = 0;
};
