/*
 * Owns the started coroutines and decides when each goes on. Start runs a routine to its first
 * wait, Suspend records that wait, and ResumeDue or ResumeEndOfFrame resumes it once the wait is
 * over; a parent waiting for a child is resumed by the child's end instead. Resume and Release run
 * game code, which may call back into the scheduler, so flags and handles are updated before that
 * code runs. Ended routines stay in the list until Compact removes them.
 */
#include "platform/engine/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/scenes/AsyncOperation.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Pooled.h"
#include "platform/engine/time/Time.h"

namespace engine {

// Suspended frames are not freed by their handles, so they are destroyed here along with the
// locals they hold.
RoutineScheduler::~RoutineScheduler() { StopEverything(); }

Coroutine RoutineScheduler::Start(Behaviour* host, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  auto state = std::allocate_shared<RoutineState>(FramePool::Allocator<RoutineState>{});
  state->handle = handle;
  // Weak, because a shared pointer to itself would keep the state alive for good.
  state->self = state;
  state->host = host;
  // Must be set before Resume, since the first co_await reads it. The pointer is raw because the
  // state owns the frame.
  handle.promise().state = state.get();
  // Listed before its code first runs, so a stop issued from that code finds it.
  routines_.push_back(state);
  Resume(state);
  return Coroutine(state);
}

void RoutineScheduler::Suspend(RoutineState& state, RoutineWait wait) {
  // Ready compares this with the current frame, so a wait it decides lasts at least until the next
  // frame, even WaitForSeconds of zero.
  state.waitFrame = static_cast<std::uint64_t>(Time::frameCount());
  // Turns a length into a moment: 2 seconds asked for at time 10 are due at 12. Scaled and real
  // time are separate clocks, so each kind adds its own.
  if (wait.kind == RoutineWait::Kind::Seconds) wait.due += Time::time();
  if (wait.kind == RoutineWait::Kind::Realtime) wait.due += Time::realtimeSinceStartup();
  if (wait.kind == RoutineWait::Kind::Child && wait.child) {
    wait.child->waiters.push_back(state.self);  // the child resumes this routine when it ends
  }
  state.wait = std::move(wait);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  // Resuming a coroutine that is already running, or one whose frame is gone, is undefined, so
  // both are refused here.
  if (!state->running || state->executing || !state->handle) return;
  // Cleared first, so the old wait cannot be matched while the routine runs; Suspend fills in the
  // next one.
  state->wait = {};
  state->executing = true;
  state->handle.resume();
  state->executing = false;
  // A stop asked for while the code ran takes effect here, once the routine has suspended or
  // finished.
  if (state->stopRequested || state->handle.done()) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
  if (!state->handle) return;
  // Set before Release, so destructors and parents that run there already see the routine as
  // ended.
  state->running = false;
  Release(state);
}

void RoutineScheduler::Release(const std::shared_ptr<RoutineState>& state) {
  Routine::Handle handle = state->handle;
  // Cleared before destroy: destructors of the frame's locals may call back into the scheduler,
  // and must not find a handle to destroy again.
  state->handle = {};
  handle.destroy();
  // A parent that waits for this routine goes on at once, unless it is ending too.
  auto waiters = std::move(state->waiters);
  for (const auto& weak : waiters) {
    auto parent = weak.lock();
    // The parent may have been stopped or have moved on to another wait since it registered. A
    // paused one is left alone and goes on through Continue.
    if (parent && parent->running && !parent->stopRequested && !parent->paused && parent->wait.kind == RoutineWait::Kind::Child &&
        parent->wait.child == state)
      Resume(parent);
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || !state->running) return;
  // A running frame cannot be destroyed under its own code, so the stop is only noted, and Resume
  // finishes the routine.
  if (state->executing) {
    state->stopRequested = true;  // ends when it next suspends
    return;
  }
  Finish(state);
}

void RoutineScheduler::Pause(const std::shared_ptr<RoutineState>& state) {
  // A routine that pauses itself still runs to its next wait; after that Ready holds it back.
  if (state && state->running && !state->stopRequested) state->paused = true;
}

void RoutineScheduler::Continue(const std::shared_ptr<RoutineState>& state) {
  if (!state || !state->running || state->stopRequested || !state->paused) return;
  state->paused = false;
  // With the host gone there is nothing to go on for, so the routine ends instead of running.
  if (!state->host) {
    Stop(state);
    return;
  }
  // A routine that continues itself goes on from its next wait as usual.
  if (state->executing) return;
  if (state->wait.kind == RoutineWait::Kind::Child && state->wait.child) {
    // The wait is being cut short, so the child must forget this parent; otherwise a second wait
    // on the same child would register it twice.
    std::erase_if(state->wait.child->waiters, [&](const std::weak_ptr<RoutineState>& w) { return w.lock() == state; });
  }
  Resume(state);
}

void RoutineScheduler::StopMatching(const std::function<bool(const RoutineState&)>& matches) {
  // Two passes: mark every routine that ends first, so a waiting parent that also ends is not resumed.
  Pooled<std::vector<std::shared_ptr<RoutineState>>> ending;
  // Shared copies are collected because releasing a frame can start or stop routines and change
  // the list.
  for (const auto& state : routines_) {
    if (state->running && matches(*state)) ending->push_back(state);
  }
  for (const auto& state : *ending) {
    if (state->executing) {
      state->stopRequested = true;
    } else {
      state->running = false;
    }
  }
  // The handle is checked again, as an earlier release in this loop may have led to this frame's
  // end. Executing routines are left to Resume.
  for (const auto& state : *ending)
    if (!state->executing && state->handle) Release(state);
}

void RoutineScheduler::StopAll(const Behaviour* host) {
  StopMatching([host](const RoutineState& state) { return state.host.get() == host; });
}

void RoutineScheduler::StopAllOn(const GameObject* object) {
  StopMatching([object](const RoutineState& state) {
    const Behaviour* host = state.host.get();
    // Routines whose host no longer exists are ended too, whichever object was asked for.
    return host == nullptr || host->gameObject() == object;
  });
}

void RoutineScheduler::StopEverything() {
  StopMatching([](const RoutineState&) { return true; });
  routines_.clear();
}

bool RoutineScheduler::Ready(const RoutineState& state) const {
  if (state.paused) return false;
  const auto frame = static_cast<std::uint64_t>(Time::frameCount());
  // Keeps a routine from going on twice in a frame: one that suspended in frame 7 is ready in
  // frame 8 at the earliest.
  if (frame <= state.waitFrame) return false;
  switch (state.wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Seconds:
      return Time::IsDue(Time::time(), state.wait.due);
    case RoutineWait::Kind::Realtime:
      return Time::IsDue(Time::realtimeSinceStartup(), state.wait.due);
    case RoutineWait::Kind::Until:
      return state.wait.predicate();
    case RoutineWait::Kind::While:
      return !state.wait.predicate();
    case RoutineWait::Kind::Async:
      return state.wait.operation->isDone();
    // Not decided by polling: ResumeEndOfFrame handles the first and the child's own Release the
    // second.
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Child:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  // Taken before the loop, so routines started during this pass, which are appended, are not
  // looked at in it.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Looked at in place; a routine is held only while game code runs for it (a condition, or the routine
    // itself), as that code may start or stop routines and so change the list.
    const RoutineState& waiting = *routines_[i];
    if (!waiting.running || waiting.executing) continue;
    if (!waiting.host) {
      // Passed as a copy: a reference into the list would dangle if the code run by the stop made
      // the vector grow.
      Stop(std::shared_ptr<RoutineState>(routines_[i]));
      continue;
    }
    const auto kind = waiting.wait.kind;
    if (kind == RoutineWait::Kind::Until || kind == RoutineWait::Kind::While) {
      // Held before Ready, because the predicate is game code and may change the list or end this
      // very routine.
      const std::shared_ptr<RoutineState> state = routines_[i];
      if (Ready(*state)) Resume(state);
    } else if (Ready(waiting)) {
      Resume(std::shared_ptr<RoutineState>(routines_[i]));
    }
  }
  Compact();
}

// Collects the waiting routines first, so one that waits for the end of the frame in a loop goes
// on once per call.
void RoutineScheduler::ResumeEndOfFrame() {
  Pooled<std::vector<std::shared_ptr<RoutineState>>> waiting;
  for (const auto& state : routines_) {
    if (state->running && !state->executing && !state->paused && state->wait.kind == RoutineWait::Kind::EndOfFrame)
      waiting->push_back(state);
  }
  for (const auto& state : *waiting) {
    // Tested again, since a routine resumed earlier in this loop may have stopped, paused or
    // continued this one.
    if (state->running && !state->paused && state->wait.kind == RoutineWait::Kind::EndOfFrame) Resume(state);
  }
  Compact();
}

// Paused routines count, as do those asked to stop that have not yet given back control.
std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& state) { return state->running; }));
}

// Called only after the loops above are through, since erasing shifts the indices they use. A
// Coroutine handle still keeps its own state alive afterwards.
void RoutineScheduler::Compact() {
  std::erase_if(routines_, [](const auto& state) { return !state->running && !state->executing; });
}

}  // namespace engine
