#pragma once
// The scene-wide rendering switches: for now the global fog, on or off for every camera.

namespace engine {

class RenderSettings {
 public:
  static bool fog() { return fog_; }
  static void setFog(bool on) { fog_ = on; }
  static void Reset() { fog_ = false; }  // process start state (registered with ProcessState)

 private:
  static inline bool fog_ = false;
};

}  // namespace engine
