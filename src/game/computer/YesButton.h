#pragma once
// The yes button of the hidden folder's prompt. It will not be pressed: whenever the pointer
// reaches it, it trades places with the no button on every peer. The prompt and whatever the no
// button opened close 6 s after the button appears.
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class YesButton : public Behaviour {
  HB_COMPONENT(YesButton)
 public:
  static constexpr float kCloseSeconds = 6;
  static void Declare(net::NetworkCalls& calls);

  Ref<GameObject> noBtn, yesBtn, jumpscarePanel, doyouwantpanel;

  void OnEnable() override;
  void OnPointerEnter() override;
  void OnPointerEnterRPC();
  void closejumpscarePanel();
};

}  // namespace hb
