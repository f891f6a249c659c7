/*
 * Records calls and completes initialisation through a task posted to the runtime, sharing the two
 * state flags between them.
 */
#include "engine/services/social.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/service_access.h"

namespace engine::services {

void SocialSdk::record(std::string call) {
  log::info("social: ", call);
  calls_.push_back(std::move(call));
}

void SocialSdk::initialize(std::function<void()> on_complete, std::string_view locale) {
  record(locale.empty() ? std::string("initialize") : "initialize " + std::string(locale));
  auto finish = [this, done = std::move(on_complete)] {
    // The flags change before `done` runs, so the callback already sees is_initialized() as true.
    initialized_ = true;
    initializing_ = false;
    if (done) done();
  };
  initializing_ = true;
  Runtime* runtime = Runtime::current_or_null();
  // With no runtime there is no queue to post to: completion runs before initialize() returns.
  if (!runtime) {
    finish();
    return;
  }
  // `finish` holds a raw `this`; once the SDK is destroyed the weak pointer expires and the task
  // does nothing.
  std::weak_ptr<bool> alive = alive_;
  runtime->post([alive, finish = std::move(finish)] {
    if (alive.lock()) finish();
  });
}

void SocialSdk::activate_app() {
  record("activate_app");
  if (!initialized_) log::warning("social: activate_app before the SDK is initialised");
  ++activations_;
}

SocialSdk& social() {
  return service_or_default<SocialSdk>("social SDK", [] { return new SocialSdk(); });
}

}  // namespace engine::services
