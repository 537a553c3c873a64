/*
 * Installs services, then the backend, runs start-up and the message loop under one guard, then
 * tears down in reverse order.
 */
#include "app/program.h"

#include "app/app_context.h"
#include "app/main_form.h"
#include "forms/forms.h"

namespace app {

int RunProgram(forms::TBackend& Backend, platform::TSystemServices& Services) {
  InstallServices(&Services);
  forms::InstallBackend(&Backend);
  int Status = 1; // also when an error escaped start-up
  Application->Guarded(Application, [&Status] {
    ReadFormatSettings();
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    // Asked here because DestroyForms below ends Form1; a refused start leaves Status at 1.
    if (Form1->IsAdmin()) Status = 0;
  });
  Application->DestroyForms();
  forms::InstallBackend(nullptr);
  InstallServices(nullptr);
  return Status;
}

} // namespace app
