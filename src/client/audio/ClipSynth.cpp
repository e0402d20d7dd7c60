/*
 * Synthesizes sound clips from nothing but their names. Get looks in the cache and calls Make on a
 * miss; Make lowercases the name, seeds a random source from its hash, picks a recipe by the words
 * in the name and scales the result to a fixed peak. The recipes share one pattern: they draw
 * their random parameters, set up filters, and let Render call a function once per sample. Since
 * the random source is seeded from the name alone, a name gives the same sound each time, and
 * adding or reordering random draws in a recipe changes its clips.
 */
#include "client/audio/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>

namespace hb::client {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);

// A small deterministic random source (the synthesis must not touch the game's random numbers).
struct Rng {
  uint32_t s;
  // Xorshift can never leave the state 0, so a zero seed is replaced.
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  // The upper 24 bits fit a float exactly; converting all 32 could round up to 1.
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // [0, 1)
  float Signed() { return Unit() * 2 - 1; }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
};

// 32-bit FNV-1a; the multiplication is meant to wrap. The result seeds the random source, so a
// change here alters the details of the generated clips.
uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

int Samples(float seconds) { return static_cast<int>(seconds * kRate); }

// Both Low and High advance the same state, so call just one of them, once per sample. A larger
// `a` follows the input faster and lets more treble through; some recipes rewrite it while they
// run.
struct OnePole {  // low-pass; high-pass is input minus low-pass
  float a, y = 0;
  explicit OnePole(float cutoffHz) : a(1 - std::exp(-kTau * cutoffHz / kRate)) {}
  float Low(float x) { return y += a * (x - y); }
  float High(float x) { return x - Low(x); }
};

