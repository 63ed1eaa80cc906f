#pragma once
// What every sound manager offers the screens, whether it is the menus' or the match's.

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;

  virtual void PlayButtonClick() = 0;
  // Pauses (true) or resumes (false) the manager's music.
  virtual void PauseMusic(bool pause) = 0;
};
