#include "app/app_context.h"

#include <cassert>

namespace app {
namespace {

platform::SystemServices* CurrentServices = nullptr;
TFormatSettings CurrentSettings;

} // namespace

void InstallServices(platform::SystemServices* Instance) { CurrentServices = Instance; }

platform::SystemServices& Services() {
  assert(CurrentServices && "InstallServices before the window exists");
  return *CurrentServices;
}

const TFormatSettings& FormatSettings() { return CurrentSettings; }

void ReadFormatSettings() { CurrentSettings = Services().ReadFormatSettings(); }

} // namespace app
