#pragma once
// A list (or string) for one pass of a loop that may run again inside itself (a callback that sends an event,
// updates an animator, logs a line, and so on): it is taken from a per-thread pool of spare ones and given
// back empty, with its capacity, when the pass ends. Once the pool has warmed up, taking one allocates
// nothing; they may nest.

#include <utility>
#include <vector>

namespace engine {

template <class Container>
class Pooled {
 public:
  Pooled() {
    if (auto* spares = Spares(); spares && !spares->empty()) {
      value_ = std::move(spares->back());
      spares->pop_back();
    }
  }
  ~Pooled() {
    value_.clear();
    if (auto* spares = Spares()) spares->push_back(std::move(value_));
  }
  Pooled(const Pooled&) = delete;
  Pooled& operator=(const Pooled&) = delete;

  Container& operator*() { return value_; }
  Container* operator->() { return &value_; }
  const Container& operator*() const { return value_; }
  const Container* operator->() const { return &value_; }

 private:
  // Null once this thread's pool is gone (a line logged while the program shuts down, say): then a fresh one.
  static std::vector<Container>* Spares() {
    static thread_local bool gone = false;
    struct Pool {
      std::vector<Container> spares;
      ~Pool() { gone = true; }
    };
    if (gone) return nullptr;
    static thread_local Pool pool;
    return &pool.spares;
  }

  Container value_;
};

}  // namespace engine
