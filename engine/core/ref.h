#pragma once
// Ref<T>: the non-owning handle scripts keep to objects and components. It compares empty once
// the object is destroyed (or its scene unloaded). Keep a raw T* only within one call.
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// T may still be only declared where a Ref<T> is declared (as for std::unique_ptr); it must be
// complete where the Ref is made from an object or followed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->handle() : Handle{}) {}
  Ref(T& object) : handle_(object.handle()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}

  /// The object, or nullptr once it is gone.
  T* get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref holds objects and components");
    return static_cast<T*>(HandleTable::instance().lookup(handle_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return handle_; }
  void reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  Handle handle_;
};

/// A Ref to a more derived type when the object is one, else an empty Ref.
template <class To, class From>
Ref<To> ref_cast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine
