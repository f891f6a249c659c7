#pragma once
// Where animation meets physics: an object that carries a kinematic body must be moved through
// the physics world (by velocity towards its target), never by setting its transform, or nothing
// standing on it is carried. The physics layer installs a mover; animators and tweens hand every
// pose they set to it first.
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
}

namespace engine::anim {

/// Moves `object`'s kinematic body to the world pose within the next `dt` seconds and returns
/// true; returns false when the object has no kinematic body (the caller then sets the transform).
using BodyMover = std::function<bool(GameObject& object, const glm::vec3& world_position,
                                     const glm::quat& world_rotation, double dt)>;

/// Whether the mover would take `object` at all (an object with no kinematic body it would not).
/// A plain function: it is asked for every pose of every animated object.
using BodyTest = bool (*)(const GameObject& object);

/// Installs (or, with an empty function, removes) the mover. Process-wide. With `takes`, poses of
/// objects it turns down go straight to their transforms, without working out their world pose
/// for the mover first: most animated objects carry no body, and that pose walks up the parents.
void set_body_mover(BodyMover mover, BodyTest takes = {});
/// True while a mover is installed.
bool has_body_mover();

/// Gives `object` this local position and rotation: through the mover when its body is
/// kinematic, else by setting the transform. `dt` is the step the move should take. True when
/// the mover took it (the caller should then keep moving it in the fixed steps).
bool apply_local_pose(GameObject& object, const glm::vec3& local_position, const glm::quat& local_rotation, double dt);

}  // namespace engine::anim
