#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

// Application-level settings and requests of one app: frame rate, quality levels, the
// device language, quitting and opening links (through a platform hook).
class AppSettings {
 public:
  AppSettings();

  // -1 lets the platform choose.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  const std::vector<std::string>& qualityNames() const { return qualityNames_; }
  void SetQualityNames(std::vector<std::string> names);
  int qualityLevel() const { return qualityLevel_; }
  // Out-of-range levels are clamped to the known ones.
  void SetQualityLevel(int level);

  // The device's language by its English name ("English", "Russian", "Chinese", ...).
  const std::string& systemLanguage() const { return systemLanguage_; }
  void SetSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }
  // Maps a POSIX locale ("ru_RU.UTF-8", "pt_BR", "zh_CN") to a language name; "Unknown" when
  // the language is not one the platform names, "English" for an empty or "C" locale.
  static std::string LanguageFromLocale(std::string_view locale);

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Links go through the platform hook when one is set; every request is recorded.
  using OpenUrlHook = std::function<void(const std::string&)>;
  void SetOpenUrlHook(OpenUrlHook hook) { openUrl_ = std::move(hook); }
  void OpenURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // The device is driven by touch (a phone) rather than keyboard and mouse (a desktop).
  bool touchScreen() const { return touchScreen_; }
  void SetTouchScreen(bool on) { touchScreen_ = on; }

  bool isFocused() const { return focused_; }
  bool isPaused() const { return paused_; }
  void SetFocused(bool f) { focused_ = f; }
  void SetPaused(bool p) { paused_ = p; }

 private:
  int targetFrameRate_ = -1;
  std::vector<std::string> qualityNames_;
  int qualityLevel_ = 0;
  std::string systemLanguage_ = "English";
  bool quitRequested_ = false;
  OpenUrlHook openUrl_;
  std::vector<std::string> openedUrls_;
  bool touchScreen_ = false;
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace romp
