/*
 * Turns the key masks of a ride, one per frame, into run-length JSON and back, and reads and
 * writes that JSON as files. Writing groups equal neighbouring masks; reading checks the fields it
 * uses and expands the runs again. load_replay puts the path in front of whatever replay_from_json
 * found wrong, so messages name both file and field.
 */
#include "app/ride/replay.h"

#include <fstream>

#include "engine/core/data_file.h"

namespace app {

namespace {

using nlohmann::json;

constexpr long long kMostFrames = 60LL * 60 * 30;  // half an hour at 60 frames a second

json key_names(unsigned mask) {
  json names = json::array();
  for (int i = 0; i < kReplayKeyCount; ++i)
    if (mask & (1u << i)) names.push_back(kReplayKeys[i]);
  return names;
}

// The inverse of key_names: ["up", "right"] sets bits 0 and 3, mask 9. Order does not matter, a
// repeated name sets the same bit again, and an empty list is valid and means nothing is held.
// After a false return `mask` may hold only some of the bits, so it must not be used.
bool key_mask(const json& names, unsigned& mask) {
  if (!names.is_array()) return false;
  mask = 0;
  for (const json& n : names) {
    if (!n.is_string()) return false;
    int bit = -1;
    for (int i = 0; i < kReplayKeyCount; ++i)
      if (n.get<std::string>() == kReplayKeys[i]) bit = i;
    if (bit < 0) return false;
    mask |= 1u << bit;
  }
  return true;
}

// Leaves `out` alone on failure. The range is checked as long long before narrowing to int, and a
// value written as 7.0 is refused because the parser stores it as a float.
bool whole(const json& doc, const char* field, int lo, int hi, int& out, std::string& error) {
  auto it = doc.find(field);
  if (it == doc.end() || !it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
    error = std::string(field) + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  out = it->get<int>();
  return true;
}

}  // namespace

json replay_to_json(const Replay& replay) {
  json runs = json::array();
  // The inner loop passes at least frame i itself, so `i` moves on each time. Masks 0, 0, 1 become
  // [2, []] and [1, ["up"]].
  for (std::size_t i = 0; i < replay.frames.size();) {
    std::size_t j = i;
    while (j < replay.frames.size() && replay.frames[j] == replay.frames[i]) ++j;
    runs.push_back(json::array({j - i, key_names(replay.frames[i])}));
    i = j;
  }
  json keys = json::array();
  for (const char* k : kReplayKeys) keys.push_back(k);
  json doc = {{"level", replay.level}, {"bike", replay.bike}, {"fps", replay.fps}, {"keys", keys}, {"frames", runs}};
  // An empty name has to be left out, since replay_from_json rejects a "scene" that is present but
  // empty.
  if (!replay.scene.empty()) doc["scene"] = replay.scene;
  return doc;
}

std::optional<Replay> replay_from_json(const json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "(file): expected an object";
    return std::nullopt;
  }
  Replay r;
  if (!whole(doc, "level", 1, 25, r.level, error) || !whole(doc, "bike", 0, 4, r.bike, error) ||
      !whole(doc, "fps", 1, 1000, r.fps, error))
    return std::nullopt;
  if (auto scene = doc.find("scene"); scene != doc.end()) {
    if (!scene->is_string() || scene->get<std::string>().empty()) {
      error = "scene: expected the name of a scene";
      return std::nullopt;
    }
    r.scene = scene->get<std::string>();
  }
  auto runs = doc.find("frames");
  if (runs == doc.end() || !runs->is_array()) {
    error = "frames: expected a list of [count, keys]";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < runs->size(); ++i) {
    const json& run = (*runs)[i];
    unsigned mask = 0;
    const std::string field = "frames[" + std::to_string(i) + "]";
    if (!run.is_array() || run.size() != 2 || !run[0].is_number_integer() || run[0].get<long long>() < 1 ||
        !key_mask(run[1], mask)) {
      error = field + ": expected [count of at least 1, list of key names]";
      return std::nullopt;
    }
    // The limit of 60 * 60 * 30 = 108000 is on the sum of the runs: after 107000 frames a run of
    // 1000 still fits and one of 1001 is refused.
    if (static_cast<long long>(r.frames.size()) + run[0].get<long long>() > kMostFrames) {
      error = field + ": more than " + std::to_string(kMostFrames) + " frames in all";
      return std::nullopt;
    }
    r.frames.insert(r.frames.end(), run[0].get<std::size_t>(), mask);
  }
  return r;
}

std::optional<Replay> load_replay(const std::string& path, std::string& error) {
  std::string why;
  const auto text = engine::read_data_file(path, why);
  if (!text) {
    error = path + ": " + why;
    return std::nullopt;
  }
  // With exceptions turned off, parse() returns a discarded value for bad text, which is tested
  // below.
  const json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    error = path + ": not valid JSON";
    return std::nullopt;
  }
  auto replay = replay_from_json(doc, why);
  if (!replay) error = path + ": " + why;
  return replay;
}

bool save_replay(const Replay& replay, const std::string& path, std::string& error) {
  std::ofstream out(path);
  out << replay_to_json(replay).dump() << "\n";
  if (!out) {
    error = "cannot write the replay to " + path;
    return false;
  }
  return true;
}

}  // namespace app
