// The 124 character figures and the records they carry.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "content/characters/CharacterFigures.h"
#include "engine/animation/Animator.h"
#include "engine/render/Render.h"
#include "game/lobby/CharacterCustomize.h"
#include "game/lobby/CharacterNumbers.h"
#include "game/lobby/SelectedCharacterNumber.h"

namespace hb {
namespace {

// Everything a viewer can tell apart: each visible part's place, shape, size and colour.
std::string Appearance(GameObject& figure) {
  // The default stream precision rounds numbers to six significant digits, so smaller differences
  // do not make two figures distinct.
  std::ostringstream out;
  figure.VisitHierarchy(true, [&](GameObject& g) {
    if (auto* mr = g.GetComponent<MeshRenderer>()) {
      // Taken relative to the figure's root, so where the figure itself stands has no influence on
      // the text.
      Vec3 p = figure.transform().InverseTransformPoint(g.transform().position());
      out << static_cast<int>(mr->primitive) << ' ' << p.x << ',' << p.y << ',' << p.z << ' ' << mr->size.x << ','
          << mr->size.y << ',' << mr->size.z << ' ' << mr->color.r << ',' << mr->color.g << ',' << mr->color.b << ';';
    }
    return true;
  });
  return out.str();
}

bool HasPart(GameObject& figure, const std::string& prefix) {
  bool found = false;
  // The callback's result says whether to go on, so the walk ends at the first match; the "found
  // ||" keeps a match if further parts are still visited.
  figure.VisitHierarchy(true, [&](GameObject& g) {
    found = found || g.name().rfind(prefix, 0) == 0;
    return !found;
  });
  return found;
}

// Gives null both for a missing part and for a part without a renderer, so callers that need the
// mesh check it first. The name is a path from the figure's root, so nested parts need their
// parents in it.
MeshRenderer* Mesh(GameObject& figure, const char* part) {
  Transform* t = figure.transform().Find(part);
  return t ? t->gameObject().GetComponent<MeshRenderer>() : nullptr;
}

struct Figures : ::testing::Test {
  World w{{.echoLog = false}};
};

TEST_F(Figures, EveryNumberBuildsADistinctNumberedFigure) {
  // A set drops duplicates, so its size equals the number of figures built only if no two
  // descriptions match.
  std::set<std::string> looks;
  for (int n = 1; n <= kCharacterCount; ++n) {
    GameObject* f = content::BuildCharacterFigure(w, n, nullptr);
    ASSERT_NE(f, nullptr) << n;
    EXPECT_EQ(f->GetComponent<SelectedCharacterNumber>()->characterNumber, n);
    looks.insert(Appearance(*f));
  }
  EXPECT_EQ(looks.size(), static_cast<size_t>(kCharacterCount)) << "no two figures look alike";
  EXPECT_EQ(content::CharacterFigureName(5), "Character_Boy_05");
  // Girls follow the 62 boys, so 67 is girl 67 - 62 = 5, written with two digits.
  EXPECT_EQ(content::CharacterFigureName(67), "Character_Girl_05");
}

TEST_F(Figures, GirlsAndBoysAreBuiltDifferently) {
  for (int n = 1; n <= kCharacterCount; ++n) {
    GameObject* f = content::BuildCharacterFigure(w, n, nullptr);
    const bool girl = IsGirlNumber(n);
    EXPECT_EQ(HasPart(*f, "Skirt"), girl) << n;
    EXPECT_EQ(HasPart(*f, "Belt"), !girl) << n;
    EXPECT_EQ(f->name().find(girl ? "Girl" : "Boy") != std::string::npos, true) << n;
    // Girls are slighter and shorter: the tallest girl's head is below the shortest boy's.
    MeshRenderer* head = Mesh(*f, "Head");
    MeshRenderer* torso = Mesh(*f, "Torso");
    ASSERT_TRUE(head && torso) << n;
    // The position is the middle of the head, so half its height is added to reach the top.
    float headTop = head->transform().position().y + head->size.y * 0.5f;
    EXPECT_EQ(headTop < 1.67f, girl) << n;
    EXPECT_EQ(torso->size.x < 0.4f, girl) << n;
  }
}

// Seen from behind, every head has hair: some hair part reaches past the back of the skull.
TEST_F(Figures, EveryHeadHasHairAtTheBack) {
  for (int n = 1; n <= kCharacterCount; ++n) {
    GameObject* f = content::BuildCharacterFigure(w, n, nullptr);
    Transform* head = f->transform().Find("Head");
    ASSERT_NE(head, nullptr) << n;
    // Forward is positive z, so the back of the skull lies at minus half the head's depth,
    // measured in the head's own space.
    const float skullBack = -Mesh(*f, "Head")->size.z * 0.5f;
    bool covered = false;
    head->gameObject().VisitHierarchy(true, [&](GameObject& g) {
      auto* mr = g.GetComponent<MeshRenderer>();
      if (mr && g.name().rfind("Hair_", 0) == 0) {
        const Vec3 p = head->InverseTransformPoint(g.transform().position());
        // The part's rear edge is its centre less half its depth. With a skull back at -0.10, hair
        // centred at -0.08 and 0.06 deep reaches -0.11 and covers it, provided its centre is also
        // near the head's middle height. Hair that sits only on top of the head does not count.
        covered = covered || (p.z - mr->size.z * 0.5f < skullBack && std::abs(p.y) < 0.05f);  // at the skull's middle
      }
      return true;
    });
    EXPECT_TRUE(covered) << content::CharacterFigureName(n) << " has a bare back of the head";
  }
}

TEST_F(Figures, OtherNumbersBuildNothing) {
  // Zero and a negative number lie below the range, and 125 is one past the last figure.
  for (int n : {0, -1, 125}) {
    // Cleared for each number, so the count of one below belongs to this call alone.
    w.log().Clear();
    EXPECT_EQ(content::BuildCharacterFigure(w, n, nullptr), nullptr);
    EXPECT_EQ(w.log().CountAtLeast(LogLevel::Warning), 1u) << n;
  }
}

TEST_F(Figures, TheRecordListsTheVisiblePartsTheHandAndTheFlashlight) {
  GameObject* parent = w.CreateObject("models");
  parent->SetActive(false);  // models under the player object wait inactive
  GameObject* f = content::BuildCharacterFigure(w, 70, &parent->transform());
  ASSERT_EQ(f->transform().parent(), &parent->transform());
  auto* custom = f->GetComponent<CharacterCustomize>();
  ASSERT_NE(custom, nullptr);
  ASSERT_TRUE(custom->rightHand);
  EXPECT_EQ(custom->rightHand->name(), "RightHand");
  EXPECT_TRUE(custom->rightHand->CompareTag("righthand"));
  EXPECT_GT(custom->rightHand->transform().localPosition().x, 0) << "the right hand is on the figure's right";

  size_t parts = 0;
  // This count includes the root, which myAllChild must leave out, hence the minus one further
  // down.
  f->VisitHierarchy(true, [&](GameObject&) { ++parts; return true; });
  // A set is used because the list may hold a part twice: active Glasses are put first and then
  // met again in the walk.
  std::set<GameObject*> listed;
  for (auto& p : custom->myAllChild) listed.insert(p.get());
  EXPECT_EQ(listed.size(), parts - 1) << "every part but the root, though the parent is inactive";
  EXPECT_TRUE(f->transform().Find("Head/Glasses")) << "figure 70 wears glasses";
  for (auto& p : custom->myAllChild) EXPECT_NE(p.get(), f);
  GameObject* firstLamp = nullptr;
  for (auto& p : custom->myAllChild)
    if (!firstLamp && p->name().size() >= 18 && p->name().compare(0, 18, "TacticalFlashlight") == 0) firstLamp = p.get();
  ASSERT_NE(firstLamp, nullptr);
  EXPECT_EQ(firstLamp->name(), "TacticalFlashlight");
  // A z of 0.99 in a unit vector allows a tilt of about 8 degrees from straight ahead.
  EXPECT_GT(firstLamp->transform().forward().z, 0.99f) << "a beam attached there shines forward";
  EXPECT_NE(f->GetComponent<Animator>(), nullptr);
}

// The authoring operations on a hand-made model, where each rule shows.
TEST_F(Figures, AuthoringOperationsFollowTheirRules) {
  GameObject* model = w.CreateObject("CharacterModel");
  auto child = [&](const char* name, GameObject* parent) { return w.CreateObject(name, &parent->transform()); };
  GameObject* body = child("Body", model);
  GameObject* root = child("ROOT", model);
  GameObject* hand1 = child("Hand1", body);
  GameObject* hand2 = child("Hand2", body);
  // Two objects carry the tag on purpose, to show which one wins.
  hand1->SetTag("righthand");
  hand2->SetTag("righthand");
  GameObject* glasses = child("Glasses", model);
  GameObject* hat = child("Hat", model);
  // Switched off, so it must be missing from the list of parts.
  hat->SetActive(false);
  GameObject* lamp = child("TacticalFlashlight", model);
  // One letter short of the 18 in "TacticalFlashlight": an ordinary part to GetAllChildObjects,
  // but no match for GetJustFlashlight.
  GameObject* lampShort = child("TacticalFlashligh", model);
  // The longer name would match by its first 18 letters, so its own inactive flag alone keeps it
  // out of both lists.
  GameObject* lampOff = child("TacticalFlashlightX", model);
  lampOff->SetActive(false);
  // Active, but left out of the parts because its name starts with "Character".
  GameObject* inner = child("CharacterInner", body);

  auto* c = model->AddComponent<CharacterCustomize>();
  c->GetRightHand();
  EXPECT_EQ(c->rightHand.get(), hand2) << "the last one tagged";

  c->GetAllChildObjects();
  EXPECT_FALSE(root->activeSelf()) << "ROOT is switched off";
  std::vector<GameObject*> got;
  for (auto& r : c->myAllChild) got.push_back(r.get());
  // Glasses appear twice, once up front and once at their place in the walk, which visits Body's
  // children before Body's next sibling. ROOT is gone because the call has just switched it off.
  EXPECT_EQ(got, (std::vector<GameObject*>{glasses, body, hand1, hand2, glasses, lamp, lampShort}))
      << "own-active Glasses first, then the active parts without the Character ones";
  (void)inner;

  // Emptied so that the entries checked next come from GetJustFlashlight alone.
  c->myAllChild.clear();
  c->GetJustFlashlight();
  got.clear();
  for (auto& r : c->myAllChild) got.push_back(r.get());
  EXPECT_EQ(got, (std::vector<GameObject*>{lamp})) << "18 letters at least, own active flag set";
}

}  // namespace
}  // namespace hb
