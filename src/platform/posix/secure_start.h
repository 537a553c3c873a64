#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The start of a program that may set the clock. Such a process must not be steered by the
// environment of whoever started it, and a set-uid or set-gid copy would hand that right to
// every user.
namespace platform::posix {

struct TProcessRights {
  bool SetId = false;      // real and effective user or group ids differ
  bool Privileged = false; // the process may set the clock, or the effective user is root
};

// Variables that make a process load code, plug-ins or data from a place of the caller's
// choosing (the dynamic loader's, glibc's own list for set-uid programs, Qt's, QML's, GTK's
// and GIO's module paths, X's locale folder), or report the plug-ins it loads.
bool IsUntrustedVariable(std::string_view Name);

// The names, each once, of the untrusted variables among Environment's "NAME=value" entries
// (a null-terminated array like environ).
std::vector<std::string> UntrustedVariables(const char* const* Environment);

// The rights of this process; MaySetClock: whether the platform lets it set the clock itself,
// asked only when the effective user is not root.
TProcessRights CurrentProcessRights(const std::function<bool()>& MaySetClock);

// Refuses a set-uid or set-gid start with a message on Err; removes the untrusted variables from
// the environment of a privileged process. False means the program must end with status 1.
bool SecureStart(const TProcessRights& Rights, std::FILE* Err);

} // namespace platform::posix
