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
using Side = ShotLedger::Side;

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
  // target difference and its planned shots all vary. Each side's counts of all the matches go to `counts`.
  std::vector<ShotLedger::Shot> PlayMatches(int count, ShotLedger::Counts (&counts)[2]) {
    std::vector<ShotLedger::Shot> shots;
    std::optional<ShotLedger> ledger;
    const auto keep = [&] {
      for (Side side : {Side::Player, Side::Opponent}) counts[static_cast<std::size_t>(side)] += ledger->counts(side);
      shots.insert(shots.end(), ledger->shots().begin(), ledger->shots().end());
    };
    const int targets[] = {0, 2, -2};
    const int plans[] = {25, 20, 24};
    for (int k = 0; k < count; ++k) {
      if (ledger) {
        keep();
        TearDown();
        ledger.reset();
        SetUp();
      }
      ledger.emplace();
      const MatchCase match{GetParam().mode, targets[k % 3], plans[k % 3], 31u + static_cast<unsigned>(k)};
      StartMatch(match);
      PlayUntilTimeUp(match.seed);
      if (::testing::Test::HasFatalFailure()) break;
    }
    if (ledger) keep();
    return shots;
  }
};

TEST_P(DecidedShotsTest, DecidedMissesMissAndDecidedHitsScore) {
  const char* sweep = std::getenv("RACKSHOT_DECIDED_MATCHES");
  const int count = sweep ? std::max(std::atoi(sweep), 1) : GetParam().matches;
  ShotLedger::Counts all[2];
  const std::vector<ShotLedger::Shot> shots = PlayMatches(count, all);
  if (sweep) std::cout << ShotLedger::Report(shots, all);
  for (Side side : {Side::Player, Side::Opponent}) {
    const ShotLedger::Counts& counts = all[static_cast<std::size_t>(side)];
    const std::string who = ShotLedger::SideName(side);
    EXPECT_GT(counts.decidedMisses, 0) << who;
    EXPECT_GT(counts.decidedHits, 0) << who;
    EXPECT_LE(counts.missesScored * 100, counts.decidedMisses) << who << "\n" << ShotLedger::Report(shots, all);
    EXPECT_LE(counts.hitsMissed * 100, counts.decidedHits) << who << "\n" << ShotLedger::Report(shots, all);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DecidedShotsTest,
                         ::testing::Values(Mode{GlobalVariables::GameMode::REGULAR, 4},
                                           Mode{GlobalVariables::GameMode::AROUND_THE_WORLD, 8}));

}  // namespace
