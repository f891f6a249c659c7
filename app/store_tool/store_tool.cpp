/*
 * Carries out one shell command against the store and turns the outcome into an exit code. Each
 * known command checks its argument count before reading any argument, then either looks through
 * the entries dump() gives or changes the store, saves it and asks whether the save took. Results
 * go to `out` and complaints to `err`, so a script can read the output unmixed.
 */
#include "app/store_tool/store_tool.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/store/store.h"

namespace app {
namespace {

// The whole text must be one base-10 int: "12x" stops early and fails the end test, while
// "3000000000" overflows and sets ec. A leading space or plus sign is refused too; a minus sign is
// accepted.
bool as_int(const std::string& text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

nlohmann::json to_json(const engine::Store::Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  return std::get<std::string>(v);
}

// A change that did not reach the file is a failure, whatever the store kept in memory.
int reached_disk(const engine::Store& store, const std::string& command, std::ostream& err) {
  if (!store.degraded()) return 0;
  err << "store " << command << ": not saved: " << store.problem() << "\n";
  return 1;
}

}  // namespace

int run_store_command(engine::Store& store, const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
  const std::string command = args.empty() ? "" : args[0];
  const auto wants = [&](std::size_t n) {
    // args[0] is the command itself, so `get` with its one key needs two entries. Reads of args[1]
    // and args[2] below rely on this check having passed.
    if (args.size() == n + 1) return true;
    err << "store " << command << ": needs " << n << (n == 1 ? " argument" : " arguments") << "\n";
    return false;
  };
  if (command == "dump") {
    if (!wants(0)) return 2;
    nlohmann::json all = nlohmann::json::object();
    for (const auto& e : store.dump()) all[e.key] = to_json(e.value);
    // Text written by anything else may not be UTF-8: show it with replacement characters.
    out << all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (store.degraded()) err << "store: warning: " << store.problem() << "\n";
    return 0;
  }
  if (command == "get") {
    if (!wants(1)) return 2;
    for (const auto& e : store.dump()) {
      if (e.key != args[1]) continue;
      if (const int* i = std::get_if<int>(&e.value)) out << *i << "\n";
      else out << std::get<std::string>(e.value) << "\n";
      return 0;
    }
    err << "store get: no key \"" << args[1] << "\"\n";
    return 1;
  }
  if (command == "set-int" || command == "set-string" || command == "set") {
    if (!wants(2)) return 2;
    int number = 0;
    // With the text 007, `set` stores the int 7, while set-string ignores is_int and keeps the
    // three characters.
    const bool is_int = as_int(args[2], number);
    if (command == "set-int" && !is_int) {
      err << "store set-int: \"" << args[2] << "\" is not a whole number in the int range\n";
      return 2;
    }
    // `set` stores what the text looks like: a whole number as an int, anything else as a string.
    if (command == "set-int" || (command == "set" && is_int)) store.set_int(args[1], number);
    else store.set_string(args[1], args[2]);
    store.save();
    return reached_disk(store, command, err);
  }
  if (command == "reset") {
    if (!wants(0)) return 2;
    store.reset();
    store.save();
    return reached_disk(store, command, err);
  }
  err << "store: unknown command \"" << command << "\" (dump, get, set, set-int, set-string, reset)\n";
  return 2;
}

}  // namespace app
