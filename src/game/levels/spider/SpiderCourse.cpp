/*
 * Assembles the level around the generated sections: the fixed pieces at both ends, the generator
 * with its template groups, the spawn ranges, and the character's controller with hands and web.
 * Positions past the sections derive from the generator's CourseEnd, so a change to the section
 * count or length moves the last hall, loop gate and safety floor with it. The loop gate closes
 * the circuit by putting the local player's state back to waiting for a tap.
 */
#include "game/levels/spider/SpiderCourse.h"

#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/hub/ModelParts.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/LevelSceneParts.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/spider/LvLSpiderWorldCreate.h"
#include "game/levels/spider/SpiderController.h"
#include "game/levels/spider/SpiderSections.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SpawnPlayers1.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/render/LineRenderer.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;
namespace Sections = SpiderSections;

constexpr const char* kHint = "level.grabHint";
constexpr Color kPad{0.85f, 0.82f, 0.7f, 1};
constexpr Color kWall{0.42f, 0.47f, 0.6f, 1};
constexpr Color kLoop{0.55f, 0.85f, 1, 1};
constexpr Color kHand{1, 0.86f, 0.72f, 1};
constexpr Color kWeb{0.96f, 0.96f, 1, 1};
constexpr float kWebWidth = 0.08f;
// Well under the sections' kill floors, whose top is at -4, so where a section exists its own
// floor is met first.
constexpr float kSafetyDepth = -12;
// Hands at the figure's sides, in the model's units (the model is drawn at half size).
constexpr Vector3 kRightHand{0.7f, 1.0f, 0.15f};
constexpr Vector3 kHandSize{0.32f, 0.32f, 0.32f};

// The last hall: one long roof, gates every few units at changing heights, its kill floor.
void LayLastHall(App& app, GameObject* world) {
  // With 30 sections of 30 units this is 915, so the hall is centred at 1035 and ends at 1155,
  // where the loop gate stands.
  const float start = LvLSpiderWorldCreate::CourseEnd();
  GameObject* hall = app.CreateObject("LastHall", world);
  hall->transform().SetLocalPosition({0, 0, start + SpiderCourse::kHallLength / 2});
  Sections::SectionPlan plan;
  plan.name = "LastHall";
  const float half = SpiderCourse::kHallLength / 2;
  plan.ceilings = {{-half, half}};
  int n = 0;
  // Positions are local to the hall's centre. Starting half a step in gives twelve gates, from
  // -110 to 110; even ones open from -2.5 to 2.5 and odd ones from 0.5 to 5.5, so the swing has to
  // change height between them.
  for (float z = -half + SpiderCourse::kHallGateEvery / 2; z < half;
       z += SpiderCourse::kHallGateEvery)
    plan.gates.push_back(n++ % 2 == 0 ? Sections::Window{z, -2.5f, 2.5f}
                                      : Sections::Window{z, 0.5f, 5.5f});
  Sections::Lay(app, *hall, plan, SpiderCourse::kHallLength);
}

void LayLoopGate(App& app, GameObject* world) {
  const float z = SpiderCourse::LoopGateZ();
  GameObject* gate = CourseKit::Trigger(app, world, "LoopGate", Tags::kUntagged, {0, 1, z},
                                        {Sections::kWidth * 2, 16, 1}, kLoop, false);
  gate->AddComponent<SpiderCourseLoop>();
  // The gate's own centre is at height 1, hence y - 1: the bars land at the floor's top and the
  // ceiling's underside.
  for (float y : {Sections::kFloorTop, Sections::kCeilingBottom})
    Prop(app, gate, "Bar", PrimitiveType::Box, {0, y - 1, 0}, {1, 0.4f, 3}, kLoop);
  // Set towards -x, away from the side camera, so a character at x = 0 passes in front of it. Its
  // 10 units fill the space from floor to ceiling.
  Prop(app, gate, "Pane", PrimitiveType::Box, {-1, 0, 0}, {0.1f, 10, 2.5f},
       {kLoop.r, kLoop.g, kLoop.b, 0.4f});
}

void LaySceneParts(App& app, GameObject* world) {
  // The pad the characters stand on until their first tap, and a wall behind the start.
  Block(app, world, "StartArea", {0, SpiderCourse::kPadTop - 0.5f, 0.5f}, {3, 1, 6}, kPad);
  // The wall's face lies at z -15, the near end of the start section, and it reaches from -5 to 7,
  // covering the kill floor's underside up to the ceiling's top.
  Block(app, world, "BackWall", {0, 1, -Sections::kLength / 2 - 0.5f}, {Sections::kWidth, 12, 1},
        kWall);
  LayLastHall(app, world);
  LayLoopGate(app, world);
  // Deep below the course: catches a fall wherever a section has not arrived yet.
  const float length = SpiderCourse::LoopGateZ() + Sections::kLength * 2;
  // Runs from z -30 to 1185, a section length beyond the course at the near end and beyond the
  // loop gate at the far end.
  CourseKit::Trigger(app, world, "SafetyFloor", Tags::kEnd,
                     {0, kSafetyDepth, length / 2 - Sections::kLength}, {20, 1, length},
                     Color::Black(), false);
}

}  // namespace

