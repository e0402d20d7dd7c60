/*
 * Makes one button dodge the pointer and closes its panels on a timer. Entering the button only
 * sends an RPC; the swap happens in the handler, so peers that start from the same layout keep the
 * same layout.
 */
#include "game/computer/YesButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "net/NetworkView.h"

namespace hb {

void YesButton::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Rpc("OnPointerEnterRPC", &YesButton::OnPointerEnterRPC, All, Scene);
  calls.Operation("closejumpscarePanel", &YesButton::closejumpscarePanel);
}

void YesButton::OnEnable() {
  // Cancelling first restarts the count: enabled again after 4 s, the button closes the panels at
  // 10 s, not at 6.
  CancelInvoke("closejumpscarePanel");
  Invoke("closejumpscarePanel", kCloseSeconds, [this] { closejumpscarePanel(); });
}

void YesButton::OnPointerEnter() { net::Rpc(*this, &YesButton::OnPointerEnterRPC); }

// Interface widgets are placed by their layout rectangles; both buttons share a parent, so
// trading their rectangles' positions trades their places on screen.
void YesButton::OnPointerEnterRPC() {
  GameObject* yes = yesBtn.get();
  GameObject* no = noBtn.get();
  if (!yes || !no) return;
  auto* a = yes->GetComponent<RectTransform>();
  auto* b = no->GetComponent<RectTransform>();
  if (a && b) {
    std::swap(a->anchoredPosition, b->anchoredPosition);
    return;
  }
  // Reached when either button lacks a RectTransform; p keeps the first position, which the next
  // line overwrites.
  Vec3 p = yes->transform().position();
  yes->transform().SetPosition(no->transform().position());
  no->transform().SetPosition(p);
}

void YesButton::closejumpscarePanel() {
  if (GameObject* g = doyouwantpanel.get()) g->SetActive(false);
  if (GameObject* g = jumpscarePanel.get()) g->SetActive(false);
}

}  // namespace hb
