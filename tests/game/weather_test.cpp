// The storm and the sounds of place: the rain's start, its sound fading in after the particles and
// out after the stop, indoor and outdoor volumes through doorways, the local-player-only doorway
// volumes, the ambient sounds, and in the real school the host's storm schedule and the computer's
// key reaching every peer alike.
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widgets.h"
#include "game/audio/AudioEffectsManager.h"
#include "game/computer/ComputerManager.h"
#include "game/doors/Keypad.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "game/weather/CharacterInsideManager.h"
#include "game/weather/OutsideInside.h"
#include "game/weather/RainParticles.h"
#include "garage_fixture.h"

namespace hb::testing {
namespace {

constexpr float kDt = 0.02f;

class WeatherTest : public ::testing::Test {
 protected:
  WeatherTest() : scope(w) {
    GameObject* g = w.CreateObject("rainManager");
    rain = g->AddComponent<RainParticles>();
    rain->rainAudioSource = g->AddComponent<AudioSource>();
    rain->rainAudioSource->volume = 0;
    rain->effectAudioSource = g->AddComponent<AudioSource>();
    rain->rainOutVolume = 0.8f;
    rain->rainInsideVolume = 0.2f;
    rain->speed = 0.5f;
    rain->rainEffects = w.CreateObject("rainEffects");
    rain->rainEffects->SetActive(false);
    rain->lightningFlash = w.CreateObject("flash");
    rain->lightningFlash->SetActive(false);
    GameObject* a = w.CreateObject("outdoorAmbience");
    outdoor = a->AddComponent<CharacterInsideManager>();
    outdoor->mySource = a->AddComponent<AudioSource>();
    outdoor->mySource->volume = outdoor->maxVolume;
    w.audio().SetListener([this](const SoundEvent& e) { sounds.push_back(e); });
    Run(kDt);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) w.Tick(kDt);
  }
  float RainVolume() const { return rain->rainAudioSource->volume; }

  // A doorway volume bound as the scene binds it.
  OutsideInside* Doorway(bool inside) {
    auto* v = w.CreateObject(inside ? "insideVolume" : "outsideVolume")->AddComponent<OutsideInside>();
    Ref<RainParticles> r = rain;
    Ref<CharacterInsideManager> o = outdoor;
    v->triggerEvent.AddListener([r, o, inside] {
      inside ? r->Inside() : r->Outside();
      inside ? o->Inside() : o->Outside();
    });
    return v;
  }
  // A player body as the volume sees it: tagged, with its interaction component enabled only on
  // the owning peer.
  Collider* Body(bool local) {
    GameObject* p = w.CreateObject("player");
    p->SetTag("Player");
    p->AddComponent<PlayerRay>()->SetEnabled(local);
    return p->AddComponent<BoxCollider>();
  }

  std::vector<SoundEvent> sounds;  // outlives the world, which may stop sounds as it goes
  World w{{.echoLog = false}};
  World::Scope scope;
  RainParticles* rain = nullptr;
  CharacterInsideManager* outdoor = nullptr;
};

TEST_F(WeatherTest, TheRainIsHeardOnlyAfterItsParticlesAndStopsAtOnceButFadesOut) {
  rain->OpenRain();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back().clip, rain->thunderstormSfx.name);
  EXPECT_TRUE(rain->lightningFlash->activeSelf());
  Run(2.9f);
  EXPECT_FALSE(rain->rainEffects->activeSelf());
  EXPECT_FALSE(rain->lightningFlash->activeSelf()) << "the flash is over before the rain";
  Run(0.2f);
  EXPECT_TRUE(rain->rainEffects->activeSelf());
  EXPECT_EQ(RainVolume(), 0) << "particles first, sound half a second later";
  Run(0.5f);
  EXPECT_TRUE(rain->rainOn);
  Run(1.0f);
  EXPECT_NEAR(RainVolume(), 0.5f, 0.06f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(RainVolume(), 0.8f);
  rain->CloseRain();
  EXPECT_FALSE(rain->rainEffects->activeSelf());
  Run(0.4f);
  EXPECT_NEAR(RainVolume(), 0.6f, 0.03f);
  Run(2.0f);
  EXPECT_EQ(RainVolume(), 0);
}

TEST_F(WeatherTest, AStopDuringTheStartKeepsTheRainAway) {
  rain->OpenRain();
  Run(1.0f);
  rain->CloseRain();
  Run(4.0f);
  EXPECT_FALSE(rain->rainOn);
  EXPECT_FALSE(rain->rainEffects->activeSelf());
  EXPECT_FALSE(rain->lightningFlash->activeSelf());
}

TEST_F(WeatherTest, DoorwaysCrossedInARowLeaveTheVolumesOfTheLastSide) {
  OutsideInside* inA = Doorway(true);
  OutsideInside* outA = Doorway(false);
  OutsideInside* outB = Doorway(false);
  OutsideInside* inB = Doorway(true);
  Collider* me = Body(true);
  rain->Inside();
  rain->OpenRain();
  Run(3.6f);
  Run(2.0f);
  EXPECT_FLOAT_EQ(RainVolume(), 0.2f) << "indoors when the storm starts";
  // Out through doorway A, into the yard, and in again through doorway B.
  inA->OnTriggerEnter(*me);
  outA->OnTriggerEnter(*me);
  Run(2.0f);
  EXPECT_FLOAT_EQ(RainVolume(), 0.8f);
  EXPECT_FLOAT_EQ(outdoor->mySource->volume, outdoor->maxVolume);
  outB->OnTriggerEnter(*me);
  inB->OnTriggerEnter(*me);
  Run(2.0f);
  EXPECT_FLOAT_EQ(RainVolume(), 0.2f);
  EXPECT_FLOAT_EQ(outdoor->mySource->volume, outdoor->minVolume);
  // Another player's copy walking out changes nothing here.
  outA->OnTriggerEnter(*Body(false));
  EXPECT_TRUE(rain->rainInside);
  EXPECT_TRUE(outdoor->characterisInside);
}

TEST_F(WeatherTest, AmbientSoundsPlayTheChosenClipOnTheChosenSourceAndDropBadIndices) {
  auto* fx = w.CreateObject("AudioEffectsManager")->AddComponent<AudioEffectsManager>();
  for (const char* n : {"hall", "stairs"}) fx->allEffectsSources.emplace_back(w.CreateObject(n)->AddComponent<AudioSource>());
  fx->allClips = {{"creak", 1}, {"giggle", 1}, {"thud", 1}};
  sounds.clear();
  fx->PlaySfx(1, 2);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].object, "stairs");
  EXPECT_EQ(sounds[0].clip, "thud");
  for (auto [s, c] : {std::pair{2, 0}, std::pair{0, 3}, std::pair{-1, 0}}) fx->PlaySfx(s, c);
  EXPECT_EQ(sounds.size(), 1u);
}

