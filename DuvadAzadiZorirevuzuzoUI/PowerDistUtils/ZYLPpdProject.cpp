/*
 * Resolves program names against the configured program folder and starts the programs as separate
 * processes, with arguments passed directly or through a job file. Construction reads the
 * environment, builds the result reader and the conduit, then takes the document's factory.
 * SetMasterFilePath records the file and derives the network type from its extension. For a start,
 * SpawnProcess chooses how arguments travel by the program's base name, and WriteJobFile supplies
 * the file where one is needed. Files of programs not waited for collect in a list that the
 * destructor works through.
 */
#include "ZYLPpdProject.h"

#include "ZYLDocument.h"
#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLFileServices.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdUtilsTrace.h"
#include "ZYLProcess.h"
#include "ZYLRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {
constexpr const char* ZYLPpdProjectSource = "DuvadAzadiZorirevuzuzoUI\\PowerDistUtils.m\\src\\ZYLPpdProject";
constexpr const char* ZYLPpdProjectReplayProgram = "PpdDummyEDSAExec.exe";
constexpr const char* ZYLPpdProjectReplayJobFile = "ZYLEDSA.TMP";
constexpr const char* ZYLPpdProjectJobPrefix = "ZYLEDSA.";
constexpr const char* ZYLPpdProjectJobSuffix = ".TMP";
constexpr int ZYLPpdProjectMaxMasterPath = 255;
constexpr int ZYLPpdProjectJobNameTries = 1000;
constexpr mode_t ZYLPpdProjectJobMode = 0600;
constexpr const char* ZYLPpdProjectDefaultType = "3P";

// Does not return, so code after a call to it runs only when the tested condition did not hold.
[[noreturn]] void ZYLPpdProjectRaise(uint32_t iId, int iLine, const char* iParameter = nullptr) {
  ZYLPowerDistUtilsInputErr* error = ZYLPowerDistUtilsInputErr::Create(iId);
  if (iParameter) error->SetNLSParameters(1, &iParameter);
  ZYLRaise(error, ZYLPpdProjectSource, iLine);
}

bool ZYLPpdProjectRecording() {
  ZYLRecord* record = ZYLRecord::GetMain();
  return record && (record->IsReplay() || record->IsCapture());
}

// The variable's value when a session is replayed or captured and it is set
// (not empty), else null.
const char* ZYLPpdProjectRecordedFolder(const char* iVariable) {
  if (!ZYLPpdProjectRecording()) return nullptr;
  const char* value = ZYLGetEnv(iVariable);
  return value && *value ? value : nullptr;
}

std::string ZYLPpdProjectWithSlash(std::string iFolder) {
  // An empty folder stays empty, because adding a slash would turn an unknown folder into the
  // root. "/tmp" becomes "/tmp/", while a folder already ending in either separator is unchanged.
  if (!iFolder.empty() && iFolder.back() != '/' && iFolder.back() != '\\') iFolder.push_back('/');
  return iFolder;
}

bool ZYLPpdProjectIsFile(const std::string& iPath) {
  ZYLFileInfo info;
  return !iPath.empty() && ZYLGetFileInfo(iPath.c_str(), &info) == 0 && (info._Mode & ZYLFileModeRegular);
}

// An argument that a blank-joined job file cannot carry as one argument.
bool ZYLPpdProjectJoinable(const std::string& iArgument) {
  // An empty argument would leave just a second blank in the joined text and could not be told
  // apart from a separator.
  if (iArgument.empty()) return false;
  // The unsigned type matters: with a signed char, bytes above 0x7f would be negative and refused
  // as control characters.
  for (unsigned char c : iArgument)
    if (c == ' ' || c < 0x20 || c == 0x7f) return false;
  return true;
}

// Writes the whole text; false on any failure.
bool ZYLPpdProjectWriteAll(int iFd, const std::string& iText) {
  size_t done = 0;
  while (done < iText.size()) {
    const ssize_t n = ::write(iFd, iText.data() + done, iText.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too; retrying on it could loop without progress.
    if (n <= 0) return false;
    // A write may take only part of the text, so the next round continues behind the bytes already
    // written.
    done += static_cast<size_t>(n);
  }
  return true;
}

// A descriptor closed on every exit.
struct ZYLPpdProjectFd {
  int _fd = -1;
  ~ZYLPpdProjectFd() {
    if (_fd >= 0) ::close(_fd);
  }
  bool Close() {
    // The member is cleared before closing, so the destructor does not close the same descriptor
    // number a second time. The result is answered because a write error may show up only at the
    // close.
    const int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0;
  }
};

}  // namespace

