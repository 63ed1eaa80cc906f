#pragma once
// Registers the report's "countdowns" section: every stored persistent countdown with the seconds it has left
// at the moment of the report.

namespace scenes {

void WireCountdownReport();

}  // namespace scenes
