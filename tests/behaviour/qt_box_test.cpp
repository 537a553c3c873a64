// What only the Qt backend has to get right about a box: Qt 6.4 passes the compositor's close
// of a window on even while a box blocks it, and its client-side frame on Wayland offers to
// minimize a box whatever the box's flags say.
#include "form1_fixture.h"
#include "forms/dialogs.h"
#include "forms/qt/qt_window.h"
#include "rtl/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

using QtBox = OffsetDialog;

TEST_F(QtBox, NeitherAClosedMainWindowNorAMinimizeLosesTheBox) {
  ShowRealMessageBoxes();
  QWidget* Main = static_cast<forms::qt::TQtWindow*>(Form->Handle())->Widget();
  struct Seen {
    bool BoxUp = false, MainShown = false, BoxShown = false, BoxMinimized = true, BoxModal = false;
  };
  Seen AfterClose, AfterMinimize;
  const auto Look = [&](Seen& S, QWidget* Box) {
    S.MainShown = Main->isVisible();
    S.BoxShown = Box->isVisible();
    S.BoxMinimized = Box->isMinimized();
    S.BoxModal = QApplication::activeModalWidget() == Box;
    S.BoxUp = true;
  };
  QTimer::singleShot(0, [&] {
    const QPointer<QWidget> Box = QApplication::activeModalWidget();
    if (!Box) return;
    Main->close(); // what Qt does with the compositor's xdg_toplevel.close
    QApplication::processEvents();
    Look(AfterClose, Box);
    Box->setWindowState(Qt::WindowMinimized); // what Qt's frame does for its minimize button
    for (int I = 0; I < 5; ++I) QApplication::processEvents();
    Look(AfterMinimize, Box);
    // A click answers at once; a key would wait for the keyboard to be quiet first.
    if (auto* Answered = qobject_cast<QMessageBox*>(Box.data()))
      Answered->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageDlg(Sjis(u8"時刻を変更できませんでした。"), mtError, 1u << mbOK), mrOk);
  ASSERT_TRUE(AfterClose.BoxUp && AfterMinimize.BoxUp);
  EXPECT_TRUE(AfterClose.MainShown);
  EXPECT_TRUE(AfterClose.BoxShown && AfterClose.BoxModal);
  EXPECT_TRUE(AfterMinimize.BoxShown && AfterMinimize.BoxModal);
  EXPECT_FALSE(AfterMinimize.BoxMinimized);
  EXPECT_TRUE(Form->Visible());
  // Without a box the close reaches the form.
  Main->close();
  EXPECT_FALSE(Form->Visible());
}

} // namespace
