#pragma once
// Non-owning handles to objects and components that read as null once the target is destroyed.
#include <memory>

namespace hb {

/// Every GameObject and Component carries one; destroying the target resets it, so every
/// Ref<T> made from it reads as null from then on.
class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<char>(1)) {}
  LifeToken(const LifeToken&) : LifeToken() {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  std::weak_ptr<char> Watch() const { return alive_; }
  bool Alive() const { return alive_ != nullptr; }
  void Kill() { alive_.reset(); }

 private:
  std::shared_ptr<char> alive_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) watch_ = target->lifeToken().Watch();
  }
  template <typename U>
  Ref(const Ref<U>& other) : ptr_(other.get()), watch_(other.watch()) {}

  T* get() const { return (ptr_ && !watch_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  const std::weak_ptr<char>& watch() const { return watch_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> watch_;
};

}  // namespace hb
