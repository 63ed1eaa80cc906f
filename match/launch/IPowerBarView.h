#pragma once
// The player's power bar as the launcher sees it: it swaps the bar's picture for the outcome of a shot
// (3 the perfect bar, 4 the air-ball bar).

class IPowerBarView {
 public:
  virtual ~IPowerBarView() = default;
  virtual void UpdateProgressBar(int spriteCode) = 0;
};
