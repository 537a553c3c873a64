/*
 * Keeps one process-wide pointer to the system services and a stored copy of the user's
 * separators, so InstallServices must run before Services or ReadFormatSettings is called.
 */
#include "app/app_context.h"

#include <cassert>

namespace app {
namespace {

platform::TSystemServices* CurrentServices = nullptr;
TFormatSettings CurrentSettings;

} // namespace

void InstallServices(platform::TSystemServices* Instance) { CurrentServices = Instance; }

platform::TSystemServices& Services() {
  assert(CurrentServices && "InstallServices before the window exists");
  return *CurrentServices;
}

const TFormatSettings& FormatSettings() { return CurrentSettings; }

void ReadFormatSettings() { CurrentSettings = Services().ReadFormatSettings(); }

} // namespace app
