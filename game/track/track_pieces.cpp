/*
 * Builders are kept in one table by type name: register_track_piece fills it and the other
 * functions look types up, so a type must be registered before a piece of it is built.
 */
#include "game/track/track_pieces.h"

#include <map>

#include "engine/core/log.h"

namespace game {

namespace {

// The table is made on the first call, so registering during static initialization is fine. The
// transparent std::less<> lets find take a string_view directly.
std::map<std::string, TrackPieceBuilder, std::less<>>& builders() {
  static std::map<std::string, TrackPieceBuilder, std::less<>> table;
  return table;
}

}  // namespace

void register_track_piece(std::string type, TrackPieceBuilder builder) {
  builders()[std::move(type)] = std::move(builder);
}

bool has_track_piece(std::string_view type) { return builders().find(type) != builders().end(); }

bool build_track_piece(engine::Scene& scene, engine::GameObject& layout, const PieceContext& context,
                       const TrackPiece& piece) {
  auto it = builders().find(piece.type);
  if (it == builders().end()) {
    engine::log::warning("level ", context.level, ": no builder for track piece type \"", piece.type, "\"");
    return false;
  }
  it->second(scene, layout, context, piece);
  return true;
}

}  // namespace game
