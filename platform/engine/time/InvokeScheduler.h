#pragma once
// Delayed calls by name, in scaled time: run by due time, then in the order they were scheduled.
// Names are kept once each for the process (KeptName), so that scheduling a call by a name seen before allocates
// nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/objects/Ref.h"
#include "platform/engine/text/KeptName.h"

namespace engine {

class Behaviour;

class InvokeScheduler {
 public:
  void Schedule(Behaviour* host, std::string_view name, double delaySeconds, double repeatSeconds, bool repeating,
                std::function<void()> call);
  void Cancel(const Behaviour* host, std::string_view name);
  void CancelAll(const Behaviour* host);
  bool IsInvoking(const Behaviour* host, std::string_view name) const;
  bool IsInvoking(const Behaviour* host) const;
  void RunDue();
  void Clear() { entries_.clear(); }
  std::size_t pendingCount() const;

 private:
  struct Entry {
    Ref<Behaviour> host;
    const Behaviour* hostKey = nullptr;
    KeptName name;
    double due = 0.0;
    double repeat = 0.0;
    bool repeating = false;
    bool cancelled = false;
    std::uint64_t scheduledFrame = 0;
    std::uint64_t sequence = 0;
    std::function<void()> call;
  };

  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::shared_ptr<Entry>> due_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace engine
