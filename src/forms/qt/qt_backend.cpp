#include "forms/qt/qt_backend.h"

#include "forms/forms.h"
#include "forms/qt/compositor_frames.h"
#include "forms/qt/qt_accessible.h"
#include "forms/qt/qt_box_keys.h"
#include "forms/qt/qt_button.h"
#include "forms/qt/qt_edit.h"
#include "forms/qt/qt_fonts.h"
#include "forms/qt/qt_form.h"
#include "forms/qt/qt_frame.h"
#include "forms/qt/qt_group_box.h"
#include "forms/qt/qt_label.h"
#include "forms/qt/qt_panel.h"
#include "forms/qt/qt_text.h"
#include "forms/qt/qt_window.h"
#include "forms/wayland_frame.h"
#include "forms/window_kinds.h"
#include "rtl/text.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QMimeData>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace forms::qt {

TQtBackend::TQtBackend() {
  QApplication::setQuitOnLastWindowClosed(false); // the application ends with its main form
  InstallBackend(this);
  QAccessible::installFactory(AccessibleFactory);
}

TQtBackend::~TQtBackend() {
  QAccessible::removeFactory(AccessibleFactory);
  if (CurrentBackend() == this) InstallBackend(nullptr);
}

namespace {

// While one lives, Qt's pixmap cache has no room: an insert fails and keeps nothing, not even
// its key. Each message box makes its icon and its buttons' icons anew, so their pixmaps would
// sit in the cache under keys no later box asks for; clearing the cache afterwards frees the
// pixmaps, but Qt 6.4 keeps the keys (some 400 bytes a box). The limit comes back at the end.
class TPixmapCacheOff {
public:
  TPixmapCacheOff() : FLimit(QPixmapCache::cacheLimit()) { QPixmapCache::setCacheLimit(0); }
  ~TPixmapCacheOff() { QPixmapCache::setCacheLimit(FLimit); }
  TPixmapCacheOff(const TPixmapCacheOff&) = delete;
  TPixmapCacheOff& operator=(const TPixmapCacheOff&) = delete;

private:
  const int FLimit;
};

struct TQtClasses {
  using Form = TQtForm;
  using Edit = TQtEdit;
  using Button = TQtButton;
  using Label = TQtLabel;
  using Panel = TQtPanel;
  using GroupBox = TQtGroupBox;
};

} // namespace

std::unique_ptr<TNativeWindow> TQtBackend::CreateNativeWindow(TWinControl& Control,
                                                              const TCreateParams& Params) {
  QWidget* Parent = nullptr;
  if (Params.Parent) Parent = static_cast<TQtWindow*>(Params.Parent)->Widget();
  std::unique_ptr<TQtWindow> Window =
      MakeNativeWindow<TQtWindow, TQtClasses>(Params.Kind, Control, Params, Parent);
  Window->SetText(Params.Caption);
  Window->SetBounds({Params.X, Params.Y, Params.X + Params.Width, Params.Y + Params.Height});
  return Window;
}

void TQtBackend::RunLoop() { QApplication::exec(); }

void TQtBackend::QuitLoop() { QApplication::quit(); }

void TQtBackend::ProcessMessages() { QApplication::processEvents(); }

void TQtBackend::Post(std::function<void()> Task) {
  QMetaObject::invokeMethod(
      qApp, [Task = std::move(Task)] { Application->Guarded(Application, Task); },
      Qt::QueuedConnection);
}

bool TQtBackend::ClipboardHasText() {
  const QMimeData* Data = QApplication::clipboard()->mimeData();
  return Data && Data->hasText();
}

std::string TQtBackend::ClipboardText() {
  // A NUL byte ends the text, as it does on Windows; else the paste test would vet only the text
  // before it while the field took the whole.
  const std::string Text = FromQt(QApplication::clipboard()->text());
  return Text.substr(0, Text.find('\0'));
}

