/*
 * Looks up clip lengths by name and hands out shared clips. The first Load reads the whole list
 * into a process-wide cache, and later calls for a name return the same object until ClearCache
 * empties the cache. One mutex guards the list and the clips.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/KeptName.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/objects/Resources.h"

namespace engine::audio {

namespace {

constexpr const char* kClipList = "audio/clips.json";

// ReadList takes no lock of its own, so its caller must hold the mutex, as Load does.
struct Cache {
  std::mutex mutex;
  bool listRead = false;
  std::map<std::string, float> lengths;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips;
};

Cache& TheCache() {
  static Cache cache;
  static const bool registered =
      ProcessState::RegisterReset("engine::audio::AudioClip", [] { AudioClip::ClearCache(); });
  (void)registered;
  return cache;
}

// Reads the clip list once; bad entries are skipped with an error line.
void ReadList(Cache& cache) {
  // Set before the file is read, so a missing or malformed list is reported once and not read
  // again until ClearCache.
  cache.listRead = true;
  auto text = Resources::ReadContentFile(kClipList);
  if (!text) {
    Debug::LogError(std::string("Audio: content/") + kClipList + " is missing; no clips are known");
    return;
  }
  // With exceptions off, malformed JSON comes back as a discarded value and ends in the error line
  // below.
  auto data = nlohmann::json::parse(*text, nullptr, false);
  const nlohmann::json* clips = nullptr;
  if (!data.is_discarded() && data.is_object()) {
    auto it = data.find("clips");
    if (it != data.end() && it->is_object()) clips = &*it;
  }
  if (!clips) {
    Debug::LogError(std::string("Audio: content/") + kClipList + " has no \"clips\" object");
    return;
  }
  for (const auto& [name, value] : clips->items()) {
    // An entry may be a bare number or an object: 1.5 and {"length": 1.5} both give 1.5 seconds.
    // Zero is accepted, while -1 or a string is skipped.
    std::optional<double> length;
    if (value.is_number()) length = value.get<double>();
    if (value.is_object())
      if (auto l = value.find("length"); l != value.end() && l->is_number()) length = l->get<double>();
    if (!length || !std::isfinite(*length) || *length < 0.0) {
      Debug::LogError("Audio: clip '" + name + "' has no valid length; skipped");
      continue;
    }
    cache.lengths[name] = static_cast<float>(*length);
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, float length)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0.f ? length : 0.f) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float length) {
  (void)KeptName(name);  // the record of its plays names it from here on without a copy
  return std::make_shared<const AudioClip>(std::move(name), length);
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name) {
  auto& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
  if (!cache.listRead) ReadList(cache);
  auto length = cache.lengths.find(name);
  if (length == cache.lengths.end()) {
    Debug::LogError("Audio: clip '" + name + "' is not in content/" + kClipList);
    return nullptr;
  }
  auto clip = Create(name, length->second);
  // Only found clips are stored, so an unlisted name logs its error on each call.
  cache.clips[name] = clip;
  return clip;
}

void AudioClip::ClearCache() {
  auto& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.listRead = false;
  cache.lengths.clear();
  cache.clips.clear();
}

}  // namespace engine::audio
