#pragma once
// What the courts list asks of the versus lobby's opponent generator when a court is entered: a new opponent for
// a match on that court.

class IOpponentSetup {
 public:
  virtual ~IOpponentSetup() = default;

  // The court's position, the highest unlocked court's position, the last court's position; whether items of
  // the courts ahead may be drawn; the trophies for the selected court (not read).
  virtual void Setup(int courtIndex, int highestUnlockedCourtIndex, int maxCourtIndex, bool allowItemsForNextCourt,
                     int trophiesForSelectedCourt) = 0;
};
