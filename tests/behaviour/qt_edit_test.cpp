// What only the Qt backend has to get right: the input method, the formatting rectangle as text
// margins, the Japanese fonts, the yen sign and the button's focus.
#include "form1_fixture.h"
#include "forms/box_keys.h"
#include "forms/dialogs.h"
#include "forms/qt/qt_edit.h"
#include "forms/qt/qt_fonts.h"
#include "forms/qt/qt_window.h"
#include "rtl/text.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

forms::qt::TEditWidget& Widget(TWinControl& Edit) {
  return *static_cast<forms::qt::TEditWidget*>(
      static_cast<forms::qt::TQtWindow*>(Edit.Handle())->Widget());
}

using QtEdit = OffsetDialog;

// A key to a box counts once the keyboard was quiet since it opened.
void KeyToBox(const QPointer<QWidget> Box, Qt::Key Key) {
  QTest::qWait(static_cast<int>(forms::kBoxKeyQuietMs) + 20);
  if (Box) QTest::keyClick(Box, Key);
}

TEST_F(QtEdit, InputMethodStaysOffAlsoAfterReadOnlyChanges) {
  Sec->SetReadOnly(true);
  Sec->SetReadOnly(false);
  auto& Edit = Widget(*Sec);
  EXPECT_FALSE(Edit.testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_FALSE(Edit.inputMethodQuery(Qt::ImEnabled).toBool());
  QInputMethodEvent Commit;
  Commit.setCommitString(QStringLiteral("７"));
  QApplication::sendEvent(&Edit, &Commit);
  EXPECT_EQ(Sec->Text(), "00");
}

TEST_F(QtEdit, FormattingRectangleBecomesTopAlignmentAndTextMargins) {
  auto& Edit = Widget(*Sec);
  const TRect Client = Sec->Handle()->ClientRect();
  EXPECT_EQ(Edit.alignment(), Qt::AlignRight | Qt::AlignTop);
  // tvaTop with Ctl3D: the line starts one pixel down; QLineEdit adds 2 across and 1 down.
  const int TH = Sec->Handle()->TextHeight(Sec->Font(), "Hg");
  EXPECT_GE(TH, 21) << "21-pixel characters and their descent";
  EXPECT_EQ(Edit.textMargins(), QMargins(-2, 0, -2, Client.Bottom - (1 + TH) - 1));
  Sec->SetLeftIndent(4);
  Sec->SetRightIndent(6);
  EXPECT_EQ(Edit.textMargins().left(), 2);
  EXPECT_EQ(Edit.textMargins().right(), 4);
}

TEST_F(QtEdit, WindowsFontNamesResolveToTheIpaFonts) {
  TFont Font;
  Font.SetHeight(-21);
  Font.SetName(Sjis(u8"ＭＳ ゴシック"));
  EXPECT_EQ(QFontInfo(forms::qt::ToQFont(Font)).family(), "IPAGothic");
  Font.SetName(Sjis(u8"ＭＳ Ｐゴシック"));
  EXPECT_EQ(QFontInfo(forms::qt::ToQFont(Font)).family(), "IPAPGothic");
  EXPECT_EQ(QFontInfo(Widget(*Sec).font()).family(), "IPAGothic");
}

TEST_F(QtEdit, Byte5CShowsAsYenAndTypesBackAsIt) {
  Driver->TypeText("1\\");
  EXPECT_EQ(Sec->Text(), "1\\");
  EXPECT_EQ(Widget(*Sec).text(), QString::fromUtf16(u"1\u00A5"));
}

TEST_F(QtEdit, NewAlignmentRebuildsTheWidgetWithTextStateAndRectangle) {
  Driver->TypeText("42");
  QWidget* Old = &Widget(*Sec);
  Sec->SetVertAlignment(tvaBottom);
  auto& Edit = Widget(*Sec);
  EXPECT_NE(&Edit, Old);
  EXPECT_EQ(Sec->Text(), "42");
  EXPECT_TRUE(Edit.isVisible());
  EXPECT_FALSE(Edit.inputMethodQuery(Qt::ImEnabled).toBool());
  const TRect Client = Sec->Handle()->ClientRect();
  const int TH = Sec->Handle()->TextHeight(Sec->Font(), "Hg");
  EXPECT_EQ(Edit.textMargins().top(), Client.Bottom - TH - 1 - 1) << "bottom line, Ctl3D";
  // The rebuilt widget still talks to the control.
  Edit.setFocus();
  Driver->Process();
  Driver->TypeText("7");
  EXPECT_EQ(Sec->Text(), "7");
}

// A colour of the control's own reaches its widget's palette, channels in their places; a system
// colour leaves the style's own.
TEST_F(QtEdit, FontColoursReachThePaletteAndSystemColoursLeaveTheStyles) {
  QWidget* Banner = static_cast<forms::qt::TQtWindow*>(Form->MsgPnl->Handle())->Widget();
  EXPECT_EQ(Banner->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  auto& Edit = Widget(*Sec);
  EXPECT_EQ(Edit.palette().color(QPalette::Text),
            QApplication::palette(&Edit).color(QPalette::Text));
  Sec->Font().SetColor(0x336699);
  EXPECT_EQ(Edit.palette().color(QPalette::Text), QColor(0x99, 0x66, 0x33));
}

using QtButton = OffsetDialog;

// The pixels whose colour differs plainly, by more than a fifth of the range in some channel.
int PlainlyDifferentPixels(const QImage& A, const QImage& B) {
  const QImage X = A.convertToFormat(QImage::Format_RGB32);
  const QImage Y = B.convertToFormat(QImage::Format_RGB32);
  if (X.size() != Y.size()) return X.width() * X.height();
  int Count = 0;
  for (int Row = 0; Row < X.height(); ++Row)
    for (int Column = 0; Column < X.width(); ++Column) {
      const QRgb P = X.pixel(Column, Row), Q = Y.pixel(Column, Row);
      const int Most = std::max({std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)),
                                 std::abs(qBlue(P) - qBlue(Q))});
      if (Most > 51) ++Count;
    }
  return Count;
}

