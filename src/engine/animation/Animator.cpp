/*
 * Runs a state machine over named states, driven by bool, integer, float and trigger parameters.
 * Each Advance takes at most one transition, moves the state's clock, sends the events it crossed,
 * then loops, chains to the next state or holds at the end. Transitions, Play and chaining all go
 * through Enter, which resets the clock and reports the new state.
 */
#include "engine/animation/Animator.h"

#include "engine/core/World.h"

namespace hb {

void Animator::AddState(AnimatorState s) {
  // The name is copied first because the state is moved from on the next line.
  std::string n = s.name;
  states_[n] = std::move(s);
  // The first state added becomes the current one without a call to onStateEntered.
  if (current_.empty()) current_ = n;
}

void Animator::AddTransition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }

bool Animator::GetBool(const std::string& p) const {
  auto it = bools_.find(p);
  return it != bools_.end() && it->second;
}
int Animator::GetInteger(const std::string& p) const {
  auto it = ints_.find(p);
  return it == ints_.end() ? 0 : it->second;
}
float Animator::GetFloat(const std::string& p) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? 0.0f : it->second;
}
bool Animator::IsTriggerSet(const std::string& p) const {
  auto it = triggers_.find(p);
  return it != triggers_.end() && it->second;
}

float Animator::normalizedTime() const {
  auto it = states_.find(current_);
  if (it == states_.end() || it->second.length <= 0) return 0;
  return stateTime_ / it->second.length;
}

void Animator::Awake() { world().RegisterAnimator(this); }
void Animator::OnDestroy() {}

void Animator::Enter(const std::string& state, float time) {
  current_ = state;
  stateTime_ = time;
  if (onStateEntered) onStateEntered(state);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  // Converts a fraction to seconds: 0.5 of a 2-second state starts at 1. An unknown state counts
  // as length 0 but still becomes current.
  auto it = states_.find(state);
  float len = it == states_.end() ? 0.0f : it->second.length;
  Enter(state, normalizedTime * len);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    bool ok = false;
    switch (c.op) {
      case AnimatorCondition::Op::IfTrue: ok = GetBool(c.parameter); break;
      case AnimatorCondition::Op::IfFalse: ok = !GetBool(c.parameter); break;
      case AnimatorCondition::Op::Trigger: ok = IsTriggerSet(c.parameter); break;
      case AnimatorCondition::Op::Greater:
        // An integer parameter takes precedence over a float of the same name.
        ok = (ints_.count(c.parameter) ? static_cast<float>(GetInteger(c.parameter)) : GetFloat(c.parameter)) > c.threshold;
        break;
      case AnimatorCondition::Op::Less:
        ok = (ints_.count(c.parameter) ? static_cast<float>(GetInteger(c.parameter)) : GetFloat(c.parameter)) < c.threshold;
        break;
      case AnimatorCondition::Op::Equals: ok = GetInteger(c.parameter) == static_cast<int>(c.threshold); break;
      case AnimatorCondition::Op::NotEquals: ok = GetInteger(c.parameter) != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!isActiveAndEnabled()) return;
  for (const auto& t : transitions_) {
    // Transitions are tried in the order added. An empty source matches any state, and a
    // transition into the current state is skipped so it cannot keep restarting it.
    if ((!t.from.empty() && t.from != current_) || t.to == current_ || !ConditionsHold(t)) continue;
    // Triggers are used up only by the transition taken, and before Enter, so one set again inside
    // onStateEntered survives.
    for (const auto& c : t.conditions)
      if (c.op == AnimatorCondition::Op::Trigger) triggers_[c.parameter] = false;
    Enter(t.to, 0);
    break;
  }
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  const AnimatorState& s = it->second;
  float before = stateTime_;
  stateTime_ += dt * speed;
  // Events whose time was crossed this frame; looping states wrap and fire again.
  float len = s.length > 0 ? s.length : 0;
  // An event handler may switch states; the copy reveals that, and the clock then belongs to the
  // new state and must not be wrapped or clamped here.
  std::string entered = current_;
  for (const auto& e : s.events)
    if (e.time >= before && e.time < stateTime_) gameObject().SendMessage(e.method, e.args);
  if (current_ != entered || len <= 0 || stateTime_ < len) return;
  if (s.loop) {
    // With length 1, a step from 0.9 to 1.1 wraps to 0.1, and events before 0.1 fire for the new
    // round.
    stateTime_ -= len;
    for (const auto& e : s.events)
      if (e.time < stateTime_) gameObject().SendMessage(e.method, e.args);
  } else if (!s.next.empty()) {
    Enter(s.next, 0);
  } else {
    stateTime_ = len;
  }
}

}  // namespace hb
