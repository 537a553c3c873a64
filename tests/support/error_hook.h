#pragma once

// The error report's hook (Application->OnException) set for the lifetime of a guard: the hook
// before it is back when the guard ends, also when a test fails half-way, so that no test's hook
// reaches the next test.
#include "forms/forms.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

class ErrorHook {
public:
  explicit ErrorHook(TExceptionEvent Hook)
      : FPrevious(std::exchange(Application->OnException, std::move(Hook))) {}
  ~ErrorHook() { Application->OnException = std::move(FPrevious); }
  ErrorHook(const ErrorHook&) = delete;
  ErrorHook& operator=(const ErrorHook&) = delete;

private:
  TExceptionEvent FPrevious;
};

// The errors reported while it lives: each one's text and the control it came from.
class ReportedErrors {
public:
  std::vector<std::string> Texts;
  std::vector<TObject*> Senders;

private:
  ErrorHook FHook{[this](TObject* Sender, const std::exception& E) {
    Texts.push_back(E.what());
    Senders.push_back(Sender);
  }};
};
