/*
 * Keeps one program-wide localization hook and text direction, with a version number that callers
 * can compare to learn when to call localize() again.
 */
#include "engine/ui/localizer.h"

namespace engine::ui {
namespace {
Localizer g_localizer;
bool g_rtl = false;
unsigned g_version = 1;
}  // namespace

void set_localizer(Localizer localizer) {
  g_localizer = std::move(localizer);
  ++g_version;
}

void set_localized_right_to_left(bool rtl) {
  // Setting the same direction again leaves the version alone, so texts need not re-resolve.
  if (g_rtl != rtl) ++g_version;
  g_rtl = rtl;
}

bool localized_right_to_left() { return g_rtl; }

std::string localize(std::string_view key, std::string_view fallback) {
  if (g_localizer) {
    std::string s = g_localizer(key);
    if (!s.empty()) return s;
  }
  return std::string(fallback);
}

void localization_changed() { ++g_version; }

unsigned localizer_version() { return g_version; }

}  // namespace engine::ui
