/*
 * Checks which variable names count as untrusted, how they are picked out of an environment list,
 * and what SecureStart does for each kind of process rights. The first tests hand names and lists
 * straight to the functions. The SecureStart tests point the global environ at a made-up list,
 * pass the rights as plain values so that no real change of ids is needed, then look at the
 * result, the message and what environ holds.
 */
#include "platform/posix/secure_start.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <string>
#include <vector>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST(SecureStart, UntrustedVariablesAreThoseThatPickWhereCodeAndDataComeFrom) {
  struct Case {
    const char* Name;
    bool Untrusted;
  };
  // QT_QPA_PLATFORM stays while QT_QPA_PLATFORM_PLUGIN_PATH goes, so a match on the beginning of a
  // name is not enough for such pairs.
  const Case Cases[] = {
      // loader, glibc's set-uid list
      {"LD_PRELOAD", true},
      {"LD_LIBRARY_PATH", true},
      {"LD_AUDIT", true},
      {"GCONV_PATH", true},
      {"GLIBC_TUNABLES", true},
      {"MALLOC_TRACE", true},
      {"LOCPATH", true},
      {"TMPDIR", true},
      // Qt and QML places and plug-ins
      {"QT_PLUGIN_PATH", true},
      {"QT_QPA_PLATFORM_PLUGIN_PATH", true},
      {"QT_DEBUG_PLUGINS", true},
      {"QT_QPA_GENERIC_PLUGINS", true},
      {"QT_QPA_FONTDIR", true},
      {"QT_XKB_CONFIG_ROOT", true},
      {"QT_LOGGING_CONF", true},
      {"QML2_IMPORT_PATH", true},
      {"QML_IMPORT_PATH", true},
      // GTK modules that a platform theme would load
      {"GTK_MODULES", true},
      {"GTK_PATH", true},
      {"GIO_EXTRA_MODULES", true},
      {"XLOCALEDIR", true},
      // what the display and the clock need stays
      {"DISPLAY", false},
      {"XAUTHORITY", false},
      {"WAYLAND_DISPLAY", false},
      {"XDG_RUNTIME_DIR", false},
      {"QT_QPA_PLATFORM", false},
      {"QT_SCALE_FACTOR", false},
      {"TZ", false},
      {"LANG", false},
      {"LC_TIME", false},
      {"PATH", false},
      {"HOME", false},
      // names are exact: neither case nor a look-alike prefix counts
      {"ld_preload", false},
      {"LD", false},
      {"OLD_PWD", false},
      {"XQT_PLUGIN_PATH", false},
      {"", false},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(platform::posix::IsUntrustedVariable(C.Name), C.Untrusted) << C.Name;
}

TEST(SecureStart, UntrustedVariablesAreFoundByNameNeverByValue) {
  // LD_PRELOAD occurs twice but is reported once, at its first place. An entry without "=" and one
  // with an empty value still count, while the LD_PRELOAD= inside the value of QT_QPA_PLATFORM
  // does not.
  const char* Environment[] = {"DISPLAY=:0",
                               "LD_PRELOAD=/tmp/a.so",
                               "QT_QPA_PLATFORM=xcb:LD_PRELOAD=/tmp/b.so",
                               "HOME=/QT_PLUGIN_PATH",
                               "LD_PRELOAD=/tmp/again.so",
                               "QT_PLUGIN_PATH",
                               "GCONV_PATH=",
                               nullptr};
  EXPECT_THAT(platform::posix::UntrustedVariables(Environment),
              ElementsAre("LD_PRELOAD", "QT_PLUGIN_PATH", "GCONV_PATH"));

  // A list that ends at once and no list at all both give an empty result.
  const char* Empty[] = {nullptr};
  EXPECT_THAT(platform::posix::UntrustedVariables(Empty), IsEmpty());
  EXPECT_THAT(platform::posix::UntrustedVariables(nullptr), IsEmpty());
}

// Puts a writable environment of the given entries in place of the process's own for one test.
class FakeEnvironment : public testing::Test {
protected:
  void Use(std::vector<std::string> Entries) {
    FEntries = std::move(Entries);
    for (std::string& Entry : FEntries) FPointers.push_back(Entry.data());
    FPointers.push_back(nullptr);
    environ = FPointers.data();
  }
  std::vector<std::string> Current() const {
    std::vector<std::string> Entries;
    // Walks environ itself and not FPointers, so the tests see what the process would see, even if
    // environ was pointed at another array.
    for (char** Entry = environ; *Entry; ++Entry) Entries.emplace_back(*Entry);
    return Entries;
  }
  // What SecureStart wrote to its error stream.
  std::string Run(const platform::posix::TProcessRights& Rights, bool& Result) {
    std::FILE* Err = std::tmpfile();
    Result = platform::posix::SecureStart(Rights, Err);
    // The stream was just written to; it must be repositioned before it may be read, and reading
    // has to start at the first byte.
    std::rewind(Err);
    std::string Text;
    // An int keeps EOF apart from every byte value.
    for (int C; (C = std::fgetc(Err)) != EOF;) Text += static_cast<char>(C);
    std::fclose(Err);
    return Text;
  }
  void TearDown() override { environ = FSaved; }

private:
  // Taken when the fixture is constructed, before a test can call Use, so it is the process's own
  // environment. TearDown puts it back before the strings and pointers below are destroyed.
  char** FSaved = environ;
  std::vector<std::string> FEntries;
  std::vector<char*> FPointers;
};

// Five of the ten entries are untrusted: a name that comes twice with others between, one with an
// empty value, and one in the last place, where a removal that skips or stops early would show.
const std::vector<std::string> kStartedBy = {
    "DISPLAY=:0",          "LD_PRELOAD=/home/u/evil.so",   "XAUTHORITY=/home/u/.Xauthority",
    "QT_PLUGIN_PATH=/tmp", "LD_PRELOAD=/home/u/again.so",  "WAYLAND_DISPLAY=wayland-0",
    "TZ=Asia/Tokyo",       "QT_QPA_PLATFORM_PLUGIN_PATH=", "XDG_RUNTIME_DIR=/run/user/1000",
    "GCONV_PATH=/tmp/g"};

TEST_F(FakeEnvironment, APrivilegedStartKeepsOnlyTheTrustedVariablesWithTheirValues) {
  Use(kStartedBy);
  bool Result = false;
  EXPECT_THAT(Run({.SetId = false, .Privileged = true}, Result), IsEmpty());
  EXPECT_TRUE(Result);
  EXPECT_THAT(Current(), ElementsAre("DISPLAY=:0", "XAUTHORITY=/home/u/.Xauthority",
                                     "WAYLAND_DISPLAY=wayland-0", "TZ=Asia/Tokyo",
                                     "XDG_RUNTIME_DIR=/run/user/1000"));
}

// Without privilege even both LD_PRELOAD entries stay, in their order.
TEST_F(FakeEnvironment, AnUnprivilegedStartLeavesTheEnvironmentAlone) {
  Use(kStartedBy);
  bool Result = false;
  EXPECT_THAT(Run({.SetId = false, .Privileged = false}, Result), IsEmpty());
  EXPECT_TRUE(Result);
  EXPECT_EQ(Current(), kStartedBy);
}

// SetId alone decides the refusal, so both values of Privileged must give it.
TEST_F(FakeEnvironment, ASetIdStartIsRefusedWithAMessage) {
  for (const bool Privileged : {false, true}) {
    Use(kStartedBy);
    bool Result = true;
    EXPECT_THAT(Run({.SetId = true, .Privileged = Privileged}, Result), HasSubstr("set-uid"));
    EXPECT_FALSE(Result);
  }
}

} // namespace
