// zelto-cli's batch throughput: the built binary, one run per iteration, on a
// generated file of a million rows; each iteration's time is the run's wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/zelto.h"

extern char** environ;

namespace {

constexpr int64_t kRows = 1000000;

// Encode rows spread over dates, channels and table entries, and the same
// recordings as decode rows (the code with its date), both made once.
struct Files {
  std::filesystem::path dir, encodeIn, decodeIn, out;

  Files() {
    char tmpl[] = "/tmp/zelto-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
    encodeIn = dir / "encode.csv";
    decodeIn = dir / "decode.csv";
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
    if (run("encode", encodeIn, out) != 0) std::abort();
    std::ifstream coded(out);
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

  // zelto-cli DIRECTION --batch < in > out; its exit status, or -1.
  static int run(const char* direction, const std::filesystem::path& in,
                 const std::filesystem::path& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char program[] = ZELTO_CLI_PATH;
    std::string dir = direction;
    char batch[] = "--batch";
    char* argv[] = {program, dir.data(), batch, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
};

const Files& files() {
  static const Files made;
  return made;
}

void BM_Batch(benchmark::State& state, const char* direction, bool encode) {
  const Files& f = files();
  double seconds = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const int status = Files::run(direction, encode ? f.encodeIn : f.decodeIn, f.out);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (status != 0) {
      state.SkipWithError("zelto-cli failed");
      break;
    }
    state.SetIterationTime(took);
    seconds += took;
  }
  state.counters["rows"] = static_cast<double>(kRows);
  state.counters["rows_per_s"] =
      seconds > 0 ? static_cast<double>(kRows) * static_cast<double>(state.iterations()) / seconds
                  : 0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Batch, encode, "encode", true)
    ->Name("Batch/encode")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Batch, decode, "decode", false)
    ->Name("Batch/decode")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
