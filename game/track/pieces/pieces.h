#pragma once
// Every track piece's builder, by family. Each makes its objects under the layout with the tags,
// child order, bodies and clips the wheel, rider and prop scripts look for; registration gives
// each its type name (see register_track_pieces).
#include "game/track/pieces/piece_kit.h"

namespace game::track {

// Riding surfaces (ground.cpp): "ground", "hill", "ramp", "kicker".
void build_ground_strip(const Site& site);
void build_hill(const Site& site);
void build_ramp(const Site& site);
void build_kicker(const Site& site);

// Planks and bridges (bridges.cpp).
void build_seesaw(const Site& site);
void build_breaking_bridge(const Site& site);
void build_broken_bridge(const Site& site);
void build_loose_planks(const Site& site);
void build_plank_drop(const Site& site);
void build_circle_plank(const Site& site);

// Pipes, containers and fans (industry.cpp).
void build_pipe(const Site& site);
void build_container(const Site& site);
void build_container_lift(const Site& site);
void build_fan(const Site& site);
void build_head_wind(const Site& site);

// Moving stages (stages.cpp).
void build_stage_lift(const Site& site);
void build_stage_stairs(const Site& site);
void build_moving_stage(const Site& site);
void build_big_moving_stage(const Site& site);
void build_straight_path(const Site& site);
void build_rising_path(const Site& site);

// The ship (ship.cpp).
void build_ship(const Site& site);

// Hazards and zones (hazards.cpp).
void build_water(const Site& site);
void build_slow_zone(const Site& site);
void build_landmine(const Site& site);
void build_hurdle(const Site& site);
void build_camera_zone(const Site& site);

// Markers and props (markers.cpp).
void build_checkpoint(const Site& site);
void build_victory(const Site& site);
void build_spinner(const Site& site);
void build_turntable(const Site& site);

}  // namespace game::track
