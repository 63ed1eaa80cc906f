/*
 * Defines the coroutine plumbing. Calling a routine function yields a Routine that owns the
 * suspended frame, and release() gives that handle up. Inside the body each co_await passes
 * through a promise await_transform overload, which returns an Awaiter carrying a RoutineWait.
 * RoutineState keeps the handle together with the host, a wait and the run flags, and Coroutine is
 * a shared reference to it.
 */
#pragma once
// Routines that wait across frames, written as C++20 coroutines:
//
//   Routine Fade() { while (alpha > 0) { alpha -= Time::deltaTime(); co_await NextFrame{}; } }
//   StartCoroutine(Fade());
//
// A routine lives on a host behaviour; it stops when the host's object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Behaviour;
class AsyncOperation;
struct RoutineState;

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  double seconds;
};
struct WaitForSecondsRealtime {
  double seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

// A handle to a started routine.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame, Child, Async };
  Kind kind = Kind::None;
  double due = 0.0;
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> child;
  std::shared_ptr<AsyncOperation> operation;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle handle) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // The body does not start when the function is called; it runs only once the handle is
    // resumed.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Suspending at the end keeps the frame alive, so the handle can still be asked whether it is
    // done; the frame must then be destroyed explicitly.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // With these overloads present, co_await in a routine accepts only types that match one of
    // them.
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitForEndOfFrame);
    Awaiter await_transform(WaitForSeconds wait);
    Awaiter await_transform(WaitForSecondsRealtime wait);
    Awaiter await_transform(WaitUntil wait);
    Awaiter await_transform(WaitWhile wait);
    Awaiter await_transform(Routine&& child);  // runs the child on the same host and waits for its end
    Awaiter await_transform(const Coroutine& started);
    Awaiter await_transform(std::shared_ptr<AsyncOperation> operation);
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // The caller takes over the frame and must see to its destruction.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct RoutineState {
  Routine::Handle handle;
  // Weak, since a shared pointer to itself would never let the state be freed.
  std::weak_ptr<RoutineState> self;
  Ref<Behaviour> host;
  RoutineWait wait;
  std::uint64_t waitFrame = 0;
  bool running = true;
  bool executing = false;
  bool stopRequested = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;
};

}  // namespace engine
