#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/OperationTable.h"
#include "present/anim/AnimationClip.h"

namespace romp {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// Calls `operation` on the animator's object when the state's normalized time passes `time`
// (once per loop of a looping state).
struct AnimatorEvent {
  float time = 0;
  std::string operation;
  OperationArg argument;
};

// A state may play a clip: then its length and looping come from the clip, the clip's events
// join the state's, and the animator poses the object's tree from it every frame.
struct AnimatorState {
  std::string name;
  float length = 1;  // seconds of one pass at speed 1
  bool loop = true;
  float speed = 1;
  std::vector<AnimatorEvent> events;
  std::shared_ptr<const AnimationClip> clip = nullptr;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

// From a state (or from any state when `from` is empty) to another, when every condition holds
// and, with an exit time, once the source state's normalized time has reached it.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorStateInfo {
  std::string name;
  // Passes through the state: the whole part counts completed loops.
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// A state machine driven by named parameters. It advances after every Update (in its
// LateUpdate), so parameters set during Update act in the same frame. Each LateUpdate, in
// order: the state's time moves on, the events it passed fire (once per pass, also when the
// frame skips past them), at most one transition is taken, then the state it ends in poses
// the tree from its clip. Colliders on the posed objects follow at the next fixed step.
// A trigger stays set until a transition uses it, which consumes it. Setting a parameter that
// was never declared declares it with the setter's type.
class Animator : public Component {
 public:
  Animator();

  void AddParameter(std::string name, AnimatorParameterType type, float initial = 0);
  bool HasParameter(std::string_view name) const { return params_.count(std::string(name)) > 0; }
  void SetFloat(std::string_view name, float v);
  void SetInteger(std::string_view name, int v);
  void SetBool(std::string_view name, bool v);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const { return GetBool(name); }

  // The first state added is the one the animator starts in.
  void AddState(AnimatorState state);
  void AddTransition(AnimatorTransition transition);
  const std::vector<AnimatorState>& states() const { return states_; }
  // Jumps to a state at once (unknown names log an error and change nothing).
  void Play(std::string_view stateName, float normalizedTime = 0);

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  void LateUpdate() override;
  // Advances by the given seconds: time, events, then at most one transition.
  void Step(float seconds);
  // Writes the current state's clip pose at its normalized time (nothing without a clip).
  void ApplyPose();

 private:
  struct Param {
    AnimatorParameterType type;
    float value;
  };
  Param& Touch(std::string_view name, AnimatorParameterType type);
  bool Holds(const AnimatorCondition& c) const;
  void FireEvents(const AnimatorState& s, float from, float to);
  void Call(const AnimatorEvent& e);
  void Enter(size_t index, float normalizedTime);

  std::unordered_map<std::string, Param> params_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  size_t current_ = 0;
  float normalizedTime_ = 0;
  bool entered_ = true;  // events at time 0 fire on the first step of a state
  float speed_ = 1;
  bool warnedMissing_ = false;  // a clip's missing objects are logged once
};

}  // namespace romp
