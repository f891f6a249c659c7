#pragma once
// The localization library's scene object: each scene that shows localized texts holds one.
// When enabled it registers the service's hook and restores the stored language
// ("currentLanguage", English when absent), so the interface comes up in the last choice.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine::services {

class LocaleManager : public Component {
 public:
  /// Language used when the store holds none.
  std::string default_language = "English";

  /// Sets the current language by name (stored, every text refreshed). False for an unknown one.
  bool set_language(std::string_view name);
  /// The current language of the service, "" when there is no service.
  std::string language() const;

  void on_enable() override;

  // Script-facing names.
  void SetLanguage(std::string_view name) { set_language(name); }
  std::string CurrentLanguage() const { return language(); }
};

}  // namespace engine::services
