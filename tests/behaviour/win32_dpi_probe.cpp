// Prints the layout of Form1 on the Win32 backend, one window a line, in pixels of the screen:
//   win32_dpi_probe start      as the program starts at the system's DPI
//   win32_dpi_probe NEW_DPI    started so, then moved to NEW_DPI by WM_DPICHANGED with the
//                              window rectangle that Windows would suggest: the client area
//                              scaled, in the frame that Wine draws (at the system's DPI
//                              whatever the window's)
// A start at a DPI and a change to it must print the same (win32_dpi.sh compares them).
#include "app/app_context.h"
#include "app/main_form.h"
#include "forms/forms.h"
#include "forms/win32/win32_backend.h"
#include "support/app_scope.h"
#include "support/recording_services.h"

#include <cstdio>
#include <cwchar>
#include <vector>
#include <windows.h>

namespace {

void Pump() {
  MSG Message;
  while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
}

LOGFONTW WindowFont(HWND Window) {
  const auto Font = reinterpret_cast<HFONT>(SendMessageW(Window, WM_GETFONT, 0, 0));
  LOGFONTW Log{};
  if (Font) GetObjectW(Font, sizeof Log, &Log);
  return Log;
}

int FontHeight(HWND Window) { return int(WindowFont(Window).lfHeight); }

// The width of a window's icon of one kind, 0 without one.
int IconSize(HWND Window, WPARAM Kind) {
  const auto Icon = reinterpret_cast<HICON>(SendMessageW(Window, WM_GETICON, Kind, 0));
  ICONINFO Info{};
  if (!Icon || !GetIconInfo(Icon, &Info)) return 0;
  BITMAP Bits{};
  GetObjectW(Info.hbmColor ? Info.hbmColor : Info.hbmMask, sizeof Bits, &Bits);
  if (Info.hbmColor) DeleteObject(Info.hbmColor);
  if (Info.hbmMask) DeleteObject(Info.hbmMask);
  return int(Bits.bmWidth);
}

// The extent of a window's text in its own font.
SIZE TextSize(HWND Window) {
  wchar_t Text[64] = {};
  const int Length = GetWindowTextW(Window, Text, 64);
  const HDC Dc = GetDC(Window);
  const HGDIOBJ Previous =
      SelectObject(Dc, reinterpret_cast<HFONT>(SendMessageW(Window, WM_GETFONT, 0, 0)));
  SIZE Size{};
  GetTextExtentPoint32W(Dc, Text, Length, &Size);
  SelectObject(Dc, Previous);
  ReleaseDC(Window, Dc);
  return Size;
}

void Print(HWND Form) {
  RECT Client;
  GetClientRect(Form, &Client);
  std::printf("form client %ldx%ld font %d icons %d %d\n", Client.right, Client.bottom,
              FontHeight(Form), IconSize(Form, ICON_BIG), IconSize(Form, ICON_SMALL));
  std::vector<HWND> Children;
  EnumChildWindows(
      Form,
      [](HWND Child, LPARAM Found) {
        reinterpret_cast<std::vector<HWND>*>(Found)->push_back(Child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&Children));
  for (const HWND Child : Children) {
    wchar_t Class[64] = {};
    GetClassNameW(Child, Class, 64);
    RECT Rect;
    GetWindowRect(Child, &Rect);
    MapWindowPoints(nullptr, Form, reinterpret_cast<POINT*>(&Rect), 2);
    std::printf("%ls at %ld,%ld size %ldx%ld font %d", Class, Rect.left, Rect.top,
                Rect.right - Rect.left, Rect.bottom - Rect.top, FontHeight(Child));
    if (std::wcscmp(Class, L"Edit") == 0) {
      RECT Format{};
      SendMessageW(Child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Format));
      const SIZE Text = TextSize(Child);
      std::printf(" format %ld,%ld-%ld,%ld text %ldx%ld face %ls", Format.left, Format.top,
                  Format.right, Format.bottom, Text.cx, Text.cy, WindowFont(Child).lfFaceName);
    }
    std::printf("\n");
  }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: win32_dpi_probe start | NEW_DPI\n", stderr);
    return 2;
  }
  forms::win32::TWin32Backend Backend;
  forms::InstallBackend(&Backend);
  RecordingServices Services;
  int Status = 0;
  {
    const AppScope Scope(Services, [&](TObject*, const std::exception& E) {
      std::fprintf(stderr, "error: %s\n", E.what());
      Status = 1;
    });
    app::ReadFormatSettings();
    Application->CreateForm(Form1);
    Form1->Show();
    Pump();
    const HWND Form = GetAncestor(GetFocus(), GA_ROOT);
    if (!Form) {
      std::fputs("no active form\n", stderr);
      return 1;
    }
    if (std::wcscmp(argv[1], L"start") != 0) {
      const UINT Dpi = UINT(std::wcstoul(argv[1], nullptr, 10));
      RECT Window;
      GetWindowRect(Form, &Window);
      RECT Client;
      GetClientRect(Form, &Client);
      const int Old = int(GetDpiForWindow(Form));
      const RECT Suggested{Window.left, Window.top,
                           Window.right + MulDiv(Client.right, int(Dpi), Old) - Client.right,
                           Window.bottom + MulDiv(Client.bottom, int(Dpi), Old) - Client.bottom};
      SendMessageW(Form, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Suggested));
      Pump();
      GetWindowRect(Form, &Window);
      if (!EqualRect(&Window, &Suggested)) {
        std::fputs("the form is not at the suggested rectangle\n", stderr);
        Status = 1;
      }
    }
    Print(Form);
  }
  forms::InstallBackend(nullptr);
  return Status;
}
