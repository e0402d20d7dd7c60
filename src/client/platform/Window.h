#pragma once
// The game window and its OpenGL context (3.3 core, using only what OpenGL ES 3.0 also has).
#include <memory>
#include <string>

#include "engine/math/Vec.h"

struct SDL_Window;

namespace hb::client {

struct WindowOptions {
  std::string title = "Hollowbell";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  /// Wait for the display's refresh when presenting (off for benchmarks and screenshots).
  bool vsync = true;
};

class Window {
 public:
  /// Opens the window; null with `error` set (naming xvfb-run when there is no display).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size of the drawable area in pixels.
  int width() const;
  int height() const;
  Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
  void SetVsync(bool on);
  void SetTitle(const std::string& title);
  void SetFullscreen(bool on);
  /// Whether the pointer is locked to the window (relative mouse mode) as last asked.
  bool pointerLocked() const { return pointerLocked_; }
  /// Locks (relative mouse mode) or frees the pointer, and shows or hides the cursor.
  void SetPointer(bool locked, bool visible);
  void Present();
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool pointerLocked_ = false, pointerVisible_ = true;
};

}  // namespace hb::client
