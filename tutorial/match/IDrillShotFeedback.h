#pragma once
// What the tutorial's launcher tells the drill's screen about a missed drill shot (the drill's screen,
// Tut_UIManager, implements it; the launcher holds it as a component reference, like its match screen).

class IDrillShotFeedback {
 public:
  virtual ~IDrillShotFeedback() = default;
  // The drill's toast: "Try to release finger earlier!" (late) or "Try holding finger a bit longer!" (early).
  virtual void ShowToastMessage(bool isLate) = 0;
  // The status of the shot in flight: "SlightlyLate", "Late", "SlightlyEarly" or "Early".
  virtual void EarlyOrLateNotification(bool isLate, bool isSlightly) = 0;
};
