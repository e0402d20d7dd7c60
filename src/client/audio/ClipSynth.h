#pragma once
// Sounds made from their clip names, so the game ships no audio files. A name is read for
// keywords ("footstep" with "grass"/"metal"/"wood"/"concrete", "door" with "creak"/"close",
// "gunshot", "heartbeat", "rain", "thunder", "bell", "scream", "click", "radio", ...); anything
// else gets a short soft tone whose pitch comes from the name. The same name always gives the
// same samples; names that differ only in a number ("step1", "step2") give variations.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hb::client {

inline constexpr int kSampleRate = 44100;

struct ClipSamples {
  std::string recipe;  // which recipe made it ("footstep-grass", "fallback", ...)
  std::vector<float> samples;  // mono, -1 to 1, at kSampleRate
  /// Made to repeat without a click (rain, heartbeat, radio music, wind).
  bool seamless = false;
};

class ClipSynth {
 public:
  /// The clip for a name, made on first use and kept.
  std::shared_ptr<const ClipSamples> Get(const std::string& name);
  /// Makes the samples without caching them.
  static ClipSamples Make(const std::string& name);
  size_t cached() const { return cache_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const ClipSamples>> cache_;
};

}  // namespace hb::client
