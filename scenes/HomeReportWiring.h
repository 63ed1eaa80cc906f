#pragma once
// The report's "home" section: the way the home scene's start-up took, whether the home tab is shown and the
// customization tab was the last one with the character, where the character stands (whether it is shown,
// its animation set and whether it takes the versus screen's stand), the camera pose the court camera is nearest to (and whether it is moving between poses), and the two
// events of the versus screen's hand-over. Null outside the home scene.

namespace scenes {

void WireHomeReportSection();

}  // namespace scenes
