#include "controls/va_edit.h"
#include "forms/clipbrd.h"
#include "forms/forms.h"
#include "forms/std_ctrls.h"
#include "forms/win32/win32_backend.h"
#include "rtl/text.h"
#include "support/error_hook.h"
#include "support/key_names.h"
#include "support/mini_dialog.h"
#include "support/recording_backend.h"
#include "win32_counts.h"
#include "win32_input.h"

#include <gmock/gmock.h>
#include <imm.h>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using testing::ElementsAre;

using win32_input::WindowOf;

std::wstring WindowText(HWND Window) {
  wchar_t Buffer[256] = {};
  GetWindowTextW(Window, Buffer, 256);
  return Buffer;
}

// A shown form with two integer fields and a button, as the clock window has them: the seconds
// field first in tab order although it is created second.
struct Win32Form : testing::Test {
  Win32Form() {
    Recorder.OnBeep = [this](unsigned Type) { Beeps.push_back(Type); };
    Form.Font().SetHeight(-21);
    Milli = Field(mini_dialog::kMilliField);
    Sec = Field(mini_dialog::kSecField);
    Button = Dialog.Make<TButton>(mini_dialog::kSetButton);
    Button->SetCaption(Sjis(u8"設定"));
    Button->OnClick = [this](TObject*) { ++Clicks; };
    Sec->SetTabOrder(0);
    Milli->SetTabOrder(1);
    Button->SetTabOrder(2);
  }
  ~Win32Form() override { Form.DestroyHandle(); }

  TVaIEdit* Field(const TPlace& Place) {
    auto* Edit = Dialog.Make<TVaIEdit>(Place);
    Edit->SetMask("-999");
    Edit->OnKeyDown = [this, Edit](TObject*, Word& Key, TShiftState) {
      Log.push_back(Name(Edit) + " down " + KeyName(Key));
      if (Key == VK_RETURN) Form.Perform(WM_NEXTDLGCTL, 0, 0);
    };
    Edit->OnKeyPress = [this, Edit](TObject*, char& Key) {
      Log.push_back(Name(Edit) + " press " + CharName(Key));
    };
    Edit->OnChange = [this, Edit](TObject*) {
      Log.push_back(Name(Edit) + " change " + Edit->Text());
    };
    return Edit;
  }
  std::string Name(TWinControl* Edit) const { return Edit == Sec ? "sec" : "milli"; }

  void ShowForm() {
    Form.Show();
    win32_input::Pump();
    Log.clear();
  }

  forms::win32::TWin32Backend Backend;
  RecordingBackend Recorder{Backend};
  TForm Form{nullptr};
  MiniDialog Dialog{Form};
  TVaIEdit* Milli = nullptr;
  TVaIEdit* Sec = nullptr;
  TButton* Button = nullptr;
  std::vector<std::string> Log;
  ReportedErrors Reported;
  std::vector<std::string>& Errors = Reported.Texts;
  std::vector<unsigned> Beeps;
  int Clicks = 0;
};

// The frame's boxes follow the border style and icons; a dialog never has them.
TEST(Win32FormFrame, TheBorderStyleAndIconsDecideTheBoxes) {
  forms::win32::TWin32Backend Backend;
  RecordingBackend Installed{Backend};
  constexpr TBorderIcons Menu = 1u << biSystemMenu;
  constexpr LONG Frame = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
  const struct {
    TFormBorderStyle Style;
    TBorderIcons Icons;
    LONG Want;
  } Cases[] = {
      {bsDialog, kDefaultBorderIcons, WS_CAPTION | WS_SYSMENU},
      {bsSizeable, kDefaultBorderIcons, Frame},
      {bsSingle, Menu | 1u << biMinimize, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX},
      {bsSizeable, 0, WS_CAPTION | WS_THICKFRAME},
  };
  for (const auto& C : Cases) {
    TForm Form(nullptr);
    Form.SetBorderStyle(C.Style);
    Form.SetBorderIcons(C.Icons);
    Form.HandleNeeded();
    EXPECT_EQ(GetWindowLongW(WindowOf(Form), GWL_STYLE) & Frame, C.Want)
        << "style " << int(C.Style);
    Form.DestroyHandle();
  }
}

