#pragma once
// Keeps every started routine and resumes the ones whose wait is over, in start order.

#include <memory>
#include <vector>

#include "platform/engine/time/Routine.h"

namespace engine {

class GameObject;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  Coroutine Start(Behaviour* host, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAll(const Behaviour* host);
  void StopAllOn(const GameObject* object);
  void StopEverything();
  void Pause(const std::shared_ptr<RoutineState>& state);
  void Continue(const std::shared_ptr<RoutineState>& state);

  // Sets the wait of a routine that is about to suspend.
  void Suspend(RoutineState& state, RoutineWait wait);

  void ResumeDue();         // frame waits, timed waits, conditions and async operations
  void ResumeEndOfFrame();  // end-of-frame waits
  std::size_t runningCount() const;

 private:
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(const std::shared_ptr<RoutineState>& state);
  void Release(const std::shared_ptr<RoutineState>& state);  // destroys the frame, wakes waiting parents
  void StopMatching(const std::function<bool(const RoutineState&)>& matches);
  bool Ready(const RoutineState& state) const;
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
