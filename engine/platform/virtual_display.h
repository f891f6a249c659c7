#pragma once
// A private X server (Xvfb) for drawing without a screen: tests, benchmarks and CI screenshots.
// Mesa's software GL renders into it. DISPLAY points at it while it runs.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class VirtualDisplay {
 public:
  /// Starts Xvfb on a free display number with one screen of `size` pixels (24-bit), and sets
  /// DISPLAY to it. nullptr (and a log line) when Xvfb is missing or does not come up.
  static std::unique_ptr<VirtualDisplay> start(glm::ivec2 size = {1920, 1080});
  /// True when an Xvfb executable is on PATH.
  static bool available();
  /// Stops the server and restores the previous DISPLAY.
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  /// ":N"
  const std::string& name() const { return name_; }

 private:
  VirtualDisplay(int pid, std::string name, std::string previous, bool had_previous);
  int pid_;
  std::string name_;
  std::string previous_display_;
  bool had_previous_;
};

}  // namespace engine
