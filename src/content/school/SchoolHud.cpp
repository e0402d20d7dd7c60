/*
 * Builds the school's game canvas with its item icons, head message, objectives, readable notes,
 * cage-lock panel and waiting screen. BuildSchoolHud creates one root canvas, has a helper make
 * each group under it, and returns the pieces in a SchoolHud for other code to wire. Panels that
 * belong to a particular moment are created in advance and switched off, so showing one later
 * means activating it and not building it. The cage-lock panel is left empty here and gets its
 * dial from BuildCageDial.
 */
#include "content/school/SchoolHud.h"

#include "content/build/UiBuilder.h"
#include "engine/audio/AudioSource.h"
#include "game/level/QuestPanel.h"
#include "game/text/GameCanvas.h"
#include "net/NetworkView.h"

namespace hb::content::school {

namespace {

const Color kInk{0.14f, 0.1f, 0.08f, 1};

// Slots run from the lower left corner: slot 0 is centred at x = 50, slot 1 at 112 and slot 10 at
// 670. At 52 units wide, neighbours are 10 units apart. The name serves as the sprite's name too,
// so renaming an icon changes its picture.
GameObject* Icon(UiBuilder& ui, Transform& parent, const std::string& name, int slot, Color color) {
  GameObject* g = ui.Node(name, &parent, {0, 0}, {50.0f + 62.0f * static_cast<float>(slot), 50}, {52, 52});
  auto* img = g->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = 8;
  img->sprite = name;
  g->SetActive(false);
  return g;
}

// Each item has a fixed slot, so an icon keeps its place whatever else is held, and gaps stay
// where items are missing. Two icons given the same slot number would cover each other.
void Icons(UiBuilder& ui, GameCanvas& canvas, Transform& parent) {
  canvas.redKeyIcon = Icon(ui, parent, "redKeyIcon", 0, Color::Hex(0xc02820));
  canvas.blueKeyIcon = Icon(ui, parent, "blueKeyIcon", 1, Color::Hex(0x2850c8));
  canvas.yellowKeyIcon = Icon(ui, parent, "yellowKeyIcon", 2, Color::Hex(0xd0b020));
  canvas.formatCd = Icon(ui, parent, "formatCd", 3, Color::Hex(0xb8c0d0));
  canvas.candle1 = Icon(ui, parent, "candle1", 4, Color::Hex(0xe0dcc8));
  canvas.candle2 = Icon(ui, parent, "candle2", 5, Color::Hex(0xe0dcc8));
  canvas.candle3 = Icon(ui, parent, "candle3", 6, Color::Hex(0xe0dcc8));
  canvas.candle4 = Icon(ui, parent, "candle4", 7, Color::Hex(0xe0dcc8));
  canvas.horrorKnife = Icon(ui, parent, "horrorKnife", 8, Color::Hex(0xa8a8b0));
  canvas.horrorBook = Icon(ui, parent, "horrorBook", 9, Color::Hex(0x6a2818));
  canvas.DollMask = Icon(ui, parent, "DollMask", 10, Color::Hex(0xe8d0c8));
}

GameCanvas* Canvas(UiBuilder& ui, Transform& root) {
  auto* canvas = root.gameObject().AddComponent<GameCanvas>();
  GameObject* head = ui.Node("headMessage", &root, {0.5f, 1}, {0, -130}, {900, 70});
  // The animator belongs to the frame and the text is its child, so the message moves with the
  // panel while its words are set separately.
  canvas->headMesageAnimator = BoolPanel(*head, "open", true, false);
  Text* t = ui.Label("headMessageTxt", &head->transform(), {0.5f, 0.5f}, {0, 0}, {900, 70}, "", 40, Color{0.9f, 0.85f, 0.7f, 1});
  t->bold = true;
  canvas->headMessageTxt = t;
  Icons(ui, *canvas, root);
  return canvas;
}

GameObject* WaitingPanel(UiBuilder& ui, Transform& root) {
  GameObject* panel = ui.Node("waitingPanel", &root, {0.5f, 0.5f}, {0, 0}, {1600, 900});
  // Makes the panel follow its parent's size, so the 1600 by 900 above does not limit it on other
  // screen shapes.
  panel->GetComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.88f};
  BoolPanel(*panel, "close", false, true);
  ui.Label("waitingTxt", &panel->transform(), {0.5f, 0.5f}, {0, 0}, {1200, 80}, "WAITING FOR THE OTHER PLAYERS...", 40,
        Color{0.75f, 0.1f, 0.08f, 1})
      ->bold = true;
  return panel;
}

// The number identifies an objective and is separate from its place in the panel, which comes from
// the order of kLines. That is why 4 can stand after 6.
struct Line {
  int number;
  const char* text;
  bool shownAtStart;
};
// The objectives in the order they stand in the panel.
const Line kLines[] = {
    {3, "Find the seven ritual objects and place them on the altar", true},
    {5, "Find the CD that can repair the computer", false},
    {6, "Format the computer", false},
    {4, "Kill the evil doll", false},
    {7, "Escape through the yard gate", false},
};

QuestPanel* Objectives(UiBuilder& ui, Transform& root) {
  GameObject* frame = ui.Node("questPanel", &root, {0, 1}, {290, -70}, {520, 90});
  frame->AddComponent<Image>()->color = Color{0.05f, 0.04f, 0.04f, 0.78f};
  frame->AddComponent<net::NetworkView>(kQuestPanelViewId);
  auto* panel = frame->AddComponent<QuestPanel>();
  // The component keeps the frame's own RectTransform, its animator and its sound source, all of
  // which sit on this one object.
  panel->questPanel = frame->GetComponent<RectTransform>();
  panel->questPanelAnim = BoolPanel(*frame, "open", true, false);
  auto* src = frame->AddComponent<AudioSource>();
  panel->mySource = src;
  ui.Label("questTitle", &frame->transform(), {0.5f, 1}, {0, -18}, {480, 30}, "OBJECTIVES", 22, Color{0.75f, 0.1f, 0.08f, 1})->bold = true;
  // The panel component owns the spacing, so the layout here starts from its firstLineY and
  // lineStep instead of repeating the values.
  float y = panel->firstLineY;
  for (const Line& l : kLines) {
    Text* t = ui.Label("objective " + std::to_string(l.number), &frame->transform(), {0.5f, 1}, {0, y}, {480, 28},
                    std::string("- ") + l.text, 20, Color{0.85f, 0.82f, 0.75f, 1});
    t->alignment = TextAnchor::MiddleLeft;
    auto* o = t->gameObject().AddComponent<Objective>();
    o->number = l.number;
    // A hidden line still exists and is in both lists, so it can be revealed later by activating
    // it.
    t->gameObject().SetActive(l.shownAtStart);
    panel->allObjectives.emplace_back(o);
    panel->quests.emplace_back(&t->gameObject());
    // Steps down for hidden lines as well, so each objective has a reserved row. "Kill the evil
    // doll", fourth in the table, sits at firstLineY - 3 * lineStep even while the lines above it
    // are hidden.
    y -= panel->lineStep;
  }
  return panel;
}

struct NoteText {
  const char* name;
  const char* title;
  const char* body;
};
// The position in this table becomes the index in hud.notePanels: "rituelPanel" is 0 and
// "rituelCandleInfoPanel" is 8. Reordering the entries changes which note an index opens, so add
// or move them with that in mind.
const NoteText kNotes[] = {
    {"rituelPanel", "THE RITUAL",
     "Four candles, the knife, the black book and the doll's mask. Lay all seven on the altar upstairs and the doll "
     "can bleed like any of us. Until then nothing we do to it lasts."},
    {"ratPanel", "PEST CONTROL",
     "The rats in the toilets and the store room are not ordinary rats. While they live, the doll heals. Kill them "
     "first."},
    {"serialPanel", "IT DEPARTMENT",
     "The old computer will not start its system without the serial key. I wrote the key on the wall of the "
     "computer room, and again upstairs, in case someone wipes one off."},
    {"computerInfoPanel", "COMPUTER ROOM",
     "The computer in the computer room needs to be formatted with the CD. The CD is locked in the safe. The lab "
     "code shows on the library screen once the computer runs."},
    {"redKeyInfoPanel", "CARETAKER",
     "I left the red key in the last classroom by the yard. It opens the chain on the stairs."},
    {"blueKeyInfoPanel", "CARETAKER",
     "The blue key is in the library, in the corner by the window. The gym stays chained without it."},
    {"evilDollInfoPanel", "DO NOT TOUCH THE DOLL",
     "It walks the corridors at night. It cannot be hurt until the ritual is done. Hide in a cabinet or a barrel "
     "when you hear it laugh."},
    {"suicideInfoPane", "...",
     "I can hear the bell even when it is quiet. The elevator has not moved in years, but its light still comes "
     "on. I am not coming back down."},
    {"rituelCandleInfoPanel", "CANDLES",
     "One candle is in the shed in the yard, one in the store room behind the safe room, one in the gym and one "
     "upstairs in the last classroom."},
};

// The closing hint is just a label; no key is handled here, so whatever opens the note must also
// close it.
GameObject* NotePanel(UiBuilder& ui, Transform& root, const NoteText& n) {
  GameObject* panel = ui.Node(n.name, &root, {0.5f, 0.5f}, {0, 0}, {760, 640});
  panel->AddComponent<Image>()->color = Color{0.84f, 0.8f, 0.68f, 0.97f};
  ui.Label("noteTitle", &panel->transform(), {0.5f, 1}, {0, -60}, {680, 50}, n.title, 34, kInk)->bold = true;
  Text* body = ui.Label("noteText", &panel->transform(), {0.5f, 0.5f}, {0, -20}, {660, 440}, n.body, 26, kInk);
  body->alignment = TextAnchor::UpperLeft;
  ui.Label("noteClose", &panel->transform(), {0.5f, 0}, {0, 36}, {680, 30}, "ESC - close", 18, Color{0.35f, 0.3f, 0.25f, 1});
  // Switched off after its labels are in place, so the notes are complete but unseen when the
  // level starts.
  panel->SetActive(false);
  return panel;
}

}  // namespace

