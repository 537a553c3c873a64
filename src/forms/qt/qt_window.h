#pragma once

#include "forms/native.h"

#include <QPointer>
#include <QWidget>

namespace forms::qt {

class TPeerDefaults;
class TEditWidget;
class TQtBackend;

// One native window of the form library: a Qt widget and the translations to it.
class TQtWindow : public TNativeWindow {
public:
  TQtWindow(QWidget* Widget, TPeerDefaults* Defaults, const TCreateParams& Params);
  ~TQtWindow() override;

  QWidget* Widget() const { return FWidget; }

  std::string Text() const override;
  void SetText(const std::string& Text) override;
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
  QPointer<QWidget> FWidget;
  TPeerDefaults* FDefaults;
  TCreateParams FParams;
  bool FShown = false;
};

// The edit window: limit, read-only, selection and the formatting rectangle.
class TQtEditWindow : public TQtWindow {
public:
  TQtEditWindow(TEditWidget* Widget, const TCreateParams& Params);

  std::string Text() const override;
  void SetText(const std::string& Text) override;
  TRect ClientRect() const override;
  void DefaultHandler(TMessage& Message) override;
  void SetMaxLength(int MaxLength) override;
  void SetReadOnly(bool ReadOnly) override;
  void GetSelection(int& Start, int& End) const override;
  void SetSelection(int Start, int End) override;
  // Applied as top alignment plus text margins round the rectangle.
  void SetFormatRect(const TRect& Rect) override;

private:
  TEditWidget* Edit() const;
  int FrameWidth() const;
};

} // namespace forms::qt
