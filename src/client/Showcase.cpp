/*
 * Builds a demonstration scene in code and wires its widgets to a few actions. RegisterShowcase
 * hands BuildShowcase to the scene list; when that runs, it creates the ShowcaseActions component,
 * then the room, then the interface, which stores its status text in the component. After that,
 * control comes from the widgets: the button goes through the world's named operations, the switch
 * calls the component directly, and the slider writes a setting. The actions find the bell,
 * flashlight and lamps by object name, so the names used in BuildRoom must match theirs.
 */
#include "client/Showcase.h"

#include "content/build/Blocks.h"
#include "game/lobby/PlayerPreferences.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace hb::client {

using content::Empty;
using content::Lamp;
using content::Shape;

// Built on the first call and shared afterwards, so the reference stays valid. The panel makes one
// text row and one drop-down option per entry, in this order.
const std::vector<LanguageLine>& ShowcaseLanguageLines() {
  static const std::vector<LanguageLine> kLines = {
      {"english", "Press to use the computer"},
      {"german", "Die Tür ist verschlossen"},
      {"spanish", "La computadora está actualmente en uso."},
      {"french", "Appuyez pour démarrer l'ordinateur"},
      {"chinese", "按下即可使用电脑"},
      {"japanese", "を押してコンピュータを使用します"},
      {"polish", "Musisz znaleźć żółty klucz"},
      {"portuguese", "Você tem que ligar o computador"},
      {"russian", "Нажмите, чтобы использовать компьютер"},
      {"turkish", "Bilgisayar şu anda kullanımda."},
  };
  return kLines;
}

// The bell button calls this by the string "ShowcaseActions.RingBell", so a rename has to be
// repeated in BuildInterface.
void ShowcaseActions::Declare(ComponentCalls& calls) { calls.Operation("RingBell", &ShowcaseActions::RingBell); }

// Counts first, so the text includes the current ring: "1 time", then "2 times". Without a status
// text or a bell with an AudioSource that part is skipped, and the count still goes up.
void ShowcaseActions::RingBell() {
  ++bellRings;
  if (status) status->text = "The bell rang " + std::to_string(bellRings) + (bellRings == 1 ? " time" : " times");
  if (GameObject* bell = world().Find("bell"))
    if (auto* src = bell->GetComponent<AudioSource>()) src->PlayOneShot({"school bell", 3.5f});
}

// Switching off leaves the object inactive, so the lookup has to include inactive objects or the
// flashlight could not be switched on again.
void ShowcaseActions::SetFlashlight(bool on) {
  if (GameObject* f = world().FindIncludingInactive("flashlight")) f->SetActive(on);
}

// Here the objects stay active and just their Light changes. A missing lamp is skipped, but one
// that is found must have a Light.
void ShowcaseActions::SetLampsOn(bool on) {
  for (const char* name : {"lamp left", "lamp back"})
    if (GameObject* l = world().FindIncludingInactive(name)) l->GetComponent<Light>()->SetEnabled(on);
}

