#pragma once

#include <cstddef>
#include <windows.h>

// What the process holds of the window system and its heaps, counted from inside it: Wine
// implements no GetGuiResources, so windows are enumerated, GDI objects found by their handles
// and heap blocks walked.
namespace win32_counts {

struct TCounts {
  std::size_t Windows = 0;    // the calling thread's windows, children included
  std::size_t GdiObjects = 0; // the process's GDI objects, stock objects included
  std::size_t HeapBlocks = 0; // blocks in use in every heap of the process, the C library's too
  std::size_t HeapBytes = 0;  // the bytes asked for in them
};

TCounts Count();

} // namespace win32_counts
