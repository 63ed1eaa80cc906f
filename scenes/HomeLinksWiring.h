#pragma once
// Connects the home screen's links to the code that answers them: the loot-box service object of the home
// scene (the stored box, the catalogue sync, the thumbnails, the slots beside it and their count), the opening
// screen's source and the tutorial's checkpoint. The season pass and the tournament screens stay unset until
// they exist; the versus lobby's hand-over is wired with the lobby.

namespace scenes {

void WireHomeLinks();

}  // namespace scenes