// The middle input coefficient of this filter is zero, which is why there is no b1. A higher `q`
// gives a narrower band that rings longer.
struct BandPass {  // biquad band-pass, constant peak gain
  float b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BandPass(float hz, float q) {
    float w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
  }
  float Run(float x) {
    float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// `seconds` is a time constant, not a length: at t = seconds the level is still 0.37, at three
// times that 0.05.
float Decay(float t, float seconds) { return std::exp(-t / seconds); }
float Attack(float t, float seconds) { return t >= seconds ? 1.0f : t / seconds; }

using Voice = std::function<float(float t, int i)>;
// Calls the voice in sample order, once per index. Recipes depend on this, because their filters,
// phases and random draws carry over from one sample to the next.
std::vector<float> Render(float seconds, const Voice& v) {
  std::vector<float> out(static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < out.size(); ++i) out[i] = v(static_cast<float>(i) / kRate, static_cast<int>(i));
  return out;
}

void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // A silent clip is left alone rather than divided by almost zero.
  if (m > 1e-6f)
    for (float& v : s) v *= peak / m;
}

// Blends the tail into the head so the clip loops without a click.
void MakeSeamless(std::vector<float>& s, float fadeSeconds) {
  // At most half the clip, so the head and the tail being blended cannot overlap.
  size_t n = std::min(s.size() / 2, static_cast<size_t>(Samples(fadeSeconds)));
  if (n == 0) return;
  size_t keep = s.size() - n;
  for (size_t i = 0; i < n; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(n);
    // At i = 0 the result is purely s[keep], the sample that originally followed s[keep - 1]. That
    // one becomes the last sample after the resize, so the jump back to the start continues the
    // waveform. The clip gets shorter by the fade.
    s[i] = s[i] * k + s[keep + i] * (1 - k);
  }
  s.resize(keep);
}

// Any surface other than grass, metal and wood takes the last choice in each selection, which is
// the concrete step.
std::vector<float> Footstep(const std::string& surface, Rng& r) {
  float len = surface == "grass" ? 0.22f : surface == "metal" ? 0.35f : 0.18f;
  OnePole lp(surface == "grass" ? 1800.0f : surface == "wood" ? 900.0f : 2500.0f), hp(200.0f);
  BandPass ring1(r.Range(700, 900), 18), ring2(r.Range(1700, 2300), 22);
  float thumpHz = surface == "wood" ? r.Range(95, 130) : r.Range(60, 80);
  float heel = r.Range(0.03f, 0.06f);  // heel, then the ball of the foot
  return Render(len, [&](float t, int) {
    // Two bursts of noise: one at t = 0 and a weaker one after `heel` seconds.
    float env = Decay(t, surface == "grass" ? 0.07f : 0.025f) + 0.6f * (t > heel ? Decay(t - heel, 0.02f) : 0.0f);
    float n = r.Signed();
    float body = std::sin(kTau * thumpHz * t) * Decay(t, 0.03f);
    float v = 0;
    if (surface == "grass") v = hp.High(lp.Low(n)) * env * (0.6f + 0.4f * r.Unit());
    else if (surface == "metal") v = lp.Low(n) * env * 0.5f + (ring1.Run(n) * 3 + ring2.Run(n) * 2) * Decay(t, 0.12f) + body * 0.3f;
    else if (surface == "wood") v = lp.Low(n) * env * 0.6f + body * 0.9f;
    else v = hp.High(lp.Low(n)) * env + body * 0.5f;
    return v;
  });
}

std::vector<float> DoorCreak(Rng& r) {
  float len = r.Range(1.0f, 1.6f), phase = 0;
  float f0 = r.Range(160, 220), f1 = r.Range(380, 520);
  BandPass body(r.Range(900, 1300), 4);
  return Render(len, [&](float t, int) {
    float p = t / len;
    // Stick-slip: the pitch wanders and the grain stutters.
    float hz = f0 + (f1 - f0) * std::sin(p * 3.1f) + 25 * std::sin(kTau * 7 * t) + 15 * r.Signed();
    // The phase is summed step by step because `hz` changes with each sample; computing it as hz *
    // t would make the wave jump.
    phase += hz / kRate;
    float saw = 2 * (phase - std::floor(phase)) - 1;
    float stutter = 0.55f + 0.45f * std::sin(kTau * r.Range(9, 14) * t);
    float env = Attack(t, 0.08f) * std::min(1.0f, (len - t) * 6);
    return (saw * 0.5f + body.Run(saw) * 1.5f) * stutter * env;
  });
}

std::vector<float> DoorShut(Rng& r) {
  OnePole lp(600);
  BandPass rattle(r.Range(300, 500), 6);
  return Render(0.6f, [&](float t, int) {
    float n = r.Signed();
    return lp.Low(n) * Decay(t, 0.05f) * 2 + std::sin(kTau * 55 * t) * Decay(t, 0.09f) +
           rattle.Run(n) * Decay(t, 0.18f) * 1.5f;
  });
}

std::vector<float> Gunshot(Rng& r) {
  OnePole lp(5000);
  return Render(0.9f, [&](float t, int) {
    // The cutoff starts at 300 + 6000 = 6300 Hz and sinks towards 300. It replaces the
    // constructor's value before the first sample.
    lp.a = 1 - std::exp(-kTau * (300 + 6000 * Decay(t, 0.05f)) / kRate);  // the bang darkens as it fades
    float crack = lp.Low(r.Signed()) * Decay(t, 0.12f);
    float boom = std::sin(kTau * (70 * Decay(t, 0.3f) + 40) * t) * Decay(t, 0.18f);
    return crack * 1.4f + boom;
  });
}

// Uses no random numbers, so all names with this recipe share one beat. Make marks it seamless
// without a blend: it starts at zero, and by 0.9 seconds the second thump, begun at 0.24, has
// faded to about exp(-9.4).
std::vector<float> Heartbeat(Rng&) {
  auto thump = [](float t) {
    // Before its start the second thump gets a negative time, for which Decay would grow above 1.
    if (t < 0) return 0.0f;
    return std::sin(kTau * (45 + 25 * Decay(t, 0.03f)) * t) * Decay(t, 0.07f) * Attack(t, 0.004f);
  };
  return Render(0.9f, [&](float t, int) { return thump(t) + 0.7f * thump(t - 0.24f); });
}

std::vector<float> Rain(Rng& r) {
  OnePole lp(3500), hp(400);
  float drop = 0;
  auto s = Render(3.3f, [&](float t, int) {
    // A new drop replaces the level of the previous one, which otherwise fades by half in about
    // 140 samples.
    if (r.Unit() < 0.002f) drop = r.Range(0.3f, 1.0f);
    drop *= 0.995f;
    float wash = hp.High(lp.Low(r.Signed())) * (0.5f + 0.1f * std::sin(kTau * 0.3f * t));
    return wash + drop * r.Signed() * 0.6f;
  });
  MakeSeamless(s, 0.3f);
  return s;
}

std::vector<float> Thunder(Rng& r) {
  float brown = 0;
  OnePole lp(180);
  float len = r.Range(3.5f, 5.0f);
  return Render(len, [&](float t, int) {
    // A random walk gives the low rumble; the clamp keeps it from drifting away.
    brown = std::clamp(brown + r.Signed() * 0.05f, -1.0f, 1.0f);
    float crackle = (t < 0.4f && r.Unit() < 0.01f) ? r.Signed() * 2 : 0.0f;
    float swell = Attack(t, 0.15f) * Decay(t, len * 0.35f) * (0.7f + 0.3f * std::sin(kTau * 1.3f * t));
    return (lp.Low(brown) * 4 + crackle) * swell;
  });
}

std::vector<float> Bell(Rng& r) {
  float base = r.Range(380, 480);
  const float partials[] = {0.5f, 1.0f, 1.19f, 1.56f, 2.0f, 2.74f, 3.76f};
  const float gains[] = {0.6f, 1.0f, 0.6f, 0.4f, 0.35f, 0.25f, 0.15f};
  return Render(3.5f, [&](float t, int) {
    float v = 0;
    // Higher partials die sooner: the time constant is 2.2 seconds for k = 0 and 2.2 / 4.6 = 0.48
    // for k = 6.
    for (int k = 0; k < 7; ++k) v += gains[k] * std::sin(kTau * base * partials[k] * t) * Decay(t, 2.2f / (1 + k * 0.6f));
    return v * Attack(t, 0.002f);
  });
}

std::vector<float> Scream(Rng& r, bool pain, bool high) {
  float len = pain ? r.Range(0.5f, 0.8f) : r.Range(1.1f, 1.6f);
  // Serves both cries: a low voice centres on 260 * 1.3 = 338 Hz for a scream and 260 * 0.8 = 208
  // Hz for pain, before the random factor.
  float f0 = (high ? 520 : 260) * r.Range(0.9f, 1.15f) * (pain ? 0.8f : 1.3f);
  float phase = 0;
  BandPass f1(high ? 900 : 700, 5), f2(high ? 2600 : 1900, 6);
  return Render(len, [&](float t, int) {
    float p = t / len;
    float hz = f0 * (1 + 0.25f * std::sin(p * 3.0f)) * (1 + 0.03f * std::sin(kTau * 6 * t)) * (1 + 0.01f * r.Signed());
    phase += hz / kRate;
    float pulse = 2 * (phase - std::floor(phase)) - 1;
    float voice = f1.Run(pulse) * 2 + f2.Run(pulse) * 1.2f + r.Signed() * 0.15f;
    return voice * Attack(t, 0.05f) * std::min(1.0f, (len - t) * 5);
  });
}

std::vector<float> Click(Rng& r) {
  OnePole hp(2000);
  float hz = r.Range(2500, 3500);
  return Render(0.04f, [&](float t, int) {
    return (hp.High(r.Signed()) * 0.5f + std::sin(kTau * hz * t)) * Decay(t, 0.006f);
  });
}

std::vector<float> Tones(const std::vector<float>& notes, float each, bool square) {
  return Render(each * static_cast<float>(notes.size()), [&](float t, int) {
    // Rounding in t / each could reach notes.size() at the very end, hence the limit. `notes` must
    // not be empty.
    auto k = std::min(notes.size() - 1, static_cast<size_t>(t / each));
    float local = t - each * static_cast<float>(k);
    float s = std::sin(kTau * notes[k] * t);
    if (square) s = s > 0 ? 0.6f : -0.6f;
    // Each note fades in over 5 ms and out over its last 25 ms, so that the change of pitch does
    // not click.
    return s * Attack(local, 0.005f) * std::min(1.0f, (each - local) * 40);
  });
}

std::vector<float> RadioMusic(Rng& r) {
  // A slow minor tune on a thin old speaker, with hiss and crackle.
  const float root = 220 * std::pow(2.0f, static_cast<float>(r.Next() % 5) / 12.0f);
  const int melody[] = {0, 3, 7, 5, 3, 2, 0, -2, 0, 3, 5, 7, 8, 7, 5, 3};
  const int chords[] = {0, 0, 5, 5, 3, 3, -2, -2};
  const float beat = 0.5f;
  OnePole lp(3000), hp(300);
  auto s = Render(beat * 16, [&](float t, int) {
    // One melody note per beat and one chord per two beats, so n = 15 uses chords[7], the last
    // entry.
    auto n = static_cast<int>(t / beat) % 16;
    float local = t - beat * std::floor(t / beat);
    float lead = std::sin(kTau * root * std::pow(2.0f, static_cast<float>(melody[n]) / 12.0f) * t) * Decay(local, 0.35f);
    float chordRoot = root * 0.5f * std::pow(2.0f, static_cast<float>(chords[n / 2]) / 12.0f);
    // 1.1892 is 2^(3/12) and 1.4983 is 2^(7/12): a minor third and a fifth above the chord's root.
    float pad = 0.3f * (std::sin(kTau * chordRoot * t) + std::sin(kTau * chordRoot * 1.1892f * t) + std::sin(kTau * chordRoot * 1.4983f * t));
    float crackle = r.Unit() < 0.0008f ? r.Signed() : 0.0f;
    return hp.High(lp.Low(lead + pad)) + r.Signed() * 0.02f + crackle * 0.5f;
  });
  MakeSeamless(s, 0.05f);
  return s;
}

std::vector<float> Wind(Rng& r) {
  OnePole lp(400);
  auto s = Render(4.0f, [&](float t, int) {
    // The cutoff swings between 50 and 450 Hz, so it stays positive.
    lp.a = 1 - std::exp(-kTau * (250 + 200 * std::sin(kTau * 0.21f * t)) / kRate);
    return lp.Low(r.Signed()) * (0.7f + 0.3f * std::sin(kTau * 0.13f * t + 1));
  });
  MakeSeamless(s, 0.5f);
  return s;
}

std::vector<float> Rustle(Rng& r, float len) {
  OnePole hp(1500);
  return Render(len, [&](float t, int) {
    // The rate is drawn again for each sample, so the grain gets more ragged as t grows.
    float grain = 0.4f + 0.6f * std::fabs(std::sin(kTau * r.Range(12, 20) * t));
    return hp.High(r.Signed()) * grain * Attack(t, 0.02f) * std::min(1.0f, (len - t) * 10);
  });
}

std::vector<float> Whoosh(Rng& r) {
  BandPass bp(600, 1.5f);
  return Render(0.35f, [&](float t, int) {
    bp = BandPass(400 + 2500 * std::sin(kTau * 0.7f * t), 1.5f);
    return bp.Run(r.Signed()) * std::sin(3.14159f * t / 0.35f) * 2;
  });
}

std::vector<float> Thud(Rng& r) {
  OnePole lp(300);
  return Render(0.3f, [&](float t, int) {
    return lp.Low(r.Signed()) * Decay(t, 0.04f) * 3 + std::sin(kTau * 70 * t) * Decay(t, 0.06f);
  });
}

std::vector<float> Growl(Rng& r) {
  float phase = 0, len = r.Range(1.2f, 2.0f);
  BandPass f1(400, 3);
  return Render(len, [&](float t, int) {
    // Stays between 35 and 105 Hz, so the phase always moves forward.
    float hz = 70 + 20 * std::sin(kTau * 0.8f * t) + 15 * r.Signed();
    phase += hz / kRate;
    float rough = 2 * (phase - std::floor(phase)) - 1;
    return (f1.Run(rough) * 2 + rough * 0.3f) * Attack(t, 0.2f) * std::min(1.0f, (len - t) * 3) *
           (0.7f + 0.3f * std::sin(kTau * 13 * t));
  });
}

std::vector<float> Squeaks(Rng& r) {
  float phase = 0;
  return Render(0.6f, [&](float t, int) {
    // Four chirps of 0.15 seconds, each rising from 3000 to 4500 Hz and back.
    float local = std::fmod(t, 0.15f);
    float hz = 3000 + 1500 * std::sin(kTau * local / 0.15f * 0.5f);
    phase += hz / kRate;
    return std::sin(kTau * phase) * Decay(local, 0.04f) * (0.8f + 0.2f * r.Unit());
  });
}

std::vector<float> Laugh(Rng& r, bool high) {
  float phase = 0;
  BandPass f1(high ? 1100 : 700, 4);
  return Render(1.4f, [&](float t, int) {
    // Seven bursts of 0.2 seconds, while the pitch falls by 30 percent over the whole clip.
    float local = std::fmod(t, 0.2f);
    float hz = (high ? 420 : 180) * (1 - 0.3f * t / 1.4f);
    phase += hz / kRate;
    float pulse = 2 * (phase - std::floor(phase)) - 1;
    return (f1.Run(pulse) * 2 + r.Signed() * 0.1f) * Decay(local, 0.07f) * Attack(local, 0.01f);
  });
}

std::vector<float> Fallback(uint32_t h) {
  float hz = 300 + static_cast<float>(h % 500);
  return Render(0.25f, [&](float t, int) {
    return (std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * hz * 2 * t)) * Decay(t, 0.07f) * Attack(t, 0.005f);
  });
}

