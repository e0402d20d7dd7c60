// The player's side of the weapons on peers in the real garage and school: taking a weapon,
// bullets and bandages from numbered pick-ups, the shot with its cooldown and empty click, the
// axe's chop, and dropping a weapon that another player then takes.
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/Granny.h"
#include "game/enemies/GrannyManager.h"
#include "game/interaction/PickupManagers.h"
#include "game/weapons/WeaponMotion.h"
#include "health_fixture.h"

namespace hb::testing {
namespace {

constexpr Vec3 kShelf{3.0f, 2.6f, 1.0f};

// Every peer places the same pick-up and numbers the pick-ups of its kind, as a level does.
template <typename Marker>
std::vector<GameObject*> PlacePickUp(InteractionPeers& p, const char* name, const char* tag, Vec3 at) {
  std::vector<GameObject*> copies;
  for (auto& w : p.peers.worlds) {
    World::Scope scope(*w);
    if (!RevolverManager::Instance()) {
      GameObject* m = w->CreateObject("PickupManagers");
      m->AddComponent<RevolverManager>();
      m->AddComponent<BulletManager>();
      m->AddComponent<BandageManager>();
    }
    GameObject* g = InteractionPeers::Thing(*w, name, tag, name, at);
    g->AddComponent<Marker>();
    RevolverManager::Instance()->GetRevolvers();
    BulletManager::Instance()->GetAllBullets();
    BandageManager::Instance()->GetBandage();
    copies.push_back(g);
  }
  return copies;
}

// One-shot sounds of a peer's world by clip name.
struct Heard {
  explicit Heard(World& w) {
    w.audio().SetListener([this](const SoundEvent& e) {
      if (e.kind == SoundEvent::Kind::OneShot) shots.push_back({e.clip, e.volume});
    });
  }
  int Count(const std::string& clip) const {
    int n = 0;
    for (auto& [c, v] : shots) n += c == clip;
    return n;
  }
  std::vector<std::pair<std::string, float>> shots;
};

TEST(WeaponSupplies, BoxesAndBandagesAreTakenOnlyWhenTheyAreOfUse) {
  struct Case {
    const char* name;
    const char* tag;
    int bullets;
    float health;
    int bulletsAfter;
    float healthAfter;
    const char* warning;  // empty: the pick-up is taken on every peer
  };
  const Case cases[] = {
      {"a fifth bullet becomes the sixth", "bullet", 5, 100, 6, 100, ""},
      {"six bullets are all one carries", "bullet", 6, 100, 6, 100, "I can't carry any more bullets"},
      {"a bandage heals up to full, not beyond", "bandage", 0, 90, 0, 100, ""},
      {"a bandage heals 25", "bandage", 0, 40, 0, 65, ""},
      {"full health needs no bandage", "bandage", 0, 100, 0, 100, "I don't need this"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthPeers p(2);
    World& ann = p.world(0);
    std::vector<GameObject*> item = std::string(c.tag) == "bullet"
                                        ? PlacePickUp<BulletBox>(p, "bulletBox", c.tag, kShelf)
                                        : PlacePickUp<Bandage>(p, "bandage", c.tag, kShelf);
    for (size_t i = 0; i < 2; ++i) p.Copy(i, "Ann").health = c.health;
    PlayerRay& own = InteractionPeers::Ray(ann);
    own.bulletCount = c.bullets;
    p.AimAt(ann, *item[0], 0.8f);
    p.peers.Run(0.1f);
    p.Press(ann, "Interact");
    p.peers.Run(0.3f);
    EXPECT_EQ(own.bulletCount, c.bulletsAfter);
    EXPECT_EQ(own.shownWarning(), c.warning);
    const bool taken = std::string(c.warning).empty();
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(item[i]->activeSelf(), !taken) << "peer " << i;
      EXPECT_EQ(p.Copy(i, "Ann").health, c.healthAfter) << "peer " << i;
    }
  }
}

TEST(WeaponPickUp, AWeaponIsTakenOnEveryPeerAndASecondOneIsRefused) {
  HealthPeers p(2);
  World& ann = p.world(0);
  auto revolver = PlacePickUp<Revolver>(p, "revolver", "revolver", kShelf);
  auto axe = PlacePickUp<Revolver>(p, "axe", "axe", kShelf + Vec3{0, 0, 1});
  p.AimAt(ann, *axe[0], 0.8f);
  p.peers.Run(0.1f);
  p.Press(ann, "Interact");
  p.peers.Run(0.3f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(p.Copy(i, "Ann").AxeHeld()) << "peer " << i << " shows the axe in Ann's hand";
    EXPECT_FALSE(axe[i]->activeSelf()) << i;
  }
  // On Bob's screen the axe is in the right hand of Ann's figure, and drawn.
  PlayerRay& copy = p.Copy(1, "Ann");
  GameObject* hand = copy.playerSetup->characterCustomize->rightHand.get();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(copy.horrorAxeObj->transform().parent(), &hand->transform());
  EXPECT_TRUE(copy.horrorAxeObj->activeInHierarchy());
  EXPECT_TRUE(InteractionPeers::Ray(ann).dropUI->activeSelf());
  EXPECT_FALSE(InteractionPeers::Ray(ann).revolverUI->activeSelf()) << "the count is the revolver's";
  p.AimAt(ann, *revolver[0], 0.8f);
  p.peers.Run(0.1f);
  p.Press(ann, "Interact");
  p.peers.Run(0.3f);
  EXPECT_EQ(InteractionPeers::Ray(ann).shownWarning(), "You already have a weapon");
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(revolver[i]->activeSelf()) << i;
    EXPECT_FALSE(p.Copy(i, "Ann").RevolverHeld()) << i;
  }
}

// Ann holds the revolver with one bullet: the shot, then presses within and after the cooldown.
TEST(RevolverFire, TheLastBulletThenTheCooldownThenTheEmptyClick) {
  HealthPeers p(2);
  World& ann = p.world(0);
  PlayerRay& own = InteractionPeers::Ray(ann);
  {
    World::Scope scope(ann);
    own.TakeRevolver();
  }
  own.bulletCount = 1;
  p.peers.Run(0.3f);
  Heard heard(ann), heardByBob(p.world(1));
  p.AimAtPoint(ann, kShelf, 0.5f);  // at empty air
  p.Press(ann, "hit");
  EXPECT_EQ(own.bulletCount, 0);
  EXPECT_FALSE(own.canFire());
  EXPECT_TRUE(own.muzzleFlashs[0]->activeSelf());
  EXPECT_EQ(own.revolverObj->GetComponent<WeaponMotion>()->playing(), WeaponMotion::Kind::Recoil);
  p.peers.Run(0.1f);
  EXPECT_EQ(own.revolverbulletTxt->text, "0");
  EXPECT_FALSE(own.hittedbackcrosshair->activeSelf()) << "nothing was hit";
  EXPECT_EQ(p.Received(1, "ShootRpc"), 1);
  EXPECT_EQ(heardByBob.Count("gunshot"), 1);
  p.Press(ann, "hit");  // within the second
  EXPECT_EQ(heard.Count("noammo_click"), 0);
  p.peers.Run(1.0f);
  EXPECT_TRUE(own.canFire());
  p.Press(ann, "hit");
  p.peers.Run(0.2f);
  EXPECT_EQ(heard.Count("noammo_click"), 1);
  EXPECT_EQ(heard.Count("gunshot"), 1);
  for (auto& [clip, volume] : heard.shots) {
    if (clip == "noammo_click") {
      EXPECT_FLOAT_EQ(volume, 0.5f);
    }
  }
  EXPECT_TRUE(own.canFire()) << "an empty click starts no cooldown";
  EXPECT_EQ(p.Received(1, "ShootRpc"), 1);
}

// Ann drops the revolver in the garage; every peer has one new pick-up with the same number, and
// Bob takes it: it is gone on every peer and in Bob's hand, and Ann kept her bullets.
TEST(WeaponDrop, ADroppedRevolverIsOnePickUpEverywhereThatAnotherPlayerCanTake) {
  HealthPeers p(2);
  World& ann = p.world(0);
  World& bob = p.world(1);
  PlayerRay& annRay = InteractionPeers::Ray(ann);
  PlacePickUp<Revolver>(p, "levelRevolver", "revolver", kShelf + Vec3{0, 0, 3});
  {
    World::Scope scope(ann);
    annRay.TakeRevolver();
  }
  annRay.bulletCount = 4;
  p.peers.Run(0.3f);
  p.Press(ann, "drop");
  p.peers.Run(0.5f);
  std::vector<Revolver*> dropped;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(p.Copy(i, "Ann").RevolverHeld()) << i;
    GameObject* g = p.world(i).Find("droppedRevolver");
    ASSERT_NE(g, nullptr) << i;
    dropped.push_back(g->GetComponent<Revolver>());
  }
  EXPECT_FALSE(annRay.revolverUI->activeSelf());
  EXPECT_EQ(annRay.bulletCount, 4);
  EXPECT_EQ(dropped[0]->number, dropped[1]->number);
  EXPECT_LT((dropped[0]->transform().position() - dropped[1]->transform().position()).Magnitude(), 1e-4f);
  p.AimAt(bob, dropped[1]->gameObject(), 0.6f, {0, -1, 0});
  p.peers.Run(0.1f);
  p.Press(bob, "Interact");
  p.peers.Run(0.3f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(dropped[i]->gameObject().activeSelf()) << i;
    EXPECT_TRUE(p.Copy(i, "Bob").RevolverHeld()) << i;
    EXPECT_TRUE(p.world(i).Find("levelRevolver")->activeSelf()) << "only the dropped one is taken, " << i;
  }
  EXPECT_EQ(InteractionPeers::Ray(bob).bulletCount, 0) << "bullets stay with the player who collected them";
}

