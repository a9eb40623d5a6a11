#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace romp {
class Random;
}

namespace romp::game {

// Builds the "Grab" course on the host, once at set-up, as room objects every client gets:
// the start section (element 0 of the easy group) at the origin, then 30 sections 30 units
// apart along +z, harder as the course goes on: the first 5 easy, the next 5 easy or medium,
// the rest easy, medium or high.
class LvLSpiderWorldCreate : public Component {
 public:
  static constexpr int kSections = 30;
  static constexpr float kSectionLength = 30;
  static constexpr int kEasyUntil = 5;
  static constexpr int kMediumUntil = 10;
  enum Group { kEasy = 0, kMedium = 1, kHigh = 2 };

  std::vector<std::string> world_Eesy;  // element 0 is the start section
  std::vector<std::string> world_Medium;
  std::vector<std::string> world_High;
  float pos = 0;    // z of the last section
  int kolvo_w = 0;  // sections created

  void Start() override;
  // Lays the course (host only; once).
  void SpawnWorld();

  // The group of the next section after `built` of them.
  static Group GroupOf(int built, Random& random);
  // A random index of a group of `count` templates: 1 or higher, as element 0 is never drawn,
  // except in a group of one, whose only template is taken.
  static size_t SectionIndex(size_t count, Random& random);
  // Where the course's last section ends.
  static float CourseEnd() { return kSections * kSectionLength + kSectionLength / 2; }

  const OperationTable* Operations() const override;

 private:
  const std::vector<std::string>& Templates(Group group) const;
  bool Create(const std::string& templateName, float z);
  bool built_ = false;
};

}  // namespace romp::game
