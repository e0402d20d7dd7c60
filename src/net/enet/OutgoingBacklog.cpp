#include "net/enet/OutgoingBacklog.h"

#include <enet/enet.h>

namespace hb::net {

namespace {

size_t PayloadBytes(const ENetList& list) {
  size_t bytes = 0;
  for (ENetListIterator it = enet_list_begin(&list); it != enet_list_end(&list); it = enet_list_next(it)) {
    const auto* command = reinterpret_cast<const ENetOutgoingCommand*>(it);
    if (command->packet) bytes += command->fragmentLength;
  }
  return bytes;
}

}  // namespace

OutgoingBacklog::Now OutgoingBacklog::Check(const ENetPeer& peer, double now) {
  Now out;
  out.bytes = PayloadBytes(peer.outgoingCommands) + PayloadBytes(peer.sentReliableCommands);
  if (samples_.empty() || samples_.back().total != total_) samples_.push_back({total_, now});
  // The first byte still waiting is at this position of everything handed over; samples whose
  // bytes all lie before it are done with.
  const uint64_t first = total_ - std::min<uint64_t>(out.bytes, total_);
  while (samples_.size() > 1 && samples_[1].total <= first) samples_.pop_front();
  if (out.bytes == 0) {
    samples_.clear();
    return out;
  }
  // It was handed over after the first sample that ends at or before it, and by the next one.
  const Sample& by = samples_.front().total > first ? samples_.front() : samples_.size() > 1 ? samples_[1] : samples_.front();
  out.oldestAgeSeconds = now - by.at;
  return out;
}

}  // namespace hb::net
