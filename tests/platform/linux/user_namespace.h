#pragma once

// Whether this process runs in a user namespace below the first one. There a process may hold
// CAP_SYS_TIME of its namespace while the kernel still refuses to set the clock; outside one, a
// process with the capability would really set it.
#include <fstream>

inline bool InChildUserNamespace() {
  std::ifstream Map("/proc/self/uid_map");
  unsigned long long Inside = 0, Outside = 0, Count = 0;
  Map >> Inside >> Outside >> Count;
  return Map && Count != 4294967295ULL;
}
