#pragma once

#include "forms/box_keys.h"

#include <QObject>

class QEvent;
class QWidget;

namespace forms::qt {

// Applies the core's TBoxKeyGuard to one open box: while it lives, a key to the box or one of
// its buttons that the guard does not let through is dropped, its shortcut included.
class TBoxKeyFilter final : public QObject {
public:
  explicit TBoxKeyFilter(QWidget& Box);
  ~TBoxKeyFilter() override;
  TBoxKeyFilter(const TBoxKeyFilter&) = delete;
  TBoxKeyFilter& operator=(const TBoxKeyFilter&) = delete;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QWidget& FBox;
  TBoxKeyGuard FGuard;
};

} // namespace forms::qt
