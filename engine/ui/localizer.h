#pragma once
// The hook through which Text resolves localization keys. The game installs it when its language
// tables are loaded; until then a keyed Text shows its own string.
#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

using Localizer = std::function<std::string(std::string_view key)>;

/// Installs (or, with an empty function, removes) the key → text hook.
void set_localizer(Localizer localizer);
/// When true, every localized string is right-to-left (the Arabic table) and is shaped for display.
void set_localized_right_to_left(bool rtl);
bool localized_right_to_left();
/// The text for `key`, or `fallback` when no hook is installed or it returns "".
std::string localize(std::string_view key, std::string_view fallback);
/// Tells texts that the hook's table changed (a new language loaded).
void localization_changed();
/// Bumped whenever the hook or direction changes, so texts know to re-resolve.
unsigned localizer_version();

}  // namespace engine::ui
