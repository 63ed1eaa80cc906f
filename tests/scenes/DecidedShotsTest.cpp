// Whole seeded matches of both modes: every shot a launcher decided must end as decided. Of either side's
// decided misses at most one in a hundred may drop in, and of its decided hits at most one in a hundred may
// stay out (a ball that comes to rest on the rim can still roll either way, as on any court).
//
// A longer sweep: RACKSHOT_DECIDED_MATCHES=n plays n matches of each mode and prints the tally of every side,
// aim and stand (scripts/decided-shots.sh).

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

#include "tests/scenes/ShotLedger.h"
#include "tests/scenes/WholeMatch.h"

namespace {

using rackshot::testing::MatchCase;
using rackshot::testing::ShotLedger;

struct Mode {
  GlobalVariables::GameMode mode;
  int matches;
};

void PrintTo(const Mode& mode, std::ostream* out) {
  *out << (mode.mode == GlobalVariables::GameMode::REGULAR ? "regular" : "around the world") << ", " << mode.matches
       << " matches";
}

class DecidedShotsTest : public rackshot::testing::WholeMatchTest, public ::testing::WithParamInterface<Mode> {
 protected:
  // The matches of the mode, each on a fresh engine as the next match scene would be: seeds, the opponent's
  // target difference and its planned shots all vary.
  std::vector<ShotLedger::Shot> PlayMatches(int count) {
    std::vector<ShotLedger::Shot> shots;
    std::optional<ShotLedger> ledger;
    const int targets[] = {0, 2, -2};
    const int plans[] = {25, 20, 24};
    for (int k = 0; k < count; ++k) {
      if (ledger) {
        TearDown();
        shots.insert(shots.end(), ledger->shots().begin(), ledger->shots().end());
        ledger.reset();
        SetUp();
      }
      ledger.emplace();
      const MatchCase match{GetParam().mode, targets[k % 3], plans[k % 3], 31u + static_cast<unsigned>(k)};
      StartMatch(match);
      PlayUntilTimeUp(match.seed);
      if (::testing::Test::HasFatalFailure()) break;
    }
    if (ledger) shots.insert(shots.end(), ledger->shots().begin(), ledger->shots().end());
    return shots;
  }
};

TEST_P(DecidedShotsTest, DecidedMissesMissAndDecidedHitsScore) {
  const char* sweep = std::getenv("RACKSHOT_DECIDED_MATCHES");
  const int count = sweep ? std::max(std::atoi(sweep), 1) : GetParam().matches;
  const std::vector<ShotLedger::Shot> shots = PlayMatches(count);
  if (sweep) std::cout << ShotLedger::Report(shots);
  for (ShotLedger::Side side : {ShotLedger::Side::Player, ShotLedger::Side::Opponent}) {
    const ShotLedger::Counts counts = ShotLedger::CountsOf(shots, side);
    const std::string who = ShotLedger::SideName(side);
    EXPECT_GT(counts.misses, 0) << who;
    EXPECT_GT(counts.hits, 0) << who;
    EXPECT_LE(counts.missesScored * 100, counts.misses) << who << "\n" << ShotLedger::Report(shots);
    EXPECT_LE(counts.hitsMissed * 100, counts.hits) << who << "\n" << ShotLedger::Report(shots);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DecidedShotsTest,
                         ::testing::Values(Mode{GlobalVariables::GameMode::REGULAR, 4},
                                           Mode{GlobalVariables::GameMode::AROUND_THE_WORLD, 8}));

}  // namespace
