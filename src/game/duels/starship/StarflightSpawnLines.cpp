/*
 * Keeps speed lines ahead of the camera: Update drops the lines behind it and, once it has moved
 * far enough, places one new line. nextSpawn ties these steps together, being both the threshold
 * to wait for and the new line's z. Disabling destroys the lines still listed.
 */
#include "game/duels/starship/StarflightSpawnLines.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"

namespace romp::game {

float StarflightSpawnLines::CamZ() {
  if (!cam) cam = app().scenes().FindWithTag(Tags::kMainCamera);
  const GameObject* camera = cam.Get();
  return camera ? camera->transform().position().z : 0;
}

void StarflightSpawnLines::NextSpawnFrom(float camZ) {
  // With otstup 50 and the camera at 100 this gives 151 to 153, so the next line comes after the
  // camera moves 1 to 3 units more.
  nextSpawn = camZ + otstup + app().random().Range(1.0f, 3.0f);
}

void StarflightSpawnLines::OnEnable() { NextSpawnFrom(CamZ()); }

void StarflightSpawnLines::Update() {
  const float camZ = CamZ();
  DropPassed(camZ);
  if (nextSpawn >= camZ + otstup) return;
  // nextSpawn must move first, because SpawnLine places the line at it.
  NextSpawnFrom(camZ);
  SpawnLine();
}

void StarflightSpawnLines::SpawnLine() {
  Random& random = app().random();
  const bool vertical = random.Range(0, 2) == 0;
  const std::vector<std::string>& kinds = vertical ? linesV : linesH;
  if (kinds.empty()) return;
  const std::string& name =
      kinds[static_cast<size_t>(random.Range(0, static_cast<int>(kinds.size())))];
  const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  const Vector3 at = vertical ? Vector3{side * kSideX, random.Range(-kTopY, kTopY), nextSpawn}
                              : Vector3{random.Range(-kSideX, kSideX), side * kTopY, nextSpawn};
  // Lines of a kind share the first template's turn; the templates carry their own.
  GameObject* line = app().templates().Instantiate(name, at, Quaternion::Identity(), &gameObject());
  if (line) allLines.emplace_back(line);
}

// Lines the camera has flown past are gone for good: a long flight makes a thousand of them.
void StarflightSpawnLines::DropPassed(float camZ) {
  std::erase_if(allLines, [&](const ObjectRef<GameObject>& line) {
    GameObject* o = line.Get();
    if (o && o->transform().position().z >= camZ) return false;
    // A line already destroyed elsewhere gives null and just leaves the list.
    if (o) app().Destroy(o);
    return true;
  });
}

void StarflightSpawnLines::OnDisable() {
  for (const ObjectRef<GameObject>& line : allLines)
    if (GameObject* o = line.Get()) app().Destroy(o);
  allLines.clear();
}

}  // namespace romp::game
