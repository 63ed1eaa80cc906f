#pragma once
// The two prompts that send the player to the store: the rating controller of the home scene's rating pop-up,
// and the forced update with its pop-ups, built in the intro scene and kept for the run. The game's package
// name and the store's web address come from the settings' "appStore" section.

class RateController;

namespace scenes {

// The rating controller, on its own object of the scene being built, wired to that scene's menus.
RateController* BuildRateController();

// The forced-update component and its two pop-ups (the update pop-up and the update-downloaded pop-up), on a
// canvas above every scene's, hidden until the update rule shows them.
void BuildForceUpdate();

}  // namespace scenes
