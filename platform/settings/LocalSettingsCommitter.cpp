/*
 * Hands requested saves to the writer when a frame ends and flushes them on quitting.
 */
#include "platform/settings/LocalSettingsCommitter.h"

#include "platform/engine/runtime/Application.h"
#include "platform/settings/LocalSettings.h"

namespace engine {

LocalSettingsCommitter::LocalSettingsCommitter()
    : frameEnded_(Engine::Current().frameEnded.Subscribe([] { LocalSettings::CommitRequested(); })),
      quitting_(Application::quitting.Subscribe([] { LocalSettings::Flush(); })) {}

// Flushes while both subscriptions still exist, as members go after this body.
LocalSettingsCommitter::~LocalSettingsCommitter() { LocalSettings::Flush(); }

}  // namespace engine