TEST_F(Win32Form, FieldsAreRealMultiLineEditWindowsWithTheirFormattingRectangle) {
  ShowForm();
  const HWND Edit = WindowOf(*Sec);
  wchar_t Class[32] = {};
  GetClassNameW(Edit, Class, 32);
  EXPECT_STREQ(Class, L"Edit");
  const LONG Style = GetWindowLongW(Edit, GWL_STYLE);
  EXPECT_EQ(Style & (ES_MULTILINE | ES_RIGHT | ES_WANTRETURN | ES_AUTOHSCROLL | ES_AUTOVSCROLL),
            ES_MULTILINE | ES_RIGHT | ES_WANTRETURN | ES_AUTOHSCROLL);
  EXPECT_EQ(GetParent(Edit), WindowOf(Form));

  ASSERT_TRUE(Sec->Ctl3D());
  Sec->SetLeftIndent(4);
  Sec->SetRightIndent(6);
  const auto ExpectRectangle = [&](TplVertAlignment Alignment) {
    const HWND Now = WindowOf(*Sec); // a new alignment re-creates the window
    RECT Client{}, Format{};
    GetClientRect(Now, &Client);
    SendMessageW(Now, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Format));
    // One line of the font, one pixel inside the 3-D border at the top or the bottom.
    const int TH = Sec->Handle()->TextHeight(Sec->Font(), "Hg");
    const int Top = Alignment == tvaTop ? 1 : int(Client.bottom) - TH - 1;
    EXPECT_EQ(Format.top, Top);
    EXPECT_EQ(Format.bottom, Top + TH);
    // Between the indents, the edit keeping its font's margins inside (Wine one pixel more).
    const DWORD Margins = DWORD(SendMessageW(Now, EM_GETMARGINS, 0, 0));
    EXPECT_NEAR(Format.left, 4 + LOWORD(Margins), 1);
    EXPECT_NEAR(Format.right, int(Client.right) - 6 - HIWORD(Margins), 1);
  };
  ExpectRectangle(tvaTop);
  Sec->SetVertAlignment(tvaBottom);
  ExpectRectangle(tvaBottom);
  Sec->SetHeight(45); // WM_SIZE moves the line down with the bottom edge
  ExpectRectangle(tvaBottom);
}

// The text colour a parent hands the system for a label: a colour of the label's own as it is,
// a system colour as the system has it.
TEST_F(Win32Form, LabelsTextColourIsItsOwnOrTheSystems) {
  auto* Label = new TLabel(&Form);
  Label->SetBounds(13, 171, 100, 21);
  Label->SetCaption("0");
  Label->SetParent(&Form);
  ShowForm();
  const struct {
    TColor Color;
    COLORREF Expected;
  } Cases[] = {
      {0x336699, RGB(0x99, 0x66, 0x33)},
      {clWindowText, GetSysColor(COLOR_WINDOWTEXT)},
      {clBtnFace, GetSysColor(COLOR_BTNFACE)},
  };
  for (const auto& Case : Cases) {
    Label->Font().SetColor(Case.Color);
    const HDC Dc = GetDC(WindowOf(*Label));
    SendMessageW(WindowOf(Form), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(Dc),
                 reinterpret_cast<LPARAM>(WindowOf(*Label)));
    EXPECT_EQ(GetTextColor(Dc), Case.Expected) << std::hex << Case.Color;
    ReleaseDC(WindowOf(*Label), Dc);
  }
}

TEST_F(Win32Form, JapaneseTextCrossesTheBoundaryAsUtf16) {
  ShowForm();
  EXPECT_EQ(WindowText(WindowOf(*Button)), L"\u8a2d\u5b9a");
  SetWindowTextW(WindowOf(*Button), L"\u8a2d\u5b9a\uff01");
  EXPECT_EQ(Button->Caption(), Sjis(u8"設定！"));
}

TEST_F(Win32Form, TypedKeysReachTheHandlersInNativeOrder) {
  ShowForm();
  ASSERT_EQ(GetFocus(), WindowOf(*Sec));
  win32_input::Type("5");
  EXPECT_THAT(Log, ElementsAre("sec down 5", "sec press '5'", "sec change 5"));
  EXPECT_EQ(Sec->Suji(), 5);

  Log.clear();
  win32_input::Type("a"); // dropped by the field's key filter
  EXPECT_THAT(Log, ElementsAre("sec down A", "sec press NUL"));
  EXPECT_EQ(Sec->Text(), "5");
}

