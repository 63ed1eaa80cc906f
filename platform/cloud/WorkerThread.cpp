/*
 * Runs queued jobs one after another on a single thread, with mutex_ guarding the queue and the
 * stop flag. Run and RunAndWait add jobs and wake Loop, which runs each one outside the lock so
 * that jobs can queue more. Stop only sets the flag; Loop leaves once the queue is empty.
 */
#include "platform/cloud/WorkerThread.h"

#include <future>

#include "platform/engine/runtime/Debug.h"

namespace engine::cloud {

// thread_ is declared last, so all that Loop uses is built before the thread starts.
WorkerThread::WorkerThread(std::string name, bool waitForEachJob)
    : name_(std::move(name)), waitForEachJob_(waitForEachJob), thread_([this] { Loop(); }) {}

WorkerThread::~WorkerThread() { Stop(); }

void WorkerThread::Run(std::function<void()> job) {
  // A job that queues another never waits for it, as the worker would be waiting for itself.
  if (waitForEachJob_ && !IsWorkerThread()) {
    RunAndWait(job);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerThread::RunAndWait(const std::function<void()>& job) {
  if (IsWorkerThread()) {
    job();
    return;
  }
  std::promise<void> done;
  auto finished = done.get_future();
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back([&] {
        job();
        done.set_value();
      });
      queued = true;
    }
  }
  // After Stop the job is dropped and the caller returns without it having run.
  if (!queued) return;
  wake_.notify_one();
  finished.wait();
}

void WorkerThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  wake_.notify_one();
  // A thread cannot join itself, so a Stop made from within a job leaves the join to a later call.
  if (thread_.joinable() && !IsWorkerThread()) thread_.join();
}

void WorkerThread::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping with nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job();
    } catch (const std::exception& error) {
      Debug::LogException(name_ + ": " + error.what());
    } catch (...) {
      Debug::LogException(name_ + ": unknown error");
    }
  }
}

}  // namespace engine::cloud