// Ann (the room host) and Bob, in the school through the garage.
struct SchoolPair : GaragePeers {
  SchoolPair() {
    Add({"Ann"});
    Add({"Bob"});
    IntoGarage();
    Net(*worlds[0]).LoadLevel("SchoolSun");
    Run(3.0f);
  }
};

PlayerRay* OwnRay(World& w) {
  for (PlayerRay* r : w.FindObjectsOfType<PlayerRay>())
    if (r->isMine()) return r;
  return nullptr;
}

// Two peers in the real school: only the host schedules the storm and the computer's draws, and
// both peers get the same rain, key and code from it.
TEST(SchoolStorm, TheHostsScheduleReachesEveryPeerAndOnlyTheHostKeepsIt) {
  SchoolPair peers;
  auto rainOf = [](World& w) { return w.FindObjectOfType<RainParticles>(); };
  World& ann = *peers.worlds[0];
  World& bob = *peers.worlds[1];
  ASSERT_NE(rainOf(ann), nullptr);
  ASSERT_NE(OwnRay(bob), nullptr);
  peers.Run(8.0f);
  for (World* w : {&ann, &bob}) {
    EXPECT_TRUE(rainOf(*w)->rainOn) << w->name();
    ComputerManager* c = w->FindObjectOfType<ComputerManager>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->serial.size(), 9u);
    EXPECT_EQ(c->labKeyCode, ann.FindObjectOfType<ComputerManager>()->labKeyCode);
    EXPECT_EQ(w->FindObjectOfType<Keypad>()->labKeyCode, c->labKeyCode) << "the keypad takes the code";
    EXPECT_EQ(c->serial, ann.FindObjectOfType<ComputerManager>()->serial);
  }
  {
    World::Scope s(ann);
    EXPECT_TRUE(OwnRay(ann)->IsInvoking("closeraineffects"));
  }
  {
    World::Scope s(bob);
    EXPECT_FALSE(OwnRay(bob)->IsInvoking("closeraineffects"));
  }
  peers.Run(SchoolGameManager::kRainSeconds - 3.0f);
  for (World* w : {&ann, &bob}) {
    EXPECT_FALSE(rainOf(*w)->rainOn) << w->name();
    EXPECT_FALSE(rainOf(*w)->rainEffects->activeSelf());
  }
}

// The computer's seat in the real school: taken by one player, in use for the other, left by the
// stand-up button or forced by a shot.
TEST(SchoolComputerSeat, OnePlayerSitsTheOtherIsToldAndStandingUpOrAShotFreesIt) {
  SchoolPair peers;
  World& ann = *peers.worlds[0];
  World& bob = *peers.worlds[1];
  ComputerManager* annPc = ann.FindObjectOfType<ComputerManager>();
  ComputerManager* bobPc = bob.FindObjectOfType<ComputerManager>();
  ASSERT_NE(annPc, nullptr);
  auto sit = [](World& w) {
    World::Scope s(w);
    OwnRay(w)->InteractComputer();
  };
  sit(ann);
  peers.Run(0.3f);
  EXPECT_TRUE(annPc->laptopisUsed);
  EXPECT_TRUE(bobPc->laptopisUsed);
  EXPECT_TRUE(OwnRay(ann)->freeze);
  EXPECT_FALSE(ann.input().pointerLocked) << "the screen is worked with the pointer";
  EXPECT_TRUE(annPc->laptopCamera->activeSelf());
  EXPECT_FALSE(bobPc->laptopCamera->activeSelf());
  EXPECT_TRUE(annPc->screenCanvas->enabled());
  EXPECT_FALSE(bobPc->screenCanvas->enabled());
  sit(bob);
  peers.Run(0.1f);
  EXPECT_EQ(OwnRay(bob)->shownWarning(), "The computer is currently in use.");
  EXPECT_FALSE(OwnRay(bob)->freeze);
  ann.input().Press("exitcomputer");
  peers.Run(0.1f);
  ann.input().Release("exitcomputer");
  peers.Run(0.3f);
  EXPECT_FALSE(annPc->laptopisUsed);
  EXPECT_FALSE(bobPc->laptopisUsed);
  EXPECT_FALSE(OwnRay(ann)->freeze);
  EXPECT_FALSE(annPc->screenCanvas->enabled());
  sit(ann);
  peers.Run(0.3f);
  {
    World::Scope s(ann);
    OwnRay(ann)->Damage(10, true);
  }
  peers.Run(0.3f);
  EXPECT_FALSE(annPc->laptopisUsed) << "a shot unseats";
  EXPECT_FALSE(bobPc->laptopisUsed);
}

}  // namespace
}  // namespace hb::testing
