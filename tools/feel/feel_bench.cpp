// The feel bench: rides every bike (or the bike files given) over the feel courses and prints
// one table per bike, a line per target with its figures and whether it holds.
//   feel_bench                 all five bikes from the assets
//   feel_bench 0 3             bikes 0 and 3
//   feel_bench path/bike.json  a bike file being tuned
//   feel_bench -v ...          also a line per jump
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/feel/feel_targets.h"

namespace {

// Both marks are four characters wide, so the columns after them line up whichever one is printed.
const char* mark(bool ok) { return ok ? "ok  " : "FAIL"; }

std::string range_of(const std::vector<float>& v) {
  if (v.empty()) return "none";
  // Runs of the 0.05 s grid, as "a-b".
  std::string out;
  std::size_t i = 0;
  while (i < v.size()) {
    // j walks to the last length of the run that starts at i. The limit of 0.051 leaves room for
    // float rounding over the 0.05 step, while one missing length makes a gap of 0.10 and ends the
    // run.
    std::size_t j = i;
    while (j + 1 < v.size() && v[j + 1] - v[j] < 0.051f) ++j;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.2f-%.2f", out.empty() ? "" : ",", v[i], v[j]);
    out += buf;
    i = j + 1;
  }
  return out;
}

void print(const std::string& title, const feel::FeelReport& r) {
  std::printf("\n%s\n", title.c_str());
  std::printf("  %-4s %-28s %s\n", "", "target", "figures");
  std::printf("  %s %-28s back: max %+.0f°, settles %+.1f°%s | fwd: min %+.0f°, settles %+.1f°%s\n",
              mark(r.lean.pass()), "1 lean 1 s standing", r.lean.back_max_deg, r.lean.back_end_deg,
              r.lean.back_crash ? " CRASH" : "", r.lean.fwd_min_deg, r.lean.fwd_end_deg,
              r.lean.fwd_crash ? " CRASH" : "");
  const feel::Jump& k = r.kicker.plain;
  std::printf(
      "  %s %-28s no lean: take-off %+.0f°, lands %+.0f° after %.2f s, %s | back flip %s, caught by taps %s s\n",
      mark(r.kicker.pass()), "2 17° kicker of 2 m", k.takeoff_deg, k.landing_deg, k.air_s,
      k.crash ? "crash" : (k.rides_on ? "rides on" : "does not ride on"), r.kicker.flips ? "yes" : "no",
      range_of(r.kicker.catches).c_str());
  std::printf("  %s %-28s fwd taps landing %s s | back %s s\n", mark(r.taps.pass()), "3 air taps 0.15-0.6 s",
              range_of(r.taps.fwd).c_str(), range_of(r.taps.back).c_str());
  std::printf("  %s %-28s wheelie %.1f s (peak %+.0f°) | hard forward lean: min %+.0f°%s\n", mark(r.wheelie.pass()),
              "4 wheelie 5 s, no endo", r.wheelie.held_s, r.wheelie.highest_deg, r.wheelie.nose_min_deg,
              r.wheelie.nose_crash ? " CRASH" : "");
  const feel::Jump& d = r.drop.plain;
  std::printf("  %s %-28s lands %+.0f° after %.2f s, %s | on the head: %s\n", mark(r.drop.pass()),
              "5 3 m drop at speed", d.landing_deg, d.air_s,
              d.crash ? "crash" : (d.rides_on ? "rides on" : "does not ride on"),
              r.drop.head_crash ? "crash" : "NO CRASH");
  std::printf("  %s %-28s top %.1f m/s, 90 %% in %.2f s\n", mark(r.accel.pass()), "6 90 % of top in 2-4 s", r.accel.top,
              r.accel.t90);
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::set_echo(false);
  std::vector<std::string> which;
  for (int i = 1; i < argc; ++i) {
    // "-v" may stand anywhere among the arguments. The rest are kept in the order typed, which the
    // top speed check at the end depends on.
    if (std::string(argv[i]) == "-v") feel::verbose = true;
    else which.push_back(argv[i]);
  }
  // With no bike named, the indices go in as text, so they take the same path as typed arguments.
  if (which.empty())
    for (int i = 0; i < game::kBikeCount; ++i) which.push_back(std::to_string(i));
  // One rig serves all the bikes, since each measurement begins with ride(), which loads the
  // course afresh.
  feel::Rig rig;
  std::vector<float> tops;
  bool all = true;
  for (const std::string& w : which) {
    // Exactly one digit is a bike index. Anything longer, "12" included, is taken as a file path.
    const bool index = w.size() == 1 && w[0] >= '0' && w[0] <= '9';
    std::optional<game::BikeDef> def = index ? std::optional(game::load_bike(w[0] - '0')) : game::load_bike_file(w);
    if (!def) {
      std::fprintf(stderr, "feel_bench: cannot read %s\n", w.c_str());
      // An unreadable bike ends the bench at once with status 2, apart from the 1 of a missed
      // target. Tables of earlier bikes are already printed.
      return 2;
    }
    const feel::FeelReport r = feel::measure_all(rig, *def);
    print((index ? "bike " + w + ": " : w + ": ") + def->name, r);
    tops.push_back(r.accel.top);
    all =
        all && r.lean.pass() && r.kicker.pass() && r.taps.pass() && r.wheelie.pass() && r.drop.pass() && r.accel.pass();
  }
  bool ordered = true;
  // Each top speed must be strictly above the one before: 20, 22, 22 fails on the tie. A single
  // bike has nothing to compare and passes.
  for (std::size_t i = 1; i < tops.size(); ++i) ordered = ordered && tops[i] > tops[i - 1];
  std::printf("\n%s top speeds in the order given:", mark(ordered));
  for (float t : tops) std::printf(" %.1f", t);
  std::printf(" m/s\n");
  // Status 0 needs both every target held by every bike and the speeds in rising order, so a
  // script can go by the exit code alone.
  return all && ordered ? 0 : 1;
}
