#include "platform/linux/privileges.h"

#include "platform/posix/secure_start.h"

#include <cstdio>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::linux {

bool HasSysTimeCapability() {
  // The raw system call: libcap would be a library for one question.
  __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct Data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &Header, Data) != 0) return false;
  return (Data[CAP_TO_INDEX(CAP_SYS_TIME)].effective & CAP_TO_MASK(CAP_SYS_TIME)) != 0;
}

bool SecureStart() {
  return posix::SecureStart(posix::CurrentProcessRights(HasSysTimeCapability), stderr);
}

} // namespace platform::linux
