/*
 * Connects one World to SDL, OpenGL and the sound device. Step turns queued SDL events into the
 * world's Input, applies preferences and axes, ticks the world and then plays the sounds that tick
 * produced; Render draws the 3D view first and the interface over it. Mouse and finger events
 * share one pointer path, which offers a press to key capture, then to widgets, then to the game's
 * bindings. Attach must run when a world is first shown, because bindings, volumes and the applied
 * preference revision carry over from the last one.
 */
#include "client/GameClient.h"

#include <SDL2/SDL.h>

#include "client/render/ViewSize.h"
#include "client/render/WorldScene.h"
#include "engine/audio/AudioEvents.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/PlayerPreferences.h"
#include "game/lobby/SettingsPanel.h"
#include "game/lobby/ClipboardRequest.h"
#include "game/text/MessageTable.h"

namespace hb::client {

namespace {
enum FingerPhase { kFingerDown, kFingerMove, kFingerUp };

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int GameButton(int sdlButton) { return sdlButton == SDL_BUTTON_LEFT ? 0 : sdlButton == SDL_BUTTON_RIGHT ? 1 : sdlButton == SDL_BUTTON_MIDDLE ? 2 : sdlButton - 1; }
// Codes use the game's numbering, so SDL's right button, 3, becomes "Mouse1".
std::string MouseCode(int gameButton) { return "Mouse" + std::to_string(gameButton); }

// The listener: the rendering camera, or the origin when there is none.
void Listener(World& world, Vec3& position, Quat& rotation) {
  // Without a camera the outputs keep the values they came in with, so callers must initialise
  // them.
  if (Camera* cam = ActiveCamera(world)) {
    position = cam->transform().position();
    rotation = cam->transform().rotation();
  }
}
}  // namespace

// The window comes first because the shaders need its OpenGL context. Any failure up to the fonts
// returns null and destroys what was built; a missing sound device is only logged.
std::unique_ptr<GameClient> GameClient::Create(const ClientOptions& options, std::string* error) {
  std::unique_ptr<GameClient> c(new GameClient());
  c->window_ = Window::Open(options.window, error);
  if (!c->window_) return nullptr;
  std::string why;
  if (!c->scene_.Init(&why) || !c->batch_.Init(&why)) {
    if (error) *error = "OpenGL shaders failed: " + why;
    return nullptr;
  }
  if (!c->glyphs_.Open(error)) return nullptr;
  // Quads already batched still refer to the glyph texture as it was, so they are drawn before a
  // reset changes it. The raw pointer stays valid because the client is held on the heap and owns
  // the cache that stores this hook.
  c->glyphs_.beforeReset = [raw = c.get()] { raw->batch_.Flush(); };
  c->text_ = std::make_unique<TextRenderer>(c->glyphs_, c->batch_);
  c->ui_ = std::make_unique<UiRenderer>(c->batch_, *c->text_);
  c->worldAudio_ = std::make_unique<WorldAudio>(c->mixer_, c->synth_);
  c->touchActive_ = options.touch;
  if (options.audio && !c->audio_.Open(&why)) SDL_Log("%s; the game runs without sound", why.c_str());
  // Matches textInput_, which starts false; PrepareInput only calls SDL when that state changes.
  SDL_StopTextInput();
  return c;
}

void GameClient::Attach(World& world) {
  world.audio().SetKeepEvents(true);
  worldAudio_->Clear();
  bindings_ = InputBindings();
  // Forces the next ApplyPreferences through, even if the new world's revision number equals the
  // last one's.
  appliedPreferences_ = -1;
  ApplyPreferences(world, true);
  world.ui().screenSize = window_->size();
}

// Keys, volumes and the window follow the player's preferences whenever the Settings panel
// changes one (and when a world is attached, which also logs stored values it cannot use).
void GameClient::ApplyPreferences(World& world, bool logRejected) {
  int revision = world.Asset<PreferencesState>().revision;
  if (revision == appliedPreferences_) return;
  appliedPreferences_ = revision;
  auto log = [&world, logRejected](const std::string& line) {
    if (logRejected) world.log().Warn(line);
  };
  bindings_.LoadOverrides(world.settings(), log);
  PlayerPreferences p = PlayerPreferences::Read(world.settings(), log);
  mixer_.masterVolume = p.masterVolume;
  worldAudio_->musicVolume = p.musicVolume;
  worldAudio_->effectsVolume = p.effectsVolume;
  // Compares with the window's real state, so changing a volume does not switch the display mode.
  bool full = (SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full != p.fullscreen) window_->SetFullscreen(p.fullscreen);
}

bool GameClient::Step(World& world, float dt) {
  world.audio().SetKeepEvents(true);  // the sound events are ours to play
  // A close request is only reported at the end: the tick and its sounds still run for this step.
  bool open = PollEvents(world);
  PrepareInput(world, dt);
  world.Tick(dt);
  Play(world, dt);
  return open;
}

bool GameClient::Frame(World& world, float dt) {
  bool open = Step(world, dt);
  Render(world);
  Present();
  return open;
}

// Mouse events come in window units, which can differ from pixels on high-density displays: in an
// 800-unit window 1600 pixels wide, x = 100 becomes 200. The max avoids dividing by zero.
Vec2 GameClient::ToPixels(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_->sdl(), &ww, &wh);
  return {static_cast<float>(x) * static_cast<float>(window_->width()) / static_cast<float>(std::max(1, ww)),
          static_cast<float>(y) * static_cast<float>(window_->height()) / static_cast<float>(std::max(1, wh))};
}

