#pragma once
// A sound by name and length. Lengths are content: content/audio/clips.json maps clip names to seconds
// (the format is in README.md beside this file). No samples are loaded; a clip is what a source needs to
// know how long it plays.

#include <memory>
#include <string>

namespace engine::audio {

class AudioClip {
 public:
  // The clip of that name from content/audio/clips.json, made once per process. Null, with an error line,
  // when the name is not listed.
  static std::shared_ptr<const AudioClip> Load(const std::string& name);
  // A clip made in code (tests, tools); a negative or non-finite length becomes 0.
  static std::shared_ptr<const AudioClip> Create(std::string name, float length);
  // Forgets the loaded list and clips (sources keep the clips they hold).
  static void ClearCache();

  AudioClip(std::string name, float length);

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds at pitch 1

 private:
  std::string name_;
  float length_ = 0.f;
};

}  // namespace engine::audio
