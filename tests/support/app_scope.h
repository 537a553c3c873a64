#pragma once

// What a test of Form1 sets in the program's globals, each taken back when the test ends, also
// when it fails half-way: the services, the error report's hook and the forms made meanwhile.
#include "app/app_context.h"
#include "forms/forms.h"
#include "rtl/fpu.h"
#include "support/error_hook.h"

#include <utility>

class AppScope {
public:
  AppScope(platform::TSystemServices& Services, TExceptionEvent OnError)
      : FHook(std::move(OnError)) {
    InitFloatingPoint();
    app::InstallServices(&Services);
  }
  ~AppScope() {
    Application->DestroyForms();
    // The window system lets go of the destroyed windows; posted tasks of the forms do nothing.
    Application->ProcessMessages();
    app::InstallServices(nullptr);
  }
  AppScope(const AppScope&) = delete;
  AppScope& operator=(const AppScope&) = delete;

private:
  ErrorHook FHook;
};
