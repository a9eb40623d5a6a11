#include "game/obstacles/ObstaclePieces.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/obstacles/Molot_1.h"
#include "game/obstacles/PillarRotate.h"
#include "game/obstacles/circularka2.h"
#include "game/obstacles/kamenuka_razlom.h"
#include "game/obstacles/plastina_verh_vniz1.h"
#include "game/obstacles/spikes.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/MeshRenderer.h"

namespace romp::game::ObstaclePieces {

using namespace SceneKit;
using CourseKit::kHeavy;
using CourseKit::kTrap;

namespace {

constexpr Color kStone{0.6f, 0.55f, 0.5f, 1};
constexpr Color kCracks{0.35f, 0.3f, 0.28f, 1};
constexpr Color kPlate{0.75f, 0.3f, 0.2f, 1};

// A trap box, tagged so that a touch kills.
GameObject* TrapBlock(App& app, GameObject* parent, std::string name, Vector3 at, Vector3 size) {
  GameObject* o = Block(app, parent, std::move(name), at, size, kTrap);
  o->SetTag(Tags::kTrap);
  return o;
}

AudioSource* Sound(App& app, GameObject& on, const char* clip) {
  auto* source = on.AddComponent<AudioSource>();
  source->SetClip(app.Get<AudioService>().Clip(clip));
  return source;
}

}  // namespace

GameObject* Hammer(App& app, GameObject* parent, std::string name, float z, float floorTop) {
  constexpr float kPivotHeight = 5.5f;
  constexpr float kReach = kPivotHeight - 1.1f;  // the head's centre from the pivot
  GameObject* pivot = app.CreateObject(std::move(name), parent);
  pivot->SetTag(Tags::kDistanceDisable);
  pivot->transform().SetLocalPosition({0, floorTop + kPivotHeight, z});
  // The hammer's own x points along the course, so its swing goes across the lane.
  pivot->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  // The arm reaches along its own +z; at 90 degrees about x that is straight down.
  GameObject* arm = app.CreateObject("Arm", pivot);
  arm->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  Prop(app, arm, "Shaft", PrimitiveType::Box, {0, 0, kReach * 0.5f}, {0.2f, 0.2f, kReach}, kHeavy);
  TrapBlock(app, arm, "Head", {0, 0, kReach}, {1.0f, 1.4f, 1.2f});
  Block(app, parent, "HammerFrame", {0, floorTop + kPivotHeight + 0.2f, z}, {7, 0.3f, 0.4f}, kHeavy,
        false);
  auto* hammer = pivot->AddComponent<Molot_1>();
  // A swing of about 2.4 s rather than 3.3: the same arc, a little livelier.
  hammer->speed = 80;
  return pivot;
}

GameObject* SpikeTrap(App& app, GameObject* parent, std::string name, float z, float floorTop,
                      float width) {
  constexpr float kHeight = 0.45f;
  // Sunk deep enough that the block's top needs about half a second to reach the floor: a
  // runner at full speed is off the plate by then.
  constexpr float kSunk = 1.4f;
  GameObject* trap = app.CreateObject(std::move(name), parent);
  // The trap's origin is where the block stands when it is out.
  trap->transform().SetLocalPosition({0, floorTop + kHeight * 0.5f, z});
  GameObject* plate =
      Block(app, trap, "Plate", {0, -kHeight * 0.5f - 0.04f, 0}, {width, 0.1f, 1.6f}, kPlate);
  plate->SetTag(Tags::kSpikes);
  GameObject* block = TrapBlock(app, trap, "Spikes", {0, -kSunk, 0}, {width, kHeight, 1.2f});
  const int tips = std::max(1, static_cast<int>(width / 2.4f));
  for (int i = 0; i < tips; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(tips) - 0.5f;
    Prop(app, block, "Tip", PrimitiveType::Sphere, {x, 0.6f, 0}, {0.5f / width * 1.2f, 0.6f, 0.6f},
         {0.7f, 0.1f, 0.1f, 1});
  }
  auto* s = trap->AddComponent<spikes>();
  s->shipAudio = Sound(app, *trap, "spikes");
  return trap;
}

GameObject* CrumblingStone(App& app, GameObject* parent, std::string name, float z0, float z1,
                           float floorTop, float width) {
  constexpr float kDepth = 1;
  GameObject* stone =
      Block(app, parent, std::move(name), {0, floorTop - kDepth * 0.5f, (z0 + z1) * 0.5f},
            {width, kDepth, z1 - z0}, kStone);
  stone->SetTag(Tags::kCrack);
  // Four quarters in the stone's unit space, shown when it is touched.
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? -0.25f : 0.25f;
    const float zq = i < 2 ? -0.25f : 0.25f;
    GameObject* fragment =
        Block(app, stone, "Fragment" + std::to_string(i), {x, 0, zq}, {0.48f, 1, 0.48f}, kCracks);
    fragment->AddComponent<Rigidbody>()->SetIsKinematic(true);
    fragment->SetActive(false);
  }
  stone->AddComponent<kamenuka_razlom>()->SetEnabled(false);  // the runner's touch enables it
  return stone;
}

