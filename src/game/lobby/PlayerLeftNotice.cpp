/*
 * Fills the leaving player's name into the localized format, shows it and schedules the hiding.
 */
#include "game/lobby/PlayerLeftNotice.h"

#include "engine/core/World.h"
#include "net/NetPlayer.h"

namespace hb {

namespace {
constexpr const char* kHideCall = "HideNotice";
constexpr std::string_view kNameMark = "{name}";
}  // namespace

void PlayerLeftNotice::Start() {
  if (text) text->gameObject().SetActive(false);
}

std::string PlayerLeftNotice::NoticeFor(const std::string& nickname) {
  std::string s = format.OrEnglish(CurrentLanguage(world()));
  if (size_t at = s.find(kNameMark); at != std::string::npos) s.replace(at, kNameMark.size(), nickname);
  return s;
}

void PlayerLeftNotice::OnPlayerLeftRoom(const net::NetPlayer& player) {
  if (!text) return;
  text->text = NoticeFor(player.nickname);
  text->gameObject().SetActive(true);
  // Drops the earlier timer: with 4 seconds, departures at 0 and 3 keep the text up until 7
  // instead of 4.
  CancelInvoke(kHideCall);
  Invoke(kHideCall, seconds, [this] {
    if (text) text->gameObject().SetActive(false);
  });
}

}  // namespace hb
