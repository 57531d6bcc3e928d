/*
 * Stands in for a program by copying each argument vector into one static record, which Calls
 * returns by reference, so a later Install also empties what an earlier caller still refers to.
 */
#include "ZYLUuidMenderFake.h"

#include "ZYLProcess.h"

namespace {
std::vector<std::vector<std::string>>& Record() {
  static std::vector<std::vector<std::string>> calls;
  return calls;
}
int Run(const char* const* iArgv) {
  std::vector<std::string> call;
  for (const char* const* arg = iArgv; arg && *arg; ++arg) call.emplace_back(*arg);
  Record().push_back(std::move(call));
  return 0;
}
}  // namespace

void ZYLUuidMenderFake::Install() {
  Record().clear();
  ZYLSetProgramFake(ProgramName, &Run);
}

void ZYLUuidMenderFake::Uninstall() { ZYLSetProgramFake(ProgramName, nullptr); }

const std::vector<std::vector<std::string>>& ZYLUuidMenderFake::Calls() { return Record(); }
