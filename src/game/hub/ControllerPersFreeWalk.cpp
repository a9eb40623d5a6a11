/*
 * Walks the local player's character, turns the follow camera and handles jumps, falls and
 * emotions. Awake collects the references, and on another player's copy it switches the component
 * off before the jump button is hooked up. Each Update passes input to ControllerPC or
 * ControllerTouch, which share WalkAlong, TurnModel and Orbit, then moves the pivot and the
 * camera. canJump and weitToJump tie Jump to the collision hooks: a jump clears the first and a
 * landing contact sets it again. Setting states to 0 stops Update until a respawn sets it back to
 * 1.
 */
#include "game/hub/ControllerPersFreeWalk.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/core/RemoteCopy.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/hub/FallFloorSyncWriter.h"
#include "game/hub/PersAnimSenderNReseiver.h"
#include "game/hub/TriggerControllerInPers.h"
#include "game/kit/SceneKit.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/UiSystem.h"

namespace romp::game {

namespace {

constexpr float kJumpWindow = 0.03f;
constexpr float kWalkRayHeight = 0.5f;
constexpr float kWalkRayLength = 0.35f;
constexpr float kStickScale = 0.009f;
constexpr float kKnobReach = 150;
constexpr float kOrbitTop = 2.3f;

// Depth first through the object's own tree.
GameObject* FindInTree(GameObject& root, std::string_view name) {
  for (const auto& child : root.children()) {
    if (child->IsDestroying()) continue;
    if (child->name() == name) return child.get();
    if (GameObject* found = FindInTree(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- the rules ----

Vector3 ControllerPersFreeWalk::OrbitUpdate(const Vector3& anchorLocal, float u, float deltaTime,
                                            float& zed, float& ygr) {
  float y = Mathf::Clamp(anchorLocal.y + u * -1.55f * deltaTime, 0.0f, kOrbitTop);
  ygr = y;
  // zed holds the distance without the bend. The incoming anchorLocal.z is not read, because it
  // already contains the last bend, which would add up call after call.
  zed = Mathf::Clamp(zed + u * -0.33f * deltaTime, -1.0f, -0.5f);
  float t = y / kOrbitTop;
  // The bend is 0 at both ends of the height range and held at 0.75 around the middle. At y =
  // 1.15, t is 0.5 and 2.7 * 0.5 = 1.35 is cut to 0.75, so zed = -0.5 gives z = -1.25; at y =
  // 0.23, t is 0.1 and the bend is 0.27.
  float bend = Mathf::Clamp(2.7f * (t <= 0.5f ? t : 1 - t), 0.0f, 0.75f);
  return {anchorLocal.x, ygr, zed - bend};
}

Vector2 ControllerPersFreeWalk::StickOffset(Vector2 touchStart, Vector2 touchPosition) {
  // The offset points against the finger: 100 pixels to the right give x = -0.9. From about 111
  // pixels on, the length would pass 1 and is cut to 1 with the direction kept. KnobPosition and
  // the walk in ControllerTouch negate it again.
  Vector2 o = (touchStart - touchPosition) * kStickScale;
  if (o.Magnitude() > 1) o = o.Normalized();
  return o;
}

Vector3 ControllerPersFreeWalk::KnobPosition(Vector2 offset) {
  return {offset.x * -kKnobReach, offset.y * -kKnobReach, 0};
}

bool ControllerPersFreeWalk::HasLandingPoint(const std::vector<ContactPoint>& points,
                                             float characterY) {
  for (const ContactPoint& p : points)
    if (p.point.y < characterY + 0.1f) return true;
  return false;
}

std::string ControllerPersFreeWalk::MarkFallenTile(const std::string& floors, int num) {
  std::string next = floors;
  if (num >= 0 && static_cast<size_t>(num) < next.size()) next[static_cast<size_t>(num)] = '2';
  return next;
}

// ---- set-up ----

bool ControllerPersFreeWalk::IsOwnedHere() const { return IsOwnCopy(gameObject()); }

bool ControllerPersFreeWalk::HandsContacts() const { return triggerController && IsOwnedHere(); }

void ControllerPersFreeWalk::Awake() {
  rigidbody1 = GetComponent<Rigidbody>();
  triggerController = GetComponent<TriggerControllerInPers>();
  persAnimSender = GetComponent<PersAnimSenderNReseiver>();
  if (!IsOwnedHere()) {
    // Another player's copy: it only shows what the network gives it.
    if (rigidbody1) rigidbody1->SetIsKinematic(true);
    SetEnabled(false);
    return;
  }
  // Telling a shop about the character comes with the shop; the hub has none yet.
  initializationObjects = InitializationObjects::Find(app());
  InitializationObjects* registry = initializationObjects.Get();
  if (registry && registry->ControlPanelFreeWalk) registry->ControlPanelFreeWalk->SetActive(true);

  // The rig is looked up in the character's own tree first: every copy in the scene carries
  // one, and a scene-wide lookup could hand us another player's.
  GameObject* pos = FindInTree(gameObject(), ObjectNames::kCameraPosition);
  GameObject* center = FindInTree(gameObject(), ObjectNames::kCameraPivot);
  posCamObject = pos ? pos : app().scenes().Find(ObjectNames::kCameraPosition);
  centerPers = center ? center : app().scenes().Find(ObjectNames::kCameraPivot);
  if (anim) persAnim = &anim->gameObject();
  camera1 = app().scenes().Find(ObjectNames::kMainCamera);
  if (registry && registry->Circle) {
    circle = registry->Circle;
    GameObject& base = registry->Circle->gameObject();
    if (GameObject* c0 = base.GetChild(0)) startCircle = c0->GetComponent<Image>();
    if (GameObject* c1 = base.GetChild(1)) endCircle = c1->GetComponent<Image>();
  }
  Vector3 p = transform().position();
  // Seeds the reference for MeasureMovement; from (0, 0) the first measurement would count the
  // whole way from the origin as a step.
  oldpos = {p.x, p.z};
  if (registry && registry->JumpB) {
    ObjectRef<ControllerPersFreeWalk> self(this);
    jumpListener_ = registry->JumpB->onClick.AddListener([self] {
      if (ControllerPersFreeWalk* c = self.Get()) c->Jump();
    });
  }
  if (posCamObject) {
    zed = posCamObject->transform().localPosition().z;
    ygr = posCamObject->transform().localPosition().y;
  }
}

void ControllerPersFreeWalk::OnDestroy() {
  // 0 means that no listener was added, as on another player's copy, where Awake returns before
  // that step.
  if (jumpListener_ == 0) return;
  if (InitializationObjects* registry = initializationObjects.Get())
    if (registry->JumpB) registry->JumpB->onClick.RemoveListener(jumpListener_);
  jumpListener_ = 0;
}

// ---- per frame ----

void ControllerPersFreeWalk::Update() {
  // While stopped, input, the camera, the jump timer and the fall check rest, so a pending respawn
  // is not started a second time.
  if (states != 1) return;
  if (PC)
    ControllerPC();
  else
    ControllerTouch();
  weitToJump -= app().time().deltaTime();

  if (centerPers) centerPers->transform().SetPosition(transform().position());
  if (camera1 && posCamObject) {
    Transform& cam = camera1->transform();
    cam.SetPosition(posCamObject->transform().position());
    if (rotCamObject) cam.LookAt(rotCamObject->transform().position());
  }
  // The Jump pose ends on landing: canJump comes back from the collision hooks, and the window
  // keeps the pose from ending in the take-off frames.
  if (weitToJump < 0 && canJump && anim) anim->SetBool("Jump", false);
  // GotoSpawn sets states to 0, so one fall triggers it once. The return point must not lie below
  // fallDeep, or the next Update would count it as another fall; the defaults are 3 against 2.
  if (fallDetector && transform().position().y < fallDeep) GotoSpawn(false);
  if (currentAnimSpeedX > 0.1f && stopEmotion) {
    // Walking ends the emotion here at once; the others see it end with the scheduled cancel.
    if (anim) anim->SetInteger("emotions", 0);
    stopEmotion = false;
  }
}

// Works from the distance covered since the last call, not from the input, so a walk held up by a
// wall plays no walking. A step of 0.05 gives d = 4.5; currentAnimSpeedX moves towards it by 5 per
// second, and speedx is that value less 1: 0 gives -1, 1 gives 0, and 2 or more gives 1.
void ControllerPersFreeWalk::MeasureMovement() {
  Vector3 p = transform().position();
  Vector2 current{p.x, p.z};
  float d = Vector2::Distance(oldpos, current) * 90;
  oldpos = current;
  currentAnimSpeedX = Mathf::MoveTowards(currentAnimSpeedX, d, 5 * app().time().deltaTime());
  if (anim) anim->SetFloat("speedx", Mathf::Clamp(currentAnimSpeedX - 1, -1.0f, 1.0f));
}

void ControllerPersFreeWalk::WalkAlong(const Vector3& v) {
  if (v.SqrMagnitude() == 0) return;
  RaycastHit hit;
  Vector3 origin = transform().position() + Vector3{0, kWalkRayHeight, 0};
  // Walls (untagged colliders) stop the walk; coins, traps and triggers carry a tag.
  bool blocked = PhysicsWorld::Of(app()).Raycast(origin, v, hit, kWalkRayLength, maskWalkRay) &&
                 hit.collider && hit.collider->gameObject().CompareTag(Tags::kUntagged);
  // The length of v scales the step: a stick pushed half way, length 0.5, walks 1.5 units per
  // second at the default speed of 3.
  if (!blocked) transform().Translate(v * speedPosX * app().time().deltaTime(), Space::Self);
}

void ControllerPersFreeWalk::TurnModel(const Vector3& v) {
  if (!persAnim) return;
  Vector3 target{v.x, 0, v.z};
  target = target.Magnitude() > 0.00001f ? target.Normalized() : Vector3::Zero();
  Transform& model = persAnim->transform();
  // persRotSpeed limits the turn: at 15 radians per second a 20 ms frame turns at most 0.3
  // radians, and a half turn takes about 0.21 s.
  Vector3 facing = Vector3::RotateTowards(model.forward(), target,
                                          persRotSpeed * app().time().deltaTime(), 0.1f);
  model.SetForward(facing);  // a zero direction keeps the model's facing
}

void ControllerPersFreeWalk::Orbit(float u) {
  if (!posCamObject) return;
  Transform& anchor = posCamObject->transform();
  anchor.SetLocalPosition(
      OrbitUpdate(anchor.localPosition(), u, app().time().deltaTime(), zed, ygr));
}

void ControllerPersFreeWalk::ControllerPC() {
  Input& input = app().input();
  MeasureMovement();
  Transform& pivot = centerPers ? centerPers->transform() : transform();
  Vector3 v =
      pivot.forward() * input.GetAxis("Vertical") + pivot.right() * input.GetAxis("Horizontal");
  WalkAlong(v);
  TurnModel(v);

  TurnCameraPC(pivot);
  if (input.GetKeyDown(KeyCode::Space)) Jump();
}

// The mouse turns the camera only while a button is held down that went down over the 3D view:
// reaching for a UI button, or pressing one, leaves the view alone. Q and E turn it too.
void ControllerPersFreeWalk::TurnCameraPC(Transform& pivot) {
  const Input& input = app().input();
  const float dt = app().time().deltaTime();
  const bool pressed = input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1);
  // The press frame decides: a drag begun over the 3D view keeps turning when it passes over UI,
  // and one begun on UI does not start turning by leaving it.
  if (pressed && !UiSystem::IsOverUi(app(), Input::kMousePointerId)) mouseTurning_ = true;
  if (!input.GetMouseButton(0) && !input.GetMouseButton(1)) mouseTurning_ = false;

  const Vector2 mouse = input.mousePosition();
  if (!mouseSampled_) {
    // The first sample only sets the reference: the pointer's start position is no turn.
    oldMousePosX = mouse.x;
    oldMousePosY = mouse.y;
    mouseSampled_ = true;
  }
  const float keys =
      (input.GetKey(KeyCode::E) ? 1.0f : 0.0f) - (input.GetKey(KeyCode::Q) ? 1.0f : 0.0f);
  float yaw = keys * kKeyTurnSpeed * dt;
  float h = 0;
  if (mouseTurning_) {
    yaw += (mouse.x - oldMousePosX) * speedRotX * dt;
    h = (mouse.y - oldMousePosY) * speedRotX * dt;
  }
  // The reference follows the pointer all the time, so a press never turns by the way it moved
  // before.
  oldMousePosX = mouse.x;
  oldMousePosY = mouse.y;
  if (yaw != 0)
    pivot.SetLocalRotation(Quaternion::AngleAxis(yaw, Vector3::Up()) * pivot.localRotation());
  Orbit(h);
}

void ControllerPersFreeWalk::ControllerTouch() {
  Input& input = app().input();
  float dt = app().time().deltaTime();
  Transform& pivot = centerPers ? centerPers->transform() : transform();
  int half = app().screen().width() / 2;
  bool stickTouched = false;
  for (const Touch& touch : input.touches()) {
    if (touch.position.x < static_cast<float>(half)) {
      stickTouched = true;
      if (touchStartL == Vector2::Zero()) {
        touchStartL = touch.position;
        PlaceStick(touch.position);
        ShowStick(true);
      }
      Vector2 o = StickOffset(touchStartL, touch.position);
      MeasureMovement();
      if (endCircle)
        if (RectTransform* knob = endCircle->rectTransform())
          knob->SetLocalPosition(KnobPosition(o));
      // Negating the offset turns it back into the finger's direction: 50 pixels towards larger y
      // give o.y = -0.45 and so 0.45 of the pivot's forward.
      Vector3 v = pivot.forward() * -o.y + pivot.right() * -o.x;
      WalkAlong(v);
      TurnModel(v);
    } else if (!UiSystem::IsOverUi(app(), touch.fingerId)) {
      // A finger on a button (the jump button sits on this half) presses it, not the view.
      float yaw = dt * (touch.deltaPosition.x * speedRotX * 1.5f);
      pivot.SetLocalRotation(Quaternion::AngleAxis(yaw, Vector3::Up()) * pivot.localRotation());
      Orbit(touch.deltaPosition.y / 3);
    }
  }
  // With no finger on the left half the stick goes back to its idle state: a start of (0, 0) lets
  // the next touch set a new centre, and the animation speed drops to 0 at once rather than by 5
  // per second.
  if (!stickTouched) {
    touchStartL = Vector2::Zero();
    ShowStick(false);
    if (anim) anim->SetFloat("speedx", -1);
    currentAnimSpeedX = 0;
  }
}

void ControllerPersFreeWalk::PlaceStick(Vector2 screenPoint) {
  if (Image* ring = circle.Get()) SceneKit::PlaceAtScreenPoint(*ring, screenPoint);
}

void ControllerPersFreeWalk::ShowStick(bool on) {
  for (Image* image : {circle.Get(), startCircle.Get(), endCircle.Get()})
    if (image) image->SetEnabled(on);
}

// ---- jump and landing ----

void ControllerPersFreeWalk::Jump() {
  if (!(weitToJump < 0 && canJump)) return;
  canJump = false;
  weitToJump = kJumpWindow;
  if (rigidbody1) {
    Vector3 v = rigidbody1->velocity();
    // Clearing the vertical speed gives each jump the same take-off, whether the body was sinking
    // or rising.
    rigidbody1->SetVelocity({v.x, 0, v.z});
    rigidbody1->AddForce({0, kJumpForce, 0}, ForceMode::Force);
  }
  if (anim) {
    anim->SetInteger("emotions", 0);
    anim->SetBool("Jump", true);
  }
  if (audioSource && audioJump) audioSource->PlayOneShot(audioJump);
}

void ControllerPersFreeWalk::OnCollisionEnter(const Collision& collision) {
  if (!HandsContacts()) return;
  triggerController->CollisionEnter1(collision);
  if (HasLandingPoint(collision.contacts, transform().position().y)) canJump = true;
}

void ControllerPersFreeWalk::OnCollisionStay(const Collision& collision) {
  if (!HandsContacts()) return;
  // Covers a body that stays in contact and so gets no new Enter. Without the window test, a floor
  // still touching in the first moments of the take-off would give the jump back in mid-jump.
  if (!canJump && weitToJump < 0 && HasLandingPoint(collision.contacts, transform().position().y))
    canJump = true;
}

void ControllerPersFreeWalk::OnTriggerEnter(Collider& other) {
  if (HandsContacts()) triggerController->TriggerEnter1(other);
}

void ControllerPersFreeWalk::OnTriggerStay(Collider& other) {
  if (HandsContacts()) triggerController->TriggerStay1(other);
}

void ControllerPersFreeWalk::OnTriggerExit(Collider& other) {
  if (HandsContacts()) triggerController->TriggerExit1(other);
}

// ---- falls and respawns ----

SoundController2* ControllerPersFreeWalk::Bank() const {
  if (InitializationObjects* registry = initializationObjects.Get())
    if (registry->soundController2) return registry->soundController2.Get();
  return app().scenes().FindObjectOfType<SoundController2>();
}

void ControllerPersFreeWalk::SetChildActive(size_t index, bool active) {
  // Indexes are positions among the character's children, so their order must not change: 2 shows
  // with the boom, 5 is hidden by GotoSpawn and 4 by StopedPers.
  if (GameObject* child = gameObject().GetChild(index)) child->SetActive(active);
}

void ControllerPersFreeWalk::GotoSpawn(bool bomb) {
  // Update rests for the second until ReturnToStartPosition. The body is not made kinematic here,
  // so physics goes on moving it meanwhile.
  states = 0;
  Invoke("ReturnToStartPosition", 1);
  SoundController2* bank = Bank();
  if (bomb) {
    SetChildActive(5, false);
    if (bank) bank->SoundBoom();
    SetChildActive(2, true);
  } else {
    if (bank) bank->SoundFall();
    SetChildActive(5, false);
  }
}

void ControllerPersFreeWalk::ReturnToStartPosition() {
  SetChildActive(2, false);
  SetChildActive(5, true);
  Random& random = app().random();
  // The point is drawn from the two ranges; after SetFallBack both ends are equal and the point is
  // exact.
  float x = random.Range(xSpawnInFall[0], xSpawnInFall[1]);
  float z = random.Range(zSpawnInFall[0], zSpawnInFall[1]);
  transform().SetPosition({x, ySpawnInFall, z});
  if (rigidbody1) rigidbody1->SetVelocity(Vector3::Zero());
  states = 1;
}

void ControllerPersFreeWalk::Respawn1() {
  GameObject* kran = app().scenes().Find("KranCube");
  // Without a crane cube no marker is behind it, so every marker counts.
  float minZ = kran ? kran->transform().position().z + 3 : -Mathf::kInfinity;
  Vector3 here = transform().position();
  Vector3 point = Vector3::Zero();
  // Only markers nearer than 100 are considered. If none qualifies, point stays at (0, 0, 0) and
  // the character is put there.
  float best = 100;
  for (GameObject* marker : app().scenes().FindGameObjectsWithTag(Tags::kRespawnMarker)) {
    Vector3 m = marker->transform().position();
    // Markers must lie more than 3 units beyond the cube in z: with the cube at z = 40, a marker
    // at 43 is skipped and one at 44 counts.
    if (!(m.z > minZ)) continue;
    float d = Vector3::Distance(here, m);
    if (d < best) {
      best = d;
      point = m;
    }
  }
  Random& random = app().random();
  float dx = random.Range(-0.2f, 0.2f);
  float dz = random.Range(-0.2f, 0.2f);
  transform().SetPosition(point + Vector3{dx, 0, dz});
  if (rigidbody1) rigidbody1->SetVelocity(Vector3::Zero());
  StopedPers(false, false);
}

// Unlike GotoSpawn this sets no timer: a stopped character stays hidden and kinematic until a call
// with stp false, such as the one in Respawn1. boom matters only when stopping, where it chooses
// between blast and fall.
void ControllerPersFreeWalk::StopedPers(bool stp, bool boom) {
  SoundController2* bank = Bank();
  if (stp) {
    states = 0;
    if (persAnim) persAnim->SetActive(false);
    if (rigidbody1) rigidbody1->SetIsKinematic(true);
    SetChildActive(4, false);
    if (boom) {
      if (bank) bank->SoundBoom();
      SetChildActive(2, true);
    } else if (bank) {
      bank->SoundFall();
    }
  } else {
    states = 1;
    if (persAnim) persAnim->SetActive(true);
    if (rigidbody1) rigidbody1->SetIsKinematic(false);
    SetChildActive(2, false);
    SetChildActive(4, true);
    if (bank) bank->SoundBoomRew();
  }
}

void ControllerPersFreeWalk::PersUp() {
  if (!rigidbody1) return;
  Vector3 v = rigidbody1->velocity();
  rigidbody1->SetVelocity({v.x, kPersUpSpeed, v.z});
}

// Skips Jump's canJump and window tests, so it works in the air as well, but leaves the same state
// behind: no jump until a landing contact.
void ControllerPersFreeWalk::Batut() {
  if (rigidbody1) {
    Vector3 v = rigidbody1->velocity();
    rigidbody1->SetVelocity({v.x, kBatutSpeed, v.z});
  }
  canJump = false;
  weitToJump = kJumpWindow;
  if (anim) anim->SetBool("Jump", true);
  if (audioSource && audioJump) audioSource->PlayOneShot(audioJump);
}

void ControllerPersFreeWalk::FallFloorChangeValue(int num) {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom()) return;
  // Compare-and-set with retries, so two tiles broken at once both stay broken.
  auto* writer = GetComponent<FallFloorSyncWriter>();
  if (!writer) writer = gameObject().AddComponent<FallFloorSyncWriter>();
  writer->Mark(num);
}

// ---- emotions ----

void ControllerPersFreeWalk::SetFallBack(float deep, const Vector3& at) {
  fallDeep = deep;
  ySpawnInFall = at.y;
  xSpawnInFall[0] = xSpawnInFall[1] = at.x;
  zSpawnInFall[0] = zSpawnInFall[1] = at.z;
}

void ControllerPersFreeWalk::EmotionCharacter(int e) {
  if (anim) anim->SetInteger("emotions", e);
  if (persAnimSender) persAnimSender->SetState(e);
  // An earlier cancel still pending would cut the new emotion short: emotion 2 at 0 s is due to
  // end at 2 s, so emotion 1 started at 1.5 s would last 0.5 s instead of 1 s.
  CancelInvoke("EmotionCancel");
  Invoke("EmotionCancel", (e == 2 || e == 4) ? 2.0f : 1.0f);
  stopEmotion = true;
}

void ControllerPersFreeWalk::EmotionCancel() {
  if (anim) anim->SetInteger("emotions", 0);
  // Sending 0 ends the emotion on the other players' copies, also when walking had already ended
  // it here.
  if (persAnimSender) persAnimSender->SetState(0);
  stopEmotion = false;
}

const OperationTable* ControllerPersFreeWalk::Operations() const {
  using T = ControllerPersFreeWalk;
  static const OperationTable table{
      OperationTable::Op("Jump", &T::Jump),
      OperationTable::Op("GotoSpawn", &T::GotoSpawn),
      OperationTable::Op("ReturnToStartPosition", &T::ReturnToStartPosition),
      OperationTable::Op("Respawn1", &T::Respawn1),
      OperationTable::Op("PersUp", &T::PersUp),
      OperationTable::Op("Batut", &T::Batut),
      OperationTable::Op("FallFloorChangeValue", &T::FallFloorChangeValue),
      OperationTable::Op("EmotionCharacter", &T::EmotionCharacter),
      OperationTable::Op("EmotionCancel", &T::EmotionCancel),
  };
  return &table;
}

}  // namespace romp::game
