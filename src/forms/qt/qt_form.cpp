#include "forms/qt/qt_form.h"

#include "forms/frame_hints.h"
#include "forms/qt/qt_frame.h"
#include "forms/qt/qt_text.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

namespace forms::qt {

void TFormWidget::closeEvent(QCloseEvent* Event) {
  Event->ignore();
  // A box is modal: the window system's close of a window it blocks (Qt 6.4 passes on the
  // compositor's xdg_toplevel.close) does not get past it, and only shows the box again.
  if (QWidget* Box = QApplication::activeModalWidget(); Box && Box != this) {
    BringBack(*Box);
    return;
  }
  if (!Detached()) Send(WM_CLOSE);
}

TQtForm::TQtForm(TWinControl& Control, const TCreateParams& Params, QWidget*)
    : TQtWindow(new TFormWidget(Control), Params) {
  Widget()->setWindowFlags(
      FrameFlags(FrameHints(Params.BorderStyle, Params.BorderIcons), Params.BorderStyle));
  new TFixedSizeKeeper(*Widget());
  if (!FrameHints(Params.BorderStyle, Params.BorderIcons).MinimizeBox)
    new TMinimizeUndoer(*Widget());
  Widget()->setFocusPolicy(Qt::NoFocus);
  if (!Params.Icon.empty()) Widget()->setWindowIcon(Icon(Params.Icon));
}

// A bare name is a resource of the program, as on Windows: a PNG image ":/icons/NAME.png", whose
// suffix spares Qt loading every image plug-in to sniff the format. Else a path.
QIcon TQtForm::Icon(const std::string& Name) {
  if (Name.find('/') != std::string::npos) return QIcon(ToQt(Name));
  return QIcon(QStringLiteral(":/icons/") + ToQt(Name) + QStringLiteral(".png"));
}

std::string TQtForm::Text() const { return Widget() ? FromQt(Widget()->windowTitle()) : ""; }

void TQtForm::SetText(const std::string& Text) {
  if (Widget()) Widget()->setWindowTitle(ToQt(Text));
}

// A form's bounds are its client area; a frame without a sizing border has a fixed size.
void TQtForm::SetBounds(const TRect& Bounds) {
  if (!Widget()) return;
  const int Width = Bounds.Right - Bounds.Left, Height = Bounds.Bottom - Bounds.Top;
  if (!FrameHints(Params().BorderStyle, Params().BorderIcons).Resizable)
    Widget()->setFixedSize(Width, Height);
  else
    Widget()->resize(Width, Height);
  if (Params().Position == poDesigned) Widget()->move(Bounds.Left, Bounds.Top);
}

void TQtForm::SetVisible(bool Visible) {
  if (!Widget()) return;
  if (Visible && !FShown && Params().Position == poScreenCenter) {
    if (QScreen* Screen = QGuiApplication::primaryScreen()) {
      QRect Frame = Widget()->frameGeometry();
      Frame.moveCenter(Screen->availableGeometry().center());
      Widget()->move(Frame.topLeft());
    }
  }
  FShown = FShown || Visible;
  TQtWindow::SetVisible(Visible);
}

void TQtForm::DefaultHandler(TMessage& Message) {
  if (Message.Msg != WM_CLOSE) return TQtWindow::DefaultHandler(Message);
  if (Widget()) Widget()->hide();
}

} // namespace forms::qt
