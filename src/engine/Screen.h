#pragma once

namespace romp {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

// The display of one app. A window backend writes the size; the game sets the rest.
class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  int width() const { return width_; }
  int height() const { return height_; }
  float dpi() const { return dpi_; }
  void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }
  void SetDpi(float dpi) { dpi_ = dpi; }

  ScreenOrientation orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation o) { orientation_ = o; }
  bool IsPortrait() const {
    return orientation_ == ScreenOrientation::Portrait ||
           orientation_ == ScreenOrientation::PortraitUpsideDown;
  }

  // Seconds before the device may dim; kNeverSleep keeps it awake.
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

 private:
  int width_ = 1280;
  int height_ = 720;
  float dpi_ = 96;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  int sleepTimeout_ = kSystemSetting;
};

}  // namespace romp
