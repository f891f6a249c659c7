#pragma once
// The GL driver, loaded ahead of the window. Opening a window with a GL context first loads the
// driver (on Mesa's software GL, its LLVM too): tens of milliseconds of the start-up, spent
// after SDL has started its video. Loading it needs only a connection to the X server, so a
// thread of its own loads it on a connection of its own while SDL starts; the window's own
// loading then finds it in memory. Only where SDL will talk to an X server.
#include <thread>

struct _XDisplay;

namespace engine {

class GlDriverPreload {
 public:
  /// Starts loading when a display is named and SDL is not asked for another video driver.
  GlDriverPreload();
  /// Waits for the loading and closes its connection (the driver stays loaded while the
  /// window's connection uses it).
  ~GlDriverPreload();
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

 private:
  std::thread thread_;
  _XDisplay* display_ = nullptr;
};

}  // namespace engine
