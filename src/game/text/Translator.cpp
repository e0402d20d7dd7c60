/*
 * Picks the variant for the stored language and hands it to the target through the virtual methods
 * of the derived classes. Awake must find the target before it translates.
 */
#include "game/text/Translator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hb {

void Translator::Declare(ComponentCalls& calls) {
  calls.Operation("Translate", &Translator::Translate);
  calls.Operation("Reset", &Translator::Reset);
  calls.Operation("AllButtonSetSame", &Translator::AllButtonSetSame);
}

const std::string& Translator::CurrentVariant() const { return OrEnglish(CurrentLanguage(world())); }

void Translator::Awake() {
  FindTarget();
  Translate();
}

void Translator::Reset() {
  FindTarget();
  english = TargetText();
}

void Translator::AllButtonSetSame() {
  // Starts at 1 because position 0 is `english` itself.
  for (int i = 1; i < kLanguageCount; ++i) At(i) = english;
}

void Translator::Follow() {
  uint64_t changes = world().settings().changes();
  if (changes != followedSettings_) {
    followedSettings_ = changes;
    // Points into this component's own strings, so a variant edited later is noticed by Shows
    // without a new choice.
    followedVariant_ = &CurrentVariant();
  }
  if (!Shows(*followedVariant_)) Translate();
}

void Translator::Translate() {
  // Apply comes first, so a target set after the report still gets its text.
  if (Apply(CurrentVariant()) || reportedNoTarget_) return;
  reportedNoTarget_ = true;  // once, not every frame of a realtime translator
  world().log().Write(std::string(TypeName()) + " on " + name() + " has no target");
}

}  // namespace hb
