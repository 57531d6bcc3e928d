/*
 * Turns UG part and assembly files into VRP and layout files. RunUgConverter reads the switches
 * into one context, opens the interface session and follows either the single input or the command
 * file. Both paths build a root node and hand it to ConvertUgNode, which opens the part and passes
 * an assembly to ConvertUgAssembly; that reads the components into the tree, closes the part and
 * calls ConvertUgNode for each component not marked repeated. The context carries the tree, the
 * faceting parameters and the flags between these calls, and results come back as codes that
 * PrintUgMessage turns into text.
 */
#include "ZYLUgConverterProgram.h"

#include "ZYLConverterConfig.h"
#include "ZYLConverterUtilities.h"
#include "ZYLFileServices.h"
#include "ZYLUgFaceting.h"
#include "ZYLViewerExport.h"

#include <cstring>
#include <fstream>

namespace {

constexpr int kExitOK = 0;
constexpr int kExitFailure = 1;
constexpr int kAssemblyOptionMember = 8;  // the ninth member
constexpr size_t kMaxCommandLine = 259;
// Compared with the layer status in ReadUgComponents: a component whose layer has this status
// counts as not visible.
constexpr int kLayoutHidden = 4;
// Millimetres per inch. Being a float, it widens to about 25.3999996 as a double, so an offset of
// 2 inches becomes about 50.7999992 and not exactly 50.8.
constexpr float kInch = 25.4f;

// The array is handed on without a count, so the closing null has to stay last when a switch is
// added.
const char* const kSwitches[] = {"-i", "-ops", "-ovrp", "-l", "-c", "-d", "-cache", "-h", nullptr};

const char* const kUsage =
    "Usage: \n"
    "UgConverter -i inputfile [-ovrp outputfile] [-ops outputfile]\n"
    "               [-c configfile] [-l commandfile] [-cache]\n"
    "               [-d outputdirectory]\n\n"
    "-i         : Input Part or Assembly file with appropriate\n"
    "             file extension\n"
    "-ovrp      : Optional vrp output file name. Part file\n"
    "             will be converted to a vrp file. In case of\n"
    "             assembly file, geometry contained in input file \n"
    "             will only be converted to a vrp file.\n"
    "-ops       : Optional ZYLPSLayout output file name.\n"
    "             Irrespective of file type, a ZYLPSLayout file \n"
    "             will be written. When neither of output options \n"
    "             are provided, the output  file (depending upon\n"
    "             the type of input) will be generated in the same\n"
    "             directory that house the input file\n"
    "-l         : Input in the form of a command file bearing  \n"
    "             list of UG part files with corresponding output  \n"
    "             vrp files. Either -i or -l can be given, but not  \n"
    "             both during a run\n"
    "-c         : Optional config file. If not given,  \n"
    "             UgConverterConfigs.txt located in user's HOME   \n"
    "             directory, containing user defined options for \n"
    "             tessellation will be used. If neither of the two \n"
    "             is found, defaults will be used\n"
    "-d         : Optional output directory for output VRP files\n"
    "             when input is an assembly file. When not  \n"
    "             provided, vrp files will not be generated if \n"
    "             -cache is not given\n"
    "-cache     : Output vrp files will be written in ZOD cache \n"
    "             directory. Cache should be active. To see the \n"
    "             cache options, go to Tools->Options->Product->\n"
    "             Cache Management in an interactive ZOD session.\n"
    "\n";

void Stars(std::ostream& oOut, const std::string& iText) { oOut << "*** " << iText << " ***\n\n"; }

void PrintCompleted(std::ostream& oOut, const std::string& iOutput) {
  oOut << "UG part conversion completed\n\n" << "Output VRP file written to:\n";
  Stars(oOut, iOutput);
}

std::string BaseName(const std::string& iPath) {
  std::string directory, name;
  ZYLConvSplitPath(iPath, directory, name);
  // Only the last dot of the name counts, and dots in folder names play no part:
  // "/v1.2/car.left.prt" gives "car.left".
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Closes the part and drops the undo marks.
int ClosePart(ZYLUgContext& ioContext, ZYLUfTag iPart) {
  // The undo marks are dropped only after a close that succeeded; either failure is already
  // reported here, so callers get the silent ZYLUgApiFailure.
  int rc = ReportUgError(ioContext._Messages, "UF_PART_close", UF_PART_close(iPart, 1, 1));
  if (rc == 0) rc = ReportUgError(ioContext._Messages, "UF_UNDO_delete_all_marks", UF_UNDO_delete_all_marks());
  return rc == 0 ? ZYLUgOK : ZYLUgApiFailure;
}

// Converts a part's bodies into the node's output.
int ConvertPartBodies(ZYLUgContext& ioContext, ZYLUfTag iPart, double iUnitScale, ZYLUgNode& ioNode) {
  ioContext._Messages << "Beginning conversion of part:\n";
  Stars(ioContext._Messages, ioNode._ModelPath);
  int rc;
  // The root is converted by its layers, a component with a resolved reference set by that set,
  // and every other component by its solid bodies. The root test comes first, so a reference set
  // is never consulted for the root.
  if (ioNode._Root)
    rc = ConvertUgLayerBodies(ioContext, iPart, ioContext._FacetParams, iUnitScale, ioNode);
  else if (ioNode._RefSet)
    rc = ConvertUgRefSetBodies(ioContext, iPart, ioContext._FacetParams, iUnitScale, ioNode);
  else
    rc = ConvertUgSolidBodies(ioContext, iPart, ioContext._FacetParams, iUnitScale, ioNode);
  if (rc != ZYLUgOK) return rc;
  PrintCompleted(ioContext._Messages, ioNode._Output);
  return ZYLUgOK;
}

// A node not yet in the cache is written at the path the cache gives (a
// cache that gives none makes the write fail, and the conversion says so).
void SetCacheOutput(ZYLUgNode& ioNode) {
  char path[ZYLMaxPath] = {};
  int size = 0;
  // A size other than 0 means the cache already holds this model's VRP: the node is then left as
  // it was, and a component keeps _Convert false and is not written again.
  OpenToReadInCacheWrapper(ioNode._ModelPath.c_str(), "vrp", path, &size);
  if (size != 0) return;
  path[0] = '\0';
  OpenToWriteInCacheWrapper(ioNode._ModelPath.c_str(), "vrp", path);
  SaveCacheWrapper("vrp");
  ioNode._Output = path;
  ioNode._Convert = true;
}

// Ends the interface session: 0 when it ended.
int EndSession() { return UF_terminate() == 0 ? kExitOK : kExitFailure; }

// The session is ended before the exits of the input check, the early output
// check, the cache check and a failed conversion, and at the end of the run;
// the later checks of the directory, the -ovrp path and the layout exit
// without ending it.
int RunInputFlow(ZYLUgContext& ioContext) {
  std::ostream& out = ioContext._Messages;
  std::string input;
  int rc = CheckUgInputFile(ioContext._Input, input);
  if (rc != ZYLUgOK) {
    PrintUgMessage(rc, out);
    UF_terminate();
    return kExitFailure;
  }
  std::string output;
  if (ioContext._VRPOutput || ioContext._LayoutOutput) {
    // _Output can be null although -ovrp was given a value, because a bare -ops after it empties
    // the shared value; that case is refused as a bad output name before anything is opened.
    rc = ioContext._Output ? CheckUgOutputName(ioContext._Output, output, ioContext._LayoutOutput ? "ZYLPSLayout" : "vrp")
                           : ZYLUgBadOutputName;
    if (rc != ZYLUgOK) {
      PrintUgMessage(rc, out);
      UF_terminate();
      return kExitFailure;
    }
  }
  // The options are read, changed in one member and written back, so the other assembly options
  // keep their current values. This has to happen before the first part is opened by
  // ConvertUgNode.
  ZYLUfAssemOptions options{};
  UF_ASSEM_ask_assem_options(&options);
  options.values[kAssemblyOptionMember] = 0;
  UF_ASSEM_set_assem_options(&options);
  ioContext._Root = std::make_unique<ZYLUgNode>();
  ZYLUgNode& root = *ioContext._Root;
  root._ModelPath = input;
  root._Root = true;
  if (ioContext._DirectoryGiven) {
    std::string directory = ioContext._Directory;
    // The separator marks the whole value as a folder, so that its last piece is not taken for a
    // file name; the null extension passed below lets the empty name through.
    if (directory.back() != '/' && directory.back() != '\\') directory += "/";
    rc = CheckUgOutputName(directory, ioContext._AbsoluteDirectory, nullptr);
    if (rc != ZYLUgOK) {
      PrintUgMessage(rc, out);
      return kExitFailure;
    }
    root._Output = ioContext._AbsoluteDirectory + "/" + BaseName(input) + ".vrp";
    root._Convert = true;
    // 1 only asks for the faceting parameters; ConvertUgNode prepares them after it has opened the
    // first part and then sets the value to -1.
    ioContext._Graphics = 1;
  }
  if (ioContext._Cache) {
    char path[ZYLMaxPath];
    int size = 0;
    // Only the answer -2, a cache that is not enabled, stops the run here. Whether the model is
    // already cached is asked again in SetCacheOutput.
    if (OpenToReadInCacheWrapper(input.c_str(), "vrp", path, &size) == -2) {
      out << "ERROR: Cache not enabled.\n\n";
      UF_terminate();
      return kExitFailure;
    }
    out << "VRP files will be written to ZOD cache\n\n";
    SetCacheOutput(root);
    ioContext._Graphics = 1;
  }
  if (ioContext._VRPOutput) {
    rc = CheckUgOutputName(ioContext._Output, output, "vrp");
    if (rc != ZYLUgOK) {
      PrintUgMessage(rc, out);
      return kExitFailure;
    }
    root._Output = output;
    root._Convert = true;
    root._Repeated = true;
    ioContext._Graphics = 1;
  }
  // Null without -d. The same pointer is passed down the whole tree, and ReadUgComponents names
  // outputs in the folder only when it is set.
  const std::string* directory = ioContext._DirectoryGiven ? &ioContext._AbsoluteDirectory : nullptr;
  rc = ConvertUgNode(ioContext, root, directory);
  // Tested before rc, since ConvertUgNode has already printed the message for a layout that
  // failed; going on to the next test would print it a second time.
  if (ioContext._LayoutFailed) {
    FreeUgTree(ioContext._Root);
    return kExitFailure;
  }
  if (rc != ZYLUgOK) {
    PrintUgMessage(rc, out);
    PrintUgFailure(out, input);
    FreeUgTree(ioContext._Root);
    UF_terminate();
    return kExitFailure;
  }
  // The layout of an assembly is written only now because it needs the complete tree; a single
  // part has had its layout written in ConvertUgNode. Without -ops it goes beside the input:
  // "/m/car.prt" gives "/m/car.ZYLPSLayout". With -ovrp no components were read, and no layout is
  // written.
  if (ioContext._AssemblyRoot && !ioContext._VRPOutput) {
    std::string layout;
    rc = ioContext._LayoutOutput ? CheckUgOutputName(ioContext._Output, layout, "ZYLPSLayout") : ZYLUgOK;
    if (!ioContext._LayoutOutput) layout = MakeUgOutputName(input, "ZYLPSLayout");
    if (rc == ZYLUgOK) rc = WriteUgLayout(ioContext, layout);
    if (rc != ZYLUgOK) {
      PrintUgMessage(rc, out);
      FreeUgTree(ioContext._Root);
      return kExitFailure;
    }
    out << "UG assembly conversion completed\n" << "Output ZYLPSLayout file written to:\n";
    Stars(out, layout);
  }
  FreeUgTree(ioContext._Root);
  return EndSession();
}

int RunCommandFileFlow(ZYLUgContext& ioContext) {
  std::ostream& out = ioContext._Messages;
  // Makes ConvertUgNode refuse assemblies and take the output name from the node instead of from
  // -ovrp or -ops.
  ioContext._CommandFileRun = true;
  int rc = CheckUgCommandFile(ioContext);
  if (rc == ZYLUgOK) rc = ProcessUgCommandFile(ioContext, ioContext._CommandFile);
  if (rc != ZYLUgOK) {
    PrintUgMessage(rc, out);
    UF_terminate();
    return kExitFailure;
  }
  return EndSession();
}

}  // namespace

void PrintUgMessage(int iCode, std::ostream& oMessages) {
  // The codes from -10 to -19 belong to the configuration file and have their own printer, so new
  // converter codes must stay out of that range.
  if (iCode <= -10 && iCode >= -19) {
    PrintUgConfigMessage(iCode, oMessages);
    return;
  }
  switch (iCode) {
    case ZYLUgNotWritable: oMessages << "ERROR: Output file directory does not have the write permissions\n\n"; break;
    case ZYLConvCannotCreate: oMessages << "ERROR: Output directory cannot be created\n\n"; break;
    case ZYLUgBadCombination: oMessages << "ERROR: Invalid switch combination\n\n"; break;
    case ZYLUgNoInput: oMessages << "ERROR: Input file not specified\n\n"; break;
    case ZYLUgUsage: oMessages << kUsage; break;
    case ZYLUgNotPrt:
    case ZYLUgNoExtension: oMessages << "ERROR: Input UG file should have .prt extension\n\n"; break;
    case ZYLUgInputMissing: oMessages << "ERROR: Input file does not exist.\n\n"; break;
    case ZYLUgInputNotReadable: oMessages << "ERROR: Input file does not have read permission\n\n"; break;
    case ZYLUgInputFolderMissing: oMessages << "ERROR: Input file directory could not be found\n\n"; break;
    case ZYLUgInputFolderNotEntered:
      oMessages << "ERROR: Directory cannot be changed to input file directory.\n\n";
      break;
    case ZYLUgOutputFolderMissing: oMessages << "ERROR: Output file directory could not be found.\n\n"; break;
    case ZYLUgOutputFolderNotEntered:
      oMessages << "ERROR: Directory cannot be changed to output file directory.\n\n";
      break;
    case ZYLUgOutputNotWritable: oMessages << "ERROR: Output file does not have write permissions\n\n"; break;
    case ZYLUgBadOutputName: oMessages << "ERROR: Output file name is not correct\n\n"; break;
    case ZYLUgCommandMissing: oMessages << "ERROR: Command file does not exist.\n\n"; break;
    case ZYLUgCommandNotReadable: oMessages << "ERROR: Command file does not have read permission.\n\n"; break;
    case ZYLUgAssemblyInCommandFile:
      oMessages << "ERROR: Assembly files are not supported in command file.\n\n";
      break;
    case ZYLUgCommandEmpty: oMessages << "ERROR: Command file is empty\n\n"; break;
    case ZYLUgWriteVRP: oMessages << "ERROR: Unable to write vrp file\n\n"; break;
    case ZYLUgNoSolidBody: oMessages << "WARNING: File does not contain any solid body\n\n"; break;
    // Prints nothing: whoever returns this code has already written the reason, either through
    // ReportUgError or, for an unknown switch, in ReadUgSwitches.
    case ZYLUgApiFailure: break;
    case ZYLUgComponentMissing: oMessages << "ERROR: Component part not found\n\n"; break;
    // ZYLUgOK has no case and would land here as an unknown error, so callers test for it before
    // they print.
    default: oMessages << "ERROR: Unknown error occured\n\n"; break;
  }
}

int CheckUgCommandFile(const ZYLUgContext& iContext) {
  // Only the two common failures are translated to command file codes; any other result goes to
  // the caller unchanged.
  int rc = ValidateInputFile(iContext._CommandFile);
  if (rc == ZYLConvMissing) return ZYLUgCommandMissing;
  if (rc == ZYLConvNotReadable) return ZYLUgCommandNotReadable;
  return rc;
}

void FreeUgTree(std::unique_ptr<ZYLUgNode>& ioRoot) { ioRoot.reset(); }

void PrintUgFailure(std::ostream& oMessages, const std::string& iPath) {
  oMessages << "*** Failed to convert " << iPath << " ***\n\n";
}

std::string MakeUgOutputName(const std::string& iPath, const std::string& iExtension) {
  std::string directory, name;
  ZYLConvSplitPath(iPath, directory, name);
  size_t dot = name.rfind('.');
  std::string made = (dot == std::string::npos ? name : name.substr(0, dot)) + "." + iExtension;
  // Without this test a bare name such as "car.prt" would become "/car.vrp", a file in the root
  // folder, instead of "car.vrp" in the current one.
  return directory.empty() ? made : directory + "/" + made;
}

int CheckUgInputFile(const std::string& iPath, std::string& oAbsolute) {
  // Existence and read permission are checked before the extension, so a missing "car.txt" is
  // reported as missing and not as having the wrong extension.
  int rc = ValidateInputFile(iPath);
  if (rc == ZYLConvMissing) return ZYLUgInputMissing;
  if (rc == ZYLConvNotReadable) return ZYLUgInputNotReadable;
  // The dot is searched in the whole path. For "/v1.2/car" the text after it is "2/car", which
  // gives ZYLUgNotPrt and not ZYLUgNoExtension; both print the same message. The comparison is
  // case sensitive, so "car.PRT" is refused.
  size_t dot = iPath.rfind('.');
  if (dot == std::string::npos) return ZYLUgNoExtension;
  if (iPath.compare(dot + 1, std::string::npos, "prt") != 0) return ZYLUgNotPrt;
  std::string path = iPath;
  rc = GetAbsolutePath(path, oAbsolute, 0);
  if (rc == ZYLConvNoCurrentDirectory) return ZYLUgInputFolderMissing;
  if (rc == ZYLConvCannotEnter || rc == ZYLConvPathTooLong) return ZYLUgInputFolderNotEntered;
  return rc;
}

int CheckUgOutputName(const std::string& iPath, std::string& oAbsolute, const char* iExtension) {
  std::string directory, name;
  if (ZYLConvSplitPath(iPath, directory, name) != ZYLConvOK) return ZYLUgBadOutputName;
  // A null iExtension means that iPath is a folder: the name may then be empty, and no extension
  // is checked.
  if (iExtension && name.empty()) return ZYLUgBadOutputName;
  std::string path = iPath;
  int rc = GetAbsolutePath(path, oAbsolute, 1);
  if (rc == ZYLConvNoCurrentDirectory) return ZYLUgOutputFolderMissing;
  if (rc == ZYLConvCannotEnter) return ZYLUgOutputFolderNotEntered;
  if (rc == ZYLConvPathTooLong) return ZYLUgBadOutputName;
  if (rc != ZYLConvOK) return rc;
  if (iExtension) ValidateOutputFileExtn(oAbsolute, iExtension);
  rc = ValidateOutputFile(oAbsolute, 0);
  // An output that does not exist yet is no error. The folder of the absolute path is checked in
  // its place, and its result becomes the answer.
  if (rc == ZYLConvMissing) {
    ZYLConvSplitPath(oAbsolute, directory, name);
    rc = ValidateOutputFile(directory, 0);
  }
  if (rc == ZYLConvNotWritable) return ZYLUgOutputNotWritable;
  return rc;
}

int ReadUgSwitches(ZYLUgContext& ioContext, int iArgc, const char* const* iArgv) {
  if (iArgc < 2) return ZYLUgUsage;
  // An unknown switch is reported even when -h is present, since it is looked for first.
  if (const char* unknown = FindUnknownSwitch(kSwitches, iArgc, iArgv)) {
    ioContext._Messages << "ERROR: Invalid switch " << unknown << "\n\n";
    return ZYLUgApiFailure;
  }
  if (ParseCommandLine("-h", iArgc, iArgv, nullptr) == ZYLConvOK) return ZYLUgUsage;
  auto value = [&](const char* iSwitch, const char** oValue) {
    *oValue = nullptr;
    int rc = ParseCommandLine(iSwitch, iArgc, iArgv, oValue);
    // Every failure leaves a null pointer, so the pointers below also tell whether a switch was
    // given with a value: a bare -d counts as not given.
    if (rc != ZYLConvOK) *oValue = nullptr;
    return rc;
  };
  value("-i", &ioContext._Input);
  value("-c", &ioContext._Configuration);
  value("-l", &ioContext._CommandFile);
  const char* vrp = nullptr;
  const char* layout = nullptr;
  value("-ovrp", &vrp);
  int layoutFound = value("-ops", &layout);
  ioContext._VRPOutput = vrp != nullptr;
  ioContext._LayoutOutput = layout != nullptr;
  // -ops is read after -ovrp: a bare -ops empties the shared value.
  ioContext._Output = layoutFound == ZYLConvNotFound ? vrp : layout;
  value("-d", &ioContext._Directory);
  ioContext._DirectoryGiven = ioContext._Directory != nullptr;
  ioContext._Cache = ParseCommandLine("-cache", iArgc, iArgv, nullptr) == ZYLConvOK;
  const bool input = ioContext._Input != nullptr, list = ioContext._CommandFile != nullptr;
  if (!input && !list) return ZYLUgNoInput;
  const bool output = ioContext._VRPOutput || ioContext._LayoutOutput;
  // The list excludes -i, both outputs, -d and -cache. Of -d, -cache and -ovrp at most one may be
  // given, since each decides where the VRP file goes, and -ovrp also excludes -ops. What remains
  // for -i is -ops alone or together with -d or -cache.
  if ((input && list) || (list && output) || (list && ioContext._DirectoryGiven) || (list && ioContext._Cache) ||
      (ioContext._Cache && ioContext._DirectoryGiven) || (ioContext._Cache && ioContext._VRPOutput) ||
      (ioContext._DirectoryGiven && ioContext._VRPOutput) || (ioContext._VRPOutput && ioContext._LayoutOutput))
    return ZYLUgBadCombination;
  return ZYLUgOK;
}

int ReadUgComponents(ZYLUgContext& ioContext, ZYLUfTag iOccurrence, double iUnitScale, ZYLUgNode& ioNode,
                     const std::string* iDirectory) {
  std::ostream& out = ioContext._Messages;
  ZYLUfTag* children = nullptr;
  int count = UF_ASSEM_ask_part_occ_children(iOccurrence, &children);
  // Takes over the array before the count is tested, so it is freed on every return below.
  std::unique_ptr<ZYLUfTag, void (*)(void*)> owned(children, UF_free);
  // This call answers a count and not a status, so a fixed status is handed to ReportUgError when
  // the count is negative.
  if (count < 0) return ReportUgError(out, "UF_ASSEM_ask_part_occ_children", ZYLUF_STATUS_NOT_FOUND), ZYLUgApiFailure;
  for (int i = 0; i < count; ++i) {
    ZYLUfTag instance = UF_ASSEM_ask_inst_of_part_occ(children[i]);
    UF_ASSEM_ask_parent_of_instance(instance);
    char path[ZYLUF_PATH_SIZE] = {};
    if (ReportUgError(out, "UF_ASSEM_ask_part_name_of_child", UF_ASSEM_ask_part_name_of_child(instance, path)) != 0)
      return ZYLUgApiFailure;
    std::string directory, name;
    // A component path without a folder is taken as a part that was not found, and it ends the
    // reading of the whole assembly.
    if (ZYLConvSplitPath(path, directory, name) != ZYLConvOK || directory.empty()) return ZYLUgComponentMissing;
    char partName[ZYLUF_PATH_SIZE], refset[ZYLUF_NAME_SIZE], instanceName[ZYLUF_NAME_SIZE];
    double origin[3], csys[9], transform[4][4];
    if (ReportUgError(out, "UF_ASSEM_ask_component_data",
                      UF_ASSEM_ask_component_data(children[i], partName, refset, instanceName, origin, csys,
                                                  transform)) != 0)
      return ZYLUgApiFailure;
    auto node = std::make_unique<ZYLUgNode>();
    node->_ModelPath = path;
    SwapDirDelimiters(node->_ModelPath);
    node->_Parent = &ioNode;
    if (iDirectory && ioContext._DirectoryGiven) {
      node->_Output = *iDirectory + "/" + BaseName(node->_ModelPath) + ".vrp";
      node->_Convert = true;
    }
    if (ioContext._Cache) SetCacheOutput(*node);
    // Searched before the node joins the tree at the push_back below, so it cannot find itself. A
    // model met again stays in the tree with its own placement, but ConvertUgAssembly does not
    // open it a second time.
    node->_Repeated = FindUgNodeByPath(ioContext, node->_ModelPath) != nullptr;
    if (std::strcmp(refset, "None") != 0) node->_RefSetName = refset;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) node->_Placement[r][c] = transform[r][c];
      // Only the translation has a length to convert; scaling the rotation as well would resize
      // the component. The scale is that of the parent part, in whose units the offset is given:
      // 10 stays 10 in a metric parent and becomes about 254 in an inch one.
      node->_Placement[r][3] = transform[r][3] * iUnitScale;
    }
    // Directly below the root the layer status decides whether a component is shown. Deeper down,
    // a parent with a reference set shows only components whose instance belongs to that set;
    // under a parent without one, the defaults leave the component shown.
    if (ioNode._Root) {
      ZYLUfDispProps props{};
      int status = 0;
      if (ReportUgError(out, "UF_OBJ_ask_display_properties", UF_OBJ_ask_display_properties(children[i], &props)) ||
          ReportUgError(out, "UF_LAYER_ask_status", UF_LAYER_ask_status(props.layer, &status)))
        return ZYLUgApiFailure;
      node->_Visible = status != kLayoutHidden;
    } else if (!ioNode._RefSetName.empty()) {
      int refsets = 0;
      ZYLUfTag* sets = nullptr;
      if (ReportUgError(out, "UF_ASSEM_ask_ref_sets", UF_ASSEM_ask_ref_sets(instance, &refsets, &sets)) != 0)
        return ZYLUgApiFailure;
      std::unique_ptr<ZYLUfTag, void (*)(void*)> ownedSets(sets, UF_free);
      // Starts false, so an instance that belongs to no reference set at all is left out as well.
      node->_InRefSet = false;
      for (int s = 0; s < refsets; ++s) node->_InRefSet = node->_InRefSet || sets[s] == ioNode._RefSet;
    }
    // A component left out still gets an empty VRP file where one was due, so the output named in
    // its node exists. Marking it repeated keeps ConvertUgAssembly from opening it and from
    // reading its own components.
    if (!node->_Visible || !node->_InRefSet) {
      if (node->_Convert && WriteEmptyVrp(node->_Output) != ZYLUgOK) return ZYLUgWriteVRP;
      node->_Repeated = true;
    }
    ioNode._Components.push_back(std::move(node));
  }
  return ZYLUgOK;
}

