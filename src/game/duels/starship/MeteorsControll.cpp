/*
 * Scatters the formation's meteors sideways and hides them at the start, then waits for the camera
 * to come near and slides them back to their places. The two lists pair up by index: entry i of
 * meteorsStartPos is where meteor i ends.
 */
#include "game/duels/starship/MeteorsControll.h"

#include "engine/App.h"
#include "game/core/Tags.h"

namespace romp::game {

void MeteorsControll::Start() {
  if (!cam) cam = app().scenes().FindWithTag(Tags::kMainCamera);
  Random& random = app().random();
  for (const auto& child : gameObject().children()) {
    if (child->CompareTag(Tags::kCoin)) continue;
    Transform& t = child->transform();
    const Vector3 place = t.localPosition();
    meteors.emplace_back(child.get());
    meteorsStartPos.push_back(place);
    const float f = random.Range(kMinSpread, kMaxSpread);
    // z is kept: a meteor at x 2, y 1 with f 10 waits at x 20, y 10.
    t.SetLocalPosition({f * place.x, f * place.y, place.z});
    child->SetActive(false);
  }
}

void MeteorsControll::Update() {
  const GameObject* camera = cam.Get();
  if (!camera) return;
  const Vector3 here = transform().position();
  const Vector3 eye = camera->transform().position();
  // This test comes first, since a formation that meets it can also be within kShowDistance and
  // would go on moving.
  if (here.z < eye.z + kBehindCamera) {
    gameObject().SetActive(false);
    return;
  }
  if (Vector3::Distance(here, eye) >= kShowDistance) return;
  if (!startMove) {
    startMove = true;
    for (const ObjectRef<GameObject>& meteor : meteors)
      if (GameObject* m = meteor.Get()) m->SetActive(true);
  }
  const float step = speed * app().time().deltaTime();
  for (size_t i = 0; i < meteors.size(); ++i)
    if (GameObject* m = meteors[i].Get())
      m->transform().SetLocalPosition(
          Vector3::MoveTowards(m->transform().localPosition(), meteorsStartPos[i], step));
}

}  // namespace romp::game
