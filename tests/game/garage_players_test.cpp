// Players arriving in the garage: spawning on every peer, the chosen models, genders, late joiners.
#include <gtest/gtest.h>

#include "content/characters/CharacterLooks.h"
#include "content/characters/FigureCrouch.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/ItemInfo.h"
#include "game/lobby/CharacterCustomize.h"
#include "game/lobby/SelectedCharacterNumber.h"
#include "garage_fixture.h"

namespace hb::testing {

// Takes peers into the garage and compares the copies of one player that different worlds hold:
// the owner's copy, known by isMine, and the remote ones, matched by playerName. GaragePeers
// connects, joins and loads, so peers added before IntoGarage arrive together, while a later one
// has to connect and join by itself. Settings that a player sends on arrival must be written
// before that. ShownModels leaves out inactive children, so it returns the visible models only;
// tests that count the hidden ones too pass true to the same search.
std::vector<int> ShownModels(PlayerSetup& p) {
  std::vector<int> out;
  for (auto* c : p.gameObject().GetComponentsInChildren<SelectedCharacterNumber>()) out.push_back(c->characterNumber);
  return out;
}

namespace {

// Every peer sees every player once, each with the model its player chose.
void ExpectEveryoneSeesEveryone(GaragePeers& peers, const std::vector<std::pair<std::string, int>>& want) {
  for (auto& w : peers.worlds) {
    auto players = GaragePeers::Players(*w);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(players.size(), want.size()) << "on " << w->name();
    for (auto& [name, model] : want) {
      // The total alone would miss a swap: two Anns and no Bob also make two players, but give
      // counts of 2 and 0 here.
      int found = 0;
      for (PlayerSetup* p : players)
        if (p->playerName == name) {
          ++found;
          // Comparing with a one-element vector also fails when a second model is left visible.
          EXPECT_EQ(ShownModels(*p), std::vector<int>{model}) << name << " seen on " << w->name();
        }
      EXPECT_EQ(found, 1) << name << " on " << w->name();
    }
    EXPECT_EQ(w->scenes().activeName(), "Garage");
  }
}

TEST(GaragePlayers, TwoPeersArriveTogetherWithTheirChosenModels) {
  GaragePeers peers;
  peers.Add({"Ann", 5});
  peers.Add({"Bob", 70, 0, 50});
  peers.IntoGarage();
  ExpectEveryoneSeesEveryone(peers, {{"Ann", 5}, {"Bob", 70}});
  // The owner keeps its own model's object active but hides its parts, and its capsule collides.
  for (PlayerSetup* p : GaragePeers::Players(*peers.worlds[0])) {
    auto* view = p->gameObject().GetComponent<net::NetworkView>();
    auto* custom = p->gameObject().GetComponentInChildren<CharacterCustomize>();
    ASSERT_NE(custom, nullptr);
    // One active part is enough to count as shown. Entries may be null, so each is tested before
    // it is asked.
    bool anyPartShown = false;
    for (auto& part : custom->myAllChild) anyPartShown |= part && part->activeSelf();
    EXPECT_EQ(anyPartShown, !view->isMine());
    // The layer depends on who is looking: Ann's copy is on Player in her own world, while Bob's
    // copy there is on Character.
    EXPECT_EQ(p->gameObject().layer(), peers.worlds[0]->layers().NameToLayer(view->isMine() ? "Player" : "Character"));
  }
}

TEST(GaragePlayers, TheOwnersFirstPersonArmsWearItsCharactersTopAndSkin) {
  GaragePeers peers;
  peers.Add({"Ann", 5});
  peers.Add({"Bob", 70, 0, 50});
  peers.IntoGarage();
  // Counts the copies that were really checked, because the loop skips remote ones. Two peers
  // owning one player each must give 2.
  int owners = 0;
  for (auto& w : peers.worlds)
    for (PlayerSetup* p : GaragePeers::Players(*w)) {
      if (!p->gameObject().GetComponent<net::NetworkView>()->isMine()) continue;
      ++owners;
      // These numbers repeat the models given to Ann and Bob above and must change together with
      // them.
      const content::CharacterLook look = content::LookOf(p->playerName == "Ann" ? 5 : 70);
      int parts = 0;
      // Both hand sets are checked for each owner, whichever gender the settings chose.
      for (const auto* set : {&p->manHand, &p->girlHand})
        for (const auto& arm : *set)
          for (Transform* part : arm->transform().children()) {
            const bool sleeve = part->gameObject().name() == "Sleeve";
            EXPECT_EQ(part->gameObject().GetComponent<MeshRenderer>()->color, sleeve ? look.top : look.skin)
                << p->playerName << " " << part->gameObject().name();
            ++parts;
          }
      // Keeps the colour checks from passing on empty hands; the eight parts are counted over both
      // sets together.
      EXPECT_EQ(parts, 8);
    }
  EXPECT_EQ(owners, 2);
}

TEST(GaragePlayers, FourPeersSeeEachOtherOnceAndALateJoinerGetsModelsButNotGenders) {
  GaragePeers peers;
  peers.Add({"Ann", 5, 50, 0});
  peers.Add({"Bob", 70, 0, 50});
  peers.Add({"Cid", 12, 50, 0});
  peers.IntoGarage();
  // Dee joins once the others stand in the garage: she gets the buffered model calls only.
  World& dee = peers.Add({"Dee", 100, 0, 50});
  GaragePeers::Net(dee).ConnectUsingSettings();
  peers.Run(0.5f);
  // No LoadLevel follows for Dee: automatic scene sync, switched on in Add, brings her to the
  // garage the room is in.
  GaragePeers::Net(dee).JoinRoom("123456");
  peers.Run(3.0f);
  ExpectEveryoneSeesEveryone(peers, {{"Ann", 5}, {"Bob", 70}, {"Cid", 12}, {"Dee", 100}});
  for (PlayerSetup* p : GaragePeers::Players(dee)) {
    if (p->playerName == "Dee") continue;
    // Bob is the telling case: his settings make him a girl, yet Dee's copy keeps the default. Ann
    // and Cid would be false either way.
    EXPECT_FALSE(p->isGirl) << p->playerName << ": the gender call is not buffered";
  }
  // Ann was in the room when both Bob and Dee sent their gender, so her copies of them are right.
  for (PlayerSetup* p : GaragePeers::Players(*peers.worlds[0]))
    EXPECT_EQ(p->isGirl, p->playerName == "Bob" || p->playerName == "Dee") << p->playerName;
}

// The owner crouches; on the other peer that player's body comes down with them and stands up again.
TEST(GaragePlayers, ARemotePlayersBodyCrouchesWithItsOwner) {
  GaragePeers peers;
  World& ann = peers.Add({"Ann", 5});
  World& bob = peers.Add({"Bob", 70, 0, 50});
  peers.IntoGarage();
  // Looks the figure up afresh on each call and takes the one active in the hierarchy, since a
  // player object may carry figures for models that are not shown. Gives null when there is none,
  // so the ASSERT below has to come before headY.
  auto annOnBob = [&]() -> content::FigureCrouch* {
    for (PlayerSetup* p : GaragePeers::Players(bob))
      if (p->playerName == "Ann")
        for (auto* f : p->gameObject().GetComponentsInChildren<content::FigureCrouch>())
          if (f->gameObject().activeInHierarchy()) return f;
    return nullptr;
  };
  ASSERT_NE(annOnBob(), nullptr);
  auto headY = [&] { return annOnBob()->transform().Find("Head")->position().y; };
  const float standing = headY();
  // Crouch works as a toggle: the key is released after 0.1 s and the body stays down until the
  // next press. The 1.5 s leave time for the change to reach Bob and for the movement to finish.
  auto press = [&] {
    ann.input().Press("crouch");
    peers.Run(0.1f);
    ann.input().Release("crouch");
    peers.Run(1.5f);
  };
  press();
  EXPECT_FLOAT_EQ(annOnBob()->amount(), 1.0f);
  EXPECT_LT(headY(), standing - 0.25f) << "the head comes down";
  press();
  EXPECT_FLOAT_EQ(annOnBob()->amount(), 0.0f);
  EXPECT_NEAR(headY(), standing, 0.02f);
}

TEST(GaragePlayers, ThoseWhoStayAreToldInTheirLanguageWhenAPlayerLeaves) {
  GaragePeers peers;
  World& ann = peers.Add({"Ann", 5});
  World& bob = peers.Add({"Bob", 70, 0, 50});
  // Only Ann's world is set to German, and before the garage loads, so the text must follow the
  // language of the peer that reads it.
  ann.settings().SetString("language", "german");
  peers.IntoGarage();
  // The notice starts inactive, so the search has to include inactive objects.
  GameObject* notice = ann.FindIncludingInactive("playerLeftTxt");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeSelf());
  GaragePeers::Net(bob).LeaveRoom();
  peers.Run(1);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(notice->GetComponent<Text>()->text, "Bob hat das Spiel verlassen");
}

TEST(GaragePlayers, GenderIsSentPerSettingsKeyBoyFirst) {
  struct Case { int boy, girl; int sends; bool isGirl; };
  // The two keys are judged separately: 10 sends a call and 9 does not. With 10 and 10 both calls
  // go out, boy first, so the girl call arrives last and isGirl ends true. With 9 and 0 nothing is
  // sent and the default false remains.
  const Case cases[] = {{50, 0, 1, false}, {0, 50, 1, true}, {10, 10, 2, true}, {9, 0, 0, false}};
  for (const Case& c : cases) {
    GaragePeers peers;
    peers.Add({"Ann", 5, c.boy, c.girl});
    World& watcher = peers.Add({"Bob", 7});
    peers.IntoGarage();
    for (PlayerSetup* p : GaragePeers::Players(watcher)) {
      if (p->playerName != "Ann") continue;
      // Read on Bob's peer, so this counts the calls that arrived there.
      EXPECT_EQ(p->genderCalls(), c.sends) << c.boy << "/" << c.girl;
      EXPECT_EQ(p->isGirl, c.isGirl) << c.boy << "/" << c.girl;
    }
  }
}

TEST(GaragePlayers, RemoteCopiesKeepOnlyTheShownModelAfterASecondAndCarryTheBeamOnTheFlashlight) {
  GaragePeers peers;
  peers.Add({"Ann", 5});
  peers.Add({"Bob", 70, 0, 50});
  // A shorter settle than the default; the further 1.5 s below carry the remote copy well past the
  // second after which its spare models go.
  peers.IntoGarage(1.2f);
  World& ann = *peers.worlds[0];
  PlayerSetup* bobOnAnn = nullptr;
  for (PlayerSetup* p : GaragePeers::Players(ann))
    if (p->playerName == "Bob") bobOnAnn = p;
  ASSERT_NE(bobOnAnn, nullptr);
  peers.Run(1.5f);
  // Passing true counts inactive models too, so a size of 1 means the others are gone, not merely
  // hidden.
  EXPECT_EQ(bobOnAnn->gameObject().GetComponentsInChildren<SelectedCharacterNumber>(true).size(), 1u);
  ASSERT_TRUE(bobOnAnn->beam);
  std::string beamParent = bobOnAnn->beam->transform().parent()->gameObject().name();
  // rfind with position 0 matches only at the start, so a numbered copy of the flashlight passes
  // as well.
  EXPECT_EQ(beamParent.rfind("TacticalFlashlight", 0), 0u) << beamParent;
  EXPECT_EQ(bobOnAnn->playerItemInfo->showedItemInfo, "Bob");
  for (PlayerSetup* p : GaragePeers::Players(ann))
    if (p->playerName == "Ann") {
      EXPECT_EQ(p->playerItemInfo->showedItemInfo, "me");
      EXPECT_EQ(p->gameObject().GetComponentsInChildren<SelectedCharacterNumber>(true).size(), 124u)
          << "the owner keeps the unchosen models, inactive";
    }
}

}  // namespace
TEST(GaragePlayers, FlashlightPartIsNamedByItsFirstEighteenCharacters) {
  struct Case {
    const char* name;
    bool flashlight;
  } cases[] = {
      {"TacticalFlashlight", true},         // exactly the 18 characters
      {"TacticalFlashlight (3)", true},     // a numbered copy
      {"TacticalFlashligh", false},         // 17: one short, never
      {"tacticalFlashlight", false},        // case counts
      {"Tactical", false},
      {"", false},
  };
  // The check needs no world or player. The quotes in the message keep the empty name visible when
  // a case fails.
  for (const Case& c : cases) EXPECT_EQ(PlayerSetup::IsFlashlightPart(c.name), c.flashlight) << '"' << c.name << '"';
}

}  // namespace hb::testing
