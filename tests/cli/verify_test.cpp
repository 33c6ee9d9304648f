#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace {

// Without a terminal there is no progress bar: the summary is all there is.
TEST(Verify, SweepsTheChosenDatesOnSeveralProcesses) {
  // A repeated month is swept once; no more processes than dates (2 days x 16 year classes).
  const CliRun run = runCli({"verify", "--month", "2", "--month", "2", "--day", "30", "--day",
                             "31", "--jobs", "64"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string summary = "verify: 737280 round trips, 0 mismatches (32 dates, 32 processes, ";
  EXPECT_TRUE(run.out.starts_with(summary) && run.out.ends_with(" s)\n") &&
              run.out.find('\n') == run.out.size() - 1)
      << run.out;
}

TEST(Verify, RejectsLimitsOutsideTheirRanges) {
  const std::vector<std::vector<std::string>> cases = {
      {"verify", "--month", "13"}, {"verify", "--day", "0"}, {"verify", "--jobs", "0"}};
  for (const auto& args : cases) {
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2) << args[1];
    EXPECT_EQ(run.out, "") << args[1];
    EXPECT_NE(run.err.find(args[1]), std::string::npos) << run.err;
  }
}

}  // namespace