TEST_F(Win32Form, EnterMovesTheFocusAndItsCharacterReachesTheFieldThatHadIt) {
  ShowForm();
  win32_input::PressKey(VK_RETURN);
  EXPECT_EQ(GetFocus(), WindowOf(*Milli));
  EXPECT_EQ(Form.ActiveControl(), Milli);
  // The seconds field re-formats its text as it loses the focus; the carriage return that
  // follows goes to it and is dropped there.
  EXPECT_THAT(Log, ElementsAre("sec down Return", "sec press Return"));
  EXPECT_EQ(Sec->Text(), "000");
  EXPECT_EQ(Milli->Text(), "000");

  // From the last field to the button, which the Return does not press; on the button it does.
  win32_input::PressKey(VK_RETURN);
  EXPECT_EQ(GetFocus(), WindowOf(*Button));
  EXPECT_EQ(Clicks, 0);
  win32_input::PressKey(VK_RETURN);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(Win32Form, TabFollowsTheTabOrderAndTypesNothing) {
  ShowForm();
  SendMessageW(WindowOf(Form), WM_NEXTDLGCTL, 0, 0); // as another program might send it
  EXPECT_EQ(GetFocus(), WindowOf(*Milli));
  SendMessageW(WindowOf(Form), WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(GetFocus(), WindowOf(*Sec));
  win32_input::PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), WindowOf(*Milli));
  win32_input::PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), WindowOf(*Button));
  win32_input::PressKey(VK_TAB, {ssShift});
  EXPECT_EQ(GetFocus(), WindowOf(*Milli));
  // A dialog key is used up before the control's own key handling.
  EXPECT_THAT(Log, ElementsAre());
}

TEST_F(Win32Form, PasteGoesThroughTheFieldsRuleForKeysAndMenuAlike) {
  ShowForm();
  Clipboard().SetAsText(" -12");
  win32_input::PressKey('V', {ssCtrl});
  EXPECT_EQ(Sec->Text(), " -12"); // the whole text is replaced
  EXPECT_TRUE(Beeps.empty());

  Clipboard().SetAsText("12 ");
  SendMessageW(WindowOf(*Sec), WM_PASTE, 0, 0); // as the context menu sends it
  EXPECT_EQ(Sec->Text(), " -12");
  EXPECT_THAT(Beeps, ElementsAre(MB_OK));
}

TEST_F(Win32Form, TextSetByTheProgramFiresOneChange) {
  ShowForm();
  Sec->SetSuji(42);
  EXPECT_THAT(Log, ElementsAre("sec change 042"));
  EXPECT_EQ(WindowText(WindowOf(*Sec)), L"042");
}

TEST_F(Win32Form, AnErrorInAHandlerIsReportedAndTheWindowStays) {
  ShowForm();
  Sec->OnChange = [](TObject*) { throw std::runtime_error("boom"); };
  win32_input::Type("7");
  EXPECT_THAT(Errors, ElementsAre("boom"));
  EXPECT_TRUE(IsWindow(WindowOf(*Sec)));
  EXPECT_EQ(Sec->Text(), "7");
}

TEST_F(Win32Form, RecreatedWindowKeepsTextAndFilter) {
  ShowForm();
  win32_input::Type("12");
  const HWND Before = WindowOf(*Sec);
  Sec->SetVertAlignment(tvaBottom);
  const HWND After = WindowOf(*Sec);
  EXPECT_NE(After, Before);
  EXPECT_FALSE(IsWindow(Before));
  EXPECT_EQ(WindowText(After), L"12");
  Sec->SetFocus();
  win32_input::Pump();
  Log.clear();
  win32_input::Type("x");
  EXPECT_THAT(Log, ElementsAre("sec down X", "sec press NUL"));
}

TEST_F(Win32Form, RefusedExitKeepsTheFocusInTheField) {
  ShowForm();
  Sec->OnExitQuery = [](TObject*, bool& CanClose) { CanClose = false; };
  win32_input::PressKey(VK_TAB);
  win32_input::Pump();
  EXPECT_EQ(GetFocus(), WindowOf(*Sec));
}

TEST_F(Win32Form, ClosingTheWindowGoesThroughTheFormLibrary) {
  ShowForm();
  SendMessageW(WindowOf(Form), WM_CLOSE, 0, 0);
  EXPECT_FALSE(Form.Visible());
  EXPECT_TRUE(IsWindow(WindowOf(Form)));
  EXPECT_FALSE(IsWindowVisible(WindowOf(Form)));
}

