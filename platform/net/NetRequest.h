#pragma once
// The handle of one request that runs on a worker thread. The result is set, and the callback called, on the
// main thread through MainThread::Post, on a later frame than the call that started it, exactly once.
// Cancel() (main thread) means nobody wants the answer any more: the callback is then never called, and
// the work stops early where it can. Routines can wait with WaitUntil([&] { return request->isDone(); }).

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/runtime/MainThread.h"

namespace engine::net {

// What every request has, whatever its result type: cancelling and asking whether it is answered.
class NetRequestBase {
 public:
  virtual ~NetRequestBase() = default;
  virtual bool isDone() const = 0;
  virtual void Cancel() = 0;
};

template <class Result>
class NetRequest : public NetRequestBase, public std::enable_shared_from_this<NetRequest<Result>> {
 public:
  using Callback = std::function<void(const Result&)>;

  explicit NetRequest(Callback callback) : callback_(std::move(callback)) {}

  bool isDone() const override { return result_.has_value(); }
  // Only meaningful once isDone().
  const Result& result() const { return *result_; }
  void Cancel() override {
    cancelled_.store(true);
    callback_ = nullptr;
  }
  bool isCancelled() const { return cancelled_.load(); }
  // Workers read this to stop early.
  const std::atomic<bool>& cancelFlag() const { return cancelled_; }

  // Worker side: hands the result to the main thread. Call once.
  void Deliver(Result result) {
    auto self = this->shared_from_this();
    MainThread::Post([self, result = std::move(result)]() mutable { self->Finish(std::move(result)); });
  }

 private:
  void Finish(Result result) {
    if (result_.has_value()) return;
    result_ = std::move(result);
    if (cancelled_.load()) return;
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(*result_);
  }

  Callback callback_;
  std::optional<Result> result_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace engine::net
