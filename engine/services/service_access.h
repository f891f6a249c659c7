#pragma once
// Finding a service on the current runtime, registering a default one (with a log line) when the
// app registered none, so a script never holds a null service.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine::services {

template <class T, class Make>
T& service_or_default(const char* what, Make&& make) {
  Runtime& runtime = Runtime::current();
  if (T* found = runtime.service<T>()) return *found;
  log::warning("no ", what, " registered with the runtime: using a default one");
  return runtime.set_service(std::shared_ptr<T>(make()));
}

}  // namespace engine::services
