// The analysis programs of a project. Every operation finds its program
// first (so a missing program is reported before anything else), then reads
// what its arguments need, then starts it, waiting or not:
//
//   operation                program          arguments                 waits
//   Run_SCAC3P ...HARMMAIN    (nine studies)   M                         yes
//   View_OneLineDiagram 1/2   wjobgrph.exe     M J / M J -X              no / yes
//   EditMasterData            wjobmast.exe     T M J J                   yes
//   CreateNewMasterFile       wjobmast.exe     ext P P Q                 yes
//   EditNode                  node editor      T M J id -B               yes
//   CreateZYLEDSANode         node editor      T M J id -E -X            no, then EditNode
//   EditBranch                branch editor    T M J from to -B          yes
//   CreateZYLEDSABranch       branch editor    T M J from to -E -X       no, then EditBranch
//   TextAnnotate              netannot.exe     M D                       yes
//   ColorAnnotate             clrannot.exe     M D -X                    yes
//   Run_CABLPULL 1-4          cablpull.exe     Job option                1, 2 yes; 3, 4 no
//   Run_WWRSZNEC              Wwrsznec.exe     Job                       yes
//   Run_WINEDSA               winedsa.exe      none                      no
//
// M: master path less its extension; J: job-file location + master base
// name; T: network type; D: job-file location less its final "/"; P, Q: the
// same as M, J for a new master file; Job: the conduit's job file.
#include "ZYLError.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdErrorHandler.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdUtilsTrace.h"

#include <cstring>
#include <optional>

namespace {
constexpr int ZYLPpdProgramsWait = 1;
constexpr int ZYLPpdProgramsNoWait = 0;
constexpr int ZYLPpdProgramsWarning = 2;
constexpr const char* ZYLPpdProgramsSource = "DuvadAzadiZorirevuzuzoUI\\PowerDistUtils.m\\src\\ZYLPpdProject";

using ZYLPpdProgramsArguments = std::optional<std::vector<std::string>>;

// A network id that a program would take for an option is refused.
void ZYLPpdProgramsCheckId(const ZYLUnicodeString& iId, int iLine) {
  if (!iId.IsEmpty() && iId.Std()[0] == '-') {
    ZYLPowerDistUtilsInputErr* error = ZYLPowerDistUtilsInputErr::Create(ZYLPowerDistUtilsInputErr::InvalidInput);
    ZYLRaise(error, ZYLPpdProgramsSource, iLine);
  }
}
// The argument array of one start: copies of the program path and of each
// argument (new[], length + 1), then a null element; freed on every exit.
class ZYLPpdProgramsArgumentData {
 public:
  ZYLPpdProgramsArgumentData(const std::string& iProgram, const std::vector<std::string>& iArguments)
      : _argv(iArguments.size() + 2, nullptr) {
    try {
      _argv[0] = Copy(iProgram);
      for (size_t i = 0; i < iArguments.size(); ++i) _argv[i + 1] = Copy(iArguments[i]);
    } catch (...) {
      Clean();
      throw;
    }
  }
  ~ZYLPpdProgramsArgumentData() { Clean(); }
  ZYLPpdProgramsArgumentData(const ZYLPpdProgramsArgumentData&) = delete;
  ZYLPpdProgramsArgumentData& operator=(const ZYLPpdProgramsArgumentData&) = delete;
  char** Argv() { return _argv.data(); }

 private:
  static char* Copy(const std::string& iText) {
    char* copy = new char[iText.size() + 1];
    std::memcpy(copy, iText.c_str(), iText.size() + 1);
    return copy;
  }
  void Clean() { ZYLPpdProject::CleanUpArgumentData(static_cast<int>(_argv.size()) - 1, _argv.data()); }
  std::vector<char*> _argv;
};
}  // namespace

template <class ArgumentsFn>
bool ZYLPpdProject::RunProgram(const char* iOperation, const char* iProgram, int iWait, ArgumentsFn&& iArguments,
                               bool iRaiseAll) {
  ZYLPpdUtilsTrace(2).TraPrint(1, "--> ZYLPpdProject::%s\n", iOperation);
  bool shown = false;
  ZYLTry {
    const ZYLUnicodeString program = GetEDSAExeFullPath(iProgram);
    const ZYLPpdProgramsArguments arguments = iArguments();
    if (arguments && !program.IsEmpty() && !_edsaPath.IsEmpty()) {
      ZYLPpdProgramsArgumentData argv(program.Std(), *arguments);
      SpawnProcess(iWait, argv.Argv());
    }
  }
  ZYLCatch(ZYLInputError, e) {
    if (!iRaiseAll && e->GetId() == ZYLPowerDistUtilsInputErr::InvalidInput) {
      ZYLPpdErrorHandler handler;
      handler.DisplayError(ZYLPpdProgramsWarning, e);
      e->Flush();
      shown = true;
    } else {
      ZYLPpdUtilsTrace(2).TraPrint(1, "*** ERROR IN: ZYLPpdProject::%s\n", iOperation);
      e->Throw(nullptr, 0);
    }
  }
  ZYLCatch(ZYLError, other) {
    // Any other error (the modeler's among them) is traced and raised again.
    ZYLPpdUtilsTrace(2).TraPrint(1, "*** ERROR IN: ZYLPpdProject::%s\n", iOperation);
    other->Throw(nullptr, 0);
  }
  ZYLEndTry
  return !shown;
}