void TQtBackend::SetClipboardText(const std::string& Text) {
  // The clipboard keeps what it is given: 0x5C stays a backslash there.
  const std::u16string Wide = SjisToUtf16(Text);
  QApplication::clipboard()->setText(
      QString::fromUtf16(Wide.data(), static_cast<qsizetype>(Wide.size())));
}

void TQtBackend::ClearClipboard() { QApplication::clipboard()->clear(); }

void TQtBackend::Beep(unsigned) { QApplication::beep(); }

namespace {
// How long after a box was shown anew the keyboard passing through the window it blocks is the
// compositor's doing, not the user's.
constexpr int kRemapPauseMs = 500;
} // namespace

TModalResult TQtBackend::ShowMessageBox(const std::string& Text, const std::string& Caption,
                                        TMsgDlgType Type, TMsgDlgButtons Buttons) {
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  switch (Type) {
  case mtWarning: Icon = QMessageBox::Warning; break;
  case mtError: Icon = QMessageBox::Critical; break;
  case mtInformation: Icon = QMessageBox::Information; break;
  case mtConfirmation: Icon = QMessageBox::Question; break;
  case mtCustom: break;
  }
  QMessageBox::StandardButtons Standard;
  if (Buttons & (1u << mbYes)) Standard |= QMessageBox::Yes;
  if (Buttons & (1u << mbNo)) Standard |= QMessageBox::No;
  if (Buttons & (1u << mbOK)) Standard |= QMessageBox::Ok;
  if (Buttons & (1u << mbCancel)) Standard |= QMessageBox::Cancel;
  if (!Standard) Standard = QMessageBox::Ok;
  // The active window owns the box and is made active again, with the keyboard, once the box
  // closes: a window system need not do it by itself.
  const QPointer<QWidget> Owner = QApplication::activeWindow();
  int Answer = 0;
  {
    const TPixmapCacheOff CacheOff;
    QMessageBox Box(Icon, ToQt(Caption), ToQt(Text), Standard, Owner);
    const TFrameHints Hints = MessageBoxFrameHints();
    Box.setWindowFlags(FrameFlags(Hints, bsDialog));
    new TFixedSizeKeeper(Box);
    if (!Hints.MinimizeBox) new TMinimizeUndoer(Box);
    if (Standard == QMessageBox::Ok) {
      // The one button answers Return and Escape alike.
      Box.setDefaultButton(QMessageBox::Ok);
      Box.setEscapeButton(QMessageBox::Ok);
    }
    const TBoxKeyFilter Keys(Box);
    // The window it blocks taking the keyboard (a click on it) shows the box again: the window
    // system may have minimized it. Mapping the box anew moves the keyboard through that window
    // on some compositors (sway): not once more right after.
    QElapsedTimer Remapped;
    QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, &Box, [&Box, &Remapped](QWindow* Focus) {
          if (!Focus || Focus == Box.windowHandle() || QApplication::activeModalWidget() != &Box)
            return;
          if (Remapped.isValid() && Remapped.elapsed() < kRemapPauseMs) return;
          QTimer::singleShot(0, &Box, [&Box, &Remapped] {
            Remapped.start();
            BringBack(Box);
          });
        });
    // A loop of our own rather than exec(): the box may hide and show again (BringBack) without
    // ending it; only an answer does.
    Box.setWindowModality(Qt::ApplicationModal);
    QEventLoop Loop;
    QObject::connect(&Box, &QDialog::finished, &Loop, &QEventLoop::quit);
    Box.show();
    Loop.exec(QEventLoop::DialogExec);
    Answer = Box.standardButton(Box.clickedButton());
  }
  if (Owner) Owner->activateWindow();
  switch (Answer) {
  case QMessageBox::Ok: return mrOk;
  case QMessageBox::Cancel: return mrCancel;
  case QMessageBox::Yes: return mrYes;
  case QMessageBox::No: return mrNo;
  default: return mrCancel;
  }
}

// TQtApplication

