#pragma once

#include "forms/native.h"

#include <QPointer>
#include <QWidget>

namespace forms::qt {

class TPeerDefaults;

// What every Qt window of the form library shares: its widget, and the translations that are the
// same for every kind (child bounds, visibility, font, focus, text metrics). Each kind of window
// adds its own set-up and quirks, and its text, in its own class.
class TQtWindow : public TNativeWindow {
public:
  ~TQtWindow() override;
  TQtWindow(const TQtWindow&) = delete;
  TQtWindow& operator=(const TQtWindow&) = delete;

  // Null once Qt has destroyed the widget.
  QWidget* Widget() const { return FWidget; }

  // TNativeWindow
  void SetBounds(const TRect& Bounds) override;
  TRect ClientRect() const override;
  void SetVisible(bool Visible) override;
  void SetEnabled(bool Enabled) override;
  void SetFont(const TFont& Font) override;
  void SetFocus() override;
  int TextHeight(const TFont& Font, const std::string& Text) override;
  int TextWidth(const TFont& Font, const std::string& Text) override;
  void DefaultHandler(TMessage& Message) override;
  void SetAccessibleName(const std::string& Name) override;

protected:
  // Widget is one of our peers (TPeer), which this window owns from now on.
  template <class TWidget>
  TQtWindow(TWidget* Widget, const TCreateParams& Params) : TQtWindow(Widget, Widget, Params) {}

  const TCreateParams& Params() const { return FParams; }

private:
  TQtWindow(QWidget* Widget, TPeerDefaults* Defaults, const TCreateParams& Params);

  QPointer<QWidget> FWidget;
  TPeerDefaults* FDefaults;
  const TCreateParams FParams;
};

} // namespace forms::qt
