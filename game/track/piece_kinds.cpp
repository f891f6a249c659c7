/*
 * Holds the fixed catalogue of track pieces and answers lookups in it by name. Each kind pairs a
 * type name with a table of parameter rows, and the catalogue gathers these tables into one list.
 * A parameter is found in two steps, first the kind and then the key within that kind's rows.
 * Everything is constant data, so lookups change nothing and their results stay valid for the
 * whole run.
 */
#include "game/track/piece_kinds.h"

namespace game {

namespace {

// Lengths, heights and distances in metres, times in seconds, angles in degrees.
constexpr PieceParam kGround[] = {{"length", 10.0f, 1.0f, 200.0f, false},
                                  {"angle", 0.0f, -35.0f, 35.0f, false},
                                  {"thickness", 1.0f, 0.2f, 20.0f, false}};
constexpr PieceParam kHill[] = {{"length", 16.0f, 2.0f, 120.0f, false}, {"height", 2.5f, 0.2f, 20.0f, false}};
// The last field is true for "down" here and for "sections" and "planks" below, which hold a
// switch or a count; the rows with a measure have false.
constexpr PieceParam kRamp[] = {
    {"length", 8.0f, 1.0f, 60.0f, false}, {"height", 2.0f, 0.2f, 15.0f, false}, {"down", 0.0f, 0.0f, 1.0f, true}};
constexpr PieceParam kKicker[] = {{"length", 3.0f, 1.0f, 12.0f, false}, {"height", 1.4f, 0.3f, 6.0f, false}};
constexpr PieceParam kSeesaw[] = {{"length", 8.0f, 4.0f, 16.0f, false}, {"tilt", 12.0f, 5.0f, 25.0f, false}};
// "sections" and "section" are separate keys, the number of parts and the size of one. Lookup
// compares whole strings, so asking for "section" gives the row with 2.5 and not the one with 6.
constexpr PieceParam kBridge[] = {
    {"sections", 6.0f, 1.0f, 20.0f, true}, {"section", 2.5f, 1.0f, 6.0f, false}, {"landing", 4.0f, 0.0f, 20.0f, false}};
constexpr PieceParam kBrokenBridge[] = {
    {"length", 8.0f, 3.0f, 16.0f, false}, {"drop", 20.0f, 5.0f, 40.0f, false}, {"landing", 5.0f, 1.0f, 20.0f, false}};
constexpr PieceParam kLoosePlanks[] = {{"planks", 5.0f, 1.0f, 20.0f, true}, {"plank", 2.0f, 0.8f, 5.0f, false}};
constexpr PieceParam kPlankDrop[] = {{"length", 4.0f, 2.0f, 10.0f, false}, {"delay", 0.3f, 0.0f, 3.0f, false}};
constexpr PieceParam kCirclePlank[] = {{"length", 6.0f, 2.0f, 14.0f, false}, {"lead", 14.0f, 4.0f, 40.0f, false}};
constexpr PieceParam kPipe[] = {{"length", 14.0f, 4.0f, 60.0f, false}, {"roof", 3.0f, 2.4f, 4.0f, false}};
constexpr PieceParam kContainer[] = {{"length", 6.0f, 3.0f, 14.0f, false}, {"height", 2.6f, 1.0f, 4.0f, false}};
constexpr PieceParam kContainerLift[] = {{"length", 8.0f, 4.0f, 14.0f, false},
                                         {"height", 1.2f, 0.5f, 3.0f, false},
                                         {"rise", 2.0f, 0.5f, 6.0f, false},
                                         {"ledge", 8.0f, 2.0f, 30.0f, false},
                                         {"time", 0.45f, 0.2f, 5.0f, false}};
constexpr PieceParam kFan[] = {{"width", 3.0f, 1.0f, 10.0f, false}, {"reach", 7.0f, 2.0f, 20.0f, false}};
constexpr PieceParam kHeadWind[] = {{"length", 1.5f, 0.5f, 10.0f, false}, {"height", 4.0f, 2.0f, 8.0f, false}};
constexpr PieceParam kStageLift[] = {{"length", 8.0f, 4.0f, 16.0f, false},
                                     {"rise", 3.0f, 1.0f, 10.0f, false},
                                     {"time", 0.4f, 0.2f, 5.0f, false},
                                     {"ledge", 8.0f, 2.0f, 30.0f, false}};
constexpr PieceParam kStageStairs[] = {{"length", 6.0f, 3.0f, 14.0f, false},
                                       {"height", 1.8f, 0.5f, 4.0f, false},
                                       {"lead", 9.0f, 3.0f, 30.0f, false},
                                       {"stage", 8.0f, 2.0f, 30.0f, false}};
constexpr PieceParam kMovingStage[] = {{"length", 6.0f, 3.0f, 12.0f, false}, {"travel", 10.0f, 2.0f, 40.0f, false}};
// "travel y" may be negative, down to -10, while "travel x" starts at 0. The space is part of both
// keys and has to be matched.
constexpr PieceParam kBigMovingStage[] = {{"length", 12.0f, 6.0f, 24.0f, false},
                                          {"travel x", 8.0f, 0.0f, 40.0f, false},
                                          {"travel y", 3.0f, -10.0f, 10.0f, false}};
constexpr PieceParam kStraightPath[] = {
    {"length", 8.0f, 3.0f, 16.0f, false}, {"sag", 25.0f, 5.0f, 60.0f, false}, {"lead", 12.0f, 4.0f, 40.0f, false}};
constexpr PieceParam kRisingPath[] = {
    {"length", 8.0f, 3.0f, 16.0f, false}, {"depth", 2.5f, 0.5f, 8.0f, false}, {"lead", 12.0f, 4.0f, 40.0f, false}};
constexpr PieceParam kShip[] = {
    {"gap", 26.0f, 14.0f, 80.0f, false}, {"deck", 9.0f, 6.0f, 14.0f, false}, {"speed", 3.5f, 1.0f, 10.0f, false}};
constexpr PieceParam kWater[] = {{"width", 8.0f, 1.0f, 100.0f, false}, {"depth", 3.0f, 0.5f, 20.0f, false}};
constexpr PieceParam kSlowZone[] = {{"length", 10.0f, 2.0f, 60.0f, false}, {"reset", 1.5f, 0.0f, 10.0f, false}};
constexpr PieceParam kCameraZone[] = {{"width", 2.0f, 0.5f, 40.0f, false}};
constexpr PieceParam kVictory[] = {{"spot x", 6.0f, -30.0f, 30.0f, false}, {"spot y", 0.0f, -10.0f, 10.0f, false}};
constexpr PieceParam kSpinner[] = {{"radius", 2.5f, 0.5f, 10.0f, false}, {"behind", 6.0f, 3.0f, 40.0f, false}};
constexpr PieceParam kTurntable[] = {{"behind", 7.0f, 3.0f, 40.0f, false}};

// The tables have different lengths, and a kind without parameters has an empty one, written {}.
// Type names must stay unique, because a search stops at the first match and a second entry of the
// same name would never be found. The order here is the order in which piece_kinds() lists them.
constexpr PieceKind kKinds[] = {
    {"ground", kGround},
    {"hill", kHill},
    {"ramp", kRamp},
    {"kicker", kKicker},
    {"seesaw", kSeesaw},
    {"bridge", kBridge},
    {"broken bridge", kBrokenBridge},
    {"loose planks", kLoosePlanks},
    {"plank drop", kPlankDrop},
    {"circle plank", kCirclePlank},
    {"pipe", kPipe},
    {"container", kContainer},
    {"container lift", kContainerLift},
    {"fan", kFan},
    {"head wind", kHeadWind},
    {"stage lift", kStageLift},
    {"stage stairs", kStageStairs},
    {"moving stage", kMovingStage},
    {"big moving stage", kBigMovingStage},
    {"straight path", kStraightPath},
    {"rising path", kRisingPath},
    {"ship", kShip},
    {"water", kWater},
    {"slow zone", kSlowZone},
    {"landmine", {}},
    {"hurdle", {}},
    {"camera zone", kCameraZone},
    {"checkpoint", {}},
    {"victory", kVictory},
    {"spinner", kSpinner},
    {"turntable", kTurntable},
};

}  // namespace

// The span views the static table, so a caller may keep it without copying.
std::span<const PieceKind> piece_kinds() { return kKinds; }

// Goes through the list from the top and compares exactly, so case and spaces count. The pointer
// leads into the static table and is not the caller's to free.
const PieceKind* find_piece_kind(std::string_view type) {
  for (const PieceKind& s : kKinds)
    if (type == s.type) return &s;
  return nullptr;
}

// The kind comes first because keys repeat between kinds: "length" gives the row with 16 for
// "hill" but the one with 8 for "ramp".
const PieceParam* find_piece_param(std::string_view type, std::string_view key) {
  const PieceKind* kind = find_piece_kind(type);
  // An unknown type gives the same null as an unknown key; a caller that must tell them apart can
  // ask find_piece_kind() first.
  if (!kind) return nullptr;
  // For "landmine", "hurdle" and "checkpoint" this loop has no rows to visit, so any key gives
  // null.
  for (const PieceParam& p : kind->params)
    if (key == p.key) return &p;
  return nullptr;
}

}  // namespace game
