/*
 * Builds the school's rain, its wind ambience, the doorway triggers that switch both between
 * inside and outside, and a handful of placed ambient sound sources. Rain and ambience are created
 * first, because the doorway listeners hold references to them. Both start in the inside state,
 * and from then on the listeners added here pass on each crossing of a doorway volume. The visible
 * rain is made of thin glowing boxes, grouped in sheets that hang under each rain source.
 */
#include "content/school/SchoolWeather.h"

#include <cstdint>

#include "content/build/Blocks.h"
#include "content/school/SchoolPlan.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Render.h"
#include "game/audio/AudioEffectsManager.h"
#include "game/level/SchoolGameManager.h"
#include "game/weather/CharacterInsideManager.h"
#include "game/weather/OutsideInside.h"
#include "game/weather/RainParticles.h"
#include "game/weather/RainStreaks.h"

namespace hb::content {

namespace {

// Each rain source rains over this area (metres) from this height down.
constexpr float kRainWidth = 16, kRainDepth = 10, kRainFall = 12;
// Each source gets two sheets, so it costs 96 streak objects.
constexpr int kStreaksPerSheet = 48;
const Color kStreak{0.7f, 0.75f, 0.85f, 0.5f};
const Color kStreakGlow{0.16f, 0.18f, 0.22f, 1};

// The streaks' places come from a fixed sequence of their own, so building the level draws
// nothing from the world's random numbers (those belong to the room host's decisions).
struct Scatter {
  uint32_t s;
  // Steps the sequence, wrapping at 32 bits, and returns a value from 0 up to but not including 1.
  // The low 8 bits are dropped because they repeat soonest in this kind of generator, and the 24
  // bits left fit a float exactly. Seed 7 gives s = 1025555898, then 4006077 / 16777216, about
  // 0.239.
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

// Hangs one sheet of streaks under a source, with `height` measured from that source. The streaks
// reach from the sheet's own level down to kRainFall below it, and the same seed always gives the
// same layout.
GameObject* Sheet(World& w, const std::string& name, Transform* source, float height, uint32_t seed) {
  GameObject* sheet = Empty(w, name, {{0, height, 0}, {}, source});
  Scatter r{seed};
  for (int i = 0; i < kStreaksPerSheet; ++i) {
    // Braces evaluate left to right, so x, y and z take three draws in a fixed order. A first draw
    // of 0.239 puts x at (0.239 - 0.5) * 16, about -4.2.
    Vec3 at{(r.Next() - 0.5f) * kRainWidth, -r.Next() * kRainFall, (r.Next() - 0.5f) * kRainDepth};
    GameObject* s = Glow(Box(w, "rain streak", {at, {}, &sheet->transform()}, {0.018f, 0.8f, 0.018f}, kStreak, false),
                         kStreakGlow);
    // With this many thin boxes, shadows would mean drawing each one again for every light that
    // casts them.
    s->GetComponent<MeshRenderer>()->castShadows = false;
  }
  return sheet;
}

// Two twin sheets per source: see RainStreaks.
void Streaks(World& w, GameObject& rainEffects) {
  auto* streaks = rainEffects.AddComponent<RainStreaks>();
  // Must equal the height between the twin sheets below, so both use kRainFall.
  streaks->fallHeight = kRainFall;
  std::vector<Transform*> sources;
  // Every direct child of rainEffects counts as a rain source, so anything else parented there
  // would get rain too.
  for (Transform* t : rainEffects.transform().children()) sources.push_back(t);
  uint32_t seed = 7;
  for (Transform* source : sources) {
    streaks->sheets.emplace_back(Sheet(w, "rain sheet", source, 0, seed));
    // The same seed makes this sheet an exact copy, 12 metres higher: the first covers 0 down to
    // -12, this one 12 down to 0, and the pattern carries on across the join.
    streaks->sheets.emplace_back(Sheet(w, "rain sheet", source, kRainFall, seed));
    // A new seed for each source (7, 108, 209 and so on) keeps neighbouring sources from showing
    // the same pattern.
    seed += 101;
  }
}

RainParticles* Rain(World& w, GameObject* rainEffects, GameObject* flash) {
  GameObject* g = w.CreateObject("rainManager");
  auto* rain = g->AddComponent<RainParticles>();
  rain->rainInside = true;  // the players arrive indoors
  auto* loop = g->AddComponent<AudioSource>();
  loop->clip = {"rain_loop", 6};
  loop->loop = true;
  // The loop starts with the level but silent, which matches the indoor start; it is heard only
  // once something raises the volume.
  loop->volume = 0;
  loop->playOnAwake = true;
  rain->rainAudioSource = loop;
  // A second source on the same object, so the two must be reached through these fields and not by
  // looking up an AudioSource on the object.
  rain->effectAudioSource = g->AddComponent<AudioSource>();
  rain->rainEffects = rainEffects;
  rain->lightningFlash = flash;
  // Without rain effects the manager and its sounds are still built, only the streaks are left
  // out.
  if (rainEffects) Streaks(w, *rainEffects);
  return rain;
}

CharacterInsideManager* Ambience(World& w) {
  GameObject* g = w.CreateObject("outdoorAmbience");
  auto* outdoor = g->AddComponent<CharacterInsideManager>();
  outdoor->characterisInside = true;
  auto* src = g->AddComponent<AudioSource>();
  src->clip = {"outdoor_wind_ambient", 8};
  src->loop = true;
  // Starts at the component's own minimum, in keeping with the inside state set above.
  src->volume = outdoor->minVolume;
  src->playOnAwake = true;
  outdoor->mySource = src;
  return outdoor;
}

// Each doorway volume tells both the rain and the ambience on which side the local player is.
void Doorways(World& w, RainParticles& rain, CharacterInsideManager& outdoor) {
  // The listeners capture these references by value and test them on each trigger, so a doorway
  // does nothing for a target that is gone.
  Ref<RainParticles> r = &rain;
  Ref<CharacterInsideManager> o = &outdoor;
  // Volumes are found by exact name among the objects that exist now; one created later gets no
  // trigger.
  for (GameObject* g : w.objects()) {
    const bool inside = g->name() == "insideVolume";
    if (!inside && g->name() != "outsideVolume") continue;
    auto* volume = g->AddComponent<OutsideInside>();
    volume->triggerEvent.AddListener([r, inside] {
      if (r) inside ? r->Inside() : r->Outside();
    });
    volume->triggerEvent.AddListener([o, inside] {
      if (o) inside ? o->Inside() : o->Outside();
    });
  }
}

// Where the host's ambient sounds come from: corners of both storeys.
void AmbientSources(World& w) {
  auto* fx = w.CreateObject("AudioEffectsManager")->AddComponent<AudioEffectsManager>();
  const Vec3 places[] = {school::PlanToWorld(0, 6, 6, 1.5f), school::PlanToWorld(0, 56, 10, 1.5f), school::PlanToWorld(1, 8, 20, 1.5f),
                         school::PlanToWorld(1, 50, 6, 1.5f), school::PlanToWorld(0, 30, 40, 1.5f)};
  // Raised before use, so the names run from ambientSource1 to ambientSource5.
  int n = 0;
  for (Vec3 at : places) {
    auto* s = Empty(w, "ambientSource" + std::to_string(++n), {at})->AddComponent<AudioSource>();
    s->spatialBlend = 1;
    fx->allEffectsSources.emplace_back(s);
  }
  fx->allClips = {{"distant_scream", 2}, {"door_creak_far", 1.5f}, {"child_giggle", 1.5f}, {"heavy_thud_above", 1},
                  {"footsteps_wood_above", 1.5f}};
}

}  // namespace

// Call this once the level's inside and outside volumes exist, since the doorways are wired by
// searching the world. Both effect objects may be null here: rainEffects is tested before use and
// lightningFlash is only handed on.
void BuildSchoolWeather(World& w, SchoolGameManager& director, GameObject* rainEffects, GameObject* lightningFlash) {
  RainParticles* rain = Rain(w, rainEffects, lightningFlash);
  director.rainManager = rain;
  Doorways(w, *rain, *Ambience(w));
  AmbientSources(w);
}

}  // namespace hb::content
