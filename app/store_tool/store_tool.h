#pragma once
// `switchback store ...`: read and change saved progress from a shell.
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Store;
}

namespace app {

/// Runs one store command on `store`; prints results to `out` and problems to `err`.
/// Returns the process exit code: 0 done, 1 key absent (get), 2 bad command.
int run_store_command(engine::Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
