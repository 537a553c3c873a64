#pragma once

#include "forms/qt/qt_peer.h"
#include "forms/qt/qt_window.h"

#include <QCloseEvent>
#include <QWidget>

namespace forms::qt {

// A form's top-level widget; closing it asks the form (WM_CLOSE), which hides it itself.
class TFormWidget : public TPeer<QWidget> {
public:
  using TPeer::TPeer;

protected:
  void closeEvent(QCloseEvent* Event) override;
};

// A form: a top-level window framed after its border style, with its icon and caption. Its
// bounds are its client area, and it is placed by its position when it first shows.
class TQtForm final : public TQtWindow {
public:
  TQtForm(TWinControl& Control, const TCreateParams& Params, QWidget* Parent);

  std::string Text() const override;
  void SetText(const std::string& Text) override;
  void SetBounds(const TRect& Bounds) override;
  void SetVisible(bool Visible) override;
  void DefaultHandler(TMessage& Message) override;

private:
  static QIcon Icon(const std::string& Name);

  bool FShown = false;
};

} // namespace forms::qt
