// Files and paths. Paths may use '/' or '\' as separators; paths built here
// use '/'. Functions that fill a caller buffer write it only when the whole
// text (with its 0) fits in iSize bytes, and fail otherwise.
#ifndef ZYLFileServices_h
#define ZYLFileServices_h

#include "ZYLString.h"

#include <cstdint>

struct ZYLFileInfo {
  int64_t _Size = 0;
  int64_t _AccessTime = 0;    // seconds since 1970
  int64_t _ModifyTime = 0;
  int64_t _CreateTime = 0;    // status change time where no creation time is kept
  uint32_t _Mode = 0;         // 0x8000 regular file, 0x4000 folder, low bits: permissions
};

constexpr uint32_t ZYLFileModeRegular = 0x8000;
constexpr uint32_t ZYLFileModeFolder = 0x4000;
constexpr int ZYLMaxPath = 260;

// 0 and the information, or -1 when the path does not exist.
int ZYLGetFileInfo(const char* iPath, ZYLFileInfo* oInfo);
// iMode 0: exists; 2: writable; 4: readable. 0 when granted, -1 otherwise.
int ZYLFileAccess(const char* iPath, int iMode);
inline int _access(const char* iPath, int iMode) { return ZYLFileAccess(iPath, iMode); }
// Splits at the last separator: folder (without the separator; "/" for the
// root) and file name. 0 on success, -1 when a part does not fit.
int ZYLSplitPath(const char* iPath, char* oFolder, char* oFile, int iSize = ZYLMaxPath);
// Joins folder and name with exactly one '/'; an empty part gives the other.
int ZYLMakePath(const char* iFolder, const char* iName, char* oPath, int iSize = ZYLMaxPath);
// The first folder of the ';'-separated list that holds the file; 0 and the
// full path, -1 when none does.
int ZYLFindPath(const char* iFile, const char* iFolderList, char* oPath, int iSize = ZYLMaxPath);
// The temporary folder (TMPDIR, else /tmp).
int ZYLGetTempDirectory(char* oFolder, int iSize = ZYLMaxPath);
// The private temporary folder of this process: a folder of its own under
// the temporary folder (owner only), made on the first call and removed at
// the end of the process when it is empty by then. 0 and the folder, -1
// when it cannot be made or does not fit.
int ZYLGetPrivateTempDirectory(char* oFolder, int iSize = ZYLMaxPath);
// 1 when iPath names an entry directly inside the private temporary folder
// whose name begins with iNamePrefix (null or "": any name), else 0 (also
// when the folder was never made). Separators may be '/' or '\'.
int ZYLIsPrivateTempFile(const char* iPath, const char* iNamePrefix);
int ZYLDeleteFile(const char* iPath);
// Creates one folder (its parent must exist), readable and writable by its
// owner and group. 0 when made, -1 otherwise (it exists already, the parent
// is missing, no right).
int ZYLCreateDirectory(const char* iPath);
// Names of the entries of a folder matching the filter ('*' and '?'; null or
// "" for all), "." and ".." excluded, sorted by byte value. 0 or -1.
int ZYLReadDirectory(const char* iFolder, const char* iFilter, ZYLListValZYLString& oNames);

// The address of an entry of a library. The library is a bare name, loaded
// only from the folder named by the environment variable ZYLLibraryPath
// (file lib<name>.so); nothing is loaded when the variable is not set.
// 0 and the address, -1 otherwise.
int ZYLGetEntryPoint(const char* iLibrary, const char* iEntry, void** oAddress);

#endif
