// What a screen reader gets from the clock-offset window on Linux: the names Qt's accessibility
// interface reports for its fields, button, labels and banner; and what its writes may do.
#include "form1_fixture.h"
#include "forms/qt/qt_window.h"
#include "outside_writes.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Asks Qt for the accessible data of a control's own widget, within the test process, so no screen
// reader has to run.
class QtAccessible : public Form1Fixture {
protected:
  // The cast holds only on the Qt backend, where a control's Handle is a TQtWindow. Qt owns the
  // returned interface; callers must not delete it.
  static QAccessibleInterface* Accessible(TWinControl& Control) {
    return QAccessible::queryAccessibleInterface(
        static_cast<forms::qt::TQtWindow*>(Control.Handle())->Widget());
  }
  static QString Name(TWinControl& Control) {
    QAccessibleInterface* Interface = Accessible(Control);
    return Interface ? Interface->text(QAccessible::Name) : QStringLiteral("<none>");
  }
  static QString Utf8(const char8_t* Text) { return QString::fromUtf8(Text); }
};

TEST_F(QtAccessible, FieldsCarryTheirCaptionsAndTheButtonAndLabelsTheirTexts) {
  Show();
  const struct {
    TWinControl* Control;
    QAccessible::Role Role;
    QString Name;
  } Cases[] = {
      {Form1->Ky_Sec, QAccessible::EditableText, Utf8(u8"秒")},
      {Form1->Ky_Milli, QAccessible::EditableText, Utf8(u8"ミリ秒")},
      {Form1->GoBtn, QAccessible::Button, Utf8(u8"設定")},
      {Form1->Label1, QAccessible::StaticText, Utf8(u8"秒")},
      {Form1->Label2, QAccessible::StaticText, Utf8(u8"ミリ秒")},
      {Form1->GroupBox1, QAccessible::Grouping, Utf8(u8"現在時刻へ加算(－指定可)")},
  };
  for (const auto& Case : Cases) {
    const std::string Control = Case.Control->Name();
    // Must stay an ASSERT: the next line dereferences the interface.
    ASSERT_NE(Accessible(*Case.Control), nullptr) << Control;
    EXPECT_EQ(Accessible(*Case.Control)->role(), Case.Role) << Control;
    EXPECT_EQ(Name(*Case.Control).toStdString(), Case.Name.toStdString()) << Control;
  }
  // The fields' values are their text, not their names.
  EXPECT_EQ(Accessible(*Form1->Ky_Sec)->text(QAccessible::Value), QStringLiteral("00"));
}

TEST_F(QtAccessible, TimeLabelsSayWhichTimeTheyShowAndTheBannerItsText) {
  // The banner is shown when the rights are missing, so the flag is cleared before the window
  // appears.
  Services.Admin = false;
  Show();
  EXPECT_TRUE(Form1->MsgPnl->Visible());
  EXPECT_EQ(Name(*Form1->MsgPnl).toStdString(), "管理者として実行してください");
  EXPECT_EQ(Name(*Form1->Lb_OrgTime).toStdString(), "設定前の時刻");
  EXPECT_EQ(Name(*Form1->Lb_DstTime).toStdString(), "設定後の時刻");
  // A caption follows the label's fixed name after one blank; the second caption shows that its
  // own outer blanks are dropped.
  Form1->Lb_OrgTime->SetCaption("2024/12/31 23:59:59:500");
  Form1->Lb_DstTime->SetCaption(" 2025/01/01 00:00:09:750 ");
  EXPECT_EQ(Name(*Form1->Lb_OrgTime).toStdString(), "設定前の時刻 2024/12/31 23:59:59:500");
  EXPECT_EQ(Name(*Form1->Lb_DstTime).toStdString(), "設定後の時刻 2025/01/01 00:00:09:750");
}

using QtAccessibleWrite = OffsetDialog;

// A screen reader's client writes through the editable text (AT-SPI's SetTextContents,
// InsertText, DeleteText): the paste rule decides, as for the clipboard; no key filter or
// MaxLength is passed by.
TEST_F(QtAccessibleWrite, WritesFollowThePasteRule) {
  QAccessibleInterface* Field = QAccessible::queryAccessibleInterface(
      static_cast<forms::qt::TQtWindow*>(Milli->Handle())->Widget());
  ASSERT_NE(Field, nullptr);
  QAccessibleEditableTextInterface* Edit = Field->editableTextInterface();
  ASSERT_NE(Edit, nullptr);
  ASSERT_NE(Field->textInterface(), nullptr);
  EXPECT_EQ(Field->textInterface()->text(0, Field->textInterface()->characterCount()), "000");

  for (const char* Text : kRefusedWrites) {
    // The range 0 to 3 covers the whole "000", so the new text alone is judged. The next line
    // writes the same text as the field's value, a second way in.
    Edit->replaceText(0, 3, QString::fromLatin1(Text));
    Field->setText(QAccessible::Value, QString::fromLatin1(Text));
    EXPECT_EQ(Milli->Text(), "000") << Text;
  }
  // Inserted at position 1 the letter would give "0a00", which is no number.
  Edit->insertText(1, QStringLiteral("a"));
  EXPECT_EQ(Milli->Text(), "000");
  // Three refused texts, each written in two ways, make six beeps; the inserted letter makes the
  // seventh.
  EXPECT_EQ(Beeps, 7);
  EXPECT_THAT(TakeEvents(), testing::IsEmpty());

  // Four characters, exactly MaxLength.
  Edit->replaceText(0, 3, QStringLiteral("-250"));
  EXPECT_EQ(Milli->Text(), "-250");
  // The end offset is exclusive, so 0 to 1 removes just the minus sign of "-250".
  Edit->deleteText(0, 1);
  EXPECT_EQ(Milli->Text(), "250");
  // One change for each accepted write: a replacement does not pass through an empty text that
  // OnChange would see.
  EXPECT_THAT(TakeEvents(), testing::ElementsAre("change milli -250", "change milli 250"));
  EXPECT_EQ(Field->text(QAccessible::Value), "250");

  Milli->SetReadOnly(true);
  EXPECT_TRUE(Field->state().readOnly);
  // A writable field would accept 7, so the unchanged "250" is due to the read-only state alone.
  Edit->replaceText(0, 3, QStringLiteral("7"));
  Edit->deleteText(0, 3);
  EXPECT_EQ(Milli->Text(), "250");
}

} // namespace