namespace {

void SayNoDisplay(const char* Detail) {
  std::fprintf(stderr, "%s: 画面に接続できません%s。\n", Application->Title.c_str(), Detail);
}

// Qt's messages while its platform starts: held back, so that a display that cannot be reached
// ends the program with one line of ours instead of Qt's warnings and abort.
std::vector<std::string>* HeldMessages = nullptr;

void HoldMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type == QtFatalMsg) {
    SayNoDisplay("");
    std::_Exit(1);
  }
  if (HeldMessages) HeldMessages->push_back(qFormatLogMessage(Type, Context, Text).toStdString());
}

// Qt's own handler, behind ours once Qt has started.
QtMessageHandler QtHandler = nullptr;

// Qt's Wayland plug-in may report a broken connection from two threads at once before it ends
// the process: a message that repeats the one just passed on is left out.
void PassOnceEach(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  static std::mutex Lock;
  static QString Last;
  const std::lock_guard Guard(Lock);
  if (Text == Last) return;
  Last = Text;
  if (QtHandler) return QtHandler(Type, Context, Text);
  std::fprintf(stderr, "%s\n", qFormatLogMessage(Type, Context, Text).toLocal8Bit().constData());
}

// Whether the environment names any display for Qt to use.
bool DisplayNamed() {
  for (const char* Name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* Value = std::getenv(Name); Value && *Value) return true;
  return false;
}

// Qt's platform plug-ins end the process with exit() when the display goes (the X server or the
// compositor ended). The static application object would then destroy the forms' widgets after
// Qt's own state is gone: end at once instead, the plug-in's line on stderr saying why.
const TQtApplication* LiveApplication = nullptr;

void EndWithLostDisplay() {
  if (!LiveApplication) return;
  std::fflush(nullptr);
  std::_Exit(1);
}

// How long the compositor may take to list its globals and choose a trial window's frame: past
// that Qt keeps its own frame. The wait ends with the answers (a few milliseconds); only a
// compositor that is slower to answer meets the limit, and Qt's own first round trips wait for
// that one at least as long. On a loaded machine a compositor can take more than a tenth of a
// second to answer.
constexpr int kCompositorTimeoutMs = 1000;

} // namespace

TQtApplication::TQtApplication(int& argc, char** argv) {
  // Registered before Qt creates its own statics, so that it runs before their destructors.
  static const bool Registered = std::atexit(EndWithLostDisplay) == 0;
  if (Registered) LiveApplication = this;
  if (!DisplayNamed()) {
    SayNoDisplay(" (DISPLAY も WAYLAND_DISPLAY もありません)");
    return;
  }
  // Where the compositor draws the frames, Qt's is left out before Qt reads its environment.
  const TEnvironment Env = [](const char* Name) -> const char* { return std::getenv(Name); };
  // The compositor's answers come while the fonts are set up.
  std::optional<TCompositorFramesQuery> Compositor;
  if (ClientFrameUndecided(Env))
    Compositor.emplace(QGuiApplication::desktopFileName().toStdString(), kCompositorTimeoutMs);
  LoadFontAliases();
  if (Compositor && CompositorDrawsFrames(Compositor->Answer()))
    setenv(kNoClientFrameVariable, kNoClientFrameValue, 0);
  std::vector<std::string> Held;
  HeldMessages = &Held;
  QtHandler = qInstallMessageHandler(HoldMessage);
  FApplication = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(PassOnceEach);
  HeldMessages = nullptr;
  for (const std::string& Message : Held) std::fprintf(stderr, "%s\n", Message.c_str());
  FBackend = std::make_unique<TQtBackend>();
}

int TQtApplication::Finish(int Status) {
  // Qt 6.4's Wayland plug-in reads the connection in two threads. The main thread prepares the
  // reads of one of them; stopped before it ran again (a loaded machine), that thread ends
  // without the read it was prepared for, and the other, waiting for that read, never ends, nor
  // the teardown that waits for it. A process that ends needs none of it: the compositor drops
  // the windows with the connection.
  if (FApplication && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    std::_Exit(Status);
  }
  return Status;
}

TQtApplication::~TQtApplication() {
  LiveApplication = nullptr;
  FBackend.reset();
  FApplication.reset();
}

} // namespace forms::qt
