#include "engine/platform/gl_preload.h"

#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <epoxy/glx.h>

namespace engine {

GlDriverPreload::GlDriverPreload() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!display || !*display || (driver && *driver && std::strcmp(driver, "x11") != 0)) return;
  // Two threads are about to talk to X (SDL's is one): Xlib must know before either does.
  if (!XInitThreads()) return;
  thread_ = std::thread([this] {
    display_ = XOpenDisplay(nullptr);
    // The first GLX question on a connection loads the driver for its screen.
    if (display_) glXQueryExtensionsString(display_, DefaultScreen(display_));
  });
}

GlDriverPreload::~GlDriverPreload() {
  if (thread_.joinable()) thread_.join();
  if (display_) XCloseDisplay(display_);
}

}  // namespace engine
