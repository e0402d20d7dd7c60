#pragma once
// A class of which each world keeps one instance, reached through T::Instance() on the current
// world. The class states which copy that is when a second one wakes:
//
//   class GarageManager : public Behaviour, public SingleInstance<GarageManager, InstanceRule::KeepFirst>
//
// The world claims the place just before the component's Awake and gives it up after its
// OnDestroy; Instance() is null when no live instance holds it.
#include <cstdint>
#include <typeinfo>

namespace hb {

class Component;

enum class InstanceRule : uint8_t {
  KeepFirst,  // a later copy leaves the place to the one that holds it while that one lives
  LastWins,   // the copy that woke last takes the place
};

/// The live instance of a class in the current world, or null.
Component* CurrentInstance(const std::type_info& type);

template <typename T, InstanceRule Rule>
class SingleInstance {
 public:
  static constexpr InstanceRule kInstanceRule = Rule;
  static T* Instance() { return static_cast<T*>(CurrentInstance(typeid(T))); }
};

}  // namespace hb