int ConvertUgAssembly(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfTag iRootOccurrence, double iUnitScale,
                      ZYLUgNode& ioNode, const std::string* iDirectory) {
  int rc;
  // The order matters: the bodies and the components are read through tags of the open part, so
  // both steps come before ClosePart.
  if (ioNode._Convert && (rc = ConvertPartBodies(ioContext, iPart, iUnitScale, ioNode)) != ZYLUgOK) return rc;
  // With -ovrp only the geometry of the input file itself is wanted; the tree then stays without
  // components and the loop below has nothing to do.
  if (!ioContext._VRPOutput && (rc = ReadUgComponents(ioContext, iRootOccurrence, iUnitScale, ioNode, iDirectory)))
    return rc;
  if ((rc = ClosePart(ioContext, iPart)) != ZYLUgOK) return rc;
  // Goes down only after this part is closed, so a deep assembly does not keep all its parents
  // open. The first component that fails ends the whole walk with its code.
  for (auto& component : ioNode._Components)
    if (!component->_Repeated && (rc = ConvertUgNode(ioContext, *component, iDirectory)) != ZYLUgOK) return rc;
  return ZYLUgOK;
}

int ConvertUgNode(ZYLUgContext& ioContext, ZYLUgNode& ioNode, const std::string* iDirectory) {
  std::ostream& out = ioContext._Messages;
  out << "Loading File:\n";
  Stars(out, ioNode._ModelPath);
  ZYLUfTag part = ZYLUF_NULL_TAG;
  ZYLUfPartLoadStatus status{};
  int rc = ReportUgError(out, "UF_PART_open", UF_PART_open(ioNode._ModelPath.c_str(), &part, &status));
  // The arrays of the load status are released before rc is tested, so a failed open does not leak
  // them; status starts zeroed for that reason.
  UF_free_string_array(status.n_parts, status.file_names);
  UF_free(status.statuses);
  if (rc != 0) return ZYLUgApiFailure;
  // Done once per run, at the first part opened. A failure here is only printed, and the
  // conversion goes on with what _FacetParams then holds.
  if (ioContext._Graphics == 1) {
    rc = PrepareUgFacetParameters(ioContext, ioContext._FacetParams);
    if (rc != 0) PrintUgMessage(rc, out);
    ioContext._Graphics = -1;
  }
  int units = 0;
  if (ReportUgError(out, "UF_PART_ask_units", UF_PART_ask_units(part, &units)) != 0) return ZYLUgApiFailure;
  // The factor to millimetres: 1 for a metric part, and any other unit is taken as inches.
  const double scale = units == ZYLUF_UNITS_METRIC ? 1.0 : static_cast<double>(kInch);
  if (!ioNode._RefSetName.empty()) {
    ZYLUfTag set = ZYLUF_NULL_TAG;
    // Walks the reference sets of the part, starting from the null tag and ending when the null
    // tag comes back. When no name matches, _RefSet stays null and ConvertPartBodies falls back to
    // the solid bodies.
    while (true) {
      if (ReportUgError(out, "UF_OBJ_cycle_objs_in_part",
                        UF_OBJ_cycle_objs_in_part(part, ZYLUF_TYPE_REFERENCE_SET, &set)) != 0)
        return ZYLUgApiFailure;
      if (set == ZYLUF_NULL_TAG) break;
      char name[ZYLUF_NAME_SIZE] = {};
      double origin[3], matrix[9];
      int count = 0;
      ZYLUfTag* members = nullptr;
      rc = ReportUgError(out, "UF_ASSEM_ask_ref_set_data",
                         UF_ASSEM_ask_ref_set_data(set, name, origin, matrix, &count, &members));
      // Only the name is needed, so the members are released at once, ahead of the error test.
      UF_free(members);
      if (rc != 0) return ZYLUgApiFailure;
      if (ioNode._RefSetName == name) {
        ioNode._RefSet = set;
        break;
      }
    }
  }
  // A part with a root occurrence is an assembly; a null tag means a single part, handled below.
  if (ZYLUfTag occurrence = UF_ASSEM_ask_root_part_occ(part)) {
    if (ioContext._CommandFileRun) {
      ClosePart(ioContext, part);
      return ZYLUgAssemblyInCommandFile;
    }
    // Set by the root before any component is visited, so below it the flag separates a single
    // part given as input from a part inside an assembly.
    if (ioNode._Root) ioContext._AssemblyRoot = true;
    return ConvertUgAssembly(ioContext, part, occurrence, scale, ioNode, iDirectory);
  }
  if (!ioContext._AssemblyRoot) {
    std::string output;
    bool convert = true;
    if (ioContext._VRPOutput) {
      rc = CheckUgOutputName(ioContext._Output, output, "vrp");
    } else if (ioContext._CommandFileRun) {
      rc = CheckUgOutputName(ioNode._Output, output, "vrp");
    } else if (ioContext._LayoutOutput) {
      // With -ops the layout is the asked result, and no VRP name is made up for the part.
      convert = false;
      rc = ZYLUgOK;
    } else {
      output = MakeUgOutputName(ioNode._ModelPath, "vrp");
      out << "WARNING: Output VRP name not given,\n" << "VRP file will be written to:\n";
      Stars(out, output);
      rc = ZYLUgOK;
    }
    if (rc != ZYLUgOK) return rc;
    if (convert) {
      ioNode._Output = output;
      ioNode._Convert = true;
      if ((rc = ConvertPartBodies(ioContext, part, scale, ioNode)) != ZYLUgOK) return rc;
    } else {
      // _Convert is set here only when -d or -cache came with -ops; with -ops alone just the
      // layout is written.
      if (ioNode._Convert && (rc = ConvertPartBodies(ioContext, part, scale, ioNode)) != ZYLUgOK) return rc;
      std::string layout;
      rc = CheckUgOutputName(ioContext._Output, layout, "ZYLPSLayout");
      if (rc == ZYLUgOK) rc = WriteUgLayout(ioContext, layout);
      if (rc != ZYLUgOK) {
        // The run ends here with this message alone.
        PrintUgMessage(rc, out);
        // Tells RunInputFlow that the message is already out and that the run ends without the
        // general failure text.
        ioContext._LayoutFailed = true;
        ClosePart(ioContext, part);
        return rc;
      }
      out << "Output ZYLPSLayout file written to:\n";
      Stars(out, layout);
    }
  } else if (ioNode._Convert) {
    if ((rc = ConvertPartBodies(ioContext, part, scale, ioNode)) != ZYLUgOK) return rc;
  }
  return ClosePart(ioContext, part);
}