namespace SpiderCourse {

float LoopGateZ() { return LvLSpiderWorldCreate::CourseEnd() + kHallLength; }

void Build(LevelSceneParts& parts) {
  App& app = parts.app;
  LaySceneParts(app, parts.world);
  // Created on every client, though only the host's copy lays sections. The groups must be
  // assigned before its Start runs, or it finds no start section and gives up for good.
  auto* generator =
      app.CreateObject("SpiderWorld", parts.world)->AddComponent<LvLSpiderWorldCreate>();
  const Sections::Groups groups = Sections::DefaultGroups();
  generator->world_Eesy = groups.easy;
  generator->world_Medium = groups.medium;
  generator->world_High = groups.high;
  if (SpawnPlayers1* spawner = parts.spawner) {
    // Characters appear slightly above the pad and drop onto it; z 0 to 1.5 lies well inside the
    // pad's -2.5 to 3.5.
    spawner->minY = kPadTop + 0.3f;
    spawner->maxY = kPadTop + 0.6f;
    spawner->minZ = 0;
    spawner->maxZ = 1.5f;
  }
  if (parts.training) parts.training->SetText(GameText(app, kHint));
}

void CameraStart(Vector3& eye, Vector3& target) {
  eye = kCameraEye;
  // Only the direction counts, so a point one unit towards -x is enough to look straight across.
  target = kCameraEye + Vector3{-1, 0, 0};
}

void AddController(GameObject& character, PlayerController_1& shell) {
  auto* spider = character.AddComponent<SpiderController>();
  // The third child is taken as the model, with the character itself as the fallback. This lookup
  // has to precede adding "Web" below, which would become the third child of a character that has
  // two.
  GameObject* model = character.childCount() > 2 ? character.GetChild(2) : &character;
  GameObject* right =
      &parts::Mesh(*model, "HandR", PrimitiveType::Sphere, kHand, kRightHand, kHandSize)
           ->gameObject();
  GameObject* left = &parts::Mesh(*model, "HandL", PrimitiveType::Sphere, kHand,
                                  {-kRightHand.x, kRightHand.y, kRightHand.z}, kHandSize)
                          ->gameObject();
  // Shown by the controller in the level that uses them.
  right->SetActive(false);
  left->SetActive(false);
  auto* web = parts::Child(character, "Web")->AddComponent<LineRenderer>();
  web->SetWidth(kWebWidth, kWebWidth);
  web->SetColors(kWeb, kWeb);
  // Parameter names come from the controller's constants, so the flags it sets and reads are the
  // ones declared here. Without an animator the field stays empty and the controller's Start looks
  // for one itself.
  if (auto* anim = character.GetComponent<Animator>()) {
    anim->AddParameter(SpiderController::kRightHand, AnimatorParameterType::Bool);
    anim->AddParameter(SpiderController::kLeftHand, AnimatorParameterType::Bool);
    anim->AddParameter(SpiderController::kBlend, AnimatorParameterType::Float);
    spider->characterAnimator = anim;
  }
  spider->pravayaRuka = right;
  spider->levayaRuka = left;
  spider->pautinka = web;
  spider->persRigidbody = character.GetComponent<Rigidbody>();
  // The shell drives the controller through this reference.
  shell.spiderController = spider;
}

// The generator asks for sections by name, so the templates have to be registered before any
// section is instantiated.
void RegisterTemplates(App& app) { Sections::Register(app); }

}  // namespace SpiderCourse

void SpiderCourseLoop::OnTriggerEnter(Collider& other) {
  // A collider may sit on a child, so the character is found through its rigidbody, and the
  // collider's own object serves when there is none.
  Rigidbody* body = other.attachedRigidbody();
  GameObject& character = body ? body->gameObject() : other.gameObject();
  auto* states = character.GetComponent<PlayerStates_1>();
  // Each client sends round only its own character. The check for playing also stops a second
  // collider of the same character from counting again, since the first has already changed the
  // state.
  if (!states || !states->IsMine1 || states->statePers != PlayerStates_1::kPlaying) return;
  // Waiting for a tap revives without a blast: the streak is kept, the passed gates return.
  states->statePers = PlayerStates_1::kWaitingForTap;
  ++loops;
}

}  // namespace romp::game
