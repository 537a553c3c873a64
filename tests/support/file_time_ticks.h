#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <windows.h>

// Windows only. A record as FILETIME's 100-ns ticks, to compare records of the same time zone
// or shift them exactly.
inline std::int64_t FileTimeTicks(const SYSTEMTIME& Time) {
  FILETIME File;
  EXPECT_TRUE(SystemTimeToFileTime(&Time, &File));
  return (std::int64_t(File.dwHighDateTime) << 32) | File.dwLowDateTime;
}