bool GameClient::TouchControlsShown(World& world) const { return touchActive_ && world.input().pointerLocked; }

bool GameClient::PollEvents(World& world) {
  bool open = true;
  SDL_Event e;
  // Keeps draining the queue after a close request, so later events are still handled.
  while (SDL_PollEvent(&e))
    if (!HandleEvent(world, e)) open = false;
  return open;
}

void GameClient::HandlePointerButton(World& world, Vec2 p, int button, bool down) {
  Input& in = world.input();
  in.SetPointer(p);
  if (down && SettingsPanel::TakeCapturedCode(world, MouseCode(button))) {
    if (button == 0) pointerPressTaken_ = true;  // its release reaches nothing either
    return;
  }
  if (button == 0) {
    // A press taken by an open drop-down list or the like reaches nothing else, nor does its release.
    if (down) {
      // Remembers who took the press, so the matching release is kept from the bindings even if
      // the widget has closed by then.
      pointerPressTaken_ = widgets_.Down(world, p);
      if (pointerPressTaken_) return;
    } else if (widgets_.Up(world, p) || pointerPressTaken_) {
      pointerPressTaken_ = false;
      return;
    }
  }
  if (down) bindings_.CodeDown(MouseCode(button), in);
  else bindings_.CodeUp(MouseCode(button), in);
}

void GameClient::HandleFinger(World& world, long id, Vec2 p, int phase) {
  // On-screen controls get the finger first; what they refuse falls through to the pointer code
  // below.
  Input& in = world.input();
  if (TouchControlsShown(world)) {
    if (phase == kFingerDown && touch_.FingerDown(id, p, window_->size(), in)) return;
    if (phase == kFingerMove && touch_.FingerMove(id, p)) return;
    if (phase == kFingerUp && touch_.FingerUp(id, in)) return;
  }
  // Outside play (or off the controls) the first finger is the pointer.
  if (phase == kFingerDown && pointerFinger_ == -2) {
    // -2 means no finger, since -1 is the id used for the mouse in touch mode. Until this finger
    // lifts, others cannot move or press the pointer.
    pointerFinger_ = id;
    HandlePointerButton(world, p, 0, true);
  } else if (id == pointerFinger_) {
    if (phase == kFingerMove) {
      in.SetPointer(p);
      widgets_.Move(world, p);
    } else if (phase == kFingerUp) {
      HandlePointerButton(world, p, 0, false);
      pointerFinger_ = -2;
    }
  }
}

bool GameClient::HandleEvent(World& world, const SDL_Event& e) {
  Input& in = world.input();
  bool typing = world.ui().focused() != nullptr;
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Clears everything held, so no key or touch button stays down while another window has
        // the focus.
        bindings_.ReleaseAll(in);
        touch_.ReleaseAll(in);
      }
      break;
    case SDL_KEYDOWN: {
      std::string code = SDL_GetKeyName(e.key.keysym.sym);
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        bool full = (SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        window_->SetFullscreen(!full);
        // Saving the new mode and raising the revision keeps the preference in step with the
        // window. Otherwise the next ApplyPreferences triggered by another setting would undo the
        // switch.
        world.settings().SetInt(PlayerPreferences::kFullscreenKey, full ? 0 : 1);
        ++world.Asset<PreferencesState>().revision;
        break;
      }
      if (e.key.repeat) {
        // Held Backspace keeps deleting; other keys do not repeat.
        if (e.key.keysym.sym == SDLK_BACKSPACE) {
          // The release lets the held key count as a fresh press.
          in.ReleaseKey(code);
          in.PressKey(code);
        }
        break;
      }
      // A bind button of the Settings panel waiting for its key takes this press.
      if (!typing && SettingsPanel::TakeCapturedCode(world, code)) break;
      bindings_.CodeDown(code, in, !typing);
      break;
    }
    // Not subject to `typing`, so a key held when a text field gains focus is still released.
    case SDL_KEYUP: bindings_.CodeUp(SDL_GetKeyName(e.key.keysym.sym), in); break;
    case SDL_TEXTINPUT: in.AddText(e.text.text); break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
      Vec2 p = ToPixels(e.motion.x, e.motion.y);
      if (touchActive_ && (e.motion.state & SDL_BUTTON_LMASK)) {
        HandleFinger(world, -1, p, kFingerMove);  // --touch: the mouse stands in for a finger
        break;
      }
      in.SetPointer(p);
      widgets_.Move(world, p);
      // Relative motion turns the view only while the pointer is locked; in menus the same
      // movement just moves the pointer.
      if (in.pointerLocked) bindings_.AddLook(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches; without this test a tap would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      Vec2 p = ToPixels(e.button.x, e.button.y);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (touchActive_ && e.button.button == SDL_BUTTON_LEFT) {
        HandleFinger(world, -1, p, down ? kFingerDown : kFingerUp);
        break;
      }
      HandlePointerButton(world, p, GameButton(e.button.button), down);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      touchActive_ = true;
      // Finger positions are fractions of the window: 0.5 in a window 1280 pixels wide is 640.
      Vec2 p{e.tfinger.x * static_cast<float>(window_->width()), e.tfinger.y * static_cast<float>(window_->height())};
      int phase = e.type == SDL_FINGERDOWN ? kFingerDown : e.type == SDL_FINGERUP ? kFingerUp : kFingerMove;
      HandleFinger(world, static_cast<long>(e.tfinger.fingerId), p, phase);
      break;
    }
    default: break;
  }
  return true;
}

