#pragma once
// Routines that wait across frames, written as C++20 coroutines:
//
//   Routine Fade() { while (alpha > 0) { alpha -= Time::deltaTime(); co_await NextFrame{}; } }
//   StartCoroutine(Fade());
//
// A routine lives on a host behaviour; it stops when the host's object is deactivated or destroyed.
//
// The compiler we build with (GCC 12) destroys the temporaries of a co_await expression twice: a lambda
// written inside `co_await WaitUntil{...}` that captures anything with a destructor (a shared_ptr, a Ref, a
// string) is released twice. Name such a lambda first and pass it by name:
//
//   auto answered = [request] { return request->isDone(); };
//   co_await WaitUntil{answered};
//
// WaitUntil and WaitWhile refuse such a lambda at compile time; keep other temporaries with destructors (a
// std::string argument of a child routine, say) out of co_await expressions too.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/time/FramePool.h"
#include "platform/engine/objects/Ref.h"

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
namespace detail {
// A predicate that may stand in a co_await expression: a named one (copied here), or a temporary that has
// nothing to release.
template <class F>
std::function<bool()> AwaitablePredicate(F&& predicate) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                "name this lambda before the co_await: its captures would be destroyed twice (see Routine.h)");
  return std::function<bool()>(std::forward<F>(predicate));
}
}  // namespace detail

class WaitUntil {
 public:
  template <class F>
  WaitUntil(F&& condition) : predicate(detail::AwaitablePredicate(std::forward<F>(condition))) {}  // NOLINT
  std::function<bool()> predicate;
};
class WaitWhile {
 public:
  template <class F>
  WaitWhile(F&& condition) : predicate(detail::AwaitablePredicate(std::forward<F>(condition))) {}  // NOLINT
  std::function<bool()> predicate;
};

// A handle to a started routine.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool IsRunning() const;
  void Stop();
  // Takes a running routine off the schedule with its state kept; Continue puts it back on and runs the code
  // after its pending wait at once, as if that wait were over. A paused routine still ends with its host.
  void Pause();
  void Continue();
  bool IsPaused() const;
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

    // Frames come from the routine frame pool: starting a routine allocates nothing in a steady game.
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* frame) noexcept { FramePool::Free(frame); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitForEndOfFrame);
    Awaiter await_transform(WaitForSeconds wait);
    Awaiter await_transform(WaitForSecondsRealtime wait);
    Awaiter await_transform(WaitUntil&& wait);
    Awaiter await_transform(WaitWhile&& wait);
    Awaiter await_transform(Routine&& child);  // runs the child on the same host and waits for its end
    Awaiter await_transform(const Coroutine& started);
    Awaiter await_transform(const std::shared_ptr<AsyncOperation>& operation);
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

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
  std::weak_ptr<RoutineState> self;
  Ref<Behaviour> host;
  RoutineWait wait;
  std::uint64_t waitFrame = 0;
  bool running = true;
  bool executing = false;
  bool stopRequested = false;
  bool paused = false;
  // The routines that wait for this one to end; pooled, as the states are, since a child starts many times a match.
  std::vector<std::weak_ptr<RoutineState>, FramePool::Allocator<std::weak_ptr<RoutineState>>> waiters;
};

}  // namespace engine
