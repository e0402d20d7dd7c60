#pragma once
// What the room host's ambient sound timer plays through: a scene's set of sound sources and
// clips. The level's ambient sound manager implements it; without one the timer does not run.
namespace hb {

class AmbientSounds {
 public:
  virtual ~AmbientSounds() = default;
  virtual int sourceCount() const = 0;
  virtual int clipCount() const = 0;
  /// Plays clip `clip` on source `source` (both in range, drawn by the host).
  virtual void PlaySfx(int source, int clip) = 0;
};

}  // namespace hb
