/*
 * Builds the five services in turn and gives the runtime shared ownership of each; only the locale
 * load can make the result false.
 */
#include "engine/services/services.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/links.h"
#include "engine/services/localization.h"
#include "engine/services/social.h"

namespace engine::services {

bool install_services(Runtime& runtime, const ServiceOptions& options, std::string& error) {
  runtime.set_service(std::make_shared<AdService>());
  runtime.set_service(
      std::make_shared<Analytics>(options.data_dir.empty() ? Analytics::default_dir() : options.data_dir));
  runtime.set_service(std::make_shared<SocialSdk>());
  auto links = std::make_shared<Links>();
  // Set before registration, so nobody can fetch the service from the runtime with the wrong
  // launch setting.
  links->set_launch(options.launch_links);
  runtime.set_service(links);
  auto locale = std::make_shared<Localization>();
  const bool ok = locale->load(options.locale_dir.empty() ? default_locale_dir() : options.locale_dir, error);
  // Registered whatever `ok` says, so the languages that did load stay usable.
  runtime.set_service(locale);
  return ok;
}

}  // namespace engine::services
