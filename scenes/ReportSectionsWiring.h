#pragma once
// Registers the game's sections of the run's report: how far the cloud start-up got ("startup"), the trusted
// time ("serverTime"), the player's audio switches ("audio") and the match of the court scene ("match").

namespace scenes {

void WireReportSections();

}  // namespace scenes
