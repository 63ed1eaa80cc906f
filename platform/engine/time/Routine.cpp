/*
 * Connects the C++20 coroutine machinery to the routine scheduler. Each co_await goes through an
 * await_transform that describes the wait as a RoutineWait and says whether it is already over. If
 * it is not, the coroutine suspends and await_suspend hands the wait to the scheduler, which later
 * resumes the frame. Coroutine handles only forward to the scheduler of the current engine.
 */
#include "platform/engine/time/Routine.h"

#include <exception>

#include "platform/engine/scenes/AsyncOperation.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"

namespace engine {

// A routine asked to stop counts as ended here, though its code may still be running up to its
// next wait.
bool Coroutine::IsRunning() const { return state_ && state_->running && !state_->stopRequested; }

void Coroutine::Stop() {
  // A handle can outlive the engine, so without a current one this does nothing.
  if (state_ && Engine::TryCurrent()) Engine::Current().routines().Stop(state_);
}

void Coroutine::Pause() {
  if (state_ && Engine::TryCurrent()) Engine::Current().routines().Pause(state_);
}

void Coroutine::Continue() {
  if (state_ && Engine::TryCurrent()) Engine::Current().routines().Continue(state_);
}

bool Coroutine::IsPaused() const { return IsRunning() && state_->paused; }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far was never released to the scheduler, so this object still owns it and
    // must destroy it.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();  // never started
}

void Routine::Awaiter::await_suspend(Handle handle) noexcept {
  // Relies on the promise's state pointer, which the scheduler's Start sets before the first
  // resume.
  Engine::Current().routines().Suspend(*handle.promise().state, std::move(wait));
}

// The exception ends here: it is logged and the coroutine goes to its final suspend point. The
// scheduler then sees it as done, and a waiting parent goes on as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    Debug::LogException(error.what());
  } catch (...) {
    Debug::LogException("unknown exception in a routine");
  }
}

namespace {
Routine::Awaiter Wait(RoutineWait::Kind kind) {
  Routine::Awaiter awaiter;
  awaiter.wait.kind = kind;
  return awaiter;
}
}  // namespace

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) { return Wait(RoutineWait::Kind::NextFrame); }

Routine::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  return Wait(RoutineWait::Kind::EndOfFrame);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
  Awaiter awaiter = Wait(RoutineWait::Kind::Seconds);
  // Holds a length for now; Suspend adds the current time to make it a due time.
  awaiter.wait.due = wait.seconds;
  return awaiter;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
  Awaiter awaiter = Wait(RoutineWait::Kind::Realtime);
  awaiter.wait.due = wait.seconds;
  return awaiter;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil&& wait) {
  Awaiter awaiter = Wait(RoutineWait::Kind::Until);
  // Tested at once, so a condition that already holds costs no frame.
  awaiter.ready = wait.predicate && wait.predicate();
  awaiter.wait.predicate = std::move(wait.predicate);
  return awaiter;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile&& wait) {
  Awaiter awaiter = Wait(RoutineWait::Kind::While);
  // An empty predicate counts as a wait that is over.
  awaiter.ready = !wait.predicate || !wait.predicate();
  awaiter.wait.predicate = std::move(wait.predicate);
  return awaiter;
}

// Start runs the child up to its first wait before returning. A child that never waits has ended
// by then, and the parent goes on without suspending.
Routine::Awaiter Routine::promise_type::await_transform(Routine&& child) {
  Coroutine started = Engine::Current().routines().Start(state->host.get(), std::move(child));
  return await_transform(started);
}

Routine::Awaiter Routine::promise_type::await_transform(const Coroutine& started) {
  Awaiter awaiter = Wait(RoutineWait::Kind::Child);
  awaiter.ready = !started.IsRunning();
  // Set only for a wait that will suspend; Suspend uses it to register this routine with the
  // child.
  if (!awaiter.ready) awaiter.wait.child = started.state();
  return awaiter;
}

Routine::Awaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& operation) {
  Awaiter awaiter = Wait(RoutineWait::Kind::Async);
  // A null operation counts as done, so the scheduler never has a null one to ask.
  awaiter.ready = !operation || operation->isDone();
  awaiter.wait.operation = operation;
  return awaiter;
}

}  // namespace engine