// In the school: a shot at Granny changes nothing and shows no marker; chops of the axe held by
// Ann, with Granny close in front of her, take 20 each on both peers until she dies.
TEST(WeaponsOnGranny, TheRevolverDoesNothingAndFiveChopsKillHer) {
  HealthPeers p(2);
  p.IntoSchool();
  World& ann = p.world(0);
  PlayerRay& own = InteractionPeers::Ray(ann);
  ASSERT_EQ(ann.scenes().activeName(), "SchoolSun");
  // She is shown, standing where she waits, but not let loose: she neither walks nor strikes.
  for (auto& w : p.peers.worlds) w->FindIncludingInactive("Granny")->SetActive(true);
  // The evil doll, which hunts the school from the start, stays out of this test.
  for (auto& w : p.peers.worlds) w->Find("Evil doll")->SetActive(false);
  GameObject* granny = ann.Find("Granny");
  {
    World::Scope scope(ann);
    own.TakeRevolver();
  }
  own.bulletCount = 6;
  p.peers.Run(0.3f);
  p.AimAtPoint(ann, granny->transform().position() + Vec3{0, 1.2f, 0}, 3.0f, {1, 0, 0});
  p.Press(ann, "hit");
  p.peers.Run(0.3f);
  EXPECT_EQ(own.bulletCount, 5);
  EXPECT_FALSE(own.hittedbackcrosshair->activeSelf());
  p.peers.Run(1.0f);

  // The axe, with Granny brought in front of Ann's eyes, a little beyond the blade at rest.
  p.Press(ann, "drop");
  p.peers.Run(0.3f);
  {
    World::Scope scope(ann);
    own.TakeAxe();
  }
  p.peers.Run(0.5f);
  Transform& eye = own.playerCamera->transform();
  auto bringGranny = [&] {
    Vec3 ahead = eye.forward();
    ahead.y = 0;
    Vec3 at = eye.position() + ahead.Normalized() * 0.85f;
    for (auto& w : p.peers.worlds)
      if (GameObject* g = w->Find("Granny")) g->transform().SetPosition({at.x, own.transform().position().y, at.z});
  };
  bringGranny();
  p.peers.Run(0.6f);
  {
    World::Scope scope(ann);
    EXPECT_FLOAT_EQ(GrannyManager::Instance()->Health, 100) << "the blade at rest does not reach her";
  }
  for (int chop = 1; chop <= 5; ++chop) {
    SCOPED_TRACE(chop);
    bringGranny();
    p.Press(ann, "hit");
    bool marked = false;
    for (int f = 0; f < 35; ++f) {
      bringGranny();
      p.peers.Run(0.02f);
      marked = marked || own.hittedbackcrosshair->activeSelf();
    }
    EXPECT_TRUE(marked) << "the blow shows the hit marker";
    p.peers.Run(0.8f);
    for (auto& w : p.peers.worlds) {
      World::Scope scope(*w);
      EXPECT_FLOAT_EQ(GrannyManager::Instance()->Health, 100.0f - 20.0f * chop) << w->name();
    }
  }
  for (auto& w : p.peers.worlds) EXPECT_TRUE(w->Find("Granny")->GetComponent<Granny>()->die) << w->name();
}

}  // namespace
}  // namespace hb::testing
