#include "ZYLCX_POEC.h"

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "ZYLEnv.h"
#include "ZYLFileServices.h"

namespace {

constexpr const char* SwitchName = "ZYLCX_POEC";

// The switch's file in a new private folder; empty when it cannot be made.
std::string MakeSwitchFile() {
  char folder[ZYLMaxPath] = {};
  if (ZYLGetTempDirectory(folder, ZYLMaxPath) < 0 || !folder[0]) return {};
  std::string pattern = std::string(folder) + "/ZYLCX_POEC.XXXXXX";
  if (!mkdtemp(pattern.data())) return {};  // mode 0700
  std::string name = pattern + "/" + SwitchName;
  std::FILE* file = std::fopen(name.c_str(), "wx");
  if (!file) return {};
  std::fclose(file);
  return name;
}

}  // namespace

const char* ZYLCX_POEC::IsOn() {
  static const std::string name = ZYLGetEnv(SwitchName) ? MakeSwitchFile() : std::string();
  return name.empty() ? nullptr : name.c_str();
}
