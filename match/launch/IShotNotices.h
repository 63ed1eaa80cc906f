#pragma once
// The match screen's notices about a missed release: late when the bar was falling, early when it was rising,
// "slightly" for a release above 0.82 of the bar.

class IShotNotices {
 public:
  virtual ~IShotNotices() = default;
  virtual void EarlyOrLateNotification(bool isDescendingBar, bool isSlightly) = 0;
};
