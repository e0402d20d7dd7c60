#pragma once
// The cage lock's timing game. A marker turns round a dial and a zone sits somewhere on it; the
// caged player (or a team-mate outside) presses "jailclick" while the marker is in the zone. A hit
// raises the shared escape value and may open the cage; pressing outside the zone, or letting the
// marker pass through it without pressing, lowers it. After each hit or miss the zone moves.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace hb {

class AudioSource;
class BallgagClownManager;
class RotatorForCircle;
class Text;

class RotateCircle : public Behaviour {
  HB_COMPONENT(RotateCircle)
 public:
  static constexpr float kMaxValue = 100;
  static constexpr float kSfxVolume = 0.7f;

  /// The marker is inside the zone.
  bool isInsideCircle = false;
  /// The button went down and has not come up yet.
  bool pressed = false;
  /// The zone (tagged "circletarget"); its dots are laid along the rim round `targetAngle`.
  Ref<GameObject> target;
  float targetAngle = 0;
  /// Half the zone's width, degrees.
  float targetHalfWidth = 16;
  float targetRadius = 180;
  Ref<RotatorForCircle> marker;
  /// Holds the escape value.
  Ref<BallgagClownManager> schoolGameManager;
  Ref<Text> openDoorValueTxt;
  Ref<AudioSource> _source;
  AudioClip correctSfx{"cageDialCorrect", 0.3f};
  AudioClip wrongSfx{"cageDialWrong", 0.4f};

  /// Turns the zone by `degrees` and lays its dots out there.
  void TurnTarget(float degrees);
  /// The escape value's text: "%" and the value in its shortest decimal form.
  static std::string ValueText(float value);

  void OnEnable() override;
  void Update() override;

 private:
  void FollowContact();
  void Hit();
  void Miss();
  void TryTheDoor(float value);
  void Send(float value);
  float Value() const;
  void Play(const AudioClip& clip);
};

}  // namespace hb
