/*
 * Turns the test suite's platform-neutral input calls into Qt events and starts the Qt application
 * that the tests run on. Keys and composed text go to whichever widget holds the focus at that
 * moment, while clicks, drags, pastes and drops go to the widget behind the control passed in. The
 * input calls mostly end by running the event loop once, so their effects can be checked on
 * return. A form should be made active through WaitActive before typing, or there may be no focus
 * widget to receive the keys.
 */
#include "forms/box_keys.h"
#include "forms/forms.h"
#include "forms/qt/qt_backend.h"
#include "forms/qt/qt_edit.h"
#include "forms/qt/qt_window.h"
#include "input_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Null as long as the control has no window handle. WaitActive alone checks for that; the other
// callers need a control whose window exists.
QWidget* WidgetOf(TWinControl& Control) {
  auto* Window = static_cast<forms::qt::TQtWindow*>(Control.Handle());
  return Window ? Window->Widget() : nullptr;
}

Qt::Key QtKey(Word Vk) {
  // Digits and capital letters have the same codes in both sets, so '5' (0x35) is Qt::Key_5
  // without a table. Lower-case codes must not pass here, as they stand for other virtual keys:
  // 0x70 is VK_F1, not 'p'.
  if ((Vk >= '0' && Vk <= '9') || (Vk >= 'A' && Vk <= 'Z')) return static_cast<Qt::Key>(Vk);
  switch (Vk) {
  case VK_BACK: return Qt::Key_Backspace;
  case VK_TAB: return Qt::Key_Tab;
  case VK_RETURN: return Qt::Key_Return;
  case VK_ESCAPE: return Qt::Key_Escape;
  case VK_SPACE: return Qt::Key_Space;
  case VK_END: return Qt::Key_End;
  case VK_HOME: return Qt::Key_Home;
  case VK_LEFT: return Qt::Key_Left;
  case VK_UP: return Qt::Key_Up;
  case VK_RIGHT: return Qt::Key_Right;
  case VK_DOWN: return Qt::Key_Down;
  case VK_INSERT: return Qt::Key_Insert;
  case VK_DELETE: return Qt::Key_Delete;
  case VK_OEM_MINUS: return Qt::Key_Minus;
  case VK_OEM_PERIOD: return Qt::Key_Period;
  default: return Qt::Key_unknown;
  }
}

Qt::KeyboardModifiers QtModifiers(TShiftState Shift) {
  Qt::KeyboardModifiers Result;
  if (Shift.Contains(ssShift)) Result |= Qt::ShiftModifier;
  if (Shift.Contains(ssCtrl)) Result |= Qt::ControlModifier;
  if (Shift.Contains(ssAlt)) Result |= Qt::AltModifier;
  return Result;
}

// QTest events under the offscreen platform.
class QtInputDriver : public InputDriver {
public:
  bool WaitActive(TForm& Form) override {
    QWidget* Window = WidgetOf(Form);
    if (!Window) return false;
    Window->activateWindow();
    return QTest::qWaitForWindowActive(Window);
  }

  void Process() override { QApplication::processEvents(); }

  void PressKey(Word VirtualKey, TShiftState Shift) override {
    QTest::keyClick(Target(), QtKey(VirtualKey), QtModifiers(Shift));
    Process();
  }

  // Goes by code points, not bytes, and asks for the target again at each character, so text
  // follows a focus that moves midway.
  void TypeText(const std::string& Text) override {
    for (const char32_t C : QString::fromStdString(Text).toUcs4()) {
      if (C < 0x80) {
        QTest::keyClick(Target(), static_cast<char>(C));
        continue;
      }
      // The key as Qt's keyboard mapping reports it: any decimal digit is Key_0 to Key_9,
      // another character its upper case.
      const auto Key = static_cast<Qt::Key>(QChar::isDigit(C) ? Qt::Key_0 + QChar::digitValue(C)
                                                              : QChar::toUpper(C));
      // A full-width 7 (U+FF17) has digit value 7 and goes out as Key_7 (0x30 + 7), with the
      // full-width character still as its text.
      QTest::sendKeyEvent(QTest::Click, Target(), Key, QString::fromUcs4(&C, 1), Qt::NoModifier);
    }
    Process();
  }

  void Click(TWinControl& Control) override {
    QWidget* Widget = WidgetOf(Control);
    QTest::mouseClick(Widget, Qt::LeftButton, {}, Widget->rect().center());
    Process();
  }

