#pragma once
// The looks of level 14's opening: the flatbed transporter that brings the bike to the start, and
// the bike standing on its deck in the chosen bike's colours.
#include "engine/render/mesh/mesh.h"
#include "game/bike/bike_def.h"

namespace game {

/// The transporter, its origin on the ground under the middle of the deck, the cab at +x.
engine::MeshPtr transporter_mesh();
/// A bike standing on its wheels, its origin between the tyres' contact points, facing +x.
engine::MeshPtr deck_bike_mesh(const BikeLook& look);

}  // namespace game
