#pragma once
// The platform's high-resolution clock, for the game loop's frame times and pacing.
#include <cstdint>

namespace hb::client {

class Clock {
 public:
  Clock();
  /// Seconds since the clock was made.
  double Seconds() const;
  /// Gives the processor away for about this long (whole milliseconds, rounded down).
  static void Sleep(double seconds);

 private:
  uint64_t began_;
  double frequency_;
};

}  // namespace hb::client
