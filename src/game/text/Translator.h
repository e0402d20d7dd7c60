#pragma once
// What the three translating components share: the ten variants of one text, applied to a target
// in the current language (English when the stored language matches no name) when the component
// is created and whenever Translate() is called.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/text/Language.h"

namespace hb {

class Translator : public Behaviour, public LocalizedText {
 public:
  /// The component's number in the translation transfer keys (authoring).
  int saveNumber = 0;
  /// Keep the target in the current language on every frame (used by ItemInfoTranslator).
  bool realtime = false;

  /// Writes the current language's variant into the target.
  void Translate();
  /// Translate() when the target does not show the current language's variant: what a realtime
  /// translator does each frame. The variant is chosen again only after the settings changed.
  void Follow();
  /// The variant Translate() writes.
  const std::string& CurrentVariant() const;

  // Authoring: a text that reads the same in every language (a code, a name) is kept complete by
  // Reset() and AllButtonSetSame().
  /// Takes the target beside the component and copies its current text into `english`.
  void Reset();
  /// Copies `english` into the nine other variants.
  void AllButtonSetSame();

  void Awake() override;

 protected:
  static void Declare(ComponentCalls& calls);
  /// Takes the target beside the component when none was set.
  virtual void FindTarget() = 0;
  /// Writes the text into the target; false when there is none.
  virtual bool Apply(const std::string& text) = 0;
  /// The target's current text ("" when there is none).
  virtual std::string TargetText() const = 0;
  /// Whether there is a target and it shows exactly `text`.
  virtual bool Shows(const std::string& text) const = 0;

 private:
  bool reportedNoTarget_ = false;
  uint64_t followedSettings_ = ~0ull;  // the settings' change count the variant was chosen at
  const std::string* followedVariant_ = nullptr;
};

}  // namespace hb
