#pragma once
// The tutorial court: until the tutorial's own steps exist, the built-in city with a plain first match. When
// its result shows, the tutorial match counts as played (the checkpoint GAMEPLAY_FINISHED is saved and
// "global" uploaded, for a player who had not got that far) with the starting balances and the tutorial pack
// queued for the home scene's first slot, so the next start goes home; its Continue goes home through the
// scene switcher.

namespace scenes {

void BuildCity1Tutorial();

}  // namespace scenes
