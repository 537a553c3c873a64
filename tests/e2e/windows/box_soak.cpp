// Long use of the program under Wine, counted from inside: the program's own start-up, form and
// backend, with services that refuse every shift as Windows refuses a process without the right
// (the kernel is never asked). A thread timer types a second into the seconds field, then
// clicks Set again and again, closing each error box with Return; every 100 boxes it writes the
// thread's windows, the process's GDI objects and its heap blocks and bytes. Wine implements no
// GetGuiResources, so they are counted by enumeration, handle lookup and heap walks.
// plain: no program, only MessageBoxW with the error box's text and styles, for the share of
// the system's own box.
//   box_soak.exe BOXES OUTPUT_FILE [plain]
#include "app/win32/windows_program.h"
#include "platform/system_services.h"
#include "platform/win32/error_text.h"
#include "platform/win32/startup.h"
#include "support/recording_services.h"
#include "win32_counts.h"
#include "win32_input.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <windows.h>

namespace {

int Wanted = 0;
FILE* Output = nullptr;
int Boxes = 0;  // boxes seen
int Clicks = 0; // clicks made
HWND LastBox = nullptr;
bool Typed = false;
DWORD Started = 0;

// The Set button: EnumChildWindows goes through the group boxes' children too.
HWND SetButton(HWND Main) {
  HWND Found = nullptr;
  EnumChildWindows(
      Main,
      [](HWND Child, LPARAM Result) {
        wchar_t Class[16] = {}, Text[16] = {};
        GetClassNameW(Child, Class, 16);
        GetWindowTextW(Child, Text, 16);
        if (_wcsicmp(Class, L"Button") != 0 || std::wcscmp(Text, L"\u8a2d\u5b9a") != 0) return TRUE;
        *reinterpret_cast<HWND*>(Result) = Child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&Found));
  return Found;
}

// To the box's focused button, as a key pressed.
void PressReturn() { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); }

int Reported = -1;

void Report() {
  if (Reported == Boxes) return;
  Reported = Boxes;
  const win32_counts::TCounts Counts = win32_counts::Count();
  std::fprintf(Output, "boxes %d windows %zu gdi %zu heap_blocks %zu heap_bytes %zu\n", Boxes,
               Counts.Windows, Counts.GdiObjects, Counts.HeapBlocks, Counts.HeapBytes);
  std::fflush(Output);
}

void CALLBACK Drive(HWND, UINT, UINT_PTR Timer, DWORD) {
  const HWND Main = FindWindowW(nullptr, L"\u30b7\u30b9\u30c6\u30e0\u6642\u523b\u8a2d\u5b9a");
  if (!Main) {
    if (GetTickCount() - Started > 60000) {
      std::fprintf(Output, "no clock window\n");
      std::exit(1);
    }
    return;
  }
  if (const HWND Box = win32_input::OpenMessageBox()) {
    if (Box != LastBox) {
      LastBox = Box;
      ++Boxes;
    }
    PressReturn();
    return;
  }
  LastBox = nullptr;
  if (Clicks > Boxes) return; // the box of the last click is still to come
  if (!Typed) {
    // The seconds field is the first edit in tab order: a second to add.
    const HWND Field = GetNextDlgTabItem(Main, nullptr, FALSE);
    SetFocus(Field);
    PostMessageW(Field, WM_CHAR, L'1', 0);
    Typed = true;
    return;
  }
  if (Boxes % 100 == 0) Report();
  if (Boxes >= Wanted) {
    KillTimer(nullptr, Timer);
    PostMessageW(Main, WM_CLOSE, 0, 0);
    return;
  }
  const HWND Set = SetButton(Main);
  if (!Set) return;
  PostMessageW(Set, BM_CLICK, 0, 0);
  ++Clicks;
}

void CALLBACK CloseBox(HWND, UINT, UINT_PTR Timer, DWORD) {
  if (!win32_input::OpenMessageBox()) return;
  KillTimer(nullptr, Timer);
  PressReturn();
}

// The system's box alone, as the backend opens it without an owner.
void ShowPlainBoxes() {
  for (Boxes = 0; Boxes < Wanted; ++Boxes) {
    if (Boxes % 100 == 0) Report();
    SetTimer(nullptr, 0, 2, &CloseBox);
    MessageBoxW(nullptr,
                L"\u6642\u523b\u3092\u5909\u66f4\u3067\u304d\u307e\u305b\u3093\u3067\u3057"
                L"\u305f\u3002\r\n(1314)",
                L"\u30a8\u30e9\u30fc", MB_ICONERROR | MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
  }
  Report();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  platform::win32::StartProcess();
  if (__argc != 3 && !(__argc == 4 && std::wcscmp(__wargv[3], L"plain") == 0)) return 2;
  Wanted = std::wcstol(__wargv[1], nullptr, 10);
  Output = _wfopen(__wargv[2], L"w");
  if (!Output || Wanted <= 0) return 2;
  if (__argc == 4) {
    ShowPlainBoxes();
    std::fprintf(Output, "done %d boxes, status 0\n", Boxes);
    std::fclose(Output);
    return 0;
  }
  Started = GetTickCount();
  SetTimer(nullptr, 0, 2, &Drive);
  // Refuses every shift as Windows refuses a process without the right; the kernel is never
  // asked, and nothing is kept from click to click.
  const std::unique_ptr<platform::TSystemServices> Real = platform::CreateSystemServices();
  RecordingServices Services;
  Services.Through = Real.get();
  Services.Refuse = true;
  Services.RefusalCause = platform::win32::ErrorText(ERROR_PRIVILEGE_NOT_HELD);
  Services.Logging = false;
  const int Status = app::RunOnWindows(Services);
  std::fprintf(Output, "done %d boxes, status %d\n", Boxes, Status);
  std::fclose(Output);
  return Boxes == Wanted ? Status : 1;
}
