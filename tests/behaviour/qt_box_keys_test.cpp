// A box that opens while the user is typing, into another program's password dialog say, does
// not take the keys meant for that dialog: a key counts only once the keyboard was quiet.
#include "forms/box_keys.h"
#include "forms/dialogs.h"
#include "rtl/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kQuietMs = static_cast<int>(forms::kBoxKeyQuietMs);

// Where a key to the box goes: its focused button, or the box itself.
QWidget* Target(QWidget* Box) {
  QWidget* Focus = QApplication::focusWidget();
  return Focus && Focus->window() == Box ? Focus : Box;
}

// Each key that answers a one-button box: typed as the box opens, while typing goes on, and
// held; the box is still open after all of them, and the same key closes it after a pause.
TEST(QtBoxKeys, AKeyTypedBeforeTheKeyboardWasQuietDoesNotCloseTheBox) {
  for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    SCOPED_TRACE(testing::Message() << "key " << Qt::Key(Key));
    std::vector<std::string> Open; // after each step, whether the box was still there
    bool Answered = false;
    QTimer::singleShot(0, [&] {
      const QPointer<QWidget> Box = QApplication::activeModalWidget();
      if (!Box) return;
      const auto Step = [&](const char* Name) {
        QTest::qWait(30);
        Open.push_back(std::string(Name) + (Box && Box->isVisible() ? ": open" : ": closed"));
      };
      QTest::keyClick(Target(Box), Key);
      Step("at once");
      // Typing on, a key every 200 ms for longer than the quiet time.
      for (int I = 0; I < 4 && Box; ++I) {
        QTest::qWait(170);
        QTest::keyClick(Target(Box), Qt::Key_A);
      }
      QTest::keyClick(Target(Box), Key);
      Step("typing on");
      // Held: the key repeats.
      for (int I = 0; I < 20 && Box; ++I) {
        QTest::keyPress(Target(Box), Key, Qt::NoModifier);
        QTest::qWait(30);
      }
      if (Box) QTest::keyRelease(Target(Box), Key, Qt::NoModifier);
      Step("held");
      QTest::qWait(kQuietMs + 20);
      if (!Box) return;
      Answered = true;
      QTest::keyClick(Target(Box), Key);
    });
    EXPECT_EQ(MessageDlg(Sjis(u8"時刻を変更できませんでした。"), mtError, 1u << mbOK), mrOk);
    EXPECT_EQ(Open, (std::vector<std::string>{"at once: open", "typing on: open", "held: open"}));
    EXPECT_TRUE(Answered) << "the box closed before the key after the pause";
  }
}

// A click is deliberate: it answers the box at once.
TEST(QtBoxKeys, AClickAnswersTheBoxAtOnce) {
  QTimer::singleShot(0, [] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (QAbstractButton* Ok = Box ? Box->button(QMessageBox::Ok) : nullptr)
      QTest::mouseClick(Ok, Qt::LeftButton);
  });
  QTimer Limit;
  Limit.setSingleShot(true);
  bool Late = false;
  QObject::connect(&Limit, &QTimer::timeout, [&] {
    Late = true;
    if (QWidget* Box = QApplication::activeModalWidget()) Box->close();
  });
  Limit.start(kQuietMs);
  EXPECT_EQ(MessageDlg(Sjis(u8"確認"), mtError, 1u << mbOK), mrOk);
  EXPECT_FALSE(Late);
}

} // namespace
