#include "present/anim/Animator.h"

#include <cmath>

#include "engine/App.h"

namespace romp {

Animator::Animator() { states_.push_back({"Idle", 1, true, 1, {}}); }

void Animator::AddParameter(std::string name, AnimatorParameterType type, float initial) {
  params_[std::move(name)] = {type, initial};
}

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
  // The built-in idle state gives way to the first real one.
  if (states_.size() == 1 && states_[0].name == "Idle" && states_[0].events.empty() &&
      transitions_.empty() && state.name != "Idle") {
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
  for (const auto& e : s.events) {
    // Each pass k whose time e + k lies in (from, to] (or at `from` on entering the state);
    // a one-shot state has one pass.
    float k = std::floor(from - e.time);
    if (k < 0) k = 0;
    for (; e.time + k <= to; k += 1) {
      float at = e.time + k;
      if (!(at > from || (entered_ && at == from))) continue;
      if (!s.loop && k > 0) break;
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
  }
}

void Animator::Step(float seconds) {
  const AnimatorState& s = states_[current_];
  float length = s.length > 1e-4f ? s.length : 1e-4f;
  float from = normalizedTime_;
  normalizedTime_ += seconds * speed_ * s.speed / length;
  FireEvents(s, from, normalizedTime_);
  entered_ = false;
  for (const auto& t : transitions_) {
    if (!t.from.empty() && t.from != states_[current_].name) continue;
    if (t.from.empty() && t.to == states_[current_].name) continue;  // any-state to itself
    if (t.hasExitTime && normalizedTime_ < t.exitTime) continue;
    bool ok = true;
    for (const auto& c : t.conditions) ok = ok && Holds(c);
    if (!ok) continue;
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

void Animator::LateUpdate() { Step(app().time().deltaTime()); }

}  // namespace romp
