#include "platform/posix/secure_start.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unistd.h>

extern char** environ;

namespace platform::posix {

namespace {

// glibc drops these itself for set-uid programs (its unsecvars list), but not for a program
// started by root or through sudo, plus the modules that a GTK platform theme loads.
constexpr std::array kUntrustedNames = {"GCONV_PATH",
                                        "GETCONF_DIR",
                                        "GLIBC_TUNABLES",
                                        "HOSTALIASES",
                                        "LOCALDOMAIN",
                                        "LOCPATH",
                                        "MALLOC_TRACE",
                                        "NIS_PATH",
                                        "NLSPATH",
                                        "RESOLV_HOST_CONF",
                                        "RES_OPTIONS",
                                        "TMPDIR",
                                        "TZDIR",
                                        "XLOCALEDIR",
                                        "GTK_MODULES",
                                        "GTK3_MODULES",
                                        "GTK_PATH",
                                        "GTK_EXE_PREFIX",
                                        "GTK_DATA_PREFIX",
                                        "GTK_IM_MODULE_FILE",
                                        "GIO_EXTRA_MODULES",
                                        "GIO_MODULE_DIR",
                                        "GDK_PIXBUF_MODULE_FILE",
                                        "GDK_PIXBUF_MODULEDIR"};

// Qt and QML variables with one of these in their name name a place or a plug-in: plug-in and
// import paths, font and keyboard folders, configuration files, plug-in debugging.
constexpr std::array kQtPlaceWords = {"PATH", "DIR", "ROOT", "PLUGIN", "CONF"};

bool IsQtPlace(std::string_view Name) {
  if (!Name.starts_with("QT_") && !Name.starts_with("QML")) return false;
  return std::any_of(kQtPlaceWords.begin(), kQtPlaceWords.end(), [Name](std::string_view Word) {
    return Name.find(Word) != std::string_view::npos;
  });
}

} // namespace

bool IsUntrustedVariable(std::string_view Name) {
  if (Name.starts_with("LD_")) return true;
  if (std::find(kUntrustedNames.begin(), kUntrustedNames.end(), Name) != kUntrustedNames.end())
    return true;
  return IsQtPlace(Name);
}

std::vector<std::string> UntrustedVariables(const char* const* Environment) {
  std::vector<std::string> Names;
  for (const char* const* Entry = Environment; Entry && *Entry; ++Entry) {
    const std::string_view Text = *Entry;
    const std::string Name{Text.substr(0, Text.find('='))};
    if (IsUntrustedVariable(Name) && std::find(Names.begin(), Names.end(), Name) == Names.end())
      Names.push_back(Name);
  }
  return Names;
}

TProcessRights CurrentProcessRights(const std::function<bool()>& MaySetClock) {
  // The saved ids do not matter here: only the real and the effective ones are compared.
  const uid_t EffectiveUser = geteuid();
  TProcessRights Rights;
  Rights.SetId = getuid() != EffectiveUser || getgid() != getegid();
  Rights.Privileged = EffectiveUser == 0 || MaySetClock();
  return Rights;
}

bool SecureStart(const TProcessRights& Rights, std::FILE* Err) {
  if (Rights.SetId) {
    std::fputs("clockshift: set-uid や set-gid では起動できません。"
               "時刻の変更はシステムの時刻サービスが許可します。\n",
               Err);
    return false;
  }
  if (!Rights.Privileged) return true;
  // glibc's unsetenv removes every entry of a name, also one that appears twice.
  for (const std::string& Name : UntrustedVariables(environ)) unsetenv(Name.c_str());
  return true;
}

} // namespace platform::posix