// Matches inside longer words too and respects case, so the caller passes a lowercased name and
// lowercase words.
bool Has(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace

ClipSamples ClipSynth::Make(const std::string& name) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  Rng r(Hash(n));
  ClipSamples c;
  auto set = [&](const char* recipe, std::vector<float> s, bool seamless = false) {
    c.recipe = recipe;
    c.samples = std::move(s);
    c.seamless = seamless;
  };
  // "female" also contains "male", so the scream test below asks for `female` first. "female
  // scream" and plain "scream" come out high, "male scream" low.
  bool female = Has(n, {"female", "girl", "woman", "granny", "doll"});
  // The first match wins, so the order of the tests matters: "gate open" creaks because that test
  // precedes the one for a bare "gate", and "rainstorm" becomes thunder because "storm" is tested
  // before "rain". Check new words against the earlier tests.
  if (Has(n, {"step", "foot", "walk"})) {
    std::string surface = Has(n, {"grass", "dirt", "soil"}) ? "grass"
                          : Has(n, {"metal", "iron", "steel"}) ? "metal"
                          : Has(n, {"wood", "plank", "floor"}) ? "wood"
                                                               : "concrete";
    set(surface == "grass" ? "footstep-grass" : surface == "metal" ? "footstep-metal" : surface == "wood" ? "footstep-wood" : "footstep-concrete",
        Footstep(surface, r));
  } else if (Has(n, {"creak", "squeak"}) || (Has(n, {"door", "cabinet", "gate"}) && Has(n, {"open"}))) {
    set("door-creak", DoorCreak(r));
  } else if (Has(n, {"door", "cabinet", "gate", "slam", "shut"})) {
    set("door-shut", DoorShut(r));
  } else if (Has(n, {"gun", "shot", "revolver", "pistol", "fire"})) {
    set("gunshot", Gunshot(r));
  } else if (Has(n, {"heart"})) {
    set("heartbeat", Heartbeat(r), true);
  } else if (Has(n, {"thunder", "lightning", "storm"})) {
    set("thunder", Thunder(r));
  } else if (Has(n, {"rain"})) {
    set("rain", Rain(r), true);
  } else if (Has(n, {"bell", "chime", "ring"})) {
    set("bell", Bell(r));
  } else if (Has(n, {"scream", "shout", "yell", "jumpscare", "scare", "shriek"})) {
    set("scream", Scream(r, false, female || !Has(n, {"male"})));
  } else if (Has(n, {"pain", "hurt", "damage", "grunt"})) {
    set("pain", Scream(r, true, female));
  } else if (Has(n, {"error", "wrong", "denied", "noammo", "empty"})) {
    set("error", Tones({440, 330}, 0.12f, true));
  } else if (Has(n, {"correct", "success", "unlock", "found", "victory"})) {
    set("success", Tones({523, 659, 784}, 0.09f, false));
  } else if (Has(n, {"click", "button", "key", "beep", "switch", "tap", "flashlight", "type"})) {
    set("click", Click(r));
  } else if (Has(n, {"radio", "music", "song", "melody"})) {
    set("radio-music", RadioMusic(r), true);
  } else if (Has(n, {"wind", "ambient", "ambience", "drone"})) {
    set("wind", Wind(r), true);
  } else if (Has(n, {"paper", "note", "bandage", "cloth", "rustle"})) {
    set("rustle", Rustle(r, 0.45f));
  } else if (Has(n, {"axe", "swing", "whoosh", "hit", "swipe"})) {
    set("whoosh", Whoosh(r));
  } else if (Has(n, {"drop", "fall", "thud", "land", "body"})) {
    set("thud", Thud(r));
  } else if (Has(n, {"rat", "mouse"})) {
    set("squeak", Squeaks(r));
  } else if (Has(n, {"laugh", "giggle", "clown"})) {
    set("laugh", Laugh(r, female || Has(n, {"giggle"})));
  } else if (Has(n, {"growl", "monster", "creature", "roar", "breath"})) {
    set("growl", Growl(r));
  } else if (Has(n, {"take", "pick", "item", "grab", "collect"})) {
    set("pickup", Tones({660, 990}, 0.06f, false));
  } else {
    set("fallback", Fallback(Hash(n)));
  }
  // Scaling comes last, so the gains inside a recipe set just the balance of its parts, not the
  // final loudness.
  Normalize(c.samples, c.recipe == "click" ? 0.5f : 0.8f);
  return c;
}

// The cache uses the name as spelled, so "Bell" and "bell" are stored twice with equal samples.
// Entries are added and never removed here; a caller's shared pointer keeps its clip alive on its
// own.
std::shared_ptr<const ClipSamples> ClipSynth::Get(const std::string& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  auto clip = std::make_shared<const ClipSamples>(Make(name));
  cache_.emplace(name, clip);
  return clip;
}

}  // namespace hb::client
