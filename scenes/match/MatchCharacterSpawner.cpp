#include "scenes/match/MatchCharacterSpawner.h"

#include "match/opponent/AIGamesOrder.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/time/Time.h"
#include "scenes/match/MatchCharacter.h"

namespace scenes {

void MatchCharacterSpawner::Start() { StartCoroutine(SpawnWhenListsAreReady()); }

engine::Routine MatchCharacterSpawner::SpawnWhenListsAreReady() {
  if (auto* lists = engine::Assets::Get<AIGamesOrder>("AIGamesOrder")) {
    lists->InitializeData();
    const double giveUpAt = engine::Time::unscaledTime() + kListsWaitSeconds;
    const auto settled = [lists, giveUpAt] { return lists->IsReady() || engine::Time::unscaledTime() >= giveUpAt; };
    co_await engine::WaitUntil{settled};
  }
  if (playerHolder) SpawnMatchCharacter(*playerHolder, CourtStageLayout::Side::Player);
  if (opponentHolder) SpawnMatchCharacter(*opponentHolder, CourtStageLayout::Side::Opponent);
}

}  // namespace scenes
