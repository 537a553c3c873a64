/*
 * Holds the one installed backend; null, the initial value, means controls work windowless.
 */
#include "forms/native.h"

namespace forms {
namespace {
TBackend* Installed = nullptr;
}
void InstallBackend(TBackend* Instance) { Installed = Instance; }
TBackend* CurrentBackend() { return Installed; }
} // namespace forms
