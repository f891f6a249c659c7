#pragma once
// Fault finding around commits, off unless asked for by the environment:
//   SWITCHBACK_STORE_TRACE=FILE       appends every key and value as one JSON line after each commit
//   SWITCHBACK_STORE_KILL_AFTER=N     the process kills itself (SIGKILL) right after its N-th commit
// The kill tests use them to stop a session at an exact write and to know what the file must hold.
#include <map>
#include <string>

#include "engine/store/store.h"

namespace engine::store_detail {

/// Called after every commit that reached the file, with the values as they now stand.
void after_commit(const std::map<std::string, Store::Value, std::less<>>& values);

}  // namespace engine::store_detail
