// The batch checker of feature documents: free functions over one run
// whose state is module-wide (one run at a time in a process). A run is
// opened on a document, its containers are walked with the link,
// hierarchy and structure tests of the rule codes, and it closes with a
// table of counts; in repair mode the file is repaired in two passes
// (link identifiers first, then everything else) and saved over itself.
//
// Run order: InitCheckDocument (or InitCheckDocument2); DoAllContainers on
// the document's root container with the label "Container : " and the
// class name of its implementation; CloseCheckDocument. Outside repair mode
// the link counters are tested only when the caller runs FEATLNKCHK after
// the counts were made (a counters-only run makes them in DoAllContainers,
// a full run needs DoAllContainersForCheckLinks first).
//
// Report: with writing asked, a report prefix gives the file
// "<prefix>.checker_traces.txt" (check) or "<prefix>.cleaner_traces.txt"
// (repair), opened for appending and closed by the run; InitCheckDocument2
// takes the caller's stream instead (never closed here). Writing asked
// without a prefix writes no report at all (never into the document's own
// file). The counts are made in every case.
//
// Result (CloseCheckDocument): a new array of ZYLSpecCheckResultSize
// signed 32-bit counts owned by the caller (delete[]), or null when no
// fault was found; positions below (0 is the sum of positions 3 to 24).
//
// Repair (RepairFile): each link index marked by DOC_1 is handed to the
// outside program "UuidMender" (argv: path, index, path; started through
// ZYLStartProcess: no shell, no PATH search) found in the folder set by
// ZYLSpecSetUuidMenderFolder (empty by default: only a registered program
// fake can run); a program that cannot start is reported and the repair
// goes on. The file is then read again as a document of the run's kind
// (1 "ZYLProduct", 2 "ZYLDrawing", 3 "ZYLPart", 4 "ZYLAnalysis"), walked,
// and saved over its path when a code whose repair changes the document
// was counted. The document of the second pass is locked for the pass and
// unlocked only after the save; its last unlock takes it out of the
// session (with CLEANER_ONE_PASS that is the caller's document, unless the
// caller holds a lock of its own). Without CLEANER_ONE_PASS and with a kind
// outside 1 to 4 there is no second pass and nothing is saved.
//
// SPECCHECKER: the one-call check of a file; on a file that cannot be
// opened, has no root container or has findings it writes its report to
// "<path>.cleaner_traces" and asks the platform's exit hook for code 172
// (library code never ends the process itself).
#ifndef ZYLSpecBatchChecker_h
#define ZYLSpecBatchChecker_h

#include "ZYLUnicodeString.h"

#include <cstdint>
#include <iosfwd>

class ZYLDocument;
class ZYLIContainer;
class ZYLBaseUnknown;
class ZYLSpecObject;

// Positions of the result array.
enum ZYLSpecCheckSlot : int {
  ZYLCheckTotal = 0,
  ZYLCheckHigh = 1,
  ZYLCheckLow = 2,
  ZYLCheckDOC_1 = 3,
  ZYLCheckDOC_2 = 4,
  ZYLCheckDOC_3 = 5,
  ZYLCheckDOC_4 = 6,
  ZYLCheckAGG_1 = 9,
  ZYLCheckAGG_2 = 10,
  ZYLCheckSTR_1 = 11,
  ZYLCheckSTR_2 = 12,
  ZYLCheckSTR_3 = 13,
  ZYLCheckSTR_4 = 14,
  ZYLCheckSTR_5 = 15,
  ZYLCheckBRO_1 = 16,
  ZYLCheckBRO_2 = 17,
  ZYLCheckSuperType = 18,
  ZYLCheckHIE_1 = 19,
  ZYLCheckHIE_2 = 20,
  ZYLCheckLIF_1 = 21,
  ZYLCheckLIF_2 = 22,
  ZYLCheckATT_1 = 23,
  ZYLCheckATT_2 = 24,
};
inline constexpr int ZYLSpecCheckResultSize = 25;
// The exit code asked by SPECCHECKER for a damaged file.
inline constexpr int ZYLSpecCheckerExitCode = 172;

void InitCheckDocument(ZYLDocument* iDocument, short iRepair, short iDocumentKind, const char* iReportPrefix,
                       short iWriteReport, short iCountersOnly);
void InitCheckDocument2(ZYLDocument* iDocument, short iRepair, short iDocumentKind, std::ostream* iReport,
                        short iWriteReport, short iCountersOnly);
// Walks the container and its sub-containers (from the last listed to the
// first, labelled "<label>/<class>"); releases the container it is given.
void DoAllContainers(ZYLBaseUnknown* iContainer, const ZYLUnicodeString& iLabel);
// Only counts the link references of the container tree; releases it.
void DoAllContainersForCheckLinks(ZYLBaseUnknown* iContainer);
// The tests of one feature; the number of findings.
short CheckObjectLinks(ZYLSpecObject* iFeature);
short CheckObjectUuids(ZYLSpecObject* iFeature);
// The single tests (the number of findings each).
short CheckInst_Ref(ZYLSpecObject* iFeature);       // BRO_1, STR_1
short CheckInst_PrtCont(ZYLSpecObject* iFeature);   // LIF_1 case 1
short CheckInst_Owner(ZYLSpecObject* iFeature);     // AGG_1, STR_2
short CheckSU_SuperType(ZYLSpecObject* iFeature);   // STR_4, the supertype test
short CheckHierarchyCoherence(ZYLSpecObject* iFeature);  // HIE_2, HIE_1
short CheckOwner_Component(ZYLSpecObject* iOwner, ZYLSpecObject* iComponent);  // AGG_2, DOC_3
// The link-counter test (DOC_4); 1 when in repair mode counters were listed.
int FEATLNKCHK();
// Ends the run (repairing in repair mode): the result array or null.
int32_t* CloseCheckDocument();
void RepairFile(const char* iPath);
void SPECCHECKER(const char* iPath);
void SPECCHECKER(const ZYLUnicodeString& iPath);

// The folder of the real "UuidMender" program; empty (the default) lets
// only a registered program fake run.
void ZYLSpecSetUuidMenderFolder(const char* iFolder);
const char* ZYLSpecGetUuidMenderFolder();

#endif
