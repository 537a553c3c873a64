#include "platform/linux/privileges.h"
#include "platform/posix/secure_start.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;

// Runs Body in a child process and returns its exit status; the child's changes of ids stay
// there.
int InChild(const std::function<int()>& Body) {
  const pid_t Child = fork();
  if (Child == 0) _exit(Body());
  int Status = 0;
  waitpid(Child, &Status, 0);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : 100;
}

constexpr uid_t kNobody = 65534;
constexpr int kCannotSwitch = 99;

// The ids are switched for real: only a process allowed to change them (root outside a user
// namespace of one id) can run these.
TEST(Privileges, CurrentRightsFollowTheProcessIds) {
  struct Case {
    const char* What;
    uid_t RealUser, EffectiveUser;
    gid_t RealGroup, EffectiveGroup;
    bool SetId;
  };
  const uid_t Keep = static_cast<uid_t>(-1);
  const Case Cases[] = {
      {"an ordinary user", kNobody, kNobody, kNobody, kNobody, false},
      {"a set-uid program", Keep, kNobody, Keep, Keep, true},
      {"a set-gid program", kNobody, kNobody, Keep, kNobody, true},
  };
  for (const Case& C : Cases) {
    const int Status = InChild([&C] {
      // groups first: a process that has left root can no longer change them
      if (setresgid(C.RealGroup, C.EffectiveGroup, Keep) != 0 ||
          setresuid(C.RealUser, C.EffectiveUser, Keep) != 0)
        return kCannotSwitch;
      const platform::posix::TProcessRights Rights =
          platform::posix::CurrentProcessRights(platform::linux::HasSysTimeCapability);
      // Leaving root drops every effective capability, CAP_SYS_TIME too.
      return (Rights.SetId ? 1 : 0) | (Rights.Privileged ? 2 : 0);
    });
    if (Status == kCannotSwitch) GTEST_SKIP() << "this process may not change its ids";
    EXPECT_EQ(Status, C.SetId ? 1 : 0) << C.What;
  }
}

TEST(Privileges, ASetUidProcessRefusesToStartAndSaysWhy) {
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const int Status = InChild([&Pipe] {
    close(Pipe[0]);
    if (setresuid(static_cast<uid_t>(-1), kNobody, static_cast<uid_t>(-1)) != 0)
      return kCannotSwitch;
    dup2(Pipe[1], STDERR_FILENO);
    return platform::linux::SecureStart() ? 0 : 1;
  });
  close(Pipe[1]);
  std::string Err;
  char Buffer[512];
  for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Err.append(Buffer, N);
  close(Pipe[0]);
  if (Status == kCannotSwitch) GTEST_SKIP() << "this process may not change its ids";
  EXPECT_EQ(Status, 1);
  EXPECT_THAT(Err, HasSubstr("set-uid"));
}

TEST(Privileges, ARootProcessDropsUntrustedVariablesFromItsRealEnvironment) {
  const int Status = InChild([] {
    if (geteuid() != 0) return kCannotSwitch;
    setenv("QT_PLUGIN_PATH", "/tmp", 1);
    setenv("LD_LIBRARY_PATH", "/tmp", 1);
    setenv("DISPLAY", ":7", 1);
    if (!platform::linux::SecureStart()) return 1;
    if (getenv("QT_PLUGIN_PATH") || getenv("LD_LIBRARY_PATH")) return 2;
    return std::strcmp(getenv("DISPLAY"), ":7") == 0 ? 0 : 3;
  });
  if (Status == kCannotSwitch) GTEST_SKIP() << "needs an effective user of root";
  EXPECT_EQ(Status, 0);
}

} // namespace
