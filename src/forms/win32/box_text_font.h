#pragma once

#include <windows.h>

namespace forms::win32 {

// While it lives, the next message box of this thread shows its text in a Japanese UI face if
// the system's message font lacks any of the text's letters, and grows to hold the text in that
// face. Without it, Windows and Wine set outside Japan show our Japanese text with the system's
// UI font, which may draw squares or lean on font linking that Wine does not always have. The
// box's buttons, icon and caption stay the system's.
class TBoxTextFont {
public:
  TBoxTextFont();
  ~TBoxTextFont();
  TBoxTextFont(const TBoxTextFont&) = delete;
  TBoxTextFont& operator=(const TBoxTextFont&) = delete;

private:
  static LRESULT CALLBACK WatchCreation(int Code, WPARAM WParam, LPARAM LParam);
  static LRESULT CALLBACK BoxProc(HWND Box, UINT Msg, WPARAM WParam, LPARAM LParam);
  void Refit(HWND Box);

  HHOOK FHook = nullptr;
  WNDPROC FBoxProc = nullptr; // the box's own window procedure
  HFONT FFont = nullptr;      // the face given to the text, if it needed one
  TBoxTextFont* FOuter;       // a box opened while another was being opened
};

} // namespace forms::win32
