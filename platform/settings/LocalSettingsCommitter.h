#pragma once
// Takes the local settings' saves off the frame: at the end of every frame the saves asked for during it go to
// the store's writer thread (one commit per frame at most), after the commit of the frame before has reached
// the disk. So a save asked in a frame is durable by the end of the next one. Quitting, and the end of the
// engine, wait for every save asked for. LocalSettings::Save adds it to the running engine.

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"

namespace engine {

class LocalSettingsCommitter : public EngineSystem {
 public:
  LocalSettingsCommitter();
  ~LocalSettingsCommitter() override;
  LocalSettingsCommitter(const LocalSettingsCommitter&) = delete;
  LocalSettingsCommitter& operator=(const LocalSettingsCommitter&) = delete;

 private:
  Subscription frameEnded_;
  Subscription quitting_;
};

}  // namespace engine
