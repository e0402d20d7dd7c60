/*
 * Turns a line number into the same change on every peer. ObjectiveCompleted and OpenObjective
 * only send an RPC; the RPC handlers switch the matching line off or on locally. After such a
 * change they call CheckQuestCount, which counts the active lines, so it has to run once the
 * line's active state is set.
 */
#include "game/level/QuestPanel.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "net/NetworkView.h"

namespace hb {

void QuestPanel::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Rpc("ObjectiveCompletedRPC", &QuestPanel::ObjectiveCompletedRPC, All, Scene);
  calls.Rpc("OpenObjectiveRPC", &QuestPanel::OpenObjectiveRPC, All, Scene);
  calls.Operation("ObjectiveCompleted", &QuestPanel::ObjectiveCompleted);
  calls.Operation("OpenObjective", &QuestPanel::OpenObjective);
  calls.Operation("CheckQuestCount", &QuestPanel::CheckQuestCount);
}

void QuestPanel::ObjectiveCompleted(int _number) { net::Rpc(*this, &QuestPanel::ObjectiveCompletedRPC, _number); }

void QuestPanel::OpenObjective(int _number) {
  for (const Ref<Objective>& o : allObjectives)
    if (o && o->number == _number && !o->completed) net::Rpc(*this, &QuestPanel::OpenObjectiveRPC, _number);
}

// The last line of that number decides; a completed line stays completed and silent, so a
// completion that several peers send plays the sound once on each peer.
void QuestPanel::ObjectiveCompletedRPC(int _number) {
  for (const Ref<Objective>& o : allObjectives)
    if (o && o->number == _number) currentObjective = o;
  // currentObjective keeps its value between calls, so an unknown number leaves an earlier line in
  // it; comparing the number again keeps that line from being completed.
  if (!currentObjective || currentObjective->number != _number || currentObjective->completed) return;
  currentObjective->completed = true;
  currentObjective->gameObject().SetActive(false);
  CheckQuestCount();
  if (mySource) mySource->PlayOneShot(objectiveCompletedSfx, 0.5f);
}

void QuestPanel::OpenObjectiveRPC(int _number) {
  for (const Ref<Objective>& o : allObjectives) {
    if (!o || o->number != _number) continue;
    o->gameObject().SetActive(true);
    if (questPanelAnim) questPanelAnim->SetBool("open", true);
  }
  CheckQuestCount();
}

void QuestPanel::CheckQuestCount() {
  if (!questPanel) return;
  int shown = 0;
  for (const Ref<GameObject>& q : quests) {
    if (!q || !q->activeInHierarchy()) continue;
    // With the default values the first shown line stands at -52, the second at -82. Hidden lines
    // take no slot.
    if (auto* line = q->GetComponent<RectTransform>()) line->anchoredPosition.y = firstLineY - lineStep * shown;
    ++shown;
  }
  // With the defaults, none or one line gives height 90 at y -70, two or more give 150 at -100.
  bool big = shown >= 2;
  questPanel->sizeDelta = {withSize, big ? bigHeightSize : normalHeightSize};
  questPanel->anchoredPosition.y = big ? bigY : normalY;
}

}  // namespace hb