// A Windows button draws its dotted focus rectangle however the focus came; Qt's styles draw
// the focus only once the keyboard has moved it by Tab.
TEST_F(QtButton, FocusedButtonShowsItsFocusReachedByKeyOrClick) {
  // Enabled as an offset would enable it, so that Down reaches it from the fields.
  Button->SetEnabled(true);
  QWidget& Widget = *static_cast<forms::qt::TQtWindow*>(Button->Handle())->Widget();
  const QImage Unfocused = Widget.grab().toImage();
  Driver->PressKey(VK_DOWN);
  Driver->PressKey(VK_DOWN);
  ASSERT_TRUE(Button->Focused());
  // A frame round the caption, not a few stray pixels.
  EXPECT_GT(PlainlyDifferentPixels(Widget.grab().toImage(), Unfocused), 40);
  Driver->PressKey(VK_UP);
  ASSERT_FALSE(Button->Focused());
  EXPECT_EQ(PlainlyDifferentPixels(Widget.grab().toImage(), Unfocused), 0);

  Driver->Click(*Button);
  ASSERT_TRUE(Button->Focused());
  const QImage Clicked = Widget.grab().toImage();
  Driver->PressKey(VK_UP);
  EXPECT_GT(PlainlyDifferentPixels(Clicked, Widget.grab().toImage()), 40);
}

// The message box itself, closed from a timer so that it cannot block.
TEST(QtMessageBox, WarningBoxHasItsCaptionTextIconAndOneButtonForReturnAndEscape) {
  for (int Key : {Qt::Key_Return, Qt::Key_Escape}) {
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Buttons = 0;
    QTimer::singleShot(0, [&] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!Box) return;
      Title = Box->windowTitle();
      Text = Box->text();
      Icon = Box->icon();
      Buttons = static_cast<int>(Box->buttons().size());
      KeyToBox(Box, static_cast<Qt::Key>(Key));
    });
    const TModalResult Result =
        MessageDlg(Sjis(u8"管理者として実行してください。"), mtWarning, 1u << mbOK);
    EXPECT_EQ(Result, mrOk);
    EXPECT_EQ(Title, QString::fromUtf8(u8"警告"));
    EXPECT_EQ(Text, QString::fromUtf8(u8"管理者として実行してください。"));
    EXPECT_EQ(Icon, QMessageBox::Warning);
    EXPECT_EQ(Buttons, 1);
  }
}

// Each box's icons are new icons, and Qt keeps the key of whatever it caches for them, also
// after the cache is cleared: while a box is up, the pixmap cache takes nothing. Afterwards it has
// the limit it had before, also when a box comes up from within another.
TEST(QtMessageBox, PixmapCacheTakesNothingWhileABoxIsUpAndHasItsLimitAfter) {
  const int DefaultLimit = QPixmapCache::cacheLimit();
  QPixmap Probe(8, 8);
  Probe.fill(Qt::red);
  const QString Key = QStringLiteral("clockshift-test-probe");
  struct Case {
    int Limit;
    bool Nested;
  };
  for (const Case& C : {Case{DefaultLimit, false}, Case{2048, false}, Case{2048, true}}) {
    SCOPED_TRACE(testing::Message() << "limit " << C.Limit << (C.Nested ? ", nested" : ""));
    QPixmapCache::setCacheLimit(C.Limit);
    std::vector<bool> TakenDuringBoxes;
    // Records whether the cache takes the probe while the active box is up, then closes it.
    const auto RecordAndClose = [&] {
      const QPointer<QWidget> Box = QApplication::activeModalWidget();
      if (!Box) return;
      TakenDuringBoxes.push_back(QPixmapCache::insert(Key, Probe));
      if (C.Nested && TakenDuringBoxes.size() == 1) {
        QTimer::singleShot(0, [&] {
          if (QWidget* Inner = QApplication::activeModalWidget()) {
            TakenDuringBoxes.push_back(QPixmapCache::insert(Key, Probe));
            KeyToBox(Inner, Qt::Key_Return);
          }
        });
        MessageDlg(Sjis(u8"内側"), mtError, 1u << mbOK);
        TakenDuringBoxes.push_back(QPixmapCache::insert(Key, Probe));
      }
      KeyToBox(Box, Qt::Key_Return);
    };
    QTimer::singleShot(0, RecordAndClose);
    EXPECT_EQ(MessageDlg(Sjis(u8"外側"), mtWarning, 1u << mbOK), mrOk);
    EXPECT_EQ(TakenDuringBoxes, std::vector<bool>(C.Nested ? 3 : 1, false));
    EXPECT_EQ(QPixmapCache::cacheLimit(), C.Limit);
    QPixmap Found;
    EXPECT_TRUE(QPixmapCache::insert(Key, Probe) && QPixmapCache::find(Key, &Found));
    QPixmapCache::remove(Key);
  }
  QPixmapCache::setCacheLimit(DefaultLimit);
}

} // namespace
