/*
 * Moves one current state through normalized time, where 1 is one pass, and lets named parameters
 * decide which state follows. Setters and conditions meet in params_, which stores each value as a
 * float whatever its type. In each frame Step moves the time, fires the events it crossed and
 * tests the transitions in the order they were added; ApplyPose then writes the clip pose of the
 * resulting state. current_ indexes states_ unchecked, so that list must not become empty.
 */
#include "present/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"

namespace romp {

Animator::Animator() { states_.push_back({"Idle", 1, true, 1, {}}); }

void Animator::AddParameter(std::string name, AnimatorParameterType type, float initial) {
  params_[std::move(name)] = {type, initial};
}

// try_emplace leaves an existing entry as it is, so the type passed here counts only for a new
// name. SetBool on a declared trigger keeps it a trigger, and a transition still consumes it.
Animator::Param& Animator::Touch(std::string_view name, AnimatorParameterType type) {
  auto [it, added] = params_.try_emplace(std::string(name), Param{type, 0});
  return it->second;
}

void Animator::SetFloat(std::string_view n, float v) {
  Touch(n, AnimatorParameterType::Float).value = v;
}
void Animator::SetInteger(std::string_view n, int v) {
  Touch(n, AnimatorParameterType::Int).value = static_cast<float>(v);
}
void Animator::SetBool(std::string_view n, bool v) {
  Touch(n, AnimatorParameterType::Bool).value = v ? 1.f : 0.f;
}
void Animator::SetTrigger(std::string_view n) {
  Touch(n, AnimatorParameterType::Trigger).value = 1;
}
void Animator::ResetTrigger(std::string_view n) {
  Touch(n, AnimatorParameterType::Trigger).value = 0;
}

float Animator::GetFloat(std::string_view n) const {
  auto it = params_.find(std::string(n));
  return it == params_.end() ? 0 : it->second.value;
}
int Animator::GetInteger(std::string_view n) const { return static_cast<int>(GetFloat(n)); }
bool Animator::GetBool(std::string_view n) const { return GetFloat(n) != 0; }

void Animator::AddState(AnimatorState state) {
  if (state.clip) {
    const AnimationClip& clip = *state.clip;
    state.length = clip.length();
    state.loop = clip.wrapMode() != WrapMode::Once;
    // Clip events are timed in seconds, state events in passes: 0.5 s in a 2 s clip becomes 0.25.
    // A clip of length 0 adds none, which avoids dividing by zero.
    if (state.length > 0)
      for (const auto& e : clip.events())
        state.events.push_back({e.time / state.length, e.operation, e.argument});
  }
  // The built-in idle state gives way to the first real one.
  if (states_.size() == 1 && states_[0].name == "Idle" && states_[0].events.empty() &&
      transitions_.empty() && state.name != "Idle") {
    // current_ can only be 0 while there is a single state, so the machine now stands in the new
    // one; its normalized time is not reset.
    states_[0] = std::move(state);
    return;
  }
  states_.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }

void Animator::Enter(size_t index, float normalizedTime) {
  current_ = index;
  normalizedTime_ = normalizedTime;
  entered_ = true;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) {
      Enter(i, normalizedTime);
      return;
    }
  app().log().Error("Animator on " + gameObject().name() + ": no state named '" +
                    std::string(stateName) + "'");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  const AnimatorState& s = states_[current_];
  return {s.name, normalizedTime_, s.length, s.loop};
}

bool Animator::Holds(const AnimatorCondition& c) const {
  auto it = params_.find(c.parameter);
  // An undeclared parameter reads as 0, so IfNot holds for it, and so does Less with a threshold
  // above 0.
  float v = it == params_.end() ? 0 : it->second.value;
  switch (c.mode) {
    case ConditionMode::If:
      return v != 0;
    case ConditionMode::IfNot:
      return v == 0;
    case ConditionMode::Greater:
      return v > c.threshold;
    case ConditionMode::Less:
      return v < c.threshold;
    case ConditionMode::Equals:
      return v == c.threshold;
    case ConditionMode::NotEqual:
      return v != c.threshold;
  }
  return false;
}