namespace {

MeshRenderer* Mesh(GameObject* g) { return g->GetComponent<MeshRenderer>(); }

void BuildRoom(World& w) {
  RenderSettings& rs = w.scenes().renderSettings();
  rs.ambientLight = {0.012f, 0.012f, 0.016f};
  rs.fog = true;
  rs.fogColor = {0.004f, 0.004f, 0.006f};
  rs.fogDensity = 0.04f;

  GameObject* cam = Empty(w, "camera", {{0, 1.6f, -3.6f}, {8, 0, 0}});
  cam->AddComponent<Camera>()->fieldOfView = 60;

  auto patterned = [](GameObject* g, Pattern p, float scale = 1) {
    Mesh(g)->pattern = p;
    Mesh(g)->patternScale = scale;
    return g;
  };
  // Boxes are placed by their centres: -0.05 with a thickness of 0.1 puts the top of the floor at
  // y = 0, and the ceiling's underside lands at 3.05 - 0.05 = 3, the height of the walls.
  patterned(Shape(w, "floor", Primitive::Box, {{0, -0.05f, 0}}, {8, 0.1f, 9}, Color(0.45f, 0.32f, 0.22f), false), Pattern::Planks);
  patterned(Shape(w, "ceiling", Primitive::Box, {{0, 3.05f, 0}}, {8, 0.1f, 9}, Color(0.5f, 0.5f, 0.48f), false), Pattern::Noise);
  patterned(Shape(w, "wall back", Primitive::Box, {{0, 1.5f, 4.5f}}, {8, 3, 0.1f}, Color(0.55f, 0.56f, 0.58f), false), Pattern::Tiles);
  patterned(Shape(w, "wall left", Primitive::Box, {{-4, 1.5f, 0}}, {0.1f, 3, 9}, Color(0.5f, 0.3f, 0.25f), false), Pattern::Bricks);
  patterned(Shape(w, "wall right", Primitive::Box, {{4, 1.5f, 0}}, {0.1f, 3, 9}, Color(0.5f, 0.3f, 0.25f), false), Pattern::Bricks);

  // The lit half.
  Lamp(w, "lamp left", {{-2.8f, 2.5f, 0.8f}}, Color(1.0f, 0.78f, 0.5f), 1.3f, 4.5f);
  Lamp(w, "lamp back", {{-2.0f, 2.4f, 3.4f}}, Color(1.0f, 0.85f, 0.65f), 1.0f, 4.0f);
  patterned(Shape(w, "crate", Primitive::Box, {{-2.4f, 0.45f, 1.6f}, {0, 25, 0}}, {0.9f, 0.9f, 0.9f}, Color(0.6f, 0.42f, 0.25f), false), Pattern::Planks, 0.5f);
  patterned(Shape(w, "chest", Primitive::Box, {{-1.3f, 0.3f, 2.6f}, {0, -10, 0}}, {0.8f, 0.6f, 0.5f}, Color(0.7f, 0.7f, 0.72f), false), Pattern::Checker, 0.5f);
  Shape(w, "ball", Primitive::Sphere, {{-1.5f, 0.35f, 1.0f}}, {0.7f, 0.7f, 0.7f}, Color(0.75f, 0.12f, 0.1f), false);
  GameObject* figure = Shape(w, "team-mate", Primitive::Capsule, {{-0.4f, 0.9f, 2.2f}}, {0.5f, 1.8f, 0.5f}, Color(0.25f, 0.35f, 0.6f), false);
  figure->AddComponent<Outline>();
  // The head is a child of the figure, so its numbers allow for the figure's scale: 0.9 * 0.5 =
  // 0.45 wide and 0.22 * 1.8 = 0.4 high, which is nearly round.
  Shape(w, "head", Primitive::Sphere, {{0, 0.42f, 0}, {}, &figure->transform()}, {0.9f, 0.22f, 0.9f}, Color(0.85f, 0.7f, 0.6f), false);
  // The back wall is 0.1 thick around z = 4.5, so its inner face is at 4.45; 4.44 keeps the
  // picture just in front of it.
  Shape(w, "painting", Primitive::Quad, {{-2.0f, 1.7f, 4.44f}}, {1.2f, 0.8f, 1}, Color(0.2f, 0.25f, 0.2f), false);
  Mesh(w.Find("painting"))->pattern = Pattern::Stripes;

  // The flashlight, lying on a stool and shining into the back left corner.
  Shape(w, "stool", Primitive::Cylinder, {{-0.2f, 0.25f, 0.2f}}, {0.35f, 0.5f, 0.35f}, Color(0.3f, 0.2f, 0.15f), false);
  GameObject* flashlight = Empty(w, "flashlight", {{-0.25f, 0.56f, 0.2f}});
  flashlight->transform().LookAt({-3.8f, 1.5f, 4.2f});
  auto* spot = flashlight->AddComponent<Light>();
  spot->type = Light::Type::Spot;
  spot->color = Color(1, 0.96f, 0.85f);
  spot->intensity = 3.0f;
  spot->range = 9;
  spot->spotAngle = 34;
  flashlight->AddComponent<LightBeam>()->angle = 30;
  // As a child of the flashlight the body follows its aim. The 90 degree turn lays the cylinder's
  // long axis along the direction of the light.
  Shape(w, "flashlight body", Primitive::Cylinder, {{0, 0, -0.1f}, {90, 0, 0}, &flashlight->transform()}, {0.07f, 0.25f, 0.07f},
        Color(0.1f, 0.1f, 0.1f), false);

  // The dark half: only the faint ambient light reaches it.
  patterned(Shape(w, "barrel", Primitive::Cylinder, {{2.2f, 0.5f, 2.0f}}, {0.7f, 1.0f, 0.7f}, Color(0.5f, 0.5f, 0.2f), false), Pattern::Stripes, 0.6f);
  Shape(w, "pillar", Primitive::Box, {{1.4f, 1.5f, 3.6f}}, {0.5f, 3, 0.5f}, Color(0.6f, 0.6f, 0.6f), false);

  GameObject* sounds = Empty(w, "rain", {{0, 3, 0}});
  auto* rain = sounds->AddComponent<AudioSource>();
  // The 3.0 matches the looped rain of ClipSynth: 3.3 seconds rendered, less the 0.3 that are
  // blended into the start.
  rain->clip = {"rain", 3.0f};
  rain->loop = true;
  rain->volume = 0.25f;
  rain->playOnAwake = true;
  // No clip is set, because RingBell passes one with each ring.
  Empty(w, "bell", {{0, 2, 4}})->AddComponent<AudioSource>();
}

GameObject* Widget(World& w, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* g = w.CreateObject(name, &parent);
  g->AddComponent<RectTransform>()->Place(anchor, pos, size);
  return g;
}

Text* Label(World& w, const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& text, float fontSize,
            TextAnchor align = TextAnchor::MiddleLeft) {
  auto* t = Widget(w, name, parent, {0.5f, 0.5f}, pos, size)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = align;
  return t;
}

// The listeners keep references to the world and to `actions`, so both must outlive the widgets.
void BuildInterface(World& w, ShowcaseActions& actions) {
  GameObject* canvas = w.CreateObject("canvas");
  canvas->AddComponent<Canvas>();
  Transform& root = canvas->transform();

  GameObject* cross = Widget(w, "crosshair", root, {0.5f, 0.5f}, {0, 0}, {22, 22});
  auto* ci = cross->AddComponent<Image>();
  ci->sprite = "crosshair";
  ci->raycastTarget = false;
  GameObject* hold = Widget(w, "hold ring", root, {0.5f, 0.5f}, {0, 0}, {64, 64});
  auto* hi = hold->AddComponent<Image>();
  hi->sprite = "ring";
  hi->fillMethod = Image::FillMethod::Radial360;
  hi->fillAmount = 0.65f;
  hi->color = Color(0.9f, 0.9f, 0.9f, 0.8f);
  hi->raycastTarget = false;

  GameObject* health = Widget(w, "health", root, {0, 0}, {180, 40}, {300, 18});
  auto* hb = health->AddComponent<Image>();
  hb->color = Color(0.7f, 0.1f, 0.08f);
  hb->fillMethod = Image::FillMethod::Horizontal;
  hb->fillAmount = 0.7f;
  hb->cornerRadius = 4;
  actions.status = Label(w, "status", root, {0, 0}, {600, 40}, "The bell has not rung", 24);
  // Label anchors to the centre of its parent, so the text is placed again from the corner. Its
  // left edge, 330 - 600 / 2 = 30, lines up with that of the health bar, 180 - 300 / 2 = 30.
  actions.status->gameObject().GetComponent<RectTransform>()->Place({0, 0}, {330, 80}, {600, 40});

  GameObject* panel = Widget(w, "panel", root, {1, 0.5f}, {-30, 0}, {640, 820});
  // With the pivot on the right edge, the -30 above is the gap between the panel and the screen
  // edge, whatever the panel's width.
  panel->GetComponent<RectTransform>()->pivot = {1, 0.5f};
  auto* bg = panel->AddComponent<Image>();
  bg->color = Color(0.05f, 0.05f, 0.06f, 0.86f);
  bg->cornerRadius = 18;
  AddPanelAnimator(*panel, true);
  Transform& p = panel->transform();
  Label(w, "title", p, {0, 370}, {590, 50}, "Hollowbell", 40, TextAnchor::MiddleCenter)->bold = true;

  // A cursor that moves down the panel. Ten rows of 44 take it from 320 to -120, then the slider
  // sits at -130, the button and switch at -190, the last row at -256. Another language pushes
  // everything below the rows down by 44.
  float y = 320;
  for (const LanguageLine& line : ShowcaseLanguageLines()) {
    Text* t = Label(w, std::string("text ") + line.language, p, {0, y}, {590, 40},
                    std::string("<color=#d9a441>") + line.language + "</color>  " + line.text, 20);
    t->richText = true;
    y -= 44;
  }

  y -= 10;
  Label(w, "volume label", p, {-195, y}, {200, 40}, "Volume", 24);
  GameObject* sliderObj = Widget(w, "volume", p, {0.5f, 0.5f}, {90, y}, {400, 36});
  auto* slider = sliderObj->AddComponent<Slider>();
  // Set before the listener is added, so that showing the stored value does not write it back and
  // raise the revision.
  slider->SetValue(w.settings().GetFloat("mastervolume", 1.0f));
  slider->onValueChanged.AddListener([&w](float v) {
    w.settings().SetFloat(PlayerPreferences::kMasterKey, v);
    ++w.Asset<PreferencesState>().revision;
  });

  y -= 60;
  GameObject* buttonObj = Widget(w, "bell button", p, {0.5f, 0.5f}, {-150, y}, {290, 54});
  auto* bimg = buttonObj->AddComponent<Image>();
  bimg->color = Color(0.45f, 0.1f, 0.09f);
  bimg->cornerRadius = 10;
  buttonObj->AddComponent<Button>()->onClick.AddListener([&w] { w.CallOperation("ShowcaseActions.RingBell"); });
  Label(w, "bell button text", buttonObj->transform(), {0, 0}, {290, 54}, "Ring the bell", 26, TextAnchor::MiddleCenter);

  GameObject* toggleObj = Widget(w, "flashlight switch", p, {0.5f, 0.5f}, {60, y}, {70, 34});
  auto* toggle = toggleObj->AddComponent<Toggle>();
  // Matches the flashlight, which BuildRoom leaves active; the listener comes afterwards, so this
  // does not call SetFlashlight.
  toggle->SetIsOn(true);
  toggle->onValueChanged.AddListener([&actions](bool on) { actions.SetFlashlight(on); });
  Label(w, "switch label", p, {210, y}, {200, 40}, "Flashlight", 24);

  y -= 66;
  GameObject* inputObj = Widget(w, "nickname", p, {0.5f, 0.5f}, {-150, y}, {290, 54});
  auto* input = inputObj->AddComponent<InputField>();
  input->placeholder = "Your nickname";
  input->characterLimit = 16;
  GameObject* dropObj = Widget(w, "language", p, {0.5f, 0.5f}, {160, y}, {260, 54});
  auto* drop = dropObj->AddComponent<Dropdown>();
  for (const LanguageLine& line : ShowcaseLanguageLines()) drop->options.push_back(line.language);
}

}  // namespace

// The component has to exist before BuildInterface, which takes a reference to it. The batch stays
// open until the function returns and so spans the whole construction.
void BuildShowcase(World& w) {
  World::BuildBatch batch(w);
  auto* actions = w.CreateObject("showcase")->AddComponent<ShowcaseActions>();
  BuildRoom(w);
  BuildInterface(w, *actions);
}

void RegisterShowcase(World& world, int index) { world.scenes().Register(index, kShowcaseScene, BuildShowcase); }

}  // namespace hb::client
