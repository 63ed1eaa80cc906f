#pragma once
// The progress of work that finishes on a later frame (a scene load, say). Routines can await it.
// Work that ends without its result (a background scene load a plain load overrode) is done and dropped,
// with its progress left where it stood.

#include <functional>
#include <memory>

#include "platform/engine/Event.h"

namespace engine {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool dropped() const { return dropped_; }
  // A scene load with activation held stops at 0.9 until this is set again.
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void setAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  Event<AsyncOperation&> completed;

  void SetProgress(float progress) { progress_ = progress; }
  void Complete() {
    if (done_) return;
    progress_ = 1.f;
    done_ = true;
    completed.Raise(*this);
  }
  void Drop() {
    if (done_) return;
    dropped_ = true;
    done_ = true;
    completed.Raise(*this);
  }

 private:
  float progress_ = 0.f;
  bool done_ = false;
  bool dropped_ = false;
  bool allowSceneActivation_ = true;
};

}  // namespace engine
