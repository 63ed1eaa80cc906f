/*
 * Hands out blocks with a small header that records their size class, and keeps freed blocks on
 * per-thread lists for reuse. Allocate takes from the list of the class or goes to the heap; Free
 * reads the header to choose between the same two. No lock is needed, since a thread touches only
 * its own lists.
 */
#include "platform/engine/time/FramePool.h"

#include <array>
#include <cstdint>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64;        // block sizes are multiples of this
constexpr std::size_t kClasses = 64;     // up to 4 KiB
constexpr std::size_t kHeader = 16;      // the block's size class, ahead of what the caller gets; keeps alignment
constexpr std::uint32_t kUnpooled = ~0u;

// Laid over the start of a freed block, header included, which is why Allocate writes the class
// again on reuse.
struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::array<FreeBlock*, kClasses> heads{};
  ~Lists();
};

// Kept outside Lists and without a destructor, so it can still be read after this thread's lists
// are destroyed.
thread_local bool listsGone = false;

Lists::~Lists() {
  listsGone = true;
  for (FreeBlock* head : heads)
    while (head) {
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
}

Lists* ThreadLists() {
  if (listsGone) return nullptr;  // this thread is ending: blocks go straight back to the heap
  static thread_local Lists lists;
  return &lists;
}

std::uint32_t& ClassOf(void* start) { return *static_cast<std::uint32_t*>(start); }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  // Rounds up with the header counted: 100 bytes give (100 + 16 + 63) / 64 = 2, a 128-byte block.
  // The largest pooled class is 63, which leaves the caller 4016 bytes.
  const std::size_t sizeClass = (size + kHeader + kStep - 1) / kStep;
  Lists* lists = kPooled && sizeClass < kClasses ? ThreadLists() : nullptr;
  void* start = nullptr;
  if (lists && lists->heads[sizeClass]) {
    FreeBlock* block = lists->heads[sizeClass];
    lists->heads[sizeClass] = block->next;
    start = block;
  } else {
    // A pooled block gets the full size of its class, since its next user may need more than this
    // one.
    start = ::operator new(lists ? sizeClass * kStep : size + kHeader);
  }
  ClassOf(start) = lists ? static_cast<std::uint32_t>(sizeClass) : kUnpooled;
  return static_cast<char*>(start) + kHeader;
}

void FramePool::Free(void* block) noexcept {
  if (!block) return;
  void* start = static_cast<char*>(block) - kHeader;
  const std::uint32_t sizeClass = ClassOf(start);
  // A pooled block joins the list of the thread that frees it. If that thread's lists are gone it
  // goes to the heap, where every block came from.
  Lists* lists = sizeClass != kUnpooled ? ThreadLists() : nullptr;
  if (!lists) {
    ::operator delete(start);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(start);
  freed->next = lists->heads[sizeClass];
  lists->heads[sizeClass] = freed;
}

}  // namespace engine