GameObject* Crusher(App& app, GameObject* parent, std::string name, float z, float floorTop,
                    float width, float shift) {
  constexpr float kThickness = 0.5f;
  constexpr float kRestGap = 2.3f;  // from the floor to the plate's bottom at rest
  GameObject* crusher = app.CreateObject(std::move(name), parent);
  crusher->transform().SetLocalPosition({0, floorTop + kRestGap + kThickness * 0.5f, z});
  TrapBlock(app, crusher, "Plate", {}, {width, kThickness, 1.2f});
  Block(app, crusher, "Housing", {0, 2.6f, 0}, {width + 1, 0.4f, 1.6f}, kHeavy, false);
  auto* plate = crusher->AddComponent<plastina_verh_vniz1>();
  plate->speed = 1.25f;  // a cycle of 2.4 s
  plate->doNachala = shift;
  plate->audioSource = Sound(app, *crusher, "knock");
  plate->stuk = plate->audioSource->clip();
  return crusher;
}

GameObject* Saw(App& app, GameObject* parent, std::string name, float z, float floorTop,
                float width, float shift) {
  constexpr float kRadius = 0.8f;
  GameObject* saw = app.CreateObject(std::move(name), parent);
  saw->transform().SetLocalPosition({width * 0.5f, floorTop + kRadius, z});
  // The saw's own -z points across the lane, towards -x.
  saw->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  GameObject* blade = app.CreateObject("Blade", saw);
  blade->SetTag(Tags::kTrap);
  blade->AddComponent<BoxCollider>()->SetSize({kRadius * 2, kRadius * 2, 0.12f});
  GameObject* disc = &Prop(app, blade, "Disc", PrimitiveType::Cylinder, {},
                           {kRadius * 2, 0.06f, kRadius * 2}, kTrap)
                          ->gameObject();
  disc->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  Block(app, parent, "SawSlot", {width * 0.5f - 1, floorTop + 0.01f, z}, {2.2f, 0.02f, 0.3f},
        kHeavy, false);
  Sound(app, *blade, "saw");
  auto* motion = saw->AddComponent<circularka2>();
  motion->speed = 2;  // out and back in 2 s
  motion->doNachala = shift;
  return saw;
}

GameObject* Pillar(App& app, GameObject* parent, std::string name, float z, float floorTop,
                   float width) {
  const float x = -width * 0.5f - 2;
  Prop(app, parent, "PillarPost", PrimitiveType::Box, {x, floorTop + 1.5f, z}, {0.4f, 3, 0.4f},
       kHeavy);
  GameObject* rotor = app.CreateObject(std::move(name), parent);
  rotor->transform().SetLocalPosition({x, floorTop + 3, z});
  // Its own z points across the course: the camera on the +x side sees it turn face on.
  rotor->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  Prop(app, rotor, "Bar", PrimitiveType::Box, {}, {0.25f, 3, 0.25f}, CourseKit::kFlagCloth);
  Prop(app, rotor, "Bar", PrimitiveType::Box, {}, {3, 0.25f, 0.25f}, CourseKit::kFlagCloth);
  rotor->AddComponent<PillarRotate>()->speedRotate = 45;
  return rotor;
}

}  // namespace romp::game::ObstaclePieces
