// SPDX-License-Identifier: MIT
// zelto-cli's batch throughput beside Miller's plain copy (mlr --icsv --ocsv
// cat) and cat on the same generated file of 4,000,000 rows: the built binary,
// one run per iteration, its wall time and its peak memory; one thread (also
// pinned to one core), two, and one per core. Miller runs as it does by
// default, and pinned to one core; cat copies the input, and the encode's
// output, the yardstick of a batch on every core.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/dialog_functions.h"

extern char** environ;

namespace {

constexpr int64_t kRows = 4000000;

struct Run {
  int status = -1;      // the exit status, or -1
  double seconds = 0;   // wall time
  double peakMiB = 0;   // the child's peak resident memory
};

// argv < in > out, its status, time and memory.
Run run(std::vector<std::string> args, const std::filesystem::path& in, const std::filesystem::path& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run r;
  const auto began = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return r;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status)) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  r.status = WEXITSTATUS(status);
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return r;
}

// Encode rows spread over dates, channels and table entries, and the same
// recordings as decode rows (the code with its date), both made once; and
// what the encode writes, for cat to copy as the yardstick of a batch.
enum class Input { EncodeRows, DecodeRows, EncodeOutput };

struct Files {
  std::filesystem::path dir, encodeIn, decodeIn, encodeOut, out;

  const std::filesystem::path& of(Input input) const {
    return input == Input::EncodeRows ? encodeIn : input == Input::DecodeRows ? decodeIn : encodeOut;
  }

  Files() {
    char tmpl[] = "/tmp/zelto-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
    encodeIn = dir / "encode.csv";
    decodeIn = dir / "decode.csv";
    encodeOut = dir / "encoded.csv";
    out = dir / "out.csv";
    std::ofstream rows(encodeIn);
    uint32_t seed = 12345;
    for (int64_t i = 0; i < kRows; ++i) {
      seed = seed * 1664525u + 1013904223u;  // any spread will do; this one is repeatable
      const uint32_t r = seed >> 8;
      int32_t start = 0;
      int32_t length = 0;
      decodeLookup(static_cast<int32_t>(r % 480), &start, &length);
      char line[64];
      std::snprintf(line, sizeof line, "%d-%02d-%02d,%d,%d,%d\n", 1984 + static_cast<int>(r % 16),
                    1 + static_cast<int>(r / 16 % 12), 1 + static_cast<int>(r / 192 % 31),
                    1 + static_cast<int>(r / 5952 % 48), start, length);
      rows << line;
    }
    rows.close();
    // The codes, from one encode run: DATE,CHANNEL,START,LENGTH,CODE,ERROR.
    if (run({ZELTO_CLI_PATH, "encode", "--batch"}, encodeIn, encodeOut).status != 0) std::abort();
    std::ifstream coded(encodeOut);
    std::ofstream decodeRows(decodeIn);
    std::string line;
    while (std::getline(coded, line)) {
      const std::size_t dateEnd = line.find(',');
      const std::size_t codeBegin = line.rfind(',', line.size() - 2) + 1;
      decodeRows << line.substr(codeBegin, line.size() - 1 - codeBegin) << ','
                 << line.substr(0, dateEnd) << '\n';
    }
  }
  ~Files() { std::filesystem::remove_all(dir); }
};

const Files& files() {
  static const Files made;
  return made;
}

std::string firstCore() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set)) return std::to_string(c);
  return "0";
}

void BM_Program(benchmark::State& state, std::vector<std::string> args, Input input) {
  const Files& f = files();
  double seconds = 0;
  double peak = 0;
  for (auto _ : state) {
    const Run r = run(args, f.of(input), f.out);
    if (r.status != 0) {
      state.SkipWithError((args[0] + " failed").c_str());
      break;
    }
    state.SetIterationTime(r.seconds);
    seconds += r.seconds;
    peak = std::max(peak, r.peakMiB);
  }
  state.counters["rows_per_s"] =
      seconds > 0 ? static_cast<double>(kRows) * static_cast<double>(state.iterations()) / seconds : 0;
  state.counters["peak_MiB"] = peak;
}

void batch(const char* name, std::vector<std::string> args, Input input) {
  benchmark::RegisterBenchmark(name, BM_Program, args, input)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
}

const bool registered = [] {
  const std::string cli = ZELTO_CLI_PATH;
  const std::string core = firstCore();
  batch("Batch/encode/jobs:1", {cli, "encode", "--batch", "--jobs", "1"}, Input::EncodeRows);
  batch("Batch/encode/jobs:1/one core", {"taskset", "-c", core, cli, "encode", "--batch", "--jobs", "1"},
        Input::EncodeRows);
  batch("Batch/encode/jobs:2", {cli, "encode", "--batch", "--jobs", "2"}, Input::EncodeRows);
  batch("Batch/encode/jobs:all", {cli, "encode", "--batch"}, Input::EncodeRows);
  batch("Batch/decode/jobs:1", {cli, "decode", "--batch", "--jobs", "1"}, Input::DecodeRows);
  batch("Batch/decode/jobs:2", {cli, "decode", "--batch", "--jobs", "2"}, Input::DecodeRows);
  batch("Batch/decode/jobs:all", {cli, "decode", "--batch"}, Input::DecodeRows);
  batch("Miller/cat", {"mlr", "--icsv", "--ocsv", "cat"}, Input::EncodeRows);
  batch("Miller/cat/one core", {"taskset", "-c", core, "mlr", "--icsv", "--ocsv", "cat"}, Input::EncodeRows);
  batch("cat", {"cat"}, Input::EncodeRows);
  batch("cat/encode output", {"cat"}, Input::EncodeOutput);
  return true;
}();

}  // namespace
