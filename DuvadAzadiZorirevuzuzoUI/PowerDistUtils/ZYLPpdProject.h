// The analysis project of a product document: where the outside analysis
// programs are installed (ZYLEDSAPATH, read once at set-up), the master file
// the user works on and its network type, and the starts of the programs.
//
// Programs are started as separate processes with argument vectors, never
// through a shell. Programs whose base name holds "wjob" (any case) get their
// arguments in a job file, each argument followed by one blank, and the one
// argument "@" + the job file's path. Because those files are blank-joined,
// an argument that is empty or holds a blank or a control character is
// refused there ("InvalidInput"), and so is a node id starting with "-" for
// every program: it would reach the program as other arguments.
//
// Job files: one new file per start, owner-only, in the process's private
// temporary folder ("ZYLEDSA.<n>.TMP"); a file of a program waited for is
// removed after its end, those of programs left running when the project
// goes. When a session is replayed or captured and DUD_ODT_OUT is set, the
// job file is "ZYLEDSA.TMP" of that folder, and every program resolves to
// "PpdDummyEDSAExec.exe" of the program folder.
//
// Paths: SplitPath appends "/" to the folder it gives; the job-file location
// ends with "/". Result files are read from the job-file location.
//
// The network: the document's ZYLIPpdEDSAFactory (taken when the document
// is set) makes, finds, lists and deletes nodes and branches; the node and
// branch operations answer 0 on success and 1 on failure (no factory, an
// empty id or object, a duplicate id shown to the user as an error, a node
// or branch still linked to a plant element kept). The colouring paints the
// plant elements of the nodes and branches with their colour results.
//
// Failures raise ZYLPowerDistUtilsInputErr (see its header). The program
// operations show "InvalidInput" as a warning box and end normally; every
// other error goes on to the caller. Lifetime: the project owns its result
// reader and its conduit; the document is not owned.
#ifndef ZYLPpdProject_h
#define ZYLPpdProject_h

#include "ZYLIAECElement.h"
#include "ZYLIPpdNetwork.h"
#include "ZYLPpdAnalyzeResults.h"
#include "ZYLPpdConduit.h"
#include "ZYLUnicodeString.h"
#include "ZYLViewer.h"

#include <memory>
#include <string>
#include <vector>

class ZYLDocument;

class ZYLPpdProject {
 public:
  ZYLPpdProject();
  explicit ZYLPpdProject(ZYLDocument* iDocument);
  virtual ~ZYLPpdProject();
  ZYLPpdProject(const ZYLPpdProject&) = delete;
  ZYLPpdProject& operator=(const ZYLPpdProject&) = delete;

  // A null document changes nothing; the factory is the document's when it
  // answers one (an earlier factory is kept otherwise).
  void SetDocument(ZYLDocument* iDocument);
  ZYLIPpdEDSAFactory_var GetFactory() const { return _factory; }
  ZYLDocument* GetDocument() const { return _document; }
  ZYLPpdConduit* GetPpdConduitObj() const;
  void SetConduitTempLoc(const ZYLUnicodeString& iDirectory);

  // Makes an existing file the master file and sets the network type from
  // its extension; 0, or raises "InvalidInput" (nothing changed).
  int SetMasterFilePath(const ZYLUnicodeString& iPath);
  // The master file path; raises "UndefinedJobFile" unless it has 1 to 255
  // characters and exists.
  ZYLUnicodeString GetMasterFilePath() const;
  ZYLUnicodeString GetNetworkType() const { return _networkType; }

  // Folder (followed by "/"), base name (before the first dot of the file
  // name) and, answered, the extension (from that dot). Outputs may be null.
  ZYLUnicodeString SplitPath(const ZYLUnicodeString& iPath, ZYLUnicodeString* oDirectory,
                             ZYLUnicodeString* oBaseName) const;
  // The folder of the result files, ending with "/": DUD_ODT_IN when a
  // session is replayed or captured and it is set, else the temporary folder.
  ZYLUnicodeString GetUserJobFileLocation() const;
  // Raises what finding the program raises; a null name is "InvalidInput".
  void DoesEDSAExeExist(const char* iProgram) const;

  // Result reader.
  ZYLListPtrZYLPpdResultData* ListAnnotationResults() const;
  ZYLListValZYLUnicodeString GetListOfNodesBranches(const int& iKind) const;
  ZYLListValZYLUnicodeString GetListOfTxtResults(const ZYLUnicodeString& iId) const;
  ZYLPpdAnalyzeResults* GetAnalyzeResults() const { return _results.get(); }

