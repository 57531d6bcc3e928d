/*
 * Picks out the roll's files by name and deletes them from a folder. ZYLDeleteRollFiles looks at
 * an entry on disk only after ZYLIsRollFileName has accepted its name.
 */
#include "ZYLRollFiles.h"

#include "ZYLFileServices.h"
#include "ZYLObjectModelerTrace.h"

#include <string>

int ZYLIsRollFileName(const char* iFileName) {
  if (!iFileName) return 0;
  const std::string name = iFileName;
  const size_t prefix = std::char_traits<char>::length(ZYLRollFilePrefix);
  if (name.compare(0, prefix, ZYLRollFilePrefix) != 0) return 0;
  // For "DOC12.part" at goes from 3 to 5, which gives the number "12" and the extension "part".
  // "DOC.part" has no digit and "DOC02.part" a leading zero, so both are refused.
  size_t at = prefix;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
  if (at == prefix || at >= name.size() || name[at] != '.' || name[prefix] == '0') return 0;
  const std::string number = name.substr(prefix, at - prefix);
  const std::string extension = name.substr(at + 1);
  if (extension.find_first_of("/\\") != std::string::npos) return 0;
  if (number == std::to_string(ZYLRollStarterNumber)) return extension == ZYLRollStarterType;
  return 1;
}

int ZYLDeleteRollFiles(const char* iFolder) {
  ZYLListValZYLString names;
  if (!iFolder || ZYLReadDirectory(iFolder, nullptr, names) != 0) return -1;
  for (const ZYLString& name : names) {
    if (!ZYLIsRollFileName(name.CastToCharPtr())) continue;
    char path[ZYLMaxPath];
    // An entry whose path cannot be built is passed over, and the result stays 0.
    if (ZYLMakePath(iFolder, name.CastToCharPtr(), path, sizeof(path)) != 0) continue;
    ZYLFileInfo info;
    if (ZYLGetFileInfo(path, &info) != 0 || (info._Mode & ZYLFileModeRegular) == 0) continue;
    ZYLOMTrace(TraceRoll, "\n Fichier efface = %s.", path);
    if (ZYLDeleteFile(path) != 0) ZYLOMTrace(TraceLife, "\n ZYLCommRoll::Delete_Session   Pbl dans effacement.");
  }
  return 0;
}
