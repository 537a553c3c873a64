// The Linux program's arguments: what ends the program before any window, and with which status.
#include "app/command_line.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Outcome {
  // Empty when the program goes on to its window; otherwise the exit status, 0 or 2 in these
  // tests.
  std::optional<int> Status;
  std::string Out, Err;
};

Outcome Handle(std::vector<const char*> Arguments) {
  // The program name takes slot 0, as in a real argv, so callers pass only what follows it:
  // {"--help"} gives a count of 2.
  Arguments.insert(Arguments.begin(), "clockshift");
  std::FILE* Out = std::tmpfile();
  std::FILE* Err = std::tmpfile();
  Outcome Result;
  Result.Status =
      app::HandleCommandLine(static_cast<int>(Arguments.size()), Arguments.data(), Out, Err);
  // Writing leaves each file positioned at its end, so it is rewound before reading; closing a
  // tmpfile also deletes it.
  for (auto [File, Text] : {std::pair{Out, &Result.Out}, std::pair{Err, &Result.Err}}) {
    std::rewind(File);
    for (int C; (C = std::fgetc(File)) != EOF;) Text->push_back(static_cast<char>(C));
    std::fclose(File);
  }
  return Result;
}

TEST(CommandLine, WithoutArgumentsTheWindowOpens) {
  const Outcome R = Handle({});
  EXPECT_FALSE(R.Status);
  EXPECT_EQ(R.Out, "");
  EXPECT_EQ(R.Err, "");
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithSuccess) {
  const Outcome Help = Handle({"--help"});
  EXPECT_EQ(Help.Status, 0);
  // Searching backwards from position 0 can match only at the start, so this checks the first line
  // alone.
  EXPECT_EQ(Help.Out.rfind("使い方: clockshift [--help | --version]\n", 0), 0u) << Help.Out;
  EXPECT_EQ(Help.Err, "");
  const Outcome Version = Handle({"--version"});
  EXPECT_EQ(Version.Status, 0);
  EXPECT_EQ(Version.Out, "clockshift " CLOCKSHIFT_VERSION "\n");
  EXPECT_EQ(Version.Err, "");
}

TEST(CommandLine, AnyOtherArgumentIsAUsageError) {
  // A known option counts only alone and in its exact case, and an empty string is still an
  // argument.
  const std::vector<std::vector<const char*>> Cases = {
      {"-h"}, {"--try"}, {"5"}, {"--help", "--version"}, {"--version", "x"}, {""}, {"--HELP"}};
  for (const auto& Arguments : Cases) {
    const Outcome R = Handle(Arguments);
    EXPECT_EQ(R.Status, 2) << Arguments[0];
    EXPECT_EQ(R.Out, "") << Arguments[0];
    EXPECT_NE(R.Err.find("使い方: clockshift"), std::string::npos) << R.Err;
  }
}

} // namespace
