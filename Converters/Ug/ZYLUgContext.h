// State of one UgConverter run: the switches, the component tree being
// converted, the graphics state, the faceting parameters, and the stream that
// receives the messages. One per run (or per in-process call); nothing of it
// is process-wide.
//
// Component tree: each node owns its components; a node's data names its
// part file, its VRP output (empty when none), its placement in the parent
// (rotation rows/columns 0..2 as the interface gives it, translation in
// column 3 in millimetres), its reference set and the flags of the walk.
#ifndef ZYLUgContext_h
#define ZYLUgContext_h

#include "ZYLUgOpenApi.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct ZYLUgNode {
  std::string _ModelPath;
  std::string _Output;
  std::string _RefSetName;  // empty: none
  ZYLUfTag _RefSet = ZYLUF_NULL_TAG;
  bool _Convert = false;
  bool _Repeated = false;
  bool _Root = false;
  bool _InRefSet = true;
  bool _Visible = true;
  double _Placement[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  ZYLUgNode* _Parent = nullptr;
  std::vector<std::unique_ptr<ZYLUgNode>> _Components;
};

struct ZYLUgContext {
  explicit ZYLUgContext(std::ostream& iMessages) : _Messages(iMessages) {}

  std::ostream& _Messages;
  // Switches.
  const char* _Input = nullptr;
  const char* _CommandFile = nullptr;
  const char* _Configuration = nullptr;
  const char* _Output = nullptr;
  bool _VRPOutput = false;
  bool _LayoutOutput = false;
  const char* _Directory = nullptr;
  bool _DirectoryGiven = false;
  bool _Cache = false;
  // Run state.
  std::unique_ptr<ZYLUgNode> _Root;
  int _Graphics = 0;  // 0 no VRP output, 1 asked, -1 parameters prepared
  bool _AssemblyRoot = false;
  bool _CommandFileRun = false;
  // A part's layout (-ops) that could not be written: the run ends at once.
  bool _LayoutFailed = false;
  std::string _AbsoluteDirectory;
  ZYLUfFacetParams _FacetParams{};
};

// Message codes of the converter.
enum {
  ZYLUgOK = 0,
  ZYLUgNotWritable = 4,
  ZYLUgBadCombination = -20,
  ZYLUgNoInput = -23,
  ZYLUgUsage = -25,
  ZYLUgNotPrt = -40,
  ZYLUgNoExtension = -41,
  ZYLUgInputMissing = -42,
  ZYLUgInputNotReadable = -43,
  ZYLUgInputFolderMissing = -44,
  ZYLUgInputFolderNotEntered = -45,
  ZYLUgOutputFolderMissing = -50,
  ZYLUgOutputFolderNotEntered = -51,
  ZYLUgOutputNotWritable = -54,
  ZYLUgBadOutputName = -56,
  ZYLUgCommandMissing = -60,
  ZYLUgCommandNotReadable = -61,
  ZYLUgAssemblyInCommandFile = -62,
  ZYLUgCommandEmpty = -63,
  ZYLUgWriteVRP = -70,
  ZYLUgNoSolidBody = -72,
  ZYLUgApiFailure = -73,
  ZYLUgComponentMissing = -74
};

#endif
