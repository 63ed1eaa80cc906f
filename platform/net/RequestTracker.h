#pragma once
// The requests a client has started and not yet seen answered, so that destroying the client cancels them
// (their callbacks would otherwise reach owners that are gone).

#include <memory>
#include <mutex>
#include <vector>

#include "platform/net/NetRequest.h"

namespace engine::net {

class RequestTracker {
 public:
  void Track(const std::shared_ptr<NetRequestBase>& request);
  void CancelAll();
  std::size_t outstandingCount();

 private:
  std::mutex mutex_;
  std::vector<std::weak_ptr<NetRequestBase>> requests_;
};

}  // namespace engine::net
