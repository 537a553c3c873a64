#pragma once

// The rights of the Linux program: CAP_SYS_TIME, and its first step, the POSIX secure start
// with that capability counted as the right to set the clock.
namespace platform::linux {

// Whether CAP_SYS_TIME is in this process's effective set.
bool HasSysTimeCapability();

// posix::SecureStart for this process, with stderr. Called first thing in main(), before any Qt
// object exists, since Qt reads its plug-in paths once.
bool SecureStart();

} // namespace platform::linux
