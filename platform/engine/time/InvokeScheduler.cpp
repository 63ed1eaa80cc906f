/*
 * Keeps delayed calls as shared entries and runs those that are due when RunDue is called.
 * Cancelling only marks an entry; RunDue skips marked entries and erases them at its end. This
 * lets a running call schedule or cancel others without disturbing the pass, which works on its
 * own sorted list.
 */
#include "platform/engine/time/InvokeScheduler.h"

#include <algorithm>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/time/FramePool.h"
#include "platform/engine/time/Time.h"

namespace engine {

void InvokeScheduler::Schedule(Behaviour* host, std::string_view name, double delaySeconds, double repeatSeconds,
                               bool repeating, std::function<void()> call) {
  auto entry = std::allocate_shared<Entry>(FramePool::Allocator<Entry>{});  // pooled: no allocation in a steady game
  entry->host = host;
  // Compared as an address by Cancel and IsInvoking and never dereferenced; whether the host still
  // exists is asked of the Ref.
  entry->hostKey = host;
  entry->name = KeptName(name);
  // A negative or NaN delay counts as zero. Even then the call waits for a later frame, because
  // RunDue also compares scheduledFrame.
  entry->due = Time::time() + std::max(0.0, delaySeconds);
  entry->repeat = repeatSeconds;
  entry->repeating = repeating;
  entry->scheduledFrame = static_cast<std::uint64_t>(Time::frameCount());
  entry->sequence = nextSequence_++;
  entry->call = std::move(call);
  entries_.push_back(std::move(entry));
}

void InvokeScheduler::Cancel(const Behaviour* host, std::string_view name) {
  for (auto& entry : entries_)
    if (entry->hostKey == host && entry->name == name) entry->cancelled = true;
}

void InvokeScheduler::CancelAll(const Behaviour* host) {
  for (auto& entry : entries_)
    if (entry->hostKey == host) entry->cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Behaviour* host, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
    return !entry->cancelled && entry->hostKey == host && entry->name == name;
  });
}

bool InvokeScheduler::IsInvoking(const Behaviour* host) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return !entry->cancelled && entry->hostKey == host; });
}

std::size_t InvokeScheduler::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->cancelled; }));
}

// Collects the due entries first and calls them afterwards, since a call may add to entries_ and
// so move its storage.
void InvokeScheduler::RunDue() {
  const double now = Time::time();
  const auto frame = static_cast<std::uint64_t>(Time::frameCount());
  // Kept between frames; a due call never runs the scheduler again.
  std::vector<std::shared_ptr<Entry>>& due = due_;
  due.clear();
  for (const auto& entry : entries_) {
    if (entry->cancelled) continue;
    if (!entry->host) {
      entry->cancelled = true;
      continue;
    }
    if (frame > entry->scheduledFrame && Time::IsDue(now, entry->due)) due.push_back(entry);
  }
  // The sequence settles equal due times, as std::sort alone does not keep the order of equal
  // elements.
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
  });
  for (const auto& entry : due) {
    // Checked again because an earlier call in this pass may have cancelled this entry or ended
    // its host.
    if (entry->cancelled || !entry->host) continue;
    if (entry->repeating && entry->repeat > 0.0) {
      // Steps from the planned time, not from now, so small delays do not add up: due at 10.0 with
      // a repeat of 0.5, run at 10.2, it is next due at 10.5. When the new time is already late it
      // becomes now, and the missed calls are dropped.
      entry->due += entry->repeat;
      if (Time::IsLate(now, entry->due)) entry->due = now;  // never more than one call a frame
      entry->scheduledFrame = frame;
    } else {
      // Marked before the call, so IsInvoking no longer counts this entry inside it, and a call
      // that schedules itself again gets a new entry.
      entry->cancelled = true;
    }
    // The list above holds the entry while it runs; a call may cancel it but never replaces its function.
    entry->call();
  }
  // Lets go of the shared entries but keeps the vector's capacity for the next frame.
  due.clear();
  std::erase_if(entries_, [](const auto& entry) { return entry->cancelled; });
}

}  // namespace engine
