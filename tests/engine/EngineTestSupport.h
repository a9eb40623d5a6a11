#pragma once

#include <string>
#include <vector>

#include "engine/App.h"

namespace romp::test {

inline AppConfig QuietApp(std::string name = "test", uint64_t seed = 1) {
  AppConfig c;
  c.name = std::move(name);
  c.seed = seed;
  c.echoLog = false;
  return c;
}

// Writes every hook it receives into a journal as "label.Hook".
class Recorder : public Component {
 public:
  Recorder() = default;
  // The journal comes with construction: an active object sets up inside AddComponent.
  Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}

  std::vector<std::string>* journal = nullptr;
  std::string label = "r";

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

// Index of the first journal entry equal to the text, or -1.
inline int IndexOf(const std::vector<std::string>& journal, const std::string& text) {
  for (size_t i = 0; i < journal.size(); ++i)
    if (journal[i] == text) return static_cast<int>(i);
  return -1;
}

inline int CountOf(const std::vector<std::string>& journal, const std::string& text) {
  int n = 0;
  for (const auto& j : journal) n += j == text ? 1 : 0;
  return n;
}

}  // namespace romp::test
