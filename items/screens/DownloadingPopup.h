#pragma once
// The pop-ups shown while an item is being downloaded and built. They ignore the back key, so the player cannot
// leave them; the screen that opened one closes it when the build answers, however it answers.

#include <string>

namespace DownloadingPopup {

void Open(const std::string& menuName);
// One back step with the back key allowed for it; nothing when the pop-up is not open.
void Close(const std::string& menuName);

}  // namespace DownloadingPopup
