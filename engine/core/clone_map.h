#pragma once
// Maps the objects and components of an original tree to their copies during instantiate, so a
// copied component can point its references at the copy instead of the original.
#include <unordered_map>

#include "engine/core/ref.h"

namespace engine {

class CloneMap {
 public:
  void add(const Object& original, Object& copy) { map_[key(original.handle())] = &copy; }
  /// The copy of the referenced object when it was part of the copied tree, else the same Ref.
  template <class T>
  Ref<T> map(const Ref<T>& ref) const {
    auto it = map_.find(key(ref.handle()));
    return it == map_.end() ? ref : Ref<T>(static_cast<T*>(it->second));
  }

 private:
  static unsigned long long key(Handle h) { return (static_cast<unsigned long long>(h.index) << 32) | h.generation; }
  std::unordered_map<unsigned long long, Object*> map_;
};

}  // namespace engine