void Animator::FireEvents(const AnimatorState& s, float from, float to) {
  // A ping-pong clip runs backwards on odd passes, so its events come mirrored there.
  bool mirror = s.clip && s.clip->wrapMode() == WrapMode::PingPong;
  // An event at the end of a pass falls on the next whole number, so the pass before the one
  // holding `from` is searched too. On entering at 2, an event at 1 in pass 1 is due at exactly 2.
  float firstPass = std::max(0.0f, std::floor(from) - 1);
  // Copies, fired in time order: a receiver may add states or jump to another one.
  std::vector<std::pair<float, AnimatorEvent>> due;
  for (size_t i = 0; i < s.events.size(); ++i) {
    float e = s.events[i].time;
    // Each pass k whose time for the event lies in (from, to] (or at `from` on entering the
    // state); a one-shot state has one pass. The times grow with k, mirrored or not.
    for (float k = firstPass; k <= std::floor(to); k += 1) {
      if (!s.loop && k > 0) break;
      // Example on a ping-pong clip: an event at 0.25, with time going from 0.9 to 1.8. Pass 0
      // gives 0.25, already behind; pass 1 is mirrored and gives 1 + 0.75 = 1.75, which fires.
      bool back = mirror && std::fmod(k, 2.0f) == 1.0f;
      float at = k + (back ? 1 - e : e);
      if (at > to) break;
      if (at > from || (entered_ && at == from)) due.emplace_back(at, s.events[i]);
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, event] : due) Call(event);
}

void Animator::Call(const AnimatorEvent& e) {
  bool received = false;
  for (const auto& c : gameObject().components())
    if (c->isActiveAndEnabled() && c->HasOperation(e.operation)) {
      c->CallOperation(e.operation, e.argument);
      received = true;
    }
  if (!received)
    app().log().Error("Animator event '" + e.operation + "' on " + gameObject().name() +
                      " has no receiver");
}

void Animator::Step(float seconds) {
  const AnimatorState& s = states_[current_];
  float length = s.length > 1e-4f ? s.length : 1e-4f;
  float from = normalizedTime_;
  normalizedTime_ += seconds * speed_ * s.speed / length;
  // A receiver may add states and so move the vector's storage, which would leave s dangling; from
  // here on the state is read again through current_.
  FireEvents(s, from, normalizedTime_);
  entered_ = false;
  for (const auto& t : transitions_) {
    if (!t.from.empty() && t.from != states_[current_].name) continue;
    if (t.from.empty() && t.to == states_[current_].name) continue;  // any-state to itself
    // normalizedTime_ keeps counting across loops, so an exitTime of 2.5 means halfway through the
    // third pass.
    if (t.hasExitTime && normalizedTime_ < t.exitTime) continue;
    bool ok = true;
    for (const auto& c : t.conditions) ok = ok && Holds(c);
    if (!ok) continue;
    // Triggers are cleared only once the whole transition has passed, so one that fails on another
    // condition leaves its trigger set.
    for (const auto& c : t.conditions)
      if (auto it = params_.find(c.parameter);
          it != params_.end() && it->second.type == AnimatorParameterType::Trigger)
        it->second.value = 0;
    for (size_t i = 0; i < states_.size(); ++i)
      if (states_[i].name == t.to) {
        Enter(i, 0);
        break;
      }
    break;
  }
}

void Animator::ApplyPose() {
  const AnimatorState& s = states_[current_];
  if (!s.clip) return;
  int missing = s.clip->Apply(transform(), s.clip->ClipTime(normalizedTime_));
  // One flag serves the whole animator, which keeps a per-frame failure from flooding the log.
  if (missing > 0 && !warnedMissing_) {
    warnedMissing_ = true;
    app().log().Error("Animator on " + gameObject().name() + ": clip '" + s.clip->name() +
                      "' names " + std::to_string(missing) + " object(s) not under it");
  }
}

void Animator::LateUpdate() {
  Step(app().time().deltaTime());
  ApplyPose();
}

}  // namespace romp
