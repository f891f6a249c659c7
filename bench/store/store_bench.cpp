// Cost of one committed write to the settings store on this machine's disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace {

std::filesystem::path fresh_dir() {
  // mkdtemp() writes the final name into this array, so it can't be a string literal.
  char tmpl[] = "/tmp/switchback-store-bench-XXXXXX";
  return mkdtemp(tmpl);
}

void BM_SetIntCommitted(benchmark::State& state) {
  const auto dir = fresh_dir();
  auto store = engine::Store::open(dir);
  int n = 0;
  // The number changes on every pass, so no write repeats the stored value.
  for (auto _ : state) store->set_int("TotalCoins", ++n);
  // Lets go of the store before its directory is deleted.
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_SetStringCommitted(benchmark::State& state) {
  const auto dir = fresh_dir();
  auto store = engine::Store::open(dir);
  int n = 0;
  // Cycles through bike1 to bike4 and bike0, so from the sixth pass on it rewrites existing keys
  // with the same value. Building the key is timed too.
  for (auto _ : state) store->set_string("bike" + std::to_string(++n % 5), "owned");
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetStringCommitted)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state) {
  const auto dir = fresh_dir();
  auto store = engine::Store::open(dir);
  int n = 0;
  for (auto _ : state) {
    store->set_int("TotalCoins", ++n);
    // The timing covers set_int() and save() together; compare with BM_SetIntCommitted for the
    // share of save().
    store->save();
  }
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  auto store = engine::Store::in_memory();
  store->set_int("TotalCoins", 1);
  for (auto _ : state) benchmark::DoNotOptimize(store->get_int("TotalCoins"));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
