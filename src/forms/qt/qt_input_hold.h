#pragma once

#include <QObject>

namespace forms::qt {

// While it lives, the program's windows paint but take no input: no key, click, wheel, touch,
// drop or close reaches them, so no second change can start while the first one waits.
class TInputHold : public QObject {
public:
  TInputHold();
  ~TInputHold() override;
  TInputHold(const TInputHold&) = delete;
  TInputHold& operator=(const TInputHold&) = delete;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

} // namespace forms::qt
