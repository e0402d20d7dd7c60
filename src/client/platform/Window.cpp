/*
 * Opens an SDL window with its OpenGL context and passes size, title, vsync, pointer and swap
 * requests on to SDL. Open works in a fixed order: video subsystem, context attributes, window,
 * context, then vsync. When a step fails it returns null, with the reason in `error` if the caller
 * passed one.
 */
#include "client/platform/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace hb::client {

namespace {
std::string NoDisplayMessage(const std::string& sdlError) {
  return "cannot open a window: no display is available (" + sdlError +
         "). Run the game on a desktop, or headless under a virtual display: "
         "xvfb-run -a -s \"-screen 0 1280x720x24\" hollowbell ...";
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = NoDisplayMessage(SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes while creating the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Owned from here on: an early return below runs the destructor, which skips whichever handles
  // are still null.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    if (error) *error = NoDisplayMessage(SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error) *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  w->SetVsync(options.vsync);
  return w;
}

Window::~Window() {
  // The context goes before the window it draws to.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
  int w = 0, h = 0;
  // Asks for drawable pixels, since on a high-DPI display the window's own size can be smaller.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::SetVsync(bool on) {
  // Adaptive sync first; plain sync where the driver has no adaptive mode.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::SetPointer(bool locked, bool visible) {
  // The last request is remembered, so calling this with unchanged values costs no SDL call.
  if (locked != pointerLocked_) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    pointerLocked_ = locked;
  }
  if (visible != pointerVisible_) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    pointerVisible_ = visible;
  }
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace hb::client
