#pragma once
// BikeDef: one machine's build as data (assets/bikes/bikeN.json): its look, masses, sizes,
// suspension and drive. The prefab builder turns it into bodies and joints; the controller's
// constants stay fixed, so these numbers are what makes a bike feel light, stable or quick.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace game {

struct BikeLook {
  glm::vec4 frame{0.85f, 0.15f, 0.2f, 1.0f};
  glm::vec4 trim{0.15f, 0.15f, 0.17f, 1.0f};
  glm::vec4 tyre{0.08f, 0.08f, 0.09f, 1.0f};
  glm::vec4 rim{0.8f, 0.8f, 0.82f, 1.0f};
  glm::vec4 suit{0.15f, 0.25f, 0.55f, 1.0f};
  glm::vec4 helmet{0.95f, 0.95f, 0.95f, 1.0f};
  glm::vec4 visor{0.1f, 0.12f, 0.16f, 1.0f};
};

struct BikeDef {
  std::string name = "bike";
  float speed = 60.0f;  ///< controller `speed`: throttle strength and wheel cap (rad/s)
  int lives = 1;        ///< extra attempts this bike gives a run (read by the garage)
  int price = 0;        ///< coins (read by the garage)
  BikeLook look;

  // Frame (`body`), in metres and kilograms; the root sits at the frame's centre.
  float frame_length = 1.1f;
  float frame_height = 0.28f;
  float frame_mass = 9.0f;
  /// Turning inertia of the frame, kg·m². Well above a plain box's: it stands for the engine and
  /// the rider's weight spread along the bike, and sets how briskly the lean torques turn it.
  float frame_inertia = 11.0f;
  /// Where the frame's mass sits, from its centre (x forward, y up), metres. Low, below the axles,
  /// and ahead of the middle (a heavy engine and sump): the lower the whole bike's weight, the
  /// steeper it can land on either wheel and still fall onto both, and the further a wheelie can
  /// rise before it tips past the rear axle, so feathering the back lean holds it up.
  glm::vec2 frame_center_of_mass{0.05f, -0.52f};
  float frame_max_angular_velocity = 7.0f;  ///< rad/s; also the rider parts' cap
  /// Per second, the frame's and the rider's parts' (the wheels have their own): it calms a turn
  /// once the lean is let go, so a short lean tap in the air turns the bike a little, not over.
  float angular_drag = 0.05f;

  // Wheels: centres at x = ±wheel_base/2, wheel_drop below the frame centre.
  float wheel_base = 1.4f;
  float wheel_drop = 0.42f;
  float front_radius = 0.3f;
  float rear_radius = 0.3f;
  float wheel_mass = 1.5f;
  float tyre_friction = 1.6f;
  float tyre_bounce = 0.0f;
  float wheel_angular_drag = 0.05f;  ///< per second: what a free-spinning wheel loses to its bearings

  // Suspension: each fork slides along its own axis on a spring.
  float fork_mass = 0.6f;
  float front_travel = 0.12f;  ///< metres each way from rest
  float rear_travel = 0.1f;
  float spring_hz = 4.0f;       ///< spring stiffness as a natural frequency
  float spring_damping = 0.7f;  ///< damping ratio
  float fork_rake_deg = 20.0f;  ///< front fork leans back by this much

  // Rider: total mass shared over the parts in fixed proportions; scale 1 is about 1.7 m tall.
  float rider_mass = 9.0f;
  float rider_scale = 0.8f;
  glm::vec3 lean_backward{-0.22f, -0.04f, 0.0f};  ///< `leanBackwardTargetPosition`
  glm::vec3 lean_forward{0.2f, -0.02f, 0.0f};     ///< `leanForwardTargetPosition`
  float hips_spring_hz = 6.0f;                    ///< how firmly the hips follow their target
  float hips_damping = 0.8f;
};

/// The built-in machine used when a file cannot be read (a red trail bike).
BikeDef default_bike();
/// Parses a bike from JSON text; `source` names it in errors. Logs the file and field at fault and
/// returns nothing when a field is missing, of the wrong type or out of range.
std::optional<BikeDef> parse_bike(std::string_view json_text, std::string_view source);
/// Reads and parses a bike file. Logs and returns nothing when it cannot.
std::optional<BikeDef> load_bike_file(const std::string& path);
/// Bike `index` (0..4) from the asset folder; logs and falls back to default_bike() on any fault.
BikeDef load_bike(int index);
/// Path of bike `index`'s file in the asset folder.
std::string bike_file_path(int index);
/// How many bikes the game ships.
inline constexpr int kBikeCount = 5;

}  // namespace game
