#pragma once

namespace romp {
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace romp

namespace romp::game {

// A copy of another player's networked character follows its owner's stream and simulates
// nothing itself: the body is kinematic without interpolation (the stream places it), its
// collider stays out of contacts (only the owner's copy meets traps and triggers), and its
// sounds play at `volume` so the own character stays the loudest. Any part may be null.
void SetUpRemoteCopy(Rigidbody* body, Collider* collider, AudioSource* sound, float volume);

// True for this client's own copy of a networked object, and for an object no session bound
// (made with a plain Instantiate: a staged or offline object is local and fully ours).
bool IsOwnCopy(const GameObject& object);

}  // namespace romp::game
