#pragma once
// The report's "courts" section (the ladder: every court's record, state and card, the highest court unlocked,
// the court played) and its "versus" section (the opponent made up for the next match, the booster picked and
// the lobby's cards and matching text while it is open).

namespace scenes {

void WireVersusReportSections();

}  // namespace scenes
