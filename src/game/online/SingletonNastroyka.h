#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"

namespace romp::game {

// Every loaded settings record of type T in one app, and the one the lookup settled on.
template <class T>
struct SettingsRecords {
  std::vector<std::unique_ptr<T>> loaded;
  T* instance = nullptr;  // remembered by the first successful lookup
};

// The lookup of a settings record that must exist exactly once per app. T names itself for
// the log lines with `static constexpr const char* kTypeName`.
template <class T>
class SingletonNastroyka {
 public:
  // The app's one record of type T. None or several: a log line and null, so a missing or
  // doubled record shows up at once instead of a guess at which one was meant.
  static T* Instance(App& app) {
    auto& records = app.Get<SettingsRecords<T>>();
    if (records.instance) return records.instance;
    if (records.loaded.empty()) {
      app.log().Error(std::string("NastroykaSingleton -> Instance -> result lengts is 0 of type ") +
                      T::kTypeName + ".");
      return nullptr;
    }
    if (records.loaded.size() > 1) {
      app.log().Error(
          std::string("NastroykaSingleton -> Instance -> result greather then 1 of type ") +
          T::kTypeName + ".");
      return nullptr;
    }
    records.instance = records.loaded.front().get();
    return records.instance;
  }

  // Loads one more record of type T into the app (the game loads one at start-up).
  static T& Load(App& app) {
    auto& records = app.Get<SettingsRecords<T>>();
    records.loaded.push_back(std::make_unique<T>());
    return *records.loaded.back();
  }
  static size_t LoadedCount(App& app) {
    auto* records = app.Find<SettingsRecords<T>>();
    return records ? records->loaded.size() : 0;
  }
};

}  // namespace romp::game
