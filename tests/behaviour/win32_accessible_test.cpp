// What a screen reader gets from the clock-offset window on Windows: MSAA names an edit after
// the static control directly before it in the window order, and a button or label after its
// text.
#include "form1_fixture.h"
#include "forms/accessible_name.h"
#include "forms/win32/native_window.h"
#include "rtl/text.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>
#include <windows.h>

namespace {

// Spelled out: the IID_IAccessible of MinGW's import libraries was refused with E_NOINTERFACE
// under Wine.
const IID kIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

class Win32Accessible : public Form1Fixture {
protected:
  static HWND WindowOf(TWinControl& Control) {
    return static_cast<forms::win32::TWin32Window*>(Control.Handle())->Handle();
  }
  static std::wstring ClassOf(HWND Window) {
    wchar_t Name[64] = {};
    GetClassNameW(Window, Name, 64);
    return Name;
  }
  // The MSAA name of the window's client object; "<none>" when MSAA gives none.
  static std::string MsaaName(HWND Window) {
    IAccessible* Object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Window, OBJID_CLIENT, kIAccessible,
                                          reinterpret_cast<void**>(&Object))))
      return "<no object>";
    VARIANT Self;
    VariantInit(&Self);
    Self.vt = VT_I4;
    Self.lVal = CHILDID_SELF;
    BSTR Name = nullptr;
    const HRESULT Result = Object->get_accName(Self, &Name);
    Object->Release();
    if (Result != S_OK || !Name) return "<none>";
    std::string Value = Utf16ToSjis(reinterpret_cast<const char16_t*>(Name));
    SysFreeString(Name);
    return Value;
  }
};

TEST_F(Win32Accessible, EachEditFollowsItsLabelAndMsaaNamesItAfterIt) {
  Show();
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  const struct {
    TWinControl* Control;
    std::string Name;
    TWinControl* Before; // the window directly before it, for the edits
  } Cases[] = {
      {Form1->Ky_Sec, Sjis(u8"秒"), Form1->Label1},
      {Form1->Ky_Milli, Sjis(u8"ミリ秒"), Form1->Label2},
      {Form1->GoBtn, Sjis(u8"設定"), nullptr},
      {Form1->Label1, Sjis(u8"秒"), nullptr},
      {Form1->Label2, Sjis(u8"ミリ秒"), nullptr},
  };
  for (const auto& Case : Cases) {
    const std::string Control = Case.Control->Name();
    const HWND Window = WindowOf(*Case.Control);
    if (Case.Before) {
      const HWND Before = GetWindow(Window, GW_HWNDPREV);
      EXPECT_EQ(Before, WindowOf(*Case.Before)) << Control;
      EXPECT_EQ(ClassOf(Before), L"Static") << Control;
    }
    // MSAA keeps the label's blanks; the name a reader speaks is what lies between them.
    EXPECT_EQ(SjisToUtf8(forms::TrimBlanks(MsaaName(Window))), SjisToUtf8(Case.Name)) << Control;
    EXPECT_EQ(SjisToUtf8(Case.Control->AccessibleName()), SjisToUtf8(Case.Name)) << Control;
  }
  CoUninitialize();
}

// A label's text is a time; its name says which one.
TEST_F(Win32Accessible, TimeLabelsSayWhichTimeTheyShow) {
  Show();
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  EXPECT_EQ(SjisToUtf8(MsaaName(WindowOf(*Form1->Lb_OrgTime))), "設定前の時刻");
  Form1->Lb_OrgTime->SetCaption("2024/12/31 23:59:59:500");
  Form1->Lb_DstTime->SetCaption("2025/01/01 00:00:09:750");
  EXPECT_EQ(SjisToUtf8(MsaaName(WindowOf(*Form1->Lb_OrgTime))),
            "設定前の時刻 2024/12/31 23:59:59:500");
  EXPECT_EQ(SjisToUtf8(MsaaName(WindowOf(*Form1->Lb_DstTime))),
            "設定後の時刻 2025/01/01 00:00:09:750");
  CoUninitialize();
}

} // namespace