ZYLPpdProject::ZYLPpdProject() { Init(nullptr); }

ZYLPpdProject::ZYLPpdProject(ZYLDocument* iDocument) { Init(iDocument); }

ZYLPpdProject::~ZYLPpdProject() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdProject::Destructor\n");
  for (const std::string& path : _pendingJobFiles) ZYLDeleteFile(path.c_str());
}

void ZYLPpdProject::Init(ZYLDocument* iDocument) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdProject::Constructor\n");
  _factory = NULL_var;
  const char* programs = ZYLGetEnv("ZYLEDSAPATH");
  // Has to be set before the conduit is built from it below. An unset variable gives an empty
  // path, which is reported only when a program is looked for.
  _edsaPath = programs ? programs : "";
  _results = std::make_unique<ZYLPpdAnalyzeResults>();
  _results->SetAnalysisTempDirectory(GetUserJobFileLocation());
  _conduit = std::make_unique<ZYLPpdConduit>(_edsaPath);
  SetDocument(iDocument);
  _networkType = ZYLPpdProjectDefaultType;
  SetNetworkType(ZYLPpdProjectDefaultType);
}

void ZYLPpdProject::SetDocument(ZYLDocument* iDocument) {
  if (!iDocument) return;
  // Stored before the factory is asked for, so GetDocument answers this document even when it
  // gives no factory.
  _document = iDocument;
  if (!ZYLInit_var(iDocument)) return;
  ZYLIPpdEDSAFactory_var factory(iDocument);
  if (factory) _factory = factory;
}

ZYLPpdConduit* ZYLPpdProject::GetPpdConduitObj() const {
  if (!_conduit) ZYLPpdUtilsTrace(2).TraPrint(3, "ZYLPpdProject::GetPpdConduitObj: NULL conduit\n");
  return _conduit.get();
}

void ZYLPpdProject::SetConduitTempLoc(const ZYLUnicodeString& iDirectory) {
  // Redirects the conduit only; _edsaPath, which the program search uses, keeps its value from
  // set-up.
  if (_conduit) _conduit->SetEDSAPath(iDirectory);
}

int ZYLPpdProject::SetMasterFilePath(const ZYLUnicodeString& iPath) {
  ZYLPpdUtilsTrace(2).TraPrint(1, "--> ZYLPpdProject::SetMasterFilePath\n");
  bool found = false;
  if (!iPath.IsEmpty()) {
    ZYLUnicodeString directory, base;
    const ZYLUnicodeString extension = SplitPath(iPath, &directory, &base);
    // The file is looked for in its own folder only (no folder list: the
    // folder may hold any character).
    const ZYLUnicodeString path = directory + base + extension;
    if (ZYLPpdProjectIsFile(path.Std())) {
      found = true;
      _masterFilePath = path;
      SetNetworkType(extension);
    }
  }
  if (!found) {
    ZYLPpdUtilsTrace(2).TraPrint(1, "Error in SetMasterFilePath\n");
    ZYLPpdProjectRaise(ZYLPowerDistUtilsInputErr::InvalidInput, __LINE__);
  }
  return 0;
}

ZYLUnicodeString ZYLPpdProject::GetMasterFilePath() const {
  const int length = _masterFilePath.GetLengthInChar();
  ZYLFileInfo info;
  // Tested at each call, since the file may have been removed after SetMasterFilePath accepted it.
  if (length < 1 || length > ZYLPpdProjectMaxMasterPath || ZYLGetFileInfo(_masterFilePath.ConvertToChar(), &info) == -1)
    ZYLPpdProjectRaise(ZYLPowerDistUtilsInputErr::UndefinedJobFile, __LINE__);
  return _masterFilePath;
}

void ZYLPpdProject::SetNetworkType(const ZYLUnicodeString& iExtension) {
  // A master file without an extension leaves the earlier network type in place, whereas an
  // unlisted extension resets it to the default.
  if (iExtension.IsEmpty()) return;
  static const char* const kExtensions[][2] = {{".mas", "3P"}, {".mps", "1P"}, {".mds", "DC"}, {".mss", "1X"}};
  for (const auto& entry : kExtensions) {
    const int match = iExtension.Compare(entry[0]);
    if (match == 1 || match == 2) {
      _networkType = entry[1];
      return;
    }
  }
  _networkType = ZYLPpdProjectDefaultType;
}

