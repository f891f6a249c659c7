#pragma once
// The social SDK stand-in: it keeps the calls the game makes (initialise, activate-app) in a list
// and in the log. Nothing leaves the machine. Initialisation completes on the main thread in the
// next frame, as the real thing answers later.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

class SocialSdk {
 public:
  SocialSdk() = default;
  SocialSdk(const SocialSdk&) = delete;
  SocialSdk& operator=(const SocialSdk&) = delete;
  ~SocialSdk() { *alive_ = false; }

  bool is_initialized() const { return initialized_; }
  /// Initialises with the app's settings and `locale` ("" for the default); `on_complete` runs on
  /// the main thread in the next frame, once the SDK is initialised.
  void initialize(std::function<void()> on_complete = {}, std::string_view locale = "");
  /// Reports that the app was activated (opened).
  void activate_app();
  /// Every call, in order: "is_initialized", "initialize en_US", "activate_app".
  const std::vector<std::string>& calls() const { return calls_; }
  int activations() const { return activations_; }

  // Script-facing names.
  bool IsInitialized() {
    record("is_initialized");
    return is_initialized();
  }
  void Init(std::function<void()> on_complete = {}, std::string_view locale = "") {
    initialize(std::move(on_complete), locale);
  }
  void ActivateApp() { activate_app(); }

 private:
  void record(std::string call);
  bool initialized_ = false;
  bool initializing_ = false;
  int activations_ = 0;
  std::vector<std::string> calls_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The current runtime's social SDK; one with default settings is registered (and logged) when
/// the app registered none.
SocialSdk& social();

}  // namespace engine::services
