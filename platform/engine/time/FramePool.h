#pragma once
// Memory for what the game starts and ends many times a match (routine frames and their states, delayed calls):
// blocks of a few sizes kept on free lists of each thread, so that starting a routine or scheduling a call
// allocates nothing once one of its size has ended before. Blocks above the largest size come from the heap as
// usual. A block may be given back on another thread than the one it came from.
// Under AddressSanitizer every block comes from the heap, so that a frame used after its end is still caught.

#include <cstddef>

namespace engine {

class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block) noexcept;

  // For std::allocate_shared.
  template <class T>
  struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT
    T* allocate(std::size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { Free(block); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
      return true;
    }
  };
};

}  // namespace engine
