#include "engine/core/transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {
namespace {

float wrap_degrees(float a) {
  float w = std::fmod(a, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

const Transform* parent_of(const Transform& t) {
  GameObject* p = t.game_object().parent();
  return p ? &p->transform() : nullptr;
}

}  // namespace

glm::quat quat_from_euler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  // A turn about z alone, as most of a side-view course's are: the x and y factors are exactly
  // the identity and the product below gives the z factor back with its x and y as +0, so it is
  // made from that one factor, bit for bit the same. Zero, negative-zero and non-finite cases go
  // the long way.
  if (std::bit_cast<std::uint32_t>(r.x) == 0 && std::bit_cast<std::uint32_t>(r.y) == 0 && std::isfinite(r.z)) {
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    if (qz.w != 0.0f && qz.z != 0.0f) return glm::quat(qz.w, 0.0f, 0.0f, qz.z);
  }
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 euler_from_quat(const glm::quat& q) {
  // Inverse of qy * qx * qz (rotation applied z first, then x, then y).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m = Ry * Rx * Rz; element m[col][row].
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.9999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)), wrap_degrees(glm::degrees(z))};
}

void Transform::set_local_position(const glm::vec3& p) {
  local_position_ = p;
  changed();
}
void Transform::set_local_rotation(const glm::quat& r) {
  local_rotation_ = glm::normalize(r);
  changed();
}
void Transform::set_local_scale(const glm::vec3& s) {
  local_scale_ = s;
  changed();
}

const Transform::World& Transform::world() const {
  const Transform* p = parent_of(*this);
  const World* above = p ? &p->world() : nullptr;
  const std::uint64_t above_made = p ? p->world_made_ : 0;
  if (world_made_ != 0 && world_version_ == version_ && world_parent_ == p && world_parent_made_ == above_made)
    return world_;
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                          glm::scale(glm::mat4(1.0f), local_scale_);
  world_.matrix = above ? above->matrix * local : local;
  world_.rotation = above ? above->rotation * local_rotation_ : local_rotation_;
  world_parent_ = p;
  world_parent_made_ = above_made;
  world_version_ = version_;
  ++world_made_;
  return world_;
}

glm::mat4 Transform::local_to_world() const { return world().matrix; }

glm::vec3 Transform::position() const {
  const Transform* p = parent_of(*this);
  return p ? p->transform_point(local_position_) : local_position_;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent_of(*this);
  return p ? p->world().rotation * local_rotation_ : local_rotation_;
}

void Transform::set_position(const glm::vec3& world) {
  const Transform* p = parent_of(*this);
  set_local_position(p ? p->inverse_transform_point(world) : world);
}

void Transform::set_rotation(const glm::quat& world) {
  const Transform* p = parent_of(*this);
  set_local_rotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::euler_angles() const { return euler_from_quat(rotation()); }
glm::vec3 Transform::local_euler_angles() const { return euler_from_quat(local_rotation_); }
void Transform::set_euler_angles(const glm::vec3& d) { set_rotation(quat_from_euler(d)); }
void Transform::set_local_euler_angles(const glm::vec3& d) { set_local_rotation(quat_from_euler(d)); }

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
  return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(local_to_world()) * glm::vec4(world, 1.0f));
}

}  // namespace engine
