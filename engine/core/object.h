#pragma once
// Identity for everything a script may hold a reference to (objects and components): a slot in a
// process-wide table plus a generation. A slot keeps its generation when freed and the next user
// bumps it, so an old handle never finds the new occupant.
#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  friend bool operator==(Handle, Handle) = default;
};

class Object;

/// The table behind every Ref. Single-threaded, like the rest of the frame loop.
class HandleTable {
 public:
  /// The process's one table. Constant-initialised, so it is there before any object is made and
  /// is gone only after every other static has been destroyed.
  static HandleTable& instance() { return table_; }
  Handle acquire(Object* object);
  void release(Handle handle);
  Object* lookup(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  static HandleTable table_;
};

constinit inline HandleTable HandleTable::table_{};

/// Base of GameObject and Component: owns a handle while alive. Copying gives a new identity.
class Object {
 public:
  Object() : handle_(HandleTable::instance().acquire(this)) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { release_handle(); }

  Handle handle() const { return handle_; }
  /// False once the object has been destroyed (its handle released), even before its memory goes.
  bool alive() const { return handle_.generation != 0; }

 protected:
  void release_handle() {
    if (handle_.generation != 0) HandleTable::instance().release(handle_);
    handle_ = {};
  }

 private:
  Handle handle_;
};

}  // namespace engine
