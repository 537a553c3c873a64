/* Prints the child windows of the clock window, one per line: class, text and the centre of
   the window in screen coordinates, tab-separated, in UTF-8; with the argument "box", those of
   the program's message box (the desktop's one visible dialog) instead. With "watch", while the
   clock window lasts, each message box as it shows, numbered from 1: its child windows as
   "open N" lines, then "shown N", and "closed N" once it has gone; one process instead of one
   per look, since starting one costs Wine half a second. Runs in the program's Wine desktop,
   where it can see the program's windows. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static const wchar_t kCaption[] = {0x30b7, 0x30b9, 0x30c6, 0x30e0, 0x6642,
                                   0x523b, 0x8a2d, 0x5b9a, 0};

static void Print(const wchar_t* Text) {
  char Utf8[1024];
  WideCharToMultiByte(CP_UTF8, 0, Text, -1, Utf8, sizeof Utf8, NULL, NULL);
  fputs(Utf8, stdout);
}

/* Number: of the box in "watch", else 0. */
static BOOL CALLBACK Child(HWND Window, LPARAM Number) {
  wchar_t Class[64], Text[256];
  RECT Rect;
  if (Number) printf("open %d\t", (int)Number);
  GetClassNameW(Window, Class, 64);
  SendMessageW(Window, WM_GETTEXT, 256, (LPARAM)Text);
  GetWindowRect(Window, &Rect);
  Print(Class);
  fputs("\t", stdout);
  Print(Text);
  printf("\t%ld\t%ld\t%d\n", (Rect.left + Rect.right) / 2, (Rect.top + Rect.bottom) / 2,
         IsWindowVisible(Window) ? 1 : 0);
  return TRUE;
}

static HWND VisibleBox(void) {
  HWND Box = NULL;
  do {
    Box = FindWindowExW(NULL, Box, L"#32770", NULL);
  } while (Box && !IsWindowVisible(Box));
  return Box;
}

static int Watch(void) {
  HWND Shown = NULL;
  int Number = 0;
  if (!FindWindowW(NULL, kCaption)) {
    fputs("window_texts: no clock window\n", stderr);
    return 1;
  }
  while (FindWindowW(NULL, kCaption)) {
    const HWND Box = VisibleBox();
    if (Box != Shown) {
      if (Shown) printf("closed %d\n", Number);
      if (Box) {
        EnumChildWindows(Box, Child, ++Number);
        printf("shown %d\n", Number);
      }
      fflush(stdout);
      Shown = Box;
    }
    Sleep(20);
  }
  return 0;
}

int main(int argc, char** argv) {
  const int Box = argc > 1 && strcmp(argv[1], "box") == 0;
  HWND Form = NULL;
  if (argc > 1 && strcmp(argv[1], "watch") == 0) return Watch();
  Form = Box ? VisibleBox() : FindWindowW(NULL, kCaption);
  if (!Form) {
    fputs(Box ? "window_texts: no message box\n" : "window_texts: no clock window\n", stderr);
    return 1;
  }
  EnumChildWindows(Form, Child, 0);
  return 0;
}