int ProcessUgCommandFile(ZYLUgContext& ioContext, const std::string& iPath) {
  std::ostream& out = ioContext._Messages;
  std::ifstream file(iPath);
  int counted = 0;
  std::string line;
  while (std::getline(file, line)) {
    // Lines of a file with CR LF ends can keep the CR, which would otherwise become part of the
    // output name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    TrimLeadingSpaces(line);
    TrimTrailingSpaces(line);
    if (line.empty()) continue;
    // Counts lines that are refused below too, so ZYLUgCommandEmpty means that the file holds
    // nothing but blank lines. Lines that fail are reported one by one and leave the answer at
    // ZYLUgOK.
    ++counted;
    // Measured after trimming: a line of 259 characters is still taken, one of 260 is skipped.
    if (line.size() > kMaxCommandLine) {
      // Never cut: a line that does not fit names nothing that can be reached.
      out << line.substr(0, 64) << "...:\n";
      PrintUgMessage(ZYLUgInputFolderNotEntered, out);
      continue;
    }
    // The part file before the last blank (or tab), the output after it; a
    // part path holding a blank therefore needs its output on the line.
    std::string part = line, output;
    size_t cut = line.rfind(' ');
    // A tab separates only when the line holds no space at all. "my parts/a.prt out.vrp" is cut at
    // the last space into "my parts/a.prt" and "out.vrp".
    if (cut == std::string::npos) cut = line.rfind('\t');
    if (cut == std::string::npos) {
      output = MakeUgOutputName(line, "vrp");
    } else {
      part = line.substr(0, cut);
      output = line.substr(cut + 1);
      // Several blanks between the two names leave the extra ones at the end of the part, where
      // they would spoil the check of its extension.
      TrimTrailingSpaces(part);
      TrimLeadingSpaces(output);
    }
    std::string absolute;
    int rc = CheckUgInputFile(part, absolute);
    if (rc != ZYLUgOK) {
      out << part << ":\n";
      PrintUgMessage(rc, out);
      continue;
    }
    ioContext._Root = std::make_unique<ZYLUgNode>();
    ioContext._Root->_ModelPath = absolute;
    ioContext._Root->_Root = true;
    ioContext._Root->_Output = output;
    // After the first part the value is -1, so later lines reuse the same faceting parameters.
    if (ioContext._Graphics == 0) ioContext._Graphics = 1;
    rc = ConvertUgNode(ioContext, *ioContext._Root, nullptr);
    if (rc != ZYLUgOK) {
      PrintUgMessage(rc, out);
      PrintUgFailure(out, absolute);
    }
    // Each line gets a tree of its own, and the next one starts without nodes of this one.
    FreeUgTree(ioContext._Root);
  }
  return counted == 0 ? ZYLUgCommandEmpty : ZYLUgOK;
}

int RunUgConverter(int iArgc, const char* const* iArgv, std::ostream& oMessages) {
  ZYLUgContext context(oMessages);
  int rc = ReadUgSwitches(context, iArgc, iArgv);
  // The switches are judged before the session is opened, so a wrong call needs no session to end.
  // Asking for the usage with -h also ends here, with exit code 1.
  if (rc != ZYLUgOK) {
    PrintUgMessage(rc, oMessages);
    return kExitFailure;
  }
  if (ReportUgError(oMessages, "UF_initialize", UF_initialize()) != 0) return kExitFailure;
  // ReadUgSwitches has made sure that exactly one of -i and -l is set, so testing _Input is enough
  // to choose the path.
  return context._Input ? RunInputFlow(context) : RunCommandFileFlow(context);
}
