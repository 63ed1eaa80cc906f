#pragma once
// The device screen: its size in pixels and whether it may sleep.

namespace engine {

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  static int width() { return width_; }
  static int height() { return height_; }
  static void SetResolution(int width, int height) {
    width_ = width;
    height_ = height;
  }
  static int sleepTimeout() { return sleepTimeout_; }
  static void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
  static void Reset() {
    width_ = 1080;
    height_ = 1920;
    sleepTimeout_ = SystemSetting;
  }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline int sleepTimeout_ = SystemSetting;
};

}  // namespace engine
