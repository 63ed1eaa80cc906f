/*
 * Runs one coroutine that brings both sides' characters onto the court and falls back to the plain
 * one where dressing cannot work. It waits for the opponent lists, hands each holder to Dress,
 * then waits until both sides are settled or the time is up. The settled_ flags, indexed by the
 * Side value, are shared by the direct fallback, the dressing callback and the timeout, so that
 * each side is decided once.
 */
#include "scenes/match/MatchCharacterSpawner.h"

#include <string>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/Invertory.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "items/runtime/IItemBuilder.h"
#include "items/runtime/ItemCharacter.h"
#include "match/opponent/AIGamesOrder.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/time/Time.h"
#include "scenes/match/MatchCharacter.h"

namespace scenes {

namespace {

using Side = CourtStageLayout::Side;

const char* SideName(Side side) { return side == Side::Player ? "player" : "opponent"; }

// Whether the line-up's character can be spawned dressed.
bool HasCharacterTemplate(const Invertory* lineUp) {
  const auto* character =
      lineUp ? dynamic_cast<const ItemCharacter*>(lineUp->ItemOfCategory(CategoryName::Characters)) : nullptr;
  return character && character->ItemTemplate() && *character->ItemTemplate();
}

// Why a side has nothing to dress from, or null when it has.
const char* NothingToDressFrom(Side side) {
  if (side == Side::Player) {
    const Invertory* lineUp = CustomizationItemsCollection::GetSetupData();
    if (!lineUp) return "no line-up";
    return HasCharacterTemplate(lineUp) ? nullptr : "no character with a template in the line-up";
  }
  CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance();
  if (!collection) return "no collection";
  // A cached line-up decides alone: if it lacks a character template, the side counts as
  // undressable even when an item builder is there.
  if (collection->cpuData) return HasCharacterTemplate(collection->cpuData.get()) ? nullptr : "no character with a template in the opponent's line-up";
  const auto& builder = CustomizationItemsCollection::itemBuilder;
  return builder && builder() ? nullptr : "no item builder";
}

}  // namespace

void MatchCharacterSpawner::Start() { StartCoroutine(SpawnWhenListsAreReady()); }

engine::Routine MatchCharacterSpawner::SpawnWhenListsAreReady() {
  if (auto* lists = engine::Assets::Get<AIGamesOrder>("AIGamesOrder")) {
    lists->InitializeData();
    // Unscaled time keeps the limit running while game time is paused. The outfit limit below
    // starts afresh after this wait, so with lists that never get ready it ends about 13 seconds
    // after the start (3 + 10).
    const double giveUpAt = engine::Time::unscaledTime() + kListsWaitSeconds;
    const auto ready = [lists, giveUpAt] { return lists->IsReady() || engine::Time::unscaledTime() >= giveUpAt; };
    co_await engine::WaitUntil{ready};
  }
  if (playerHolder) Dress(*playerHolder, Side::Player);
  if (opponentHolder) Dress(*opponentHolder, Side::Opponent);
  const double giveUpAt = engine::Time::unscaledTime() + kDressWaitSeconds;
  const auto dressed = [this, giveUpAt] {
    return (settled_[0] && settled_[1]) || engine::Time::unscaledTime() >= giveUpAt;
  };
  co_await engine::WaitUntil{dressed};
  if (playerHolder && !settled_[0]) Settle(*playerHolder, Side::Player, "the outfit did not arrive in time");
  if (opponentHolder && !settled_[1]) Settle(*opponentHolder, Side::Opponent, "the outfit did not arrive in time");
}

void MatchCharacterSpawner::Dress(engine::Transform& holder, Side side) {
  if (const char* why = NothingToDressFrom(side)) {
    // Marked here so that the coroutine's wait and its timeout pass over this side.
    settled_[static_cast<int>(side)] = true;
    engine::Debug::LogWarning(std::string("MatchCharacterSpawner: ") + why + "; the " + SideName(side) +
                              " plays the plain match character");
    SpawnMatchCharacter(holder, side);
    return;
  }
  // The callback may come frames later, so it holds references it can test before use instead of
  // raw pointers.
  engine::Ref<MatchCharacterSpawner> self(this);
  engine::Ref<engine::Transform> at(&holder);
  holder.gameObject()->AddComponent<CustomizationPlayerHolder>(side == Side::Opponent, false, [self, at, side] {
    if (self && at) self->Settle(*at, side, "the dressed spawn failed");
  });
}

// Serves success and failure alike: a holder that has its character is left as it is, and the
// reason is used only without one. The first call for a side wins, so a callback after the timeout
// does nothing.
void MatchCharacterSpawner::Settle(engine::Transform& holder, Side side, const char* why) {
  bool& settled = settled_[static_cast<int>(side)];
  if (settled) return;
  settled = true;
  auto* dressing = holder.gameObject()->GetComponent<CustomizationPlayerHolder>();
  if (dressing && dressing->Character()) return;
  // No late outfit may replace the plain character.
  if (dressing) engine::Destroy(dressing);
  engine::Debug::LogWarning(std::string("MatchCharacterSpawner: ") + why + "; the " + SideName(side) +
                            " plays the plain match character");
  SpawnMatchCharacter(holder, side);
}

}  // namespace scenes