std::string ZYLPpdProject::MasterWithoutExtension() const {
  ZYLUnicodeString directory, base;
  SplitPath(GetMasterFilePath(), &directory, &base);
  return (directory + base).Std();
}

std::string ZYLPpdProject::JobLocationAndBase() const {
  ZYLUnicodeString base;
  SplitPath(GetMasterFilePath(), nullptr, &base);
  return (GetUserJobFileLocation() + base).Std();
}

std::string ZYLPpdProject::JobLocationFolder() const {
  ZYLUnicodeString directory;
  SplitPath(GetUserJobFileLocation(), &directory, nullptr);
  std::string folder = directory.Std();
  if (!folder.empty()) folder.pop_back();
  return folder;
}

const char* ZYLPpdProject::NodeEditor() const {
  const std::string& type = _networkType.Std();
  if (type == "3P" || type == "1P") return "wjobnode.exe";
  if (type == "DC") return "wjdcnode.exe";
  if (type == "1X") return "wj1xnode.exe";
  return nullptr;
}

const char* ZYLPpdProject::BranchEditor() const {
  const std::string& type = _networkType.Std();
  if (type == "3P" || type == "1P") return "wjobbran.exe";
  if (type == "DC") return "wjdcbran.exe";
  if (type == "1X") return "wj1xbran.exe";
  return nullptr;
}

#define ZYLPpdProgramsStudy(Operation, Program)                                                              \
  void ZYLPpdProject::Operation() {                                                                          \
    RunProgram(#Operation, Program, ZYLPpdProgramsWait,                                                     \
               [this] { return ZYLPpdProgramsArguments(std::vector<std::string>{MasterWithoutExtension()}); }); \
  }
ZYLPpdProgramsStudy(Run_SCAC3P, "scac3p.exe")
ZYLPpdProgramsStudy(Run_ACLFMAIN, "Aclfmain.exe")
ZYLPpdProgramsStudy(Run_ANSIFLT, "ansiflt.exe")
ZYLPpdProgramsStudy(Run_SCAC1PXF, "scac1pxf.exe")
ZYLPpdProgramsStudy(Run_SCDC, "scdc.exe")
ZYLPpdProgramsStudy(Run_DCLFMAIN, "dclfmain.exe")
ZYLPpdProgramsStudy(Run_MSTRMAIN, "mstrmain.exe")
ZYLPpdProgramsStudy(Run_MTRTORQ, "mtrtorq.exe")
ZYLPpdProgramsStudy(Run_HARMMAIN, "harmmain.exe")
#undef ZYLPpdProgramsStudy

void ZYLPpdProject::View_OneLineDiagram(const int& iMode) {
  const int mode = iMode;
  RunProgram("View_OneLineDiagram", "wjobgrph.exe", mode == 1 ? ZYLPpdProgramsNoWait : ZYLPpdProgramsWait,
             [this, mode]() -> ZYLPpdProgramsArguments {
               std::vector<std::string> arguments{MasterWithoutExtension(), JobLocationAndBase()};
               if (mode == 2) arguments.emplace_back("-X");
               if (mode != 1 && mode != 2) return std::nullopt;
               return arguments;
             });
}

void ZYLPpdProject::EditMasterData() {
  RunProgram("EditMasterData", "wjobmast.exe", ZYLPpdProgramsWait, [this]() -> ZYLPpdProgramsArguments {
    const std::string job = JobLocationAndBase();
    return std::vector<std::string>{_networkType.Std(), MasterWithoutExtension(), job, job};
  });
}

void ZYLPpdProject::CreateNewMasterFile(const ZYLUnicodeString& iPath, const ZYLUnicodeString& iExtension) {
  SetNetworkType(iExtension);
  RunProgram("CreateNewMasterFile", "wjobmast.exe", ZYLPpdProgramsWait, [this, &iPath, &iExtension]() {
    ZYLUnicodeString directory, base;
    SplitPath(iPath, &directory, &base);
    const std::string without = (directory + base).Std();
    return ZYLPpdProgramsArguments(std::vector<std::string>{iExtension.Std(), without, without,
                                                            (GetUserJobFileLocation() + base).Std()});
  });
}

void ZYLPpdProject::EditNode(ZYLUnicodeString iNodeId) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::EditNode\n");
  const char* editor = NodeEditor();
  if (!editor) return;
  RunProgram("EditNode", editor, ZYLPpdProgramsWait, [this, &iNodeId]() {
    std::vector<std::string> arguments{_networkType.Std(), MasterWithoutExtension(), JobLocationAndBase()};
    ZYLPpdProgramsCheckId(iNodeId, __LINE__);
    arguments.insert(arguments.end(), {iNodeId.Std(), "-B"});
    return ZYLPpdProgramsArguments(arguments);
  });
}

