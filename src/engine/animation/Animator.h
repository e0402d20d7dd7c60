#pragma once
// An animation controller: named bool, int and float parameters and triggers, named states with a
// length, transitions on parameter conditions, and timed events that call named methods on the
// object. The renderer reads the current state and parameters; nothing here moves bones.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

struct AnimationEvent {
  float time;          // seconds into the state
  std::string method;  // sent to every component of the object that has it
  Args args;
};

struct AnimatorState {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationEvent> events;
  /// State entered when this one ends (non-looping); empty stays on the last frame.
  std::string next;
};

struct AnimatorCondition {
  enum class Op { IfTrue, IfFalse, Trigger, Greater, Less, Equals, NotEquals };
  std::string parameter;
  Op op = Op::IfTrue;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
};

class Animator : public Behaviour {
  HB_COMPONENT(Animator)
 public:
  void AddState(AnimatorState s);
  void AddTransition(AnimatorTransition t);
  bool HasState(const std::string& name) const { return states_.count(name) != 0; }

  void SetBool(const std::string& p, bool v) { bools_[p] = v; }
  void SetInteger(const std::string& p, int v) { ints_[p] = v; }
  void SetFloat(const std::string& p, float v) { floats_[p] = v; }
  void SetTrigger(const std::string& p) { triggers_[p] = true; }
  void ResetTrigger(const std::string& p) { triggers_[p] = false; }
  bool GetBool(const std::string& p) const;
  int GetInteger(const std::string& p) const;
  float GetFloat(const std::string& p) const;
  bool IsTriggerSet(const std::string& p) const;
  const std::map<std::string, bool>& bools() const { return bools_; }
  const std::map<std::string, int>& ints() const { return ints_; }
  const std::map<std::string, float>& floats() const { return floats_; }

  /// Enters the named state at once (a state the controller does not have is still recorded,
  /// so panels without authored clips report what they were told to play).
  void Play(const std::string& state, float normalizedTime = 0);
  const std::string& currentState() const { return current_; }
  /// Seconds spent in the current state, and the fraction of its length.
  float stateTime() const { return stateTime_; }
  float normalizedTime() const;
  float speed = 1;

  /// Observers of every state entered (the runner's trace, panels' fades in the client).
  std::function<void(const std::string&)> onStateEntered;

  /// Frame step 7.
  void Advance(float dt);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Enter(const std::string& state, float time);
  std::map<std::string, AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, bool> bools_, triggers_;
  std::map<std::string, int> ints_;
  std::map<std::string, float> floats_;
  std::string current_;
  float stateTime_ = 0;
};

}  // namespace hb
