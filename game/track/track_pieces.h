#pragma once
// The seam where track pieces (ramps, see-saws, fans, ships ...) join a layout: each piece type
// has a builder that makes its objects under the layout. The level loader refuses a file that
// names a type with no builder, so a course never loses a piece silently.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/track/track_piece.h"

namespace game {

/// Where a piece is built: the level number (for messages) and the mode whose colours it wears.
struct PieceContext {
  int level = 0;
  int mode = 0;
};

using TrackPieceBuilder =
    std::function<void(engine::Scene&, engine::GameObject& layout, const PieceContext&, const TrackPiece&)>;

/// Registers (or replaces) the builder of piece type `type`.
void register_track_piece(std::string type, TrackPieceBuilder builder);
/// True when `type` has a builder.
bool has_track_piece(std::string_view type);
/// Builds `piece` under `layout`. False, with a warning naming the level and the type, when its
/// type has no builder.
bool build_track_piece(engine::Scene& scene, engine::GameObject& layout, const PieceContext& context,
                       const TrackPiece& piece);

}  // namespace game
