#pragma once
// Level volumes react to this peer's own player only: other players' copies walk through them
// too, and what they start reaches the other peers by its own calls.
namespace hb {

class Collider;
class PlayerRay;

/// The player ray of this peer's own player when `other` is part of its body (its ray is active
/// and enabled only on the owning peer's copy), or null.
PlayerRay* OwnPlayerOf(Collider& other);

}  // namespace hb
