/*
 * Starts a Pro/Engineer session, retrieves models through it and ends it. gStarted is shared by
 * start and end, and LoadProEModel turns toolkit results into the converter's codes, keeping a
 * lost connection apart from a file that cannot be read.
 */
#include "ZYLProESession.h"

#include "ZYLConverterUtilities.h"
#include "ZYLProEContext.h"

#include <cstdlib>

namespace {
// Set once the start succeeded: a session whose connection was lost still
// holds what the toolkit handed out until it is ended.
bool gStarted = false;
}  // namespace

int StartProEngineer(std::ostream& oMessages) {
  if (ZYLProSessionIsConnected()) return 0;
  oMessages << "Starting Pro/Engineer...\n\n";
  const char* script = getenv("PROE_STARTUP_SCRIPT");
  std::string command = std::string(script ? script : "") + " -g:no_graphics -i:rpc_input";
  if (command.size() > ZYLPRO_COMMAND_MAX) return -1;
  if (ZYLProSessionStart(command.c_str(), nullptr) != PRO_TK_NO_ERROR) return -1;
  gStarted = true;
  return 0;
}

void EndProEngineer() {
  // After a lost connection the first test is false and gStarted alone still lets the end run;
  // clearing it afterwards keeps a later call from ending the session twice.
  if (ZYLProSessionIsConnected() || gStarted) ZYLProSessionEnd();
  gStarted = false;
}

int LoadProEModel(const std::string& iPath, const std::string& iKind, ZYLProMdl* oModel) {
  std::string directory, name;
  if (ZYLConvSplitPath(iPath, directory, name) != ZYLConvOK) return ZYLProERetrieve;
  wchar_t kept[ZYLPRO_PATH_SIZE], folder[ZYLPRO_PATH_SIZE], file[ZYLPRO_PATH_SIZE];
  int rc = ProDirectoryCurrentGet(kept);
  if (rc != PRO_TK_NO_ERROR) return rc == PRO_TK_COMM_ERROR ? ZYLProECommError : ZYLProERetrieve;
  if (ZYLProTextToWide(directory.c_str(), folder, ZYLPRO_PATH_SIZE) != 0 ||
      ZYLProTextToWide(name.c_str(), file, ZYLPRO_PATH_SIZE) != 0)
    return ZYLProERetrieve;
  rc = ProDirectoryChange(folder);
  if (rc == PRO_TK_NO_ERROR)
    rc = ProMdlRetrieve(file, iKind == "asm" ? ZYLPRO_MDL_ASSEMBLY : ZYLPRO_MDL_PART, oModel);
  // The result of changing back is dropped, so rc still tells how the folder change or the
  // retrieval went.
  ProDirectoryChange(kept);
  if (rc == PRO_TK_NO_ERROR) return 0;
  if (rc == PRO_TK_INVALID_FILE) return ZYLProENotAModel;
  return rc == PRO_TK_COMM_ERROR ? ZYLProECommError : ZYLProERetrieve;
}
