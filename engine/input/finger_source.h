#pragma once
// Internals of the input room shared by its backends: every finger is keyed by its source, so
// SDL fingers, the mouse and scripted fingers never collide. The kind sits in the top bits, the
// backend's own id below.
#include <cstdint>

namespace engine::input_detail {

constexpr std::int64_t kKindShift = 56;
constexpr std::int64_t kSdlFinger = 1, kMouse = 2, kScripted = 3;

/// The key of finger `id` of backend `kind`.
inline std::int64_t source_key(std::int64_t kind, std::int64_t id) {
  return (kind << kKindShift) ^ (id & ((std::int64_t{1} << kKindShift) - 1));
}

/// The backend kind a source key was made for.
inline std::int64_t source_kind(std::int64_t source) { return source >> kKindShift; }

}  // namespace engine::input_detail
