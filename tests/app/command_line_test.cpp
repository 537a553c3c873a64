// The program's arguments: what ends the program before any window, with which status, in
// which language.
#include "app/command_line.h"

#include <cstdio>
#include <filesystem>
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

constexpr const char* kPlatformLines = "(the platform's own lines)\n";

std::string ReadAll(std::FILE* File) {
  std::string Text;
  std::rewind(File);
  for (int C; (C = std::fgetc(File)) != EOF;) Text.push_back(static_cast<char>(C));
  return Text;
}

// Runs the command line with Arguments after the program's name; Out, when given, replaces the
// stream that takes the printed text (and is not read back).
Outcome Handle(std::vector<const char*> Arguments, bool Japanese = true, std::FILE* Out = nullptr) {
  Arguments.insert(Arguments.begin(), "clockshift");
  std::FILE* Captured = Out ? nullptr : std::tmpfile();
  std::FILE* Err = std::tmpfile();
  Outcome Result;
  Result.Status = app::HandleCommandLine(static_cast<int>(Arguments.size()), Arguments.data(),
                                         Japanese, kPlatformLines, Out ? Out : Captured, Err);
  if (Captured) {
    Result.Out = ReadAll(Captured);
    std::fclose(Captured);
  }
  Result.Err = ReadAll(Err);
  std::fclose(Err);
  return Result;
}

int Lines(const std::string& Text) {
  int Count = 0;
  for (const char C : Text) Count += C == '\n';
  return Count;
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

// The common text names nothing of one platform's own; the platform's lines close it, in the
// help of either language.
TEST(CommandLine, HelpEndsWithThePlatformsOwnLines) {
  for (const bool Japanese : {true, false}) {
    const std::string Out = Handle({"--help"}, Japanese).Out;
    ASSERT_GT(Out.size(), std::string(kPlatformLines).size()) << Out;
    EXPECT_EQ(Out.substr(Out.size() - std::string(kPlatformLines).size()), kPlatformLines);
    const std::string Common = Out.substr(0, Out.size() - std::string(kPlatformLines).size());
    for (const char* Own : {"timedate", "polkit", "CAP_SYS_TIME", "man ", "Windows", "管理者"})
      EXPECT_EQ(Common.find(Own), std::string::npos) << Own << " in: " << Common;
  }
}

TEST(CommandLine, TheTextsAreEnglishUnlessTheMessagesAreJapanese) {
  const Outcome Help = Handle({"--help"}, false);
  EXPECT_EQ(Help.Out.rfind("Usage: clockshift [--help | --version]\n", 0), 0u) << Help.Out;
  // Plain ASCII (apart from the platform's lines): readable in the C locale on any terminal.
  for (const char C : Help.Out) EXPECT_EQ(C & 0x80, 0) << Help.Out;
  const Outcome Usage = Handle({"-x"}, false);
  EXPECT_EQ(Usage.Err,
            "clockshift: unknown argument: -x\nUsage: clockshift [--help | --version]\n");
  EXPECT_EQ(Handle({"--version"}, false).Out, "clockshift " CLOCKSHIFT_VERSION "\n");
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

// A text that did not reach its reader is a failure: a full disk shows only when the buffer is
// flushed, a stream that cannot be written at the first write.
TEST(CommandLine, HelpOrVersionThatCannotBeWrittenEndsWithStatusOne) {
  const std::filesystem::path ReadOnly =
      std::filesystem::temp_directory_path() / "clockshift-command-line-read-only";
  std::FILE* Create = std::fopen(ReadOnly.string().c_str(), "w");
  ASSERT_TRUE(Create);
  std::fclose(Create);
  struct {
    const char* Name;
    const char* Path;
  } const Sinks[] = {{"full device", "/dev/full"}, {"read-only stream", nullptr}};
  for (const auto& Sink : Sinks) {
    for (const char* Argument : {"--help", "--version"}) {
      for (const bool Japanese : {true, false}) {
        std::FILE* Out =
            Sink.Path ? std::fopen(Sink.Path, "w") : std::fopen(ReadOnly.string().c_str(), "r");
        if (!Out) continue; // no /dev/full on Windows
        const Outcome R = Handle({Argument}, Japanese, Out);
        std::fclose(Out);
        const std::string Case = std::string(Sink.Name) + " " + Argument;
        EXPECT_EQ(R.Status, 1) << Case;
        EXPECT_EQ(Lines(R.Err), 1) << Case << ": " << R.Err;
        EXPECT_EQ(R.Err.rfind("clockshift: ", 0), 0u) << Case << ": " << R.Err;
        EXPECT_EQ(R.Err.find(Japanese ? "標準出力に書き込めませんでした"
                                      : "cannot write to standard output"),
                  12u)
            << Case << ": " << R.Err;
      }
    }
  }
  std::filesystem::remove(ReadOnly);
}

TEST(CommandLine, TheMessagesLocaleDecidesTheLanguage) {
  const struct {
    const char *LcAll, *LcMessages, *Lang;
    bool Japanese;
  } Cases[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "ja_JP.UTF-8", true},
      {nullptr, nullptr, "ja", true},
      {nullptr, nullptr, "ja.eucJP", true},
      {nullptr, nullptr, "ja_JP@dict", true},
      {nullptr, nullptr, "jav_ID", false}, // Javanese
      {nullptr, nullptr, "de_DE.UTF-8", false},
      {nullptr, nullptr, "C", false},
      {nullptr, "C", "ja_JP.UTF-8", false},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", true},
      {"C.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", false},
      {"ja_JP.UTF-8", "C", "C", true},
      {"", "", "ja_JP.UTF-8", true}, // set but empty counts as unset
      {"", "en_GB.UTF-8", "ja_JP.UTF-8", false},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(app::JapaneseMessages(C.LcAll, C.LcMessages, C.Lang), C.Japanese)
        << (C.LcAll ? C.LcAll : "-") << " " << (C.LcMessages ? C.LcMessages : "-") << " "
        << (C.Lang ? C.Lang : "-");
}

} // namespace
