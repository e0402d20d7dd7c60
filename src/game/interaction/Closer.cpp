/*
 * Restarts the countdown at each enabling, so the latest showing gets its full time.
 */
#include "game/interaction/Closer.h"

#include "engine/core/GameObject.h"

namespace hb {

void Closer::OnEnable() {
  CancelInvoke("Close");
  Invoke("Close", time, [this] { gameObject().SetActive(false); });
}

}  // namespace hb
