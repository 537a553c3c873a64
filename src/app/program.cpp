/*
 * Brackets the run with two global installs, services first in and last out, so start-up code and
 * the forms being destroyed can still reach both.
 */
#include "app/program.h"

#include "app/app_context.h"
#include "app/main_form.h"
#include "forms/forms.h"

namespace app {

int RunProgram(forms::TBackend& Backend, platform::TSystemServices& Services) {
  InstallServices(&Services);
  forms::InstallBackend(&Backend);
  Application->Guarded(Application, [] {
    ReadFormatSettings();
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
  Application->DestroyForms();
  forms::InstallBackend(nullptr);
  InstallServices(nullptr);
  return 0;
}

} // namespace app