ZYLUnicodeString ZYLPpdProject::SplitPath(const ZYLUnicodeString& iPath, ZYLUnicodeString* oDirectory,
                                          ZYLUnicodeString* oBaseName) const {
  // The outputs are cleared before the input is read, so neither may be the same object as iPath.
  // Clearing first also keeps old values from surviving an empty input.
  if (oDirectory) *oDirectory = ZYLUnicodeString();
  if (oBaseName) *oBaseName = ZYLUnicodeString();
  if (iPath.IsEmpty()) {
    ZYLPpdUtilsTrace(2).TraPrint(3, "SplitPath received zero length input string\n");
    return ZYLUnicodeString();
  }
  const std::string& path = iPath.Std();
  const size_t cut = path.find_last_of("/\\");
  // The separator stays with the folder, so "/plant.mas" gives "/" and is not mistaken for a name
  // without a folder.
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  const std::string file = cut == std::string::npos ? path : path.substr(cut + 1);
  if (oDirectory) *oDirectory = ZYLPpdProjectWithSlash(folder.empty() ? std::string(".") : folder).c_str();
  // Searched in the file name only, so dots in folder names do not count. "/work/a.b/plant.v2.mas"
  // gives the folder "/work/a.b/", the base "plant" and the extension ".v2.mas".
  const size_t dot = file.find('.');
  const std::string base = dot == std::string::npos ? file : file.substr(0, dot);
  if (oBaseName) *oBaseName = base.c_str();
  return dot == std::string::npos ? ZYLUnicodeString() : ZYLUnicodeString(file.substr(dot).c_str());
}

ZYLUnicodeString ZYLPpdProject::GetUserJobFileLocation() const {
  if (const char* recorded = ZYLPpdProjectRecordedFolder("DUD_ODT_IN"))
    return ZYLPpdProjectWithSlash(recorded).c_str();
  char folder[ZYLMaxPath] = "";
  // An empty answer tells the caller that there is no temporary folder.
  if (ZYLGetTempDirectory(folder, sizeof folder) != 0) return ZYLUnicodeString();
  return ZYLPpdProjectWithSlash(folder).c_str();
}

ZYLUnicodeString ZYLPpdProject::GetEDSAExeFullPath(const char* iProgram) const {
  ZYLPpdUtilsTrace(2).TraPrint(1, "--> ZYLPpdProject::GetEDSAExeFullPath %s\n", iProgram ? iProgram : "");
  if (_edsaPath.IsEmpty()) ZYLPpdProjectRaise(ZYLPowerDistUtilsInputErr::UndefinedZYLEDSAPath, __LINE__);
  // A replayed or captured session runs the stand-in program of the program
  // folder, whatever program was asked for.
  const char* name = ZYLPpdProjectRecording() ? ZYLPpdProjectReplayProgram : iProgram;
  char path[ZYLMaxPath] = "";
  if (!name || ZYLFindPath(name, _edsaPath.ConvertToChar(), path, sizeof path) != 0) path[0] = 0;
  // The error names the program the caller asked for, even when the replay program is the one not
  // found. A null name also ends here, outside a recorded session.
  if (!path[0]) ZYLPpdProjectRaise(ZYLPowerDistUtilsInputErr::UnableToLocateExe, __LINE__, iProgram ? iProgram : "");
  return path;
}

void ZYLPpdProject::DoesEDSAExeExist(const char* iProgram) const {
  if (!iProgram) ZYLPpdProjectRaise(ZYLPowerDistUtilsInputErr::InvalidInput, __LINE__);
  // The path is dropped; the call is made for the error it raises when the program cannot be
  // found.
  GetEDSAExeFullPath(iProgram);
}

void ZYLPpdProject::CleanUpArgumentData(int iCount, char** ioArgv) {
  if (!ioArgv) return;
  for (int i = 0; i < iCount; ++i) {
    // The strings must come from new[]. The array itself stays the caller's, and the nulled
    // entries make a second call harmless.
    delete[] ioArgv[i];
    ioArgv[i] = nullptr;
  }
}

