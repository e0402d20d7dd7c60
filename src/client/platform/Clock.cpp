/*
 * Measures time as performance-counter ticks since construction, divided by the tick rate.
 */
#include "client/platform/Clock.h"

#include <SDL2/SDL.h>

namespace hb::client {

Clock::Clock()
    : began_(SDL_GetPerformanceCounter()), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double Clock::Seconds() const { return static_cast<double>(SDL_GetPerformanceCounter() - began_) / frequency_; }

void Clock::Sleep(double seconds) {
  // Zero or negative waits return at once; 0.0167 becomes 16 ms.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace hb::client
