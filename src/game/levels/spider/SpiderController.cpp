/*
 * Swings a character through the course on webs, along two separate paths. For the owner, input
 * picks an anchor on the ceiling, the anchor sets the body's velocity while the press is held, and
 * release leaves the body to physics. A remote copy reads no input: it guesses a web from its own
 * change in height and only draws it. Both paths meet in the anchor, the web line and the swing
 * blend, which Update turns into animator values and hand positions. Start has to run first, as it
 * decides ownership and records the poses that later calls return to.
 */
#include "game/levels/spider/SpiderController.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/RemoteCopy.h"
#include "game/levels/LevelController.h"
#include "game/levels/SoundControl_1.h"
#include "game/levels/spider/SpiderWeb.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
#include "present/render/LineRenderer.h"

namespace romp::game {

using namespace SpiderWeb;

namespace {
constexpr Vector3 kGravity{0, -9.81f, 0};
}  // namespace

void SpiderController::Start() {
  if (!ClaimLevel(*this, kLevel)) return;
  if (!persRigidbody) persRigidbody = GetComponent<Rigidbody>();
  if (!view) view = GetComponent<net::NetworkView>();
  if (!_playerStates) _playerStates = GetComponent<PlayerStates_1>();
  if (!_soundControl_1) _soundControl_1 = GetComponent<SoundControl_1>();
  if (!characterAnimator) characterAnimator = GetComponent<Animator>();
  // The hands are this level's: the other levels' characters go without them.
  for (GameObject* hand : {pravayaRuka.Get(), levayaRuka.Get()})
    if (hand) hand->SetActive(true);
  // Recorded before any swing moves the hands, because RaiseHand always offsets from these rest
  // positions.
  if (pravayaRuka) rightRest_ = pravayaRuka->transform().localPosition();
  if (levayaRuka) leftRest_ = levayaRuka->transform().localPosition();
  owner_ = OwnsCharacter(*this);
  oldY = Position().y;
  HideWeb(pautinka.Get());
  if (!owner_) {
    SoundControl_1* sound = _soundControl_1.Get();
    SetUpRemoteCopy(persRigidbody.Get(), GetComponent<CapsuleCollider>(),
                    sound ? sound->audsourse.Get() : nullptr, SoundControl_1::kOthersVolume);
    return;
  }
  // Only an owner stores a start pose, so ResetP is meant for the owner's character. Gravity
  // belongs to the whole physics world and is likewise set from this side alone.
  startPos = Position();
  startRot = transform().rotation();
  PhysicsWorld::Of(app()).SetGravity(kGravity);
}

void SpiderController::Update() {
  // The copy's step comes first so that the animation below shows this frame's blend. An owner's
  // blend is changed in ControlSpider instead.
  if (!owner_) Control_SpiderClient();
  AnimationBlended();
}

// The order matters: the start web and a new press set the anchor before Hang measures against it,
// and LetGo comes last so that its velocity is the one that stays. Forward speed decays in every
// frame, hanging or flying.
void SpiderController::ControlSpider() {
  const float dt = app().time().deltaTime();
  speeedl -= kForwardDecay * dt;
  inTapAnim();
  const Press press = ReadPress(app().input());
  if (press.down) {
    // The shot sounds whether or not it found a ceiling.
    ShootWeb(kTapAhead);
    if (SoundControl_1* sound = _soundControl_1.Get()) sound->Flying();
  }
  if (press.held)
    Hang(dt);
  else
    Fly(dt);
  if (press.up) LetGo();
}

void SpiderController::inTapAnim() {
  if (!inTapAction) return;
  inTapAction = false;
  // A start web that finds no ceiling still shows, from the last anchor.
  if (auto hit = CeilingAbove(app(), AimPoint(Position(), dalnostVistrela), persRigidbody.Get()))
    ceplalka = *hit;
  // Taken even without a ceiling, unlike in ShootWeb. After ResetP the start web is thus a
  // left-hand one and the next shot that holds a right-hand one.
  TakeTurn();
  DrawWeb(pautinka.Get(), ceplalka, Position());
}

// A miss changes nothing: the anchor, the line and the hand whose turn it is all stay as they
// were.
bool SpiderController::ShootWeb(float ahead) {
  auto hit = CeilingAbove(app(), AimPoint(Position(), ahead), persRigidbody.Get());
  if (!hit) return false;
  ceplalka = *hit;
  DrawWeb(pautinka.Get(), ceplalka, Position());
  TakeTurn();
  return true;
}

void SpiderController::Hang(float dt) {
  const Vector3 at = Position();
  dist = Vector3::Distance(at, ceplalka);
  forcee = ClimbStrength(dist, forcee);
  speeedl += dt * ForwardRate(at.z, ceplalka.z);
  // Replaces the body's velocity outright in every held frame, so whatever physics added since the
  // last one does not build up.
  if (Rigidbody* body = persRigidbody.Get()) body->SetVelocity(HangVelocity(forcee, speeedl));
  if (Transform* hand = WebHand()) DrawWeb(pautinka.Get(), ceplalka, hand->position());
  // Twice as fast in as out: a full blend takes half a second of hanging and fades in one second
  // of flight.
  blend1 = std::min(1.0f, blend1 + 2 * dt);
}

// Leaves the velocity alone, so the body keeps its throw and falls under gravity. The speed term
// may drop below zero past an anchor; lifting it to zero here keeps the next hang from starting
// backwards.
void SpiderController::Fly(float dt) {
  blend1 = std::max(0.0f, blend1 - dt);
  if (speeedl < 0) speeedl = 0;
}

void SpiderController::LetGo() {
  HideWeb(pautinka.Get());
  if (Rigidbody* body = persRigidbody.Get()) {
    const Vector3 v = body->velocity();
    // Sideways motion is dropped and forward speed kept; (0, 6, 9) becomes (0, 3, 9). A fall is
    // halved as well.
    body->SetVelocity({0, v.y * 0.5f, v.z});
  }
  SetHands(false, false);
}

void SpiderController::Control_SpiderClient() {
  const float dt = app().time().deltaTime();
  const Vector3 at = Position();
  const PlayerStates_1* states = _playerStates.Get();
  const bool playing = states && states->statePers == PlayerStates_1::kPlaying;
  // Strictly higher than in the last frame: a frame at equal height ends the rise just as a fall
  // does.
  if (at.y > oldY && playing) {
    // The ceiling is searched once per rise, in its first frame, so the anchor stays put while the
    // copy climbs. The other branch arms the search again.
    if (pautinaClienta) {
      copyAnchored_ = false;
      if (auto hit = CeilingAbove(app(), AimPoint(at, kTapAhead), persRigidbody.Get())) {
        ceplalka = *hit;
        copyAnchored_ = true;
        if (Animator* a = characterAnimator.Get()) a->SetBool(kRightHand, true);
      }
      pautinaClienta = false;
    }
    // No web to nowhere: a rise with no ceiling above shows no web.
    if (copyAnchored_ && pravayaRuka)
      DrawWeb(pautinka.Get(), ceplalka, pravayaRuka->transform().position());
    blend1 += 2 * dt;
  } else {
    if (Animator* a = characterAnimator.Get()) a->SetBool(kRightHand, false);
    pautinaClienta = true;
    HideWeb(pautinka.Get());
    blend1 -= dt;
  }
  blend1 = std::clamp(blend1, 0.0f, kCopyBlendMax);
  oldY = at.y;
}

void SpiderController::AnimationBlended() {
  Animator* a = characterAnimator.Get();
  if (!a) return;
  // The blend still fades after release, but RaiseHand uses it only while a hand's flag is set, so
  // a released hand drops straight to its rest position.
  a->SetFloat(kBlend, blend1);
  // The primitive figure has no rig: the hand that shot reaches up as the swing blends in.
  RaiseHand(WorldHand(pravayaRuka.Get()), rightRest_, a->GetBool(kRightHand));
  RaiseHand(WorldHand(levayaRuka.Get()), leftRest_, a->GetBool(kLeftHand));
}

// Clears all motion along with the pose, or the old swing would carry on from the start. The blend
// is not cleared and fades out through Fly.
void SpiderController::ResetP() {
  inTapAction = true;
  transform().SetPositionAndRotation(startPos, startRot);
  speeedl = 0;
  prav = false;
  SetHands(false, false);
  if (Rigidbody* body = persRigidbody.Get()) {
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
  }
  HideWeb(pautinka.Get());
}

Transform* SpiderController::WebHand() const {
  return WorldHand(lastRight_ ? pravayaRuka.Get() : levayaRuka.Get());
}

Transform* SpiderController::WorldHand(GameObject* hand) {
  return hand ? &hand->transform() : nullptr;
}

void SpiderController::TakeTurn() {
  // Kept before the flip, so WebHand names the hand that holds this web and not the next one.
  lastRight_ = prav;
  if (Animator* a = characterAnimator.Get()) a->SetBool(prav ? kRightHand : kLeftHand, true);
  prav = !prav;
}

void SpiderController::SetHands(bool right, bool left) {
  Animator* a = characterAnimator.Get();
  if (!a) return;
  a->SetBool(kRightHand, right);
  a->SetBool(kLeftHand, left);
}

void SpiderController::RaiseHand(Transform* hand, Vector3 rest, bool raised) const {
  if (!hand) return;
  // Computed from the rest position, never from the current one, so repeated calls cannot drift:
  // at blend 0.5 a raised hand stands 0.4 above rest.
  hand->SetLocalPosition(rest + Vector3{0, raised ? kHandReach * blend1 : 0, 0});
}

Vector3 SpiderController::Position() const { return transform().position(); }

const OperationTable* SpiderController::Operations() const {
  using T = SpiderController;
  static const OperationTable table{
      OperationTable::Op("ControlSpider", &T::ControlSpider),
      OperationTable::Op("inTapAnim", &T::inTapAnim),
      OperationTable::Op("Control_SpiderClient", &T::Control_SpiderClient),
      OperationTable::Op("AnimationBlended", &T::AnimationBlended),
      OperationTable::Op("ResetP", &T::ResetP),
  };
  return &table;
}

}  // namespace romp::game
