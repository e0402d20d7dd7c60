#pragma once
// The front end of one World: window and OpenGL, the 3D view (800 x 500-ish offscreen, scaled to
// the window), the interface, keyboard/mouse/touch input, and sound.
//
// A frame: Step (SDL events into the world's input, World::Tick, the world's sound events), then
// Render and Present. Frame() does all of it; a screenshot is read between Render and Present.
#include <memory>
#include <string>

#include "client/audio/AudioOut.h"
#include "client/audio/ClipSynth.h"
#include "client/audio/Mixer.h"
#include "client/audio/WorldAudio.h"
#include "client/gl/GlTarget.h"
#include "client/image/Png.h"
#include "client/input/InputBindings.h"
#include "client/input/TouchControls.h"
#include "client/platform/Window.h"
#include "client/render/SceneRenderer.h"
#include "client/ui/GlyphCache.h"
#include "client/ui/TextRenderer.h"
#include "client/ui/UiBatch.h"
#include "client/ui/UiRenderer.h"
#include "client/ui/WidgetPointer.h"

union SDL_Event;

namespace hb {
class World;
}

namespace hb::client {

struct ClientOptions {
  WindowOptions window;
  /// Show the on-screen joystick and buttons from the start (they also appear at the first touch).
  bool touch = false;
  bool audio = true;
};

class GameClient {
 public:
  /// Null (with `error`) when there is no display, no OpenGL 3.3 or no fonts.
  static std::unique_ptr<GameClient> Create(const ClientOptions& options, std::string* error);
  ~GameClient() = default;
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  /// Starts showing a world: its sounds start afresh and its key bindings come from its settings.
  void Attach(World& world);

  /// Runs one whole frame of `dt` seconds; false once the window was closed.
  bool Frame(World& world, float dt);
  /// Events, input, the world's tick and its sounds; false once the window was closed.
  bool Step(World& world, float dt);
  /// SDL events into the world's input; false when the user closed the window.
  bool PollEvents(World& world);
  /// Handles one event (PollEvents calls it; tests feed synthesised events through it).
  bool HandleEvent(World& world, const SDL_Event& e);
  /// Axes, screen size and pointer state for the coming tick.
  void PrepareInput(World& world, float dt);
  void Play(World& world, float dt);
  void Render(World& world);
  void Present() { window_->Present(); }

  /// The window's picture as last rendered (call after Render, before Present).
  Image Screenshot() const;
  /// The 3D view as last rendered, before the interface.
  Image SceneImage() const;

  Window& window() { return *window_; }
  SceneRenderer& sceneRenderer() { return scene_; }
  const UiRenderer::Stats& uiStats() const { return ui_->stats(); }
  TextRenderer& text() { return *text_; }
  GlyphCache& glyphs() { return glyphs_; }
  Mixer& mixer() { return mixer_; }
  const AudioOut& audioOut() const { return audio_; }
  InputBindings& bindings() { return bindings_; }
  bool touchActive() const { return touchActive_; }
  /// Touch controls on (as --touch or a first touch does) or off (back to mouse and keys).
  void SetTouch(bool on) { touchActive_ = on; }
  const TouchControls& touchControls() const { return touch_; }
  /// Seconds of world time the interface has run (caret blink).
  float uiTime() const { return uiTime_; }

 private:
  GameClient() = default;
  void HandlePointerButton(World& world, Vec2 p, int button, bool down);
  void HandleFinger(World& world, long id, Vec2 p, int phase);
  Vec2 ToPixels(int x, int y) const;
  bool TouchControlsShown(World& world) const;
  void ApplyPreferences(World& world, bool logRejected);

  std::unique_ptr<Window> window_;
  SceneRenderer scene_;
  GlTarget view_;
  UiBatch batch_;
  GlyphCache glyphs_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<UiRenderer> ui_;
  InputBindings bindings_;
  TouchControls touch_;
  WidgetPointer widgets_;
  ClipSynth synth_;
  Mixer mixer_;
  AudioOut audio_;
  std::unique_ptr<WorldAudio> worldAudio_;
  bool touchActive_ = false;
  bool textInput_ = false;
  long pointerFinger_ = -2;  // the finger acting as the mouse pointer in menus
  bool pointerPressTaken_ = false;
  float uiTime_ = 0;
  int appliedPreferences_ = -1;
};

}  // namespace hb::client