  // From and To are fractions of the widget's width: on a widget 200 pixels wide, 0.25 presses at
  // x = 50. The height stays at the middle.
  void Drag(TWinControl& Control, double From, double To) override {
    QWidget* Widget = WidgetOf(Control);
    const auto At = [Widget](double Fraction) {
      return QPoint(static_cast<int>(Widget->width() * Fraction), Widget->height() / 2);
    };
    QTest::mousePress(Widget, Qt::LeftButton, {}, At(From));
    QTest::mouseMove(Widget, At(To));
    QTest::mouseRelease(Widget, Qt::LeftButton, {}, At(To));
    Process();
  }

  void ContextMenuPaste(TWinControl& Edit) override {
    auto* Widget = static_cast<forms::qt::TEditWidget*>(WidgetOf(Edit));
    std::unique_ptr<QMenu> Menu(Widget->CreateContextMenu());
    // The menu is never shown, so nothing blocks. The '&' that marks a mnemonic is removed first,
    // since "&Paste" would not match.
    for (QAction* Action : Menu->actions())
      if (Action->text().remove('&').startsWith("Paste")) Action->trigger();
    Process();
  }

  // True means that the events were sent, not that the widget accepted them; the caller has to
  // look at the text.
  bool Drop(TWinControl& Edit, const std::string& Text) override {
    QWidget* Widget = WidgetOf(Edit);
    QMimeData Data;
    Data.setText(QString::fromStdString(Text));
    const QPoint At = Widget->rect().center();
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Enter);
    QDragMoveEvent Move(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Move);
    QDropEvent Drop(QPointF(At), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Drop);
    Process();
    return true;
  }

  bool MiddleClickPaste(TWinControl& Edit, const std::string& Text) override {
    QClipboard* Board = QApplication::clipboard();
    // False tells the caller that this platform has no selection clipboard and that nothing was
    // tried.
    if (!Board->supportsSelection()) return false;
    Board->setText(QString::fromStdString(Text), QClipboard::Selection);
    QWidget* Widget = WidgetOf(Edit);
    QTest::mouseClick(Widget, Qt::MiddleButton, {}, Widget->rect().center());
    Process();
    return true;
  }

  bool SetForeignClipboardText(const std::string& Utf8) override {
    auto* Data = new QMimeData;
    const QByteArray Bytes(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
    Data->setData(QStringLiteral("text/plain;charset=utf-8"), Bytes);
    Data->setData(QStringLiteral("text/plain"), Bytes);
    // The clipboard takes ownership of Data, hence the plain new.
    QApplication::clipboard()->setMimeData(Data);
    return true;
  }

  // Sent straight to the widget, so it arrives even where the widget has input methods switched
  // off.
  void CommitComposition(const std::string& Utf8) override {
    QInputMethodEvent Commit;
    Commit.setCommitString(QString::fromStdString(Utf8));
    QApplication::sendEvent(Target(), &Commit);
    Process();
  }

  // Call this before the box opens, because opening it blocks the caller. Text is written later,
  // from the timer, and must live until then.
  void AnswerNextMessageBox(std::string* Text) override {
    // Looks again until the box's own event loop runs.
    auto* Timer = new QTimer(qApp);
    QObject::connect(Timer, &QTimer::timeout, Timer, [Timer, Text] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!Box) return;
      Timer->deleteLater();
      // The wait below runs the event loop; a timer still running would fire again there and
      // answer the same box twice.
      Timer->stop();
      *Text = Box->text().toStdString();
      // As the user would, once the box takes keys.
      QTest::qWait(static_cast<int>(forms::kBoxKeyQuietMs) + 20);
      QTest::keyClick(Box, Qt::Key_Return);
    });
    Timer->start(10);
  }

private:
  // The active window stands in when no widget has the focus; null when there is neither.
  static QWidget* Target() {
    QWidget* Focus = QApplication::focusWidget();
    return Focus ? Focus : QApplication::activeWindow();
  }
};

// The window system lives as long as the test program.
class QtEnvironment : public testing::Environment {
public:
  void SetUp() override {
    FApplication = std::make_unique<forms::qt::TQtApplication>(FArgc, FArgv);
  }
  void TearDown() override {
    // The forms go before the window system does.
    Application->DestroyForms();
    FApplication.reset();
  }

private:
  // Qt needs argc and argv to stay valid as long as the application object, so they are members,
  // declared before FApplication and thus destroyed after it.
  int FArgc = 1;
  char FName[16] = "behaviour_tests";
  char* FArgv[2] = {FName, nullptr};
  std::unique_ptr<forms::qt::TQtApplication> FApplication;
};

// Registered during static initialization, before any test runs; GoogleTest owns and deletes the
// environment.
const auto* const Environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

std::unique_ptr<InputDriver> CreateInputDriver() { return std::make_unique<QtInputDriver>(); }
