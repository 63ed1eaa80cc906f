#pragma once
// The report's "lootbox" section: the stored box (as stored, with its cards read back) and, while the home
// scene's loot-box helper lives, the box it holds: its cards in reveal order, the cards given so far and whether
// a video card is offered.

namespace scenes {

void WireLootBoxReportSection();

}  // namespace scenes