  // The analysis programs (one start each, as tabled in their source).
  void Run_SCAC3P();
  void Run_ACLFMAIN();
  void Run_ANSIFLT();
  void Run_SCAC1PXF();
  void Run_SCDC();
  void Run_DCLFMAIN();
  void Run_MSTRMAIN();
  void Run_MTRTORQ();
  void Run_HARMMAIN();
  void View_OneLineDiagram(const int& iMode);
  void EditMasterData();
  void CreateNewMasterFile(const ZYLUnicodeString& iPath, const ZYLUnicodeString& iExtension);
  void EditNode(ZYLUnicodeString iNodeId);
  void CreateZYLEDSANode(ZYLUnicodeString iNodeId);
  void EditBranch(ZYLUnicodeString iFromId, ZYLUnicodeString iToId);
  void CreateZYLEDSABranch(ZYLUnicodeString iFromId, ZYLUnicodeString iToId);
  // Runs the annotation program, then reads its result files (every error
  // goes on to the caller).
  void AnalyzeTextAnnotation();
  void AnalyzeColorAnnotation();
  void Run_CABLPULL(const int& iMode);
  void Run_WWRSZNEC();
  void Run_WINEDSA();

  // The network (see above).
  int CreateNode(ZYLUnicodeString iNodeId);
  int CreateBranch(ZYLUnicodeString iFromId, ZYLUnicodeString iToId);
  int LinkNode(ZYLIAECElement_var iElement, ZYLIPpdNode_var iNode);
  int LinkBranch(ZYLIAECElement_var iElement, ZYLIPpdBranch_var iBranch);
  int UnLinkNode(ZYLIPpd3DComponent_var iComponent, ZYLIPpdNode_var iNode);
  int UnLinkBranch(ZYLIPpd3DComponent_var iComponent, ZYLIPpdBranch_var iBranch);
  int DeleteNode(ZYLIPpdNode_var iNode);
  int DeleteBranch(ZYLIPpdBranch_var iBranch);
  ZYLIPpdNode_var SearchForNodeId(ZYLUnicodeString iNodeId);
  ZYLIPpdBranch_var SearchForBranchId(ZYLUnicodeString iFromId, ZYLUnicodeString iToId);
  // New lists the caller deletes, or null.
  ZYLListValZYLIPpdNode_var* GetLstOfNodes();
  ZYLListValZYLIPpdBranch_var* GetLstOfBranches();
  // Do nothing.
  void BuildListOfAllNodeId();
  void BuildListOfAllBranchId();

  // Colours the plant elements of each identifier's node or branch with its
  // colour result, then redraws the viewer once; nothing without a viewer
  // or an identifier. Errors go on to the caller.
  void ColorWithEDSA_RGB(ZYLNavigation3DViewer* iViewer, ZYLListValZYLUnicodeString iIds);
  // The identifier's colour result; (-1, -1, -1) when it has none.
  EDSA_RGB GetRGBColor(const ZYLUnicodeString& iId);
  // A branch identifier "from->to" split at its first "->"; both empty
  // when it holds none.
  static void SplitBranchId(const ZYLUnicodeString& iId, ZYLUnicodeString& oFromId, ZYLUnicodeString& oToId);

  // Deletes the first iCount strings of the array and nulls their entries.
  static void CleanUpArgumentData(int iCount, char** ioArgv);

 private:
  void Init(ZYLDocument* iDocument);
  void SetNetworkType(const ZYLUnicodeString& iExtension);
  ZYLUnicodeString GetEDSAExeFullPath(const char* iProgram) const;
  int SpawnProcess(const int& iWait, char** iArgv);
  int LaunchWaitEdsaProcess(char** iArgv) { return SpawnProcess(1, iArgv); }
  int LaunchNoWaitEdsaProcess(char** iArgv) { return SpawnProcess(0, iArgv); }
  void TextAnnotate();
  void ColorAnnotate();
  void ApplyColor(const ZYLUnicodeString& iId);
  void ColorElements(ZYLListValZYLIPpd3DComponent_var* iComponents, const EDSA_RGB& iColor);
  void ColorObject(const ZYLBaseUnknown_var& iObject, const EDSA_RGB& iColor);

  // The common pattern of a program operation: find the program, build its
  // arguments (which may raise; none: nothing is started), start it.
  // "InvalidInput" is shown as a warning (false answered) unless iRaiseAll.
  template <class ArgumentsFn>
  bool RunProgram(const char* iOperation, const char* iProgram, int iWait, ArgumentsFn&& iArguments,
                  bool iRaiseAll = false);
  // Texts of the argument table.
  std::string MasterWithoutExtension() const;      // M
  std::string JobLocationAndBase() const;          // J
  std::string JobLocationFolder() const;           // D
  const char* NodeEditor() const;
  const char* BranchEditor() const;
  // Writes a job file; its path, or empty on failure.
  std::string WriteJobFile(const std::vector<std::string>& iArguments);

  ZYLUnicodeString _edsaPath;
  ZYLDocument* _document = nullptr;
  ZYLIPpdEDSAFactory_var _factory;
  std::unique_ptr<ZYLPpdAnalyzeResults> _results;
  std::unique_ptr<ZYLPpdConduit> _conduit;
  ZYLUnicodeString _masterFilePath;
  ZYLUnicodeString _networkType;
  // Job files of programs left running; removed when the project goes.
  std::vector<std::string> _pendingJobFiles;
};

#endif