// Every failure answers an empty path, and the file is closed before its path is handed out, so
// the started program finds the complete text.
std::string ZYLPpdProject::WriteJobFile(const std::vector<std::string>& iArguments) {
  std::string text;
  for (const std::string& argument : iArguments) text += argument + ' ';
  ZYLPpdProjectFd file;
  std::string path;
  if (const char* recorded = ZYLPpdProjectRecordedFolder("DUD_ODT_OUT")) {
    char joined[ZYLMaxPath];
    if (ZYLMakePath(recorded, ZYLPpdProjectReplayJobFile, joined, sizeof joined) != 0) return std::string();
    path = joined;
    // The name is fixed here, so an earlier job file is overwritten. O_NOFOLLOW makes the open
    // fail when that name is a symbolic link.
    file._fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, ZYLPpdProjectJobMode);
  } else {
    // A new file of its own for every start: a program left running reads
    // its arguments while the next start writes the next file.
    char folder[ZYLMaxPath];
    if (ZYLGetPrivateTempDirectory(folder, sizeof folder) != 0) return std::string();
    // Static, so the numbering goes on across starts and is shared by the projects of the process.
    static unsigned sequence = 0;
    for (int tries = 0; file._fd < 0 && tries < ZYLPpdProjectJobNameTries; ++tries) {
      const std::string name = ZYLPpdProjectJobPrefix + std::to_string(++sequence) + ZYLPpdProjectJobSuffix;
      char joined[ZYLMaxPath];
      if (ZYLMakePath(folder, name.c_str(), joined, sizeof joined) != 0) return std::string();
      path = joined;
      // O_EXCL makes the open fail when the name exists: if "ZYLEDSA.1.TMP" is left from before,
      // the next round tries "ZYLEDSA.2.TMP".
      file._fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ZYLPpdProjectJobMode);
      // Only a taken name is worth another number; other errors, such as a missing permission, end
      // the search at once.
      if (file._fd < 0 && errno != EEXIST) break;
    }
  }
  if (file._fd < 0) return std::string();
  // A failed write or close removes the file, so a cut-off argument list does not reach a program.
  if (!ZYLPpdProjectWriteAll(file._fd, text) || !file.Close()) {
    ZYLDeleteFile(path.c_str());
    return std::string();
  }
  return path;
}

int ZYLPpdProject::SpawnProcess(const int& iWait, char** iArgv) {
  int result = -1;
  // A wait flag other than 0 or 1 answers -1 without raising, unlike bad arguments, which raise
  // "InvalidInput" at the end.
  if (iWait != 0 && iWait != 1) return result;
  bool failed = !iArgv || !iArgv[0];
  if (!failed) {
    ZYLUnicodeString base;
    // Only the base name is tested, so a folder containing "wjob" has no effect: "/opt/WJob32.exe"
    // becomes "wjob32" and matches.
    SplitPath(iArgv[0], nullptr, &base);
    base.ToLower();
    int processId = -1;
    if (base.SearchSubString("wjob") >= 0) {
      std::vector<std::string> arguments;
      // Starts behind the program name and stops at the null entry, so the array must be
      // null-terminated.
      for (char** argument = iArgv + 1; *argument; ++argument) {
        arguments.emplace_back(*argument);
        if (!ZYLPpdProjectJoinable(arguments.back())) failed = true;
      }
      // Nothing is written once an argument has been refused.
      const std::string job = failed ? std::string() : WriteJobFile(arguments);
      if (job.empty() || !ZYLPpdProjectIsFile(job)) {
        failed = true;
      } else {
        const std::string at = "@" + job;
        const char* jobArgv[] = {iArgv[0], at.c_str(), nullptr};
        ZYLStartProcess(iArgv[0], jobArgv, iWait, &processId, &result);
        // The replay folder keeps its job file, as the recorder expects.
        if (!ZYLPpdProjectRecordedFolder("DUD_ODT_OUT")) {
          // A program waited for has finished with its file. One left running may not have read it
          // yet, so its removal waits for the destructor.
          if (iWait)
            ZYLDeleteFile(job.c_str());
          else
            _pendingJobFiles.push_back(job);
        }
      }
    } else {
      // Arguments go over as separate entries here, so blanks and empty strings need no refusal.
      ZYLStartProcess(iArgv[0], iArgv, iWait, &processId, &result);
    }
  }
  if (failed) {
    ZYLPpdUtilsTrace(2).TraPrint(3, "Incorrect Arguments to ZYLStartProcess\n");
    ZYLPpdProjectRaise(ZYLPowerDistUtilsInputErr::InvalidInput, __LINE__);
  }
  return result;
}

ZYLListPtrZYLPpdResultData* ZYLPpdProject::ListAnnotationResults() const {
  return _results ? _results->ListResultsData() : nullptr;
}

ZYLListValZYLUnicodeString ZYLPpdProject::GetListOfNodesBranches(const int& iKind) const {
  // Other kinds give an empty list without reaching the reader.
  if (!_results || (iKind != ZYLPpdAnalyzeResults::KindText && iKind != ZYLPpdAnalyzeResults::KindColor))
    return ZYLListValZYLUnicodeString();
  return _results->GetListOfNodesBranches(iKind);
}

ZYLListValZYLUnicodeString ZYLPpdProject::GetListOfTxtResults(const ZYLUnicodeString& iId) const {
  if (!_results || iId.IsEmpty()) return ZYLListValZYLUnicodeString();
  return _results->GetListOfTxtResults(iId);
}
