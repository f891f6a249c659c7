#pragma once
// The parameters every track piece type takes: name, default, the range it may hold and whether
// it is a whole number. The level loader checks a file's pieces against this table and the
// builders read their values through it, so a parameter has one default and one range.
#include <span>
#include <string_view>

namespace game {

struct PieceParam {
  const char* key;
  float fallback;
  float lo, hi;
  bool whole;  ///< a count or a 0/1 switch
};

struct PieceKind {
  const char* type;
  std::span<const PieceParam> params;
};

/// Every piece type a level may name, in registration order.
std::span<const PieceKind> piece_kinds();
/// The kind of `type`; null when no piece has that name.
const PieceKind* find_piece_kind(std::string_view type);
/// Parameter `key` of `type`; null when that piece takes no such parameter.
const PieceParam* find_piece_param(std::string_view type, std::string_view key);

}  // namespace game
