#pragma once
// The report's "opening" section: the opening screen's phase, counters, the card on screen and the grid.

namespace scenes {

void WireOpeningReportSection();

}  // namespace scenes
