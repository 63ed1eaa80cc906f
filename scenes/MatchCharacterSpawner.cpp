/*
 * Spawns a character for each holder that is set, after giving the AIGamesOrder lists a limited
 * time to load.
 */
#include "scenes/MatchCharacterSpawner.h"

#include "match/opponent/AIGamesOrder.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Time.h"
#include "scenes/MatchCharacter.h"

namespace scenes {

void MatchCharacterSpawner::Start() { StartCoroutine(SpawnWhenListsAreReady()); }

engine::Routine MatchCharacterSpawner::SpawnWhenListsAreReady() {
  if (auto* lists = engine::Assets::Get<AIGamesOrder>("AIGamesOrder")) {
    lists->InitializeData();
    const double giveUpAt = engine::Time::unscaledTime() + kListsWaitSeconds;
    // Unscaled time lets the limit of kListsWaitSeconds run out even while game time is stopped;
    // the characters are then spawned without ready lists.
    const auto settled = [lists, giveUpAt] { return lists->IsReady() || engine::Time::unscaledTime() >= giveUpAt; };
    co_await engine::WaitUntil{settled};
  }
  if (playerHolder) SpawnMatchCharacter(*playerHolder, CourtStageLayout::Side::Player);
  if (opponentHolder) SpawnMatchCharacter(*opponentHolder, CourtStageLayout::Side::Opponent);
}

}  // namespace scenes
