#include "win32_counts.h"

#include <vector>

namespace win32_counts {

namespace {

// Wine's GDI handles are a table index in the low word and a generation in the high one; a
// handle of the index alone names whatever object holds that entry.
constexpr UINT_PTR kGdiHandleSlots = 0x10000;

BOOL CALLBACK CountChild(HWND, LPARAM Count) {
  ++*reinterpret_cast<std::size_t*>(Count);
  return TRUE;
}

BOOL CALLBACK CountWindow(HWND Window, LPARAM Count) {
  ++*reinterpret_cast<std::size_t*>(Count);
  EnumChildWindows(Window, &CountChild, Count);
  return TRUE;
}

} // namespace

TCounts Count() {
  TCounts Counts;
  EnumThreadWindows(GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&Counts.Windows));
  for (UINT_PTR Slot = 1; Slot < kGdiHandleSlots; ++Slot)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(Slot)) != 0) ++Counts.GdiObjects;
  // The list is made before any heap is locked: its own block is counted, as each time.
  std::vector<HANDLE> Heaps(GetProcessHeaps(0, nullptr) + 16);
  Heaps.resize(GetProcessHeaps(DWORD(Heaps.size()), Heaps.data()));
  for (const HANDLE Heap : Heaps) {
    if (!HeapLock(Heap)) continue;
    PROCESS_HEAP_ENTRY Entry{};
    while (HeapWalk(Heap, &Entry)) {
      if (!(Entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)) continue;
      ++Counts.HeapBlocks;
      Counts.HeapBytes += Entry.cbData;
    }
    HeapUnlock(Heap);
  }
  return Counts;
}

} // namespace win32_counts
