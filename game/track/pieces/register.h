#pragma once
// Gives every track piece builder its type name in the piece registry, so a level file's
// `pieces` list can name any of them. Safe to call more than once.
namespace game::track {

void register_track_pieces();
/// Every registered type name, in a fixed order (the gallery course shows them all).
const char* const* piece_type_names(int* count);

}  // namespace game::track
