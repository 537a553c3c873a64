#include "forms/native.h"

namespace forms {
namespace {
Backend* Installed = nullptr;
}
void InstallBackend(Backend* Instance) { Installed = Instance; }
Backend* CurrentBackend() { return Installed; }
} // namespace forms
