/*
 * Scores button presses against a moving zone and keeps the result in the shared manager, not
 * here. Each Update refreshes the contact, then reads the button, then shows the value. Hit and
 * Miss both pass a clamped value to Send and move the zone.
 */
#include "game/cage/RotateCircle.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"
#include "game/cage/RotatorForCircle.h"
#include "game/enemies/BallgagClownManager.h"

namespace hb {

namespace {
constexpr const char* kZoneTag = "circletarget";
}

// The shortest form of 42.0 gives "%42"; if the conversion fails, only the sign is left.
std::string RotateCircle::ValueText(float value) {
  char digits[32];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  return "%" + std::string(digits, ec == std::errc{} ? end : digits);
}

// Update can't see a release while disabled, and a stale true would excuse the next missed pass.
void RotateCircle::OnEnable() { pressed = false; }

float RotateCircle::Value() const {
  const BallgagClownManager* m = schoolGameManager.get();
  return m ? m->openDoorValue : 0;
}

// The marker and the zone touch when the marker lies within the zone's width; entering and
// leaving are the contacts' begin and end.
void RotateCircle::FollowContact() {
  GameObject* zone = target.get();
  const RotatorForCircle* m = marker.get();
  const bool inside = zone && m && zone->CompareTag(kZoneTag) && DialGap(m->angle(), targetAngle) <= targetHalfWidth;
  if (inside == isInsideCircle) return;
  isInsideCircle = inside;
  // After a hit the zone jumps away; the button still being held keeps that exit from counting as
  // a miss.
  if (!inside && !pressed) Miss();
}

void RotateCircle::Update() {
  FollowContact();
  Input& in = world().input();
  if (in.GetButtonDown("jailclick")) {
    pressed = true;
    if (isInsideCircle) Hit();
    else Miss();
  }
  // Read after FollowContact, so a tap released on the next frame still covers the exit that its
  // own hit caused.
  if (in.GetButtonUp("jailclick")) pressed = false;
  if (Text* t = openDoorValueTxt.get()) t->text = ValueText(Value());
}

void RotateCircle::Hit() {
  // Adds 2 to 4, as Range excludes its upper end; 98 plus 4 is cut to 100.
  const float value = std::min(Value() + static_cast<float>(world().random().Range(2, 5)), kMaxValue);
  Send(value);
  TryTheDoor(value);
  TurnTarget(static_cast<float>(world().random().Range(0, 360)));
  Play(correctSfx);
}

void RotateCircle::Miss() {
  const float value = std::max(Value() - static_cast<float>(world().random().Range(3, 7)), 0.0f);
  Send(value);
  TurnTarget(static_cast<float>(world().random().Range(0, 360)));
  Play(wrongSfx);
}

// Set here at once, so that quick presses build on each other; the relayed call then sets every
// peer, this one included, in one order.
void RotateCircle::Send(float value) {
  BallgagClownManager* m = schoolGameManager.get();
  if (!m) return;
  m->openDoorValue = value;
  m->UpdateOpenDoorValue(value);
}

void RotateCircle::TryTheDoor(float value) {
  // Drawn anew on each hit, from 25 to 99: a value below 25 never opens the door, 99 or more
  // always does.
  const int threshold = world().random().Range(25, 100);
  if (value < static_cast<float>(threshold)) return;
  world().log().Write("OPENED DOOR");
  if (BallgagClownManager* m = schoolGameManager.get()) m->OpenCageDoor();
}

void RotateCircle::TurnTarget(float degrees) {
  targetAngle = std::fmod(targetAngle + degrees, 360.0f);
  GameObject* zone = target.get();
  if (!zone) return;
  const auto& dots = zone->transform().children();
  const size_t n = dots.size();
  for (size_t i = 0; i < n; ++i) {
    // Runs from -1 to 1: five dots at angle 90 with half-width 16 land at 74, 82, 90, 98 and 106.
    // A lone dot sits in the middle, which also avoids dividing by zero.
    const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) * 2 - 1 : 0;
    PlaceOnDial(dots[i]->gameObject(), targetAngle + along * targetHalfWidth, targetRadius);
  }
}

void RotateCircle::Play(const AudioClip& clip) {
  if (AudioSource* s = _source.get()) s->PlayOneShot(clip, kSfxVolume);
}

}  // namespace hb
