/*
 * Ties each piece type name to its builder and hands the pairs to the piece registry. An adapter
 * around each builder packs the registry's arguments into a Site. The list of names is drawn from
 * the same table, so it cannot drift from what is registered.
 */
#include "game/track/pieces/register.h"

#include <array>
#include <iterator>

#include "game/track/pieces/pieces.h"
#include "game/track/track_pieces.h"

namespace game::track {

namespace {

struct Entry {
  const char* type;
  void (*build)(const Site&);
};

// A row's position here sets its place in piece_type_names. The name must also match the piece
// kind's own, because Site::number looks parameters up by type.
constexpr Entry kPieces[] = {
    {"ground", build_ground_strip},
    {"hill", build_hill},
    {"ramp", build_ramp},
    {"kicker", build_kicker},
    {"seesaw", build_seesaw},
    {"bridge", build_breaking_bridge},
    {"broken bridge", build_broken_bridge},
    {"loose planks", build_loose_planks},
    {"plank drop", build_plank_drop},
    {"circle plank", build_circle_plank},
    {"pipe", build_pipe},
    {"container", build_container},
    {"container lift", build_container_lift},
    {"fan", build_fan},
    {"head wind", build_head_wind},
    {"stage lift", build_stage_lift},
    {"stage stairs", build_stage_stairs},
    {"moving stage", build_moving_stage},
    {"big moving stage", build_big_moving_stage},
    {"straight path", build_straight_path},
    {"rising path", build_rising_path},
    {"ship", build_ship},
    {"water", build_water},
    {"slow zone", build_slow_zone},
    {"landmine", build_landmine},
    {"hurdle", build_hurdle},
    {"camera zone", build_camera_zone},
    {"checkpoint", build_checkpoint},
    {"victory", build_victory},
    {"spinner", build_spinner},
    {"turntable", build_turntable},
};

// Built on the first call and kept for the program's life, so callers may hold the pointer.
const char* const* names() {
  static const auto table = [] {
    std::array<const char*, std::size(kPieces)> n{};
    for (std::size_t i = 0; i < std::size(kPieces); ++i) n[i] = kPieces[i].type;
    return n;
  }();
  return table.data();
}

}  // namespace

void register_track_pieces() {
  for (const Entry& e : kPieces)
    register_track_piece(e.type, [build = e.build](engine::Scene& scene, engine::GameObject& layout,
                                                   const PieceContext& at, const TrackPiece& piece) {
      // Site holds references to these arguments, so a builder must not keep it beyond the call.
      build(Site{scene, layout, piece, at.mode});
    });
}

// The array has no null at its end, so a caller that walks it needs the count; passing null merely
// skips it.
const char* const* piece_type_names(int* count) {
  if (count) *count = static_cast<int>(std::size(kPieces));
  return names();
}

}  // namespace game::track