// Runs after the events and before the tick, so the tick sees this frame's preferences, axes and
// focus.
void GameClient::PrepareInput(World& world, float dt) {
  Input& in = world.input();
  ApplyPreferences(world, false);
  world.ui().screenSize = window_->size();
  // When a menu hides the controls, a stick or button still held must not keep acting.
  if (!TouchControlsShown(world)) touch_.ReleaseAll(in);
  Vec2 look = touch_.TakeLook();
  if (look.x != 0 || look.y != 0) bindings_.AddLook(look.x, look.y);
  bindings_.ApplyAxes(in, dt, touch_.joystick());
  // The pointer follows the game: locked while playing, free in menus and panels.
  window_->SetPointer(in.pointerLocked && !touchActive_, in.pointerVisible && !in.pointerLocked);
  bool wantText = world.ui().focused() != nullptr;
  if (wantText != textInput_) {
    if (wantText) SDL_StartTextInput();
    else SDL_StopTextInput();
    textInput_ = wantText;
  }
}

void GameClient::Play(World& world, float dt) {
  if (ClipboardRequest& clip = world.Asset<ClipboardRequest>(); clip.pending) {
    if (SDL_SetClipboardText(clip.text.c_str()) != 0) SDL_Log("Copying to the clipboard failed: %s", SDL_GetError());
    // Cleared even when copying fails, so a failed request is not retried every frame.
    clip.pending = false;
  }
  Vec3 pos;
  Quat rot;
  Listener(world, pos, rot);
  worldAudio_->Apply(world.audio().Take(), pos, rot);
  worldAudio_->Update(pos, rot);
  audio_.Pump(mixer_, dt);
  // Advances here and not in Render, so steps that draw nothing still count.
  uiTime_ += dt;
}

void GameClient::Render(World& world) {
  World::Scope scope(world);
  int w = window_->width(), h = window_->height();
  ViewSize vs = ViewSizeFor(w, h);
  // The 3D view has its own resolution, worked out from the window's size each frame, so a resized
  // window needs no separate handling.
  view_.Resize(vs.width, vs.height, true);
  scene_.Render(CollectScene(world), view_);
  // The 3D view fills the window; it has the window's aspect, so nothing is squeezed.
  scene_.Present(view_, w, h);
  batch_.Begin(w, h, glyphs_.texture());
  ui_->Draw(world, uiTime_);
  // Drawn after the interface and in the same batch, so the controls lie on top.
  if (TouchControlsShown(world)) touch_.Draw(batch_, *text_, window_->size(), [&world](const std::string& english) {
    // A caption the message table has is shown in the player's language; a sign ("II") as it is.
    return FindMessage(english) ? LocalizedMessage(world, english).value_or(english) : english;
  });
  batch_.End();
}

Image GameClient::Screenshot() const {
  // Selects the window's own framebuffer, since rendering may have left the offscreen view bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Image img{window_->width(), window_->height(), {}};
  img.rgba = ReadBoundPixels(img.width, img.height);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window is opaque
  return img;
}

// Reads the offscreen target, so the size is that of the 3D view and not of the window. Alpha is
// forced to 255 so that the saved picture is not see-through.
Image GameClient::SceneImage() const {
  Image img{view_.width(), view_.height(), view_.ReadPixels()};
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

}  // namespace hb::client