SchoolHud BuildSchoolHud(World& w) {
  SchoolHud hud;
  UiBuilder ui(w, nullptr);
  GameObject* root = ui.Canvas("GameCanvas", 2);
  hud.gameCanvas = Canvas(ui, root->transform());
  hud.questPanel = Objectives(ui, root->transform());
  // The bound of 9 has to agree with the number of entries in kNotes and with the room in
  // notePanels.
  for (size_t i = 0; i < 9; ++i) hud.notePanels[i] = NotePanel(ui, root->transform(), kNotes[i]);
  // The 600 by 600 frame leaves room for the 400-unit dial, which sits 20 units above the centre
  // and so reaches 220 of the 300 units upwards.
  hud.openCageLockPanel = ui.Node("openCageLockPanel", &root->transform(), {0.5f, 0.5f}, {0, 0}, {600, 600});
  hud.openCageLockPanel->AddComponent<Image>()->color = Color{0.05f, 0.05f, 0.06f, 0.9f};
  hud.openCageLockPanel->SetActive(false);
  // Below the seated computer's screen, which would hide the tops of its letters.
  hud.exitComputerInfo = ui.Node("exitComputerInfo", &root->transform(), {0.5f, 0}, {0, 38}, {600, 40});
  hud.exitComputerInfo->AddComponent<Text>()->text = "Q  -  stand up";
  hud.exitComputerInfo->SetActive(false);
  hud.waitingPanel = WaitingPanel(ui, root->transform());
  return hud;
}

}  // namespace hb::content::school
