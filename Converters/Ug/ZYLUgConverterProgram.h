// The UgConverter program as a library call: reads the switches (-i, -ops,
// -ovrp, -l, -c, -d, -cache, -h), opens the interface session, converts the
// input (a part or an assembly, into a VRP file, the parts' VRP files in a
// folder or the viewer cache, and a layout file) or each line of a command
// file, printing every message on oMessages. Answers the exit code, 0 or 1.
// A command-file line is split at its last blank into part file and output.
// A layout that cannot be written fails the run with its write error. Runs
// that end at a late check (the -d folder, the -ovrp path, the layout) leave
// the interface session to the process's end, as does a session that did not
// start; every other exit ends it.
#ifndef ZYLUgConverterProgram_h
#define ZYLUgConverterProgram_h

#include "ZYLUgContext.h"

#include <ostream>
#include <string>

int RunUgConverter(int iArgc, const char* const* iArgv, std::ostream& oMessages);

int ReadUgSwitches(ZYLUgContext& ioContext, int iArgc, const char* const* iArgv);
void PrintUgMessage(int iCode, std::ostream& oMessages);
int CheckUgInputFile(const std::string& iPath, std::string& oAbsolute);
int CheckUgOutputName(const std::string& iPath, std::string& oAbsolute, const char* iExtension);
int ConvertUgNode(ZYLUgContext& ioContext, ZYLUgNode& ioNode, const std::string* iDirectory);
int ConvertUgAssembly(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfTag iRootOccurrence, double iUnitScale,
                      ZYLUgNode& ioNode, const std::string* iDirectory);
int ReadUgComponents(ZYLUgContext& ioContext, ZYLUfTag iOccurrence, double iUnitScale, ZYLUgNode& ioNode,
                     const std::string* iDirectory);
int ProcessUgCommandFile(ZYLUgContext& ioContext, const std::string& iPath);
// 0, -60 (missing) or -61 (not readable).
int CheckUgCommandFile(const ZYLUgContext& iContext);
// Releases the component tree.
void FreeUgTree(std::unique_ptr<ZYLUgNode>& ioRoot);
// Beside iPath: its folder, its name up to the last ".", "." and iExtension.
std::string MakeUgOutputName(const std::string& iPath, const std::string& iExtension);
void PrintUgFailure(std::ostream& oMessages, const std::string& iPath);

// Layout file of the tree; 0, or -54 when it cannot be written.
int WriteUgLayout(ZYLUgContext& ioContext, const std::string& iPath);
// The first node with that model path, depth first from the root's first
// component; null when none.
const ZYLUgNode* FindUgNodeByPath(const ZYLUgContext& iContext, const std::string& iPath);

#endif
