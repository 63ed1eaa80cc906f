#pragma once
// One background thread running jobs in the order they were queued. Stopping finishes the queued jobs first,
// so writes issued before a shutdown still reach the disk.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine::cloud {

class WorkerThread {
 public:
  // With waitForEachJob, Run returns only when the job is done: results still reach the main thread through
  // the frame loop, but on an exact frame (deterministic headless runs and tests).
  explicit WorkerThread(std::string name, bool waitForEachJob = false);
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void Run(std::function<void()> job);
  // Queues the job and waits for it (not from the worker itself).
  void RunAndWait(const std::function<void()>& job);
  void Stop();
  bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Loop();

  std::string name_;
  bool waitForEachJob_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine::cloud
