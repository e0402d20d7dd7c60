#pragma once
// A list of listeners bound by content code, fired in the order they were added.
#include <functional>
#include <vector>

namespace hb {

template <typename... A>
class EventList {
 public:
  using Listener = std::function<void(A...)>;
  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }
  void Invoke(A... args) const {
    // A copy, so a listener may add or remove listeners without disturbing this call.
    auto snapshot = listeners_;
    for (auto& l : snapshot) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace hb
