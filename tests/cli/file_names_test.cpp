// SPDX-License-Identifier: MIT
// File names in any script: a batch read from one named by its argument or by
// --batch=, and the name shown as it is in the message about one that is missing.
// (On Windows a narrow command line and a narrow open lose such names.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "run_cli.h"

namespace {

const char* const kNames[] = {
    "Данные.csv",        // Cyrillic
    "番組表 一九九五.csv",  // CJK, with a blank
    "Größe é à.csv",     // accented Latin: in the ANSI code page, not in the OEM one
    "Данные_番組_ö.csv",  // all three
};

class FileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::string(P_tmpdir) + "/zelto-cli-test-names-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const std::string& path : made_) std::remove(path.c_str());
    rmdir(dir_.c_str());
  }
  std::string make(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    made_.push_back(path);
    return path;
  }

  std::string dir_;
  std::vector<std::string> made_;
};

TEST_F(FileNames, BatchFromAFileNamedInAnyScript) {
  const std::string rows = "title,date,channel,start,length\nНовости 新闻,1995-06-15,4,1930,30\n";
  const std::string answer =
      "title,date,channel,start,length,code,error\nНовости 新闻,1995-06-15,4,1930,30,134,\n";
  for (const char* name : kNames) {
    const std::string path = make(name, rows);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"encode", "--batch", path}, {"encode", "--batch=" + path}}) {
      const CliRun run = runCli(args);
      EXPECT_EQ(run.status, 0) << args.back() << "\n" << run.err;
      EXPECT_EQ(run.out, answer) << args.back();
    }
  }
}

TEST_F(FileNames, AMissingFileIsNamedAsItWasGiven) {
  for (const char* name : kNames) {
    const std::string path = dir_ + "/missing " + name;
    const CliRun run = runCli({"decode", "--batch", path});
    EXPECT_EQ(run.status, 3) << name;
    EXPECT_EQ(run.err, "zelto-cli: cannot read " + path + ": No such file or directory\n") << name;
  }
}

}  // namespace