TEST_F(Win32Form, SettingChangeReachesTheBackendsHandler) {
  int Calls = 0;
  Backend.OnSettingChange = [&] { ++Calls; };
  ShowForm();
  SendMessageW(WindowOf(Form), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(Calls, 1);
}

TEST_F(Win32Form, ReactivatedFormGivesTheFocusBackToItsControl) {
  ShowForm();
  win32_input::PressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), WindowOf(*Milli));
  const HWND Other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                     nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(Other);
  win32_input::Pump();
  ASSERT_NE(GetFocus(), WindowOf(*Milli));
  SetActiveWindow(WindowOf(Form));
  win32_input::Pump();
  EXPECT_EQ(GetFocus(), WindowOf(*Milli));
  DestroyWindow(Other);
}

// What a message box showed, read while it is open; Escape then closes it.
struct TBoxSeen {
  std::wstring Caption;
  std::vector<std::wstring> Texts;
  bool HasIcon = false;
};
TBoxSeen Seen;

void CALLBACK ReadAndEscape(HWND, UINT, UINT_PTR Timer, DWORD) {
  const HWND Box = win32_input::OpenMessageBox();
  if (!Box) return;
  KillTimer(nullptr, Timer);
  Seen.Caption = WindowText(Box);
  for (HWND Child = GetWindow(Box, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
    if ((GetWindowLongW(Child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) Seen.HasIcon = true;
    if (!WindowText(Child).empty()) Seen.Texts.push_back(WindowText(Child));
  }
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(Win32Form, MessageBoxShowsTheJapaneseTextAndOkClosesItAlsoByEscape) {
  ShowForm();
  Seen = {};
  SetTimer(nullptr, 0, 50, &ReadAndEscape);
  const TModalResult Result = Backend.ShowMessageBox(Sjis(u8"管理者として実行してください。"),
                                                     Sjis(u8"警告"), mtWarning, 1u << mbOK);
  EXPECT_EQ(Result, mrOk);
  EXPECT_EQ(Seen.Caption, L"\u8b66\u544a");
  EXPECT_THAT(Seen.Texts, testing::Contains(L"\u7ba1\u7406\u8005\u3068\u3057\u3066\u5b9f"
                                            L"\u884c\u3057\u3066\u304f\u3060\u3055\u3044\u3002"));
  EXPECT_THAT(Seen.Texts, testing::Contains(L"OK"));
  EXPECT_TRUE(Seen.HasIcon);
}

// How a box's text was shown, read while the box is open; Escape then closes it.
struct TBoxFit {
  bool EveryLetter = false; // the text's font has a glyph of its own for each letter
  RECT Text{};              // where the text is, in the box's client pixels
  RECT Needed{};            // what the text needs in its font, wrapped at its width
  RECT Client{};
  std::vector<RECT> Buttons;
  RECT Box{};
  RECT Work{}; // the work area of the box's monitor
};
TBoxFit Fit;

RECT InBox(HWND Child, HWND Box) {
  RECT R{};
  GetWindowRect(Child, &R);
  MapWindowPoints(nullptr, Box, reinterpret_cast<POINT*>(&R), 2);
  return R;
}

void MeasureAndEscape(HWND, UINT, UINT_PTR Timer, DWORD) {
  const HWND Box = win32_input::OpenMessageBox();
  if (!Box) return;
  KillTimer(nullptr, Timer);
  const HWND Text = GetDlgItem(Box, 0xFFFF);
  const std::wstring Letters = WindowText(Text);
  const HDC Dc = GetDC(Text);
  SelectObject(Dc, reinterpret_cast<HFONT>(SendMessageW(Text, WM_GETFONT, 0, 0)));
  std::vector<WORD> Glyphs(Letters.size());
  GetGlyphIndicesW(Dc, Letters.c_str(), int(Letters.size()), Glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  Fit.EveryLetter = true;
  for (std::size_t I = 0; I < Letters.size(); ++I)
    if (Letters[I] >= L' ' && Glyphs[I] == 0xFFFF) Fit.EveryLetter = false;
  Fit.Text = InBox(Text, Box);
  Fit.Needed = {0, 0, Fit.Text.right - Fit.Text.left, 0};
  DrawTextW(Dc, Letters.c_str(), -1, &Fit.Needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ReleaseDC(Text, Dc);
  GetClientRect(Box, &Fit.Client);
  for (HWND Child = GetWindow(Box, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT))
    if ((GetWindowLongW(Child, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON &&
        WindowText(Child) == L"OK")
      Fit.Buttons.push_back(InBox(Child, Box));
  GetWindowRect(Box, &Fit.Box);
  MONITORINFO Info{};
  Info.cbSize = sizeof Info;
  GetMonitorInfoW(MonitorFromWindow(Box, MONITOR_DEFAULTTONEAREST), &Info);
  Fit.Work = Info.rcWork;
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
}

// Wine's message font (Tahoma) and Windows' outside Japan (Segoe UI) have no Japanese letters;
// the box must still show every letter of our text, and all of it.
TEST_F(Win32Form, MessageBoxTextIsInAFaceWithItsLettersAndTheBoxHoldsIt) {
  ShowForm();
  Fit = {};
  SetTimer(nullptr, 0, 50, &MeasureAndEscape);
  Backend.ShowMessageBox(Sjis(u8"システム時刻を設定できませんでした。\r\n"
                              u8"このプログラムを管理者として実行してください。(1314)"),
                         Sjis(u8"エラー"), mtError, 1u << mbOK);
  EXPECT_TRUE(Fit.EveryLetter);
  EXPECT_LE(Fit.Needed.right, Fit.Text.right - Fit.Text.left) << "the text is cut at the right";
  EXPECT_LE(Fit.Needed.bottom, Fit.Text.bottom - Fit.Text.top) << "the text is cut at the bottom";
  ASSERT_EQ(Fit.Buttons.size(), 1u);
  const RECT& Ok = Fit.Buttons.front();
  EXPECT_GE(Ok.top, Fit.Text.bottom) << "the button covers the text";
  EXPECT_TRUE(Ok.left >= 0 && Ok.right <= Fit.Client.right && Ok.bottom <= Fit.Client.bottom)
      << "the button is outside the box";
  // Wine centres its buttons in the box with its frame, a few pixels off the client's centre.
  EXPECT_NEAR(Ok.left + Ok.right, Fit.Client.right, 12) << "the button is off centre";
  EXPECT_TRUE(Fit.Box.left >= Fit.Work.left && Fit.Box.right <= Fit.Work.right &&
              Fit.Box.top >= Fit.Work.top && Fit.Box.bottom <= Fit.Work.bottom)
      << "the box leaves the screen";
}

void CALLBACK PressReturn(HWND, UINT, UINT_PTR Timer, DWORD) {
  if (!win32_input::OpenMessageBox()) return;
  KillTimer(nullptr, Timer);
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
}

// Box after box, as Set clicks that fail show them, the backend keeps nothing of a closed one:
// no font, window, heap block or bytes. The first boxes fill Wine's caches; a leak of anything
// per box shows as growth over the boxes after them. This executable has no common controls
// manifest, so the box's controls are user32's: comctl32 6 of Wine 8 keeps 24 bytes of each
// text static that had a font (bench/soak measures the program with its manifest).
TEST_F(Win32Form, MessageBoxesLeaveNothingBehind) {
  ShowForm();
  const auto ShowBoxes = [this](int Count) {
    for (int I = 0; I < Count; ++I) {
      SetTimer(nullptr, 0, 1, &PressReturn);
      Backend.ShowMessageBox(Sjis(u8"時刻を変更できませんでした。\r\n"
                                  u8"クライアントは要求された特権を保有していません。(1314)"),
                             Sjis(u8"エラー"), mtError, 1u << mbOK);
    }
  };
  ShowBoxes(10);
  const win32_counts::TCounts Before = win32_counts::Count();
  constexpr int kBoxes = 40;
  ShowBoxes(kBoxes);
  const win32_counts::TCounts After = win32_counts::Count();
  EXPECT_EQ(After.Windows, Before.Windows);
  EXPECT_EQ(After.GdiObjects, Before.GdiObjects);
  // A little slack for a cache that grows once; a block per box is far beyond it.
  EXPECT_LT(After.HeapBlocks, Before.HeapBlocks + kBoxes / 4)
      << Before.HeapBlocks << " blocks before, " << After.HeapBlocks << " after";
  EXPECT_LT(After.HeapBytes, Before.HeapBytes + kBoxes * 4)
      << Before.HeapBytes << " bytes before, " << After.HeapBytes << " after";
}

} // namespace