void ZYLPpdProject::CreateZYLEDSANode(ZYLUnicodeString iNodeId) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::CreateZYLEDSANode\n");
  const char* editor = NodeEditor();
  if (!editor) return;
  const bool started = RunProgram("CreateZYLEDSANode", editor, ZYLPpdProgramsNoWait, [this, &iNodeId]() {
    std::vector<std::string> arguments{_networkType.Std(), MasterWithoutExtension(), JobLocationAndBase()};
    ZYLPpdProgramsCheckId(iNodeId, __LINE__);
    arguments.insert(arguments.end(), {iNodeId.Std(), "-E", "-X"});
    return ZYLPpdProgramsArguments(arguments);
  });
  // A refused start was shown once already; the edit would be refused again.
  if (started) EditNode(iNodeId);
}

void ZYLPpdProject::EditBranch(ZYLUnicodeString iFromId, ZYLUnicodeString iToId) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::EditBranch\n");
  const char* editor = BranchEditor();
  if (!editor) return;
  RunProgram("EditBranch", editor, ZYLPpdProgramsWait, [this, &iFromId, &iToId]() {
    std::vector<std::string> arguments{_networkType.Std(), MasterWithoutExtension(), JobLocationAndBase()};
    ZYLPpdProgramsCheckId(iFromId, __LINE__);
    ZYLPpdProgramsCheckId(iToId, __LINE__);
    arguments.insert(arguments.end(), {iFromId.Std(), iToId.Std(), "-B"});
    return ZYLPpdProgramsArguments(arguments);
  });
}

void ZYLPpdProject::CreateZYLEDSABranch(ZYLUnicodeString iFromId, ZYLUnicodeString iToId) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::CreateZYLEDSABranch\n");
  const char* editor = BranchEditor();
  if (!editor) return;
  const bool started = RunProgram("CreateZYLEDSABranch", editor, ZYLPpdProgramsNoWait, [this, &iFromId, &iToId]() {
    std::vector<std::string> arguments{_networkType.Std(), MasterWithoutExtension(), JobLocationAndBase()};
    ZYLPpdProgramsCheckId(iFromId, __LINE__);
    ZYLPpdProgramsCheckId(iToId, __LINE__);
    arguments.insert(arguments.end(), {iFromId.Std(), iToId.Std(), "-E", "-X"});
    return ZYLPpdProgramsArguments(arguments);
  });
  if (started) EditBranch(iFromId, iToId);
}

void ZYLPpdProject::TextAnnotate() {
  RunProgram(
      "TextAnnotate", "netannot.exe", ZYLPpdProgramsWait,
      [this] { return ZYLPpdProgramsArguments(std::vector<std::string>{MasterWithoutExtension(), JobLocationFolder()}); },
      true);
}

void ZYLPpdProject::ColorAnnotate() {
  RunProgram(
      "ColorAnnotate", "clrannot.exe", ZYLPpdProgramsWait,
      [this] {
        return ZYLPpdProgramsArguments(
            std::vector<std::string>{MasterWithoutExtension(), JobLocationFolder(), "-X"});
      },
      true);
}

void ZYLPpdProject::AnalyzeTextAnnotation() {
  TextAnnotate();
  if (_results) _results->AnalyzeTextAnnotation();
}

void ZYLPpdProject::AnalyzeColorAnnotation() {
  ColorAnnotate();
  if (_results) _results->AnalyzeColorAnnotation();
}

void ZYLPpdProject::Run_CABLPULL(const int& iMode) {
  ZYLPpdUtilsTrace(2).TraPrint(1, "--> ZYLPpdProject::Run_CABLPULL\n");
  if (!_conduit) return;
  ZYLPpdUtilsTrace(2).TraPrint(3, "Job File is Not Zero\n");
  const ZYLUnicodeString job = _conduit->GetJobFilePath();
  if (job.IsEmpty()) return;
  std::string option;
  switch (iMode) {
    case 1: option = "-G" + _conduit->GetGlobalDataLoc().Std(); break;
    case 2: option = "-S" + _conduit->GetSegmentDataLoc().Std(); break;
    case 3: option = "-B"; break;
    case 4: break;  // an empty argument is still passed
    default: return;
  }
  RunProgram("Run_CABLPULL", "cablpull.exe", iMode <= 2 ? ZYLPpdProgramsWait : ZYLPpdProgramsNoWait,
             [&job, &option] { return ZYLPpdProgramsArguments(std::vector<std::string>{job.Std(), option}); });
}

void ZYLPpdProject::Run_WWRSZNEC() {
  const std::string job = _conduit ? _conduit->GetJobFilePath().Std() : std::string();
  RunProgram("Run_WWRSZNEC", "Wwrsznec.exe", ZYLPpdProgramsWait, [&job]() -> ZYLPpdProgramsArguments {
    if (job.empty()) return std::nullopt;
    return std::vector<std::string>{job};
  });
}

void ZYLPpdProject::Run_WINEDSA() {
  RunProgram("Run_WINEDSA", "winedsa.exe", ZYLPpdProgramsNoWait,
             [] { return ZYLPpdProgramsArguments(std::vector<std::string>()); });
}
