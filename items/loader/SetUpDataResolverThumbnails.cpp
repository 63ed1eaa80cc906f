// Catalogue items answered together with their thumbnails from the thumbnail service.

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/thumbs/ThumbsManager.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

namespace {

// What the requests of one query have answered so far.
struct ThumbnailAnswers {
  // Filled in the order the answers arrive, which need not be the order of the requests.
  std::vector<ItemWithThumbnail> items;
  // Counts failures too, so that it reaches the number of requests even when thumbnails are
  // missing.
  std::size_t answered = 0;
  bool failed = false;
};

}  // namespace

void SetUpDataResolver::GetItemsWithThumbnail(ThumbnailsCallback ok, std::function<void()> fail,
                                              const std::string& itemID, bool ignoreLockedSprites, bool sort) {
  GetItemsWithThumbnail(std::move(ok), std::move(fail), std::vector<std::string>{itemID}, ignoreLockedSprites, sort);
}

void SetUpDataResolver::GetItemsWithThumbnail(ThumbnailsCallback ok, std::function<void()> fail,
                                              const std::optional<std::vector<std::string>>& itemIDs,
                                              bool /*ignoreLockedSprites*/, bool sort) {
  // A missing list fails at once, inside this call; an empty list goes on and is answered with no
  // items.
  if (!itemIDs) {
    engine::Debug::Log("GetItemsWithThumbnail failed, itemIDs list is null");
    if (fail) fail();
    return;
  }
  // Repeated ids collapse in the set, and the requests follow the catalogue's order, not the
  // caller's.
  const std::set<std::string> wanted(itemIDs->begin(), itemIDs->end());
  std::vector<std::shared_ptr<CustomizationItem>> items;
  if (const auto catalogue = CustomizationItemsCollection::GetCustomizationItems())
    for (const CustomizationCategory& category : catalogue->customizationCategories)
      for (const std::shared_ptr<CustomizationItem>& record : category.customizationItems)
        if (wanted.contains(record->ItemID())) items.push_back(record);
  StartCoroutine(ThumbnailStep(std::move(ok), std::move(fail), std::move(items), sort));
}

void SetUpDataResolver::GetItemsWithThumbnail(ThumbnailsCallback ok, std::function<void()> fail, CategoryName category,
                                              bool sort) {
  StartCoroutine(ThumbnailsOfCategory(std::move(ok), std::move(fail), category, sort));
}

engine::Routine SetUpDataResolver::ThumbnailsOfCategory(ThumbnailsCallback ok, std::function<void()> fail,
                                                        CategoryName category, bool sort) {
  co_await engine::NextFrame{};
  const auto catalogue = CustomizationItemsCollection::GetCustomizationItems();
  const CustomizationCategory* found = nullptr;
  if (catalogue) {
    const auto& categories = catalogue->customizationCategories;
    const auto match = std::ranges::find(categories, category, &CustomizationCategory::categoryName);
    if (match != categories.end()) found = &*match;
  }
  if (!found) {
    engine::Debug::LogError("GetItemsWithThumbnail failed, the catalogue has no category " +
                            std::string(ToString(category)));
    if (fail) fail();
    co_return;
  }
  // The step takes its own copy of the list, so it does not depend on the category while it waits.
  // The callbacks can be moved because the failure path has already returned.
  engine::Routine step = ThumbnailStep(std::move(ok), std::move(fail), found->customizationItems, sort);
  co_await std::move(step);
}

// Requests one thumbnail per frame, waits until each request is answered, then calls either ok or
// fail. The parameters are taken by value because the coroutine outlives the call that starts it.
engine::Routine SetUpDataResolver::ThumbnailStep(ThumbnailsCallback ok, std::function<void()> fail,
                                                 std::vector<std::shared_ptr<CustomizationItem>> items, bool sort) {
  // Shared with the callbacks, so an answer that comes late still has a place to write to.
  auto answers = std::make_shared<ThumbnailAnswers>();
  const std::size_t total = items.size();
  for (std::size_t index = 0; index < total; ++index) {
    const std::shared_ptr<CustomizationItem> item = items[index];
    const std::string itemID = item->ItemID();
    engine::Debug::Log("Sprite find: " + itemID);
    // Each request counts once, whatever the service does.
    auto answeredOnce = std::make_shared<bool>(false);
    auto found = [answers, answeredOnce, item](std::shared_ptr<engine::Texture2D> texture) {
      // The exchange sets the flag and returns its old value: a second answer to the same request
      // sees true and leaves, so the wait below cannot end too early.
      if (std::exchange(*answeredOnce, true)) return;
      ++answers->answered;
      if (!texture) {
        engine::Debug::LogError("Sprite not found: " + item->ItemID());
        answers->failed = true;
        return;
      }
      // Covers the whole texture: one of 256 by 128 gives a rectangle of that size at the origin.
      const engine::Rect whole(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
      answers->items.emplace_back(item, engine::Sprite::Create(texture, whole, engine::Vector2{0.f, 0.f}));
    };
    auto missing = [answers, answeredOnce, itemID] {
      if (std::exchange(*answeredOnce, true)) return;
      ++answers->answered;
      engine::Debug::LogError("Sprite not found: " + itemID);
      answers->failed = true;
    };
    // The key is the id in lower case, balls#0 for Balls#0. Without a manager nobody would answer,
    // so missing is called directly to let the wait below end.
    if (ThumbsManager* thumbs = ThumbsManager::Instance())
      thumbs->GetTextureByKey(engine::Strings::ToLower(itemID), found, missing);
    else
      missing();
    co_await engine::NextFrame{};
  }
  auto allAnswered = [answers, total] {
    // With no items 0 >= 0 holds at once, and ok receives an empty list.
    if (answers->answered >= total) return true;
    engine::Debug::Log("Waiting : {}:{}", answers->answered, total);
    return false;
  };
  co_await engine::WaitUntil{allAnswered};
  // One failure fails the query: with 9 of 10 thumbnails found, fail runs and the 9 are dropped.
  if (answers->failed) {
    if (fail) fail();
    co_return;
  }
  // Stable, so items with equal order values keep their order of arrival; without sorting, that
  // order is the result.
  if (sort)
    std::ranges::stable_sort(answers->items, {},
                             [](const ItemWithThumbnail& entry) { return entry.ItemData()->order; });
  if (ok) ok(answers->items);
}
