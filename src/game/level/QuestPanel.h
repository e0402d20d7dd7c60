#pragma once
// The objectives panel: numbered lines opened and completed by the level's events, the same on
// every peer through the panel's scene view, and a frame that grows to a taller layout when two
// or more lines show.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/level/Objective.h"
#include "net/NetworkCalls.h"

namespace hb {

class Animator;
class AudioSource;
class RectTransform;

class QuestPanel : public Behaviour, public SingleInstance<QuestPanel, InstanceRule::LastWins> {
  HB_COMPONENT(QuestPanel)
 public:
  std::vector<Ref<Objective>> allObjectives;
  /// The lines counted for the layout.
  std::vector<Ref<GameObject>> quests;
  Ref<RectTransform> questPanel;
  float withSize = 520;
  float normalHeightSize = 90, normalY = -70;
  float bigHeightSize = 150, bigY = -100;
  /// The shown lines stack from the top of the frame, in the order of `quests`, so a line that
  /// opens late (the doll, the gate) still stands inside the frame.
  float firstLineY = -52, lineStep = 30;
  Ref<Animator> questPanelAnim;
  Ref<AudioSource> mySource;
  AudioClip objectiveCompletedSfx{"objective_completed", 1.2f};
  Ref<Objective> currentObjective;

  static void Declare(net::NetworkCalls& calls);
  /// Sends the completion of objective `_number` to every peer.
  void ObjectiveCompleted(int _number);
  void ObjectiveCompletedRPC(int _number);
  /// Sends the opening of objective `_number` once for each line of that number not completed here.
  void OpenObjective(int _number);
  void OpenObjectiveRPC(int _number);
  /// Lays the frame out for the number of lines shown.
  void CheckQuestCount();

};

}  // namespace hb
