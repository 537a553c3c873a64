// What a screen reader gets from the clock-offset window on Windows: MSAA names an edit after
// the static control directly before it in the window order, and a button or label after its
// text; and what its writes, or any other program's, may do.
#include "form1_fixture.h"
#include "forms/win32/wide_text.h"
#include "outside_writes.h"
#include "rtl/text.h"
#include "win32_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>
#include <windows.h>

namespace {

using win32_input::WindowOf;

// Spelled out: the IID_IAccessible of MinGW's import libraries was refused with E_NOINTERFACE
// under Wine.
const IID kIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The window's MSAA client object, as a screen reader gets it; null when there is none.
IAccessible* ClientObject(HWND Window) {
  IAccessible* Object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(Window, OBJID_CLIENT, kIAccessible,
                                        reinterpret_cast<void**>(&Object))))
    return nullptr;
  return Object;
}

VARIANT Self() {
  VARIANT Child;
  VariantInit(&Child);
  Child.vt = VT_I4;
  Child.lVal = CHILDID_SELF;
  return Child;
}

class Win32Accessible : public Form1Fixture {
protected:
  static std::wstring ClassOf(HWND Window) {
    wchar_t Name[64] = {};
    GetClassNameW(Window, Name, 64);
    return Name;
  }
  // The MSAA name of the window's client object; "<none>" when MSAA gives none.
  static std::string MsaaName(HWND Window) {
    IAccessible* Object = ClientObject(Window);
    if (!Object) return "<no object>";
    BSTR Name = nullptr;
    const HRESULT Result = Object->get_accName(Self(), &Name);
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
    EXPECT_EQ(SjisToUtf8(TrimBlanks(MsaaName(Window))), SjisToUtf8(Case.Name)) << Control;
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

using Win32OutsideWrite = OffsetDialog;

// MSAA's put_accValue (Wine's oleacc sends the edit WM_SETTEXT) and WM_SETTEXT from any other
// program: the paste rule decides, as for the clipboard; no key filter or MaxLength is passed
// by. The form library's own texts still land.
TEST_F(Win32OutsideWrite, WritesFollowThePasteRule) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  const HWND Field = WindowOf(*Milli);
  IAccessible* Object = ClientObject(Field);
  ASSERT_NE(Object, nullptr);
  const auto PutValue = [&](const char* Text) {
    const BSTR Value = SysAllocString(forms::win32::Wide(Text).c_str());
    const HRESULT Result = Object->put_accValue(Self(), Value);
    SysFreeString(Value);
    return Result;
  };
  const auto SendText = [&](const char* Text) {
    const std::wstring Value = forms::win32::Wide(Text);
    return SendMessageW(Field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
  };

  for (const char* Text : kRefusedWrites) {
    PutValue(Text);
    EXPECT_EQ(SendText(Text), FALSE) << Text;
    EXPECT_EQ(Milli->Text(), "000") << Text;
  }
  EXPECT_EQ(Beeps, 6);
  EXPECT_THAT(TakeEvents(), testing::IsEmpty());

  EXPECT_EQ(PutValue("-250"), S_OK);
  EXPECT_EQ(Milli->Text(), "-250");
  EXPECT_EQ(SendText("250"), TRUE);
  EXPECT_EQ(Milli->Text(), "250");
  EXPECT_THAT(TakeEvents(), testing::ElementsAre("change milli -250", "change milli 250"));

  Milli->SetSuji(-125);
  EXPECT_EQ(Milli->Text(), "-125");
  EXPECT_EQ(Milli->Suji(), -125);

  Milli->SetReadOnly(true);
  PutValue("7");
  EXPECT_EQ(SendText("7"), FALSE);
  EXPECT_EQ(Milli->Text(), "-125");
  EXPECT_EQ(Beeps, 6);
  Object->Release();
  CoUninitialize();
}

// The plain integer edit inserts an accepted write as its native paste would: at the caret,
// replacing the selection, within MaxLength; the written text, never the clipboard's.
TEST_F(Win32OutsideWrite, PlainEditInsertsAnAcceptedWriteAsItsPasteWould) {
  auto* Plain = new TIEdit(Form);
  Plain->SetParent(Frame);
  Plain->SetBounds(20, 80, 57, 29);
  Driver->Process();
  Clipboard().SetAsText("9");
  const HWND Field = WindowOf(*Plain);
  const auto SendText = [&](const wchar_t* Text) {
    return SendMessageW(Field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text));
  };

  Plain->SetSelStart(1);
  EXPECT_EQ(SendText(L"12"), TRUE);
  EXPECT_EQ(Plain->Text(), "012");
  SendText(L"4");
  EXPECT_EQ(Plain->Text(), "012") << "no room left";
  Plain->SetSelStart(0);
  Plain->SetSelLength(1);
  EXPECT_EQ(SendText(L"1,000"), FALSE);
  EXPECT_EQ(Plain->Text(), "012");
  EXPECT_EQ(Beeps, 1);
  SendText(L"7");
  EXPECT_EQ(Plain->Text(), "712");
  EXPECT_EQ(Clipboard().AsText(), "9");
  Plain->SetReadOnly(true);
  EXPECT_EQ(SendText(L"5"), FALSE);
  EXPECT_EQ(Plain->Text(), "712");
}

} // namespace
