// The batch checker's run is one object, BatchRun, reset by each
// InitCheckDocument; the few values the contract keeps across runs (the
// modeling-input mark, the value of KeepLateType, the program folder) live
// beside it. The tests write their lines through Write, which writes only
// when the run has a report stream, and count through Count, which counts
// in every report mode.
#include "ZYLSpecBatchChecker.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkTables.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkCounters.h"
#include "ZYLProcess.h"
#include "ZYLSession.h"
#include "ZYLSharedSequence.h"
#include "ZYLSpecCheckFaults.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecValAny.h"
#include "ZYLSpecValues.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kUuidBytes = 16;
// One byte ahead of the kUuidBytes that are kept, so the two constants have to change together:
// BuildIdentifiers copies bytes 1 to 16 of a part of exactly this length.
constexpr uint32_t kContainerIdentifierBytes = 17;
constexpr int kSpecBatchCheckerProgressStep = 1000;
constexpr int kHingeSize = 3;
// Bound on a chain of attributes relaying to other attributes.
constexpr int kRelayHops = 64;
constexpr const char* kMenderProgram = "UuidMender";
constexpr const char* kCheckSuffix = ".checker_traces.txt";
constexpr const char* kCleanSuffix = ".cleaner_traces.txt";
// Used by SPECCHECKER alone, which appends it to the document path; the two suffixes above go
// after the caller's report prefix in InitCheckDocument.
constexpr const char* kCheckerTraceSuffix = ".cleaner_traces";
constexpr const char* kHigh = "   -> Severity : High ";
constexpr const char* kLow = "   -> Severity : Low ";

// A check run stays in ModeCheck. A repair run starts in ModeUuids, where the walk looks for
// mismatched uuids and nothing else, and RepairFile moves it to ModeRepair for the walk that runs
// the other tests and changes features.
enum RunMode : short { ModeCheck = 0, ModeUuids = 1, ModeRepair = 2 };
// The mode also tells who owns the stream: with OwnFile the run owns it through _ownReport, with
// CallerStream the run borrows a pointer and leaves closing to the caller.
enum ReportMode : short { NoReport = 0, OwnFile = 1, CallerStream = 2 };

using Identifier = std::array<uint8_t, kUuidBytes>;

struct BatchRun {
  short _mode = ModeCheck;
  short _reportMode = NoReport;
  // The pointer Write goes through. It points either into _ownReport or at a stream of the caller,
  // so it has to be cleared whenever that stream goes away.
  std::ostream* _report = nullptr;
  std::unique_ptr<std::ofstream> _ownReport;
  bool _progress = false;
  short _kind = 0;
  ZYLDocument* _document = nullptr;
  std::string _path;
  // When set, the container walk counts links and runs no feature tests, and no identifiers are
  // built for DOC_1.
  short _countersOnly = 0;
  ZYLIDocLinkManager_var _manager;
  // Links found per link index. The walks add to it through CountFeatureLinks, and FEATLNKCHK
  // hands it to ZYLSetLinksCounters.
  ZYLRawCollint _counts;
  std::vector<Identifier> _identifiers;
  // Parallel to _identifiers: entry i is 1 once DOC_1 was reported for link index i + 1.
  // RepairFile reads the marks to know which indexes to pass to the outside program.
  std::vector<short> _marks;
  // Findings per code plus the severity tallies. Filled with zeros by InitCheckDocument2 but not
  // between the two passes of a repair, so the final total covers both.
  std::array<int32_t, ZYLSpecCheckResultSize> _counters{};
  bool _product = false;
  bool _mechProduct = false;
  // True until the first container of a walk has been processed; it lets TestHinge run there even
  // when that container is no ZYLMechProdCont. RepairFile raises it again for the second pass.
  bool _firstContainer = true;
  bool _partTests = false;
  // Limits the isolated-feature tests to one ZYLPrtCont per run: set when that container ends, and
  // read before _partTests is raised again.
  bool _partDone = false;
  // Raised once the set-aside inputs of a part container were reported. The features of the next
  // product container then get TestUselessRepository in place of the usual tests, and the flag
  // drops when that container ends.
  bool _repositoryArmed = false;
  int _mechanicalParts = 0;
  // Plain pointers to the PRDCTXINPUT features whose fate is settled at the end of their
  // container. Null means that no instance without a father was met, which differs from an empty
  // list: an empty one still arms the repository test.
  std::unique_ptr<std::vector<ZYLSpecObject*>> _setAside;
  std::string _attribute;
  std::set<ZYLSpecObject*> _onStack;  // features whose identifier test runs
};

BatchRun& Run() {
  static BatchRun run;
  return run;
}
// Kept across runs.
bool gModelingInput = false;
// Read from the environment when a repair run starts, so a check run works with whatever the last
// repair run left here.
std::string gKeepLateType;
std::string gMenderFolder;

ZYLTrace& SpecBatchCheckerErrorTrace() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

std::string SpecBatchCheckerText(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }
// The address tells apart features of the same name within one report. It is a memory address, so
// it can differ from one run to the next.
std::string Address(const void* iObject) {
  std::ostringstream out;
  out << iObject;
  return out.str();
}
std::string Quoted(const std::string& iText) { return "\"" + iText + "\""; }
std::string SpecBatchCheckerNameOf(const ZYLSpecRoot* iObject) { return iObject ? SpecBatchCheckerText(iObject->GetName()) : std::string(); }
std::string ClassOf(const ZYLBaseUnknown* iObject) { return iObject ? iObject->IsA() : ""; }

void Write(const std::string& iText) {
  BatchRun& run = Run();
  if (run._reportMode != NoReport && run._report) *run._report << iText;
}
void WriteLine(const std::string& iText) { Write(iText + "\n"); }
// True in both passes of a repair run, ModeUuids as well as ModeRepair.
bool Repairing() { return Run()._mode != ModeCheck; }

// One finding of a code: its slot and its severity tally.
void Count(int iSlot, bool iHigh) {
  BatchRun& run = Run();
  ++run._counters[static_cast<size_t>(iSlot)];
  ++run._counters[iHigh ? ZYLCheckHigh : ZYLCheckLow];
}
void Severity(bool iHigh) { WriteLine(iHigh ? kHigh : kLow); }

// Does nothing for a stream of the caller. For an own file it destroys the stream, which flushes
// and closes it, and turns reporting off, so that later Write calls are silent instead of using a
// dead pointer.
void CloseOwnReport() {
  BatchRun& run = Run();
  if (run._reportMode == OwnFile) {
    run._ownReport.reset();
    run._report = nullptr;
    run._reportMode = NoReport;
  }
}

// Clears both vectors together because they are read by the same position.
void FreeIdentifiers() {
  BatchRun& run = Run();
  run._identifiers.clear();
  run._marks.clear();
}

// Needs _manager to be set. The counters are indexed by link index, which need not be dense: with
// indexes 2, 7 and 5 the largest is 7, and the array is sized for 7, not 3. Without a manager, or
// when the list can't be read, the size asked for is 0.
void PrepareCounts() {
  BatchRun& run = Run();
  ZYLRawCollint indexes;
  int largest = 0;
  if (run._manager && SUCCEEDED(run._manager->GetIndexList(indexes)))
    for (int index : indexes) largest = std::max(largest, index);
  run._counts.RemoveAll();
  run._counts.Size(largest);
}

// One identifier per pointed symbol: the 16 bytes after the first byte of
// the first part of its binary name when that part is 17 bytes long.
void BuildIdentifiers() {
  BatchRun& run = Run();
  FreeIdentifiers();
  ZYLIPointedSymbols_var symbols(static_cast<ZYLBaseUnknown*>(run._document));
  if (!symbols) return;
  ZYLListValZYLBaseUnknown_var entries;
  if (FAILED(symbols->GetPointedSymbols(entries))) return;
  for (const ZYLBaseUnknown_var& entry : entries) {
    Identifier identifier{};
    if (ZYLISymbolProperty_var symbol{entry}; symbol) {
      // The split parts are views into the name, which lives meanwhile.
      const _SEQUENCE_octet name = symbol->GetName_B();
      _SHAREDSEQUENCE_octet id, relative, locator, hint;
      if (ZYLSplitName_B(name, id, relative, locator, hint) &&
          id.length() == kContainerIdentifierBytes)
        for (uint32_t i = 0; i < kUuidBytes; ++i) identifier[i] = id[i + 1];
    }
    // An entry is added even when the symbol gave no usable name, in which case it stays zeroed.
    // Skipping it would shift the later ones, and position i must keep standing for link index i +
    // 1.
    run._identifiers.push_back(identifier);
    run._marks.push_back(0);
  }
}

std::string DocumentFile(ZYLDocument* iDocument) { return iDocument ? SpecBatchCheckerText(iDocument->StorageName()) : std::string(); }

// DOC_1 on the container of a feature: link entries naming that container.
short TestContainerIdentifier(ZYLFeatContainer* iContainer) {
  BatchRun& run = Run();
  // Without identifiers there is nothing to compare; a counters-only run always ends here, since
  // InitCheckDocument2 builds none for it.
  if (!iContainer || run._identifiers.empty()) return 0;
  ZYLIUuid_var uuid{static_cast<ZYLBaseUnknown*>(iContainer)};
  const ZYLUuid* value = uuid ? uuid->GetUuid() : nullptr;
  if (!value) return 0;
  short found = 0;
  for (size_t i = 0; i < run._identifiers.size(); ++i) {
    // A marked entry is passed over, so an index is reported and counted once per run however many
    // components lead to the same container. The loop doesn't stop at the first match, as several
    // entries may carry the same identifier.
    if (run._marks[i] || std::memcmp(run._identifiers[i].data(), value->GetBytes(), kUuidBytes) != 0) continue;
    Write("  ->(DOC_1) Mismatched inter/intra document link: index=" + std::to_string(i + 1) + "\n");
    Severity(false);
    if (Repairing()) WriteLine("  => Octet sequence is fixed. ");
    // The mark is what brings the repair about: RepairFile starts the outside program for it after
    // the walk. With a match at i = 2 the report says index=3, and 3 is also the number passed on.
    run._marks[i] = 1;
    Count(ZYLCheckDOC_1, false);
    ++found;
  }
  return found;
}

// STR_1 to STR_5: a target held in a scratch document.
short TestScratch(int iSlot, const char* iCode, ZYLSpecObject* iFeature, const ZYLSpecNamed* iTarget,
                  const std::string& iWhat) {
  // Callers pass whatever their lookup returned, so a null target is normal here and counts as no
  // finding.
  if (Run()._countersOnly || !iTarget || iTarget->IsNull()) return 0;
  const ZYLUnicodeString file = ZYLCheckFileOf(iTarget);
  if (!ZYLCheckIsScratchFile(file)) return 0;
  Write(std::string("  ->(") + iCode + ") The object " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "(" + Address(iFeature) +
        ") of type " + Quoted(ClassOf(iFeature)) + " has " + iWhat + " which is an external link to " +
        Quoted(SpecBatchCheckerText(file)) + "\n");
  Severity(true);
  Count(iSlot, true);
  return 1;
}
// The variant for external attributes, where the caller has a file and no target object. It takes
// the attribute's description from the run, so CheckObjectLinks must have set _attribute for the
// current key before calling.
short TestScratchFile(ZYLSpecObject* iFeature, const ZYLUnicodeString& iFile) {
  if (Run()._countersOnly || !ZYLCheckIsScratchFile(iFile)) return 0;
  Write("  ->(STR_3) The object " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "(" + Address(iFeature) + ") of type " +
        Quoted(ClassOf(iFeature)) + " has " + Run()._attribute + " which is an external link to " +
        Quoted(SpecBatchCheckerText(iFile)) + "\n");
  Severity(true);
  Count(ZYLCheckSTR_3, true);
  return 1;
}

// Detaches the feature from its father before asking for its removal. Callers that still need the
// name for the report must read it first, as CheckInst_Owner does with its copy.
void RemoveFeature(ZYLSpecObject* iFeature) {
  iFeature->SetFather(nullptr);
  if (LifeCycleObject_var life{static_cast<ZYLBaseUnknown*>(iFeature)}) life->remove(0);
}

// LIF_1: the report and repair lines of an isolated feature.
void ReportIsolated(ZYLSpecObject* iFeature) {
  // Shared by CheckInst_PrtCont, which reports at once, and DoAllContainers, which reports the
  // set-aside inputs at the end of the container. The lines are written before the removal because
  // they read the feature's name and class.
  WriteLine("  ->(LIF_1) The instance " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "(" + Address(iFeature) + ") of type " +
            Quoted(ClassOf(iFeature)) + " is isolated in ZYLPrtCont.");
  Severity(false);
  Count(ZYLCheckLIF_1, false);
  if (Repairing()) {
    WriteLine("  => correction : " + SpecBatchCheckerNameOf(iFeature) + " is removed.");
    RemoveFeature(iFeature);
  }
}

// LIF_1 case 3: the useless repository of a product container.
short TestUselessRepository(ZYLSpecObject* iFeature) {
  if (SpecBatchCheckerNameOf(iFeature) != "PRDCTXREPO") return 0;
  WriteLine("  ->(LIF_1) The object " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "(" + Address(iFeature) + ") of type " +
            Quoted(ClassOf(iFeature)) + " is useless in ZYLProdCont.");
  Severity(false);
  Count(ZYLCheckLIF_1, false);
  if (Repairing()) {
    WriteLine("  => correction : " + SpecBatchCheckerNameOf(iFeature) + " is removed.");
    RemoveFeature(iFeature);
  }
  return 1;
}

// LIF_2: useless members of an assembly constraint.
short TestConstraintMembers(ZYLSpecObject* iFeature) {
  if (!iFeature->IsAKindOf("ConstraintASM")) return 0;
  ZYLSpecObject* reference = ZYLCheckReferenceOf(iFeature);
  // A constraint without a reference, or one that is its own reference, is not an instance of
  // another constraint and is left alone.
  if (!reference || reference == iFeature) return 0;
  ZYLSpecAttribute* key = iFeature->GetAttrKeyPtr(ZYLUnicodeString("_FtrList"));
  if (!key) return 0;
  short found = 0;
  const int size = iFeature->GetListSize(key);
  std::vector<ZYLSpecObject*> useless;
  for (int i = 1; i <= size; ++i) {
    ZYLSpecObject* element = iFeature->GetSpecObject(key, i);
    if (!element) break;
    ZYLSpecObject* elementReference = ZYLCheckReferenceOf(element);
    // An element is kept when it has no reference or when its reference is its startup. It is
    // reported when the two differ, so an element whose startup is S but whose reference is
    // another object R counts as useless.
    if (!elementReference || ZYLCheckStartUpOf(element) == elementReference) continue;
    WriteLine("  ->(LIF_2) The object " + Quoted(SpecBatchCheckerNameOf(element)) + "(" + Address(element) + ") of type " +
              Quoted(ClassOf(element)) + " is useless in ZYLProdCont.");
    Severity(false);
    Count(ZYLCheckLIF_2, false);
    ++found;
    if (Repairing()) {
      WriteLine("  => correction : " + SpecBatchCheckerNameOf(element) + " is removed.");
      useless.push_back(element);
    }
  }
  // Removal waits until the loop is over, so that no feature goes away while the list is still
  // being read by position.
  for (ZYLSpecObject* element : useless) RemoveFeature(element);
  return found;
}

// ATT_1: a constraint's "hinge" with more than three values.
short TestHinge(ZYLSpecObject* iFeature) {
  if (!iFeature->IsAKindOf("Constraint") || iFeature->IsNull()) return 0;
  ZYLSpecAttribute* key = iFeature->GetAttrKeyPtr(ZYLUnicodeString("hinge"));
  if (!key || iFeature->GetListSize(key) <= kHingeSize) return 0;
  Write("  ->(ATT_1) Wrong size for attribute hinge on object " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "(" +
        Address(iFeature) + ") of type " + Quoted(ClassOf(iFeature)));
  Write("\n");
  Severity(false);
  Count(ZYLCheckATT_1, false);
  if (Repairing()) {
    WriteLine("  => correction : hinge attribute is reset.");
    // The first three values are saved before RemoveAll empties the list, and the rest are
    // dropped: 1, 2, 3, 4, 5 becomes 1, 2, 3.
    double kept[kHingeSize];
    for (int i = 0; i < kHingeSize; ++i) kept[i] = iFeature->GetDouble(key, i + 1);
    iFeature->RemoveAll(key);
    // Position 0 is used to put three entries into the emptied list, so that positions 1 to 3
    // exist when the next loop writes the saved values to them.
    for (int i = 0; i < kHingeSize; ++i) iFeature->SetDouble(key, 0.0, 0);
    for (int i = 0; i < kHingeSize; ++i) iFeature->SetDouble(key, kept[i], i + 1);
  }
  return 1;
}

// ATT_2: an assembly product's "__UpdateError".
short TestUpdateError(ZYLSpecObject* iFeature) {
  // The mere presence of the attribute is the finding; its value is not read.
  if (!iFeature->IsAKindOf("ASMPRODUCT")) return 0;
  ZYLSpecAttribute* key = iFeature->GetAttrKeyPtr(ZYLUnicodeString("__UpdateError"));
  if (!key) return 0;
  WriteLine("  ->(ATT_2) The object " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "(" + Address(iFeature) + ") of type " +
            Quoted(ClassOf(iFeature)) + " has useless attribute __UpdateError.");
  Severity(false);
  Count(ZYLCheckATT_2, false);
  if (Repairing()) {
    WriteLine("  => correction : attribute __UpdateError is removed.");
    iFeature->RemoveAttribute(key);
  }
  return 1;
}

// DOC_2 and BRO_2: a solver's imported geometries, walked from the last.
short TestImportedGeometries(ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey) {
  // The class name is compared exactly, so a feature of a class derived from SolveManager is not
  // tested, unlike the IsAKindOf tests elsewhere.
  if (std::strcmp(iFeature->IsA(), "SolveManager") != 0 || SpecBatchCheckerText(iKey->GetName()) != "ImportedGeometries") return 0;
  const bool isList = iKey->GetType() == tk_list;
  const int size = isList ? iFeature->GetListSize(iKey) : 1;
  std::vector<int> removed;
  short found = 0;
  for (int position = size; position >= 1; --position) {
    // Position 0 addresses a single value, positions from 1 the entries of a list.
    // CheckObjectLinks follows the same convention.
    ZYLSpecObject* object = iFeature->GetSpecObject(iKey, isList ? position : 0);
    bool fault = false;
    if (!object) {
      std::string line = "  ->(BRO_2) Attribut " + Quoted(SpecBatchCheckerText(iKey->GetName())) + " Cannot Retrieve Object";
      if (ZYLSpecObject* father = dynamic_cast<ZYLSpecObject*>(ZYLCheckFatherOf(iFeature)))
        line += " on sketch " + Quoted(SpecBatchCheckerText(father->GetDisplayName()));
      WriteLine(line);
      Severity(true);
      Count(ZYLCheckBRO_2, true);
      fault = true;
      if (Repairing() && isList) WriteLine(" object is removed.");
    } else if (ZYLSpecPlugOf(object) != ZYLSpecPlugOf(iFeature)) {
      Write("  ->(DOC_2) Object " + Quoted(SpecBatchCheckerNameOf(iFeature)) + " (" + Address(iFeature) +
            ") is not in same container than Object " + Quoted(SpecBatchCheckerNameOf(object)) + " (" + Address(object) + ") \n");
      Severity(true);
      Count(ZYLCheckDOC_2, true);
      fault = true;
      if (Repairing() && isList) WriteLine(SpecBatchCheckerNameOf(object) + " is removed.");
    }
    if (!fault) continue;
    ++found;
    // A single value is reported but not repaired: neither the correction text nor the removal
    // applies outside a list.
    if (!isList) break;
    if (Repairing()) removed.push_back(position);
  }
  // The positions were gathered from the last to the first, which is what makes them valid here.
  // With faults at 2 and 4 the loop removes 4, then 2. The other way round, removing 2 would move
  // the old entry 5 into position 4 and that one would be lost.
  for (int position : removed) iFeature->RemovePosition(iKey, position);
  return found;
}

// The file of a component for DOC_3: its document's, else its link's.
std::string FileForDocumentTest(const ZYLSpecObject* iObject) { return SpecBatchCheckerText(ZYLCheckFileOf(iObject)); }

// The walks hold interface handles, whereas the casts and class tests need the implementation
// object behind them.
ZYLBaseUnknown* SpecBatchCheckerImplOf(ZYLBaseUnknown* iObject) { return iObject ? iObject->GetImpl(0) : nullptr; }

// The features a container lists, each held for the walk.
std::vector<ZYLBaseUnknown_var> FeaturesOf(ZYLBaseUnknown* iContainer) { return ZYLCheckListFeatures(iContainer); }

// The external of an external value (the one at the position of a list),
// following attributes that relay to other attributes; null when none.
ZYLSpecExternal* ExternalOf(ZYLSpecObject* iFeature, const ZYLSpecAttribute* iKey, int iPosition) {
  ZYLSpecObject* owner = iFeature;
  const ZYLSpecAttribute* key = iKey;
  // The hop limit ends chains that loop. The relay == key test below catches an attribute relaying
  // to itself, but A to B and back to A would go round until 64 hops are used up and then give
  // null.
  for (int hop = 0; owner && key && hop < kRelayHops; ++hop) {
    ZYLSpecValRoot* value = owner->GetValRoot(key);
    if (auto* single = dynamic_cast<ZYLSpecValExternal*>(value)) return single->GetExternal();
    // The position asked for is applied to the list at the end of the chain, not to the attribute
    // the search began with.
    if (auto* list = dynamic_cast<ZYLSpecValListExternal*>(value)) return list->GetExternal(iPosition);
    if (!dynamic_cast<ZYLSpecValAttrRef*>(value)) return nullptr;
    ZYLSpecObject* next = nullptr;
    const ZYLSpecAttribute* relay = owner->GetSpecAttribute(key, &next);
    if (!relay || relay == key) return nullptr;
    // When the relay lookup gives no owning feature, the owner recorded on the relayed attribute
    // is used for the next hop.
    owner = next ? next : relay->GetOwner();
    key = relay;
  }
  return nullptr;
}

// The sub-containers of a container, in listed order, held.
std::vector<ZYLBaseUnknown_var> SubContainersOf(ZYLBaseUnknown* iContainer) {
  std::vector<ZYLBaseUnknown_var> subs;
  ZYLIContainer_var container{iContainer};
  if (!container) return subs;
  ZYLMembersHolder members(container->ListMembers("ZYLIContainer"));
  if (!members) return subs;
  for (uint32_t i = 0; i < members->length(); ++i)
    if ((*members)[i]) subs.emplace_back((*members)[i]);
  return subs;
}

// Adds the links of one feature to _counts. Entries whose implementation is not a ZYLSpecNamed are
// skipped.
void CountFeatureLinks(ZYLBaseUnknown* iFeature) {
  BatchRun& run = Run();
  auto* named = dynamic_cast<ZYLSpecNamed*>(SpecBatchCheckerImplOf(iFeature));
  if (named && named->IsAKindOf("ZYLSpecNamed"))
    CountLinksOnObject(named, run._manager.Get(), run._counts, ZYLSpecTrackedLinkIndex());
}

// A held container released at the end of a scope (the walks take over the
// reference their caller hands them).
struct HandedContainer {
  explicit HandedContainer(ZYLBaseUnknown* iContainer) : _container(iContainer) {}
  // Runs on every way out of a walk, after the sub-containers have been walked too, so the
  // container stays held for the whole recursion below it.
  ~HandedContainer() {
    if (_container) _container->Release();
  }
  // A copy would release the same reference a second time.
  HandedContainer(const HandedContainer&) = delete;
  HandedContainer& operator=(const HandedContainer&) = delete;
  ZYLBaseUnknown* _container;
};

// The root container of a document (counted), or null: the container view,
// else the feature container plug (a root read back from a file may answer
// only that).
ZYLBaseUnknown* RootContainerOf(ZYLDocument* iDocument) {
  if (!iDocument) return nullptr;
  if (ZYLBaseUnknown* root = iDocument->GetRootContainer("ZYLIContainer")) return root;
  return iDocument->GetRootContainer("ZYLIFeatPlug");
}

// The label of the root container walk.
ZYLUnicodeString RootLabel(ZYLBaseUnknown* iRoot) {
  return ZYLUnicodeString((std::string("Container : ") + ClassOf(SpecBatchCheckerImplOf(iRoot))).c_str());
}

// Starts the outside program on one marked link index; false when it could
// not start.
bool StartMender(const std::string& iPath, int iIndex) {
  const std::string program = gMenderFolder.empty() ? std::string(kMenderProgram) : gMenderFolder + "/" + kMenderProgram;
  // Without a folder only a registered fake may run: nothing is looked for
  // in the current folder.
  if (gMenderFolder.empty() && !ZYLFindProgramFake(kMenderProgram)) return false;
  // Kept in a named variable because argv stores a pointer into it that must stay valid until the
  // process call.
  const std::string index = std::to_string(iIndex);
  // The arguments are the document path, the link index counted from 1, and the path again; the
  // null ends the list.
  const char* argv[] = {program.c_str(), iPath.c_str(), index.c_str(), iPath.c_str(), nullptr};
  int status = 0;
  return ZYLStartProcess(program.c_str(), argv, 1, nullptr, &status) == 0;
}

// Null for any other kind, 0 included. RepairFile then has no type to create the document with and
// skips its second pass.
const char* DocumentTypeOfKind(short iKind) {
  switch (iKind) {
    case 1: return "ZYLProduct";
    case 2: return "ZYLDrawing";
    case 3: return "ZYLPart";
    case 4: return "ZYLAnalysis";
    default: return nullptr;
  }
}

// Slots below ZYLCheckDOC_1 stay out of the sum. A new finding code therefore has to be placed at
// or after that slot to be part of the total.
int32_t Total() {
  const BatchRun& run = Run();
  int32_t total = 0;
  for (int i = ZYLCheckDOC_1; i < ZYLSpecCheckResultSize; ++i) total += run._counters[static_cast<size_t>(i)];
  return total;
}

}  // namespace

// A null folder is stored as empty, and with an empty folder StartMender refuses to start unless a
// fake program is registered.
void ZYLSpecSetUuidMenderFolder(const char* iFolder) { gMenderFolder = iFolder ? iFolder : ""; }
// The pointer refers to the stored string, so it is valid until the folder is set again.
const char* ZYLSpecGetUuidMenderFolder() { return gMenderFolder.c_str(); }

// Opens a report file of the run's own, then leaves the rest to InitCheckDocument2. A null stream
// is passed on purpose: that function keeps an OwnFile report it finds already open.
void InitCheckDocument(ZYLDocument* iDocument, short iRepair, short iDocumentKind, const char* iReportPrefix,
                       short iWriteReport, short iCountersOnly) {
  BatchRun& run = Run();
  CloseOwnReport();
  run._path = DocumentFile(iDocument);
  run._reportMode = NoReport;
  run._report = nullptr;
  // Writing asked without a prefix writes nothing: never into the
  // document's own file.
  if (iWriteReport && iReportPrefix && *iReportPrefix) {
    // With the prefix "out/a" a check writes out/a.checker_traces.txt and a repair
    // out/a.cleaner_traces.txt.
    const std::string name = std::string(iReportPrefix) + (iRepair ? kCleanSuffix : kCheckSuffix);
    // Opened for appending, so the reports of successive runs with the same prefix follow each
    // other in one file.
    run._ownReport = std::make_unique<std::ofstream>(name, std::ios::app);
    if (*run._ownReport) {
      run._reportMode = OwnFile;
      run._report = run._ownReport.get();
    } else {
      // A report file that can't be opened doesn't stop the run: it goes on without a report and
      // still counts its findings.
      run._ownReport.reset();
    }
  }
  InitCheckDocument2(iDocument, iRepair, iDocumentKind, nullptr, iWriteReport, iCountersOnly);
}

void InitCheckDocument2(ZYLDocument* iDocument, short iRepair, short iDocumentKind, std::ostream* iReport,
                        short iWriteReport, short iCountersOnly) {
  BatchRun& run = Run();
  // A stream from the caller replaces an own file. It is only borrowed, so it must stay alive for
  // as long as the run may write to it.
  if (iReport && iWriteReport) {
    CloseOwnReport();
    run._reportMode = CallerStream;
    run._report = iReport;
  } else if (run._reportMode != OwnFile) {
    run._reportMode = NoReport;
    run._report = nullptr;
  }
  // A repair starts with the uuid pass; RepairFile switches the mode when the second pass begins.
  run._mode = iRepair ? ModeUuids : ModeCheck;
  run._kind = iDocumentKind;
  run._document = iDocument;
  run._path = DocumentFile(iDocument);
  run._countersOnly = iCountersOnly;
  // Progress traces need both the environment variable and a report. They go to the error trace,
  // not into the report.
  run._progress = ZYLGetEnv("CLEANER_TRACE") && run._reportMode != NoReport;
  if (iRepair) {
    const char* keep = ZYLGetEnv("KeepLateType");
    gKeepLateType = keep ? keep : "";
  }
  // Must come before PrepareCounts, which asks this manager for the link indexes.
  run._manager = ZYLIDocLinkManager_var(static_cast<ZYLBaseUnknown*>(iDocument));
  PrepareCounts();
  if (iRepair) WriteLine(" -- First Pass : Checking only uuids --");
  run._counters.fill(0);
  run._partTests = false;
  run._partDone = false;
  run._mechanicalParts = 0;
  run._firstContainer = true;
  run._product = run._mechProduct = run._repositoryArmed = false;
  run._setAside.reset();
  run._onStack.clear();
  FreeIdentifiers();
  if (!iCountersOnly) BuildIdentifiers();
}

// Processes the features of one container, then its sub-containers by recursion. The mode decides
// what a feature gets: CheckObjectUuids in the first repair pass, otherwise CheckObjectLinks, or
// plain link counting in a counters-only run. The caller must hand over a reference of its own,
// because the container is released on return.
void DoAllContainers(ZYLBaseUnknown* iContainer, const ZYLUnicodeString& iLabel) {
  HandedContainer handed(iContainer);
  if (!iContainer) return;
  BatchRun& run = Run();
  WriteLine(SpecBatchCheckerText(iLabel));
  std::vector<ZYLBaseUnknown_var> members = FeaturesOf(iContainer);
  if (run._progress && run._mode != ModeUuids) {
    SpecBatchCheckerErrorTrace().TraPrint(0, " Check Container : %s\n", SpecBatchCheckerText(iLabel).c_str());
    SpecBatchCheckerErrorTrace().TraPrint(0, " Objects to process : %d\n", static_cast<int>(members.size()));
  }
  ZYLBaseUnknown* impl = SpecBatchCheckerImplOf(iContainer);
  if (impl->IsAKindOf("ZYLProdCont")) run._product = true;
  if (impl->IsAKindOf("ZYLMechProdCont")) run._mechProduct = true;
  const bool partContainer = impl->IsAKindOf("ZYLPrtCont");
  // The uuid pass is left out so that it doesn't use up the one part container whose features are
  // tested for isolation; in a repair run that happens in the second pass.
  if (partContainer && !run._partDone && run._mode != ModeUuids) run._partTests = true;
  for (size_t i = 0; i < members.size(); ++i) {
    auto* feature = dynamic_cast<ZYLSpecObject*>(SpecBatchCheckerImplOf(members[i].Get()));
    if (run._mode == ModeUuids) {
      CheckObjectUuids(feature);
    } else {
      if (run._progress && i > 999 && i % kSpecBatchCheckerProgressStep == 0)
        SpecBatchCheckerErrorTrace().TraPrint(0, " Processed objects : %d\n", static_cast<int>(i));
      if (!run._countersOnly)
        CheckObjectLinks(feature);
      else
        CountFeatureLinks(members[i].Get());
    }
    // Gives up the hold on a member as soon as it is done, instead of keeping the whole
    // container's features until the loop ends.
    members[i] = ZYLBaseUnknown_var();
  }
  if (run._progress) SpecBatchCheckerErrorTrace().TraFlush();
  // The product flags describe this container alone and are cleared before the descent, so that
  // sub-containers don't inherit them. This comes before the part block below, which may arm the
  // repository test for a later container.
  if (run._product) {
    run._product = false;
    run._repositoryArmed = false;
  }
  run._mechProduct = false;
  run._firstContainer = false;
  if (run._partTests && partContainer && !run._countersOnly) {
    run._partTests = false;
    run._partDone = true;
    // LIF_1 case 2: the set-aside inputs, unless modeling inputs exist.
    if (!gModelingInput && run._setAside) {
      // This waits for the end of the container because an MfInput met late in the walk still
      // spares the inputs set aside earlier.
      for (ZYLSpecObject* feature : *run._setAside) ReportIsolated(feature);
      run._repositoryArmed = true;
    }
  }
  // The list holds plain pointers into this container, so it is dropped before any other container
  // is walked.
  run._setAside.reset();
  std::vector<ZYLBaseUnknown_var> subs = SubContainersOf(iContainer);
  // Sub-containers are walked from the last listed to the first. The order matters because flags
  // such as _partDone and _repositoryArmed carry over from one container to the next.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    ZYLBaseUnknown* sub = it->Get();
    // The call releases one reference and the vector releases its own, hence the extra one here.
    // The label grows by one step per level: "Container : A" becomes "Container : A/B".
    sub->AddRef();
    DoAllContainers(sub, iLabel + ZYLUnicodeString((std::string("/") + ClassOf(SpecBatchCheckerImplOf(sub))).c_str()));
  }
}

// Counts links without testing anything, and takes over a reference in the same way as
// DoAllContainers. RepairFile runs it after the repairing walk, when faulty features have already
// been removed.
void DoAllContainersForCheckLinks(ZYLBaseUnknown* iContainer) {
  HandedContainer handed(iContainer);
  if (!iContainer) return;
  for (const ZYLBaseUnknown_var& feature : FeaturesOf(iContainer)) CountFeatureLinks(feature.Get());
  std::vector<ZYLBaseUnknown_var> subs = SubContainersOf(iContainer);
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    it->Get()->AddRef();
    DoAllContainersForCheckLinks(it->Get());
  }
}

// Tests the tie between an instance and its reference from both sides: whether the reference knows
// the instance, and whether the reference lives in a scratch document. Both can be found on one
// feature, giving 2.
short CheckInst_Ref(ZYLSpecObject* iFeature) {
  if (!iFeature) return 0;
  short found = 0;
  if (ZYLSpecObject* reference = ZYLCheckInstanceUnknown(iFeature)) {
    Write("  ->(BRO_1) The object " + Quoted(SpecBatchCheckerNameOf(reference)) + "(" + Address(iFeature) + ") of type " +
          Quoted(ClassOf(reference)) + " doesn't know its instance: " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "\n");
    Severity(true);
    Count(ZYLCheckBRO_1, true);
    ++found;
  }
  found += TestScratch(ZYLCheckSTR_1, "STR_1", iFeature, ZYLCheckReferenceOf(iFeature), "a reference");
  return found;
}

short CheckInst_PrtCont(ZYLSpecObject* iFeature) {
  BatchRun& run = Run();
  if (!iFeature || iFeature->IsNull()) return 0;
  ZYLSpecObject* startup = ZYLCheckStartUpOf(iFeature);
  // A feature without a startup, or one that is its own startup, is not an instance and can't be
  // isolated in the sense of LIF_1.
  if (!startup || startup == iFeature) return 0;
  // Noted before the father test, so an MfInput that has an owner also counts. Nothing in a run
  // lowers the mark again.
  if (iFeature->IsAKindOf("MfInput")) gModelingInput = true;
  if (ZYLCheckFatherOf(iFeature)) return 0;
  // An instance without father was met: the set-aside list exists.
  if (!run._setAside) run._setAside = std::make_unique<std::vector<ZYLSpecObject*>>();
  // The counter moves for each MechanicalPart without a father. The first is accepted as the part
  // itself; a second one goes on to the tests below and may be reported.
  if (iFeature->IsAKindOf("MechanicalPart") && ++run._mechanicalParts == 1) return 0;
  if (iFeature->IsAKindOf("DefaultValuesBag") && SpecBatchCheckerNameOf(iFeature) == "DefaultValuesBag") return 0;
  // Not judged yet: whether such an input is useless depends on modeling inputs that may come
  // later in the container. DoAllContainers decides at the end.
  if (iFeature->IsAKindOf("PRDCTXINPUT")) {
    run._setAside->push_back(iFeature);
    return 0;
  }
  // Features of the type named by KeepLateType are spared, with a line in the error trace. An
  // empty name switches the exception off.
  if (!gKeepLateType.empty() && iFeature->IsAKindOf(gKeepLateType.c_str())) {
    SpecBatchCheckerErrorTrace().TraPrint(0, "Avoiding to remove isolated feature of type %s in ZYLPrtCont\n", gKeepLateType.c_str());
    return 0;
  }
  ReportIsolated(iFeature);
  return 1;
}

short CheckInst_Owner(ZYLSpecObject* iFeature) {
  if (!iFeature) return 0;
  short found = 0;
  if (ZYLSpecObject* father = ZYLCheckComponentUnknown(iFeature)) {
    Write("  ->(AGG_1) The object " + Quoted(SpecBatchCheckerNameOf(father)) + "(" + Address(father) + ") of type " +
          Quoted(ClassOf(father)) + " doesn't know its component: " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "\n");
    Severity(true);
    Count(ZYLCheckAGG_1, true);
    ++found;
    if (Repairing()) {
      // The name is copied because the correction line is written after the feature has been
      // removed.
      const std::string name = SpecBatchCheckerNameOf(iFeature);
      RemoveFeature(iFeature);
      WriteLine(" => correction : " + name + " is removed.");
    }
  }
  found += TestScratch(ZYLCheckSTR_2, "STR_2", iFeature, ZYLCheckFatherOf(iFeature), "an owner");
  return found;
}

short CheckSU_SuperType(ZYLSpecObject* iFeature) {
  if (!iFeature) return 0;
  ZYLSpecObject* supertype = iFeature->GetSuperTypePtr();
  short found = TestScratch(ZYLCheckSTR_4, "STR_4", iFeature, supertype, "a mother startup");
  // The daughter list is consulted for a local supertype only; for one elsewhere the scratch test
  // above is all that is done.
  if (!supertype || !ZYLCheckIsLocal(supertype)) return found;
  ZYLListPtrZYLSpecObject daughters;
  supertype->GetSubStartUps(daughters);
  // An empty daughter list is not taken as a fault. One is reported when the supertype lists some
  // daughters but not this one.
  if (daughters.Size() == 0 || daughters.Locate(iFeature)) return found;
  Write("The object " + Quoted(SpecBatchCheckerNameOf(supertype)) + "(" + Address(iFeature) + ") of type " +
        Quoted(ClassOf(supertype)) + " doesn't know its daugther: " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "\n");
  // Raises its slot directly instead of through Count, so this finding has no severity line and
  // doesn't enter the high and low tallies.
  ++Run()._counters[ZYLCheckSuperType];
  return static_cast<short>(found + 1);
}

short CheckHierarchyCoherence(ZYLSpecObject* iFeature) {
  ZYLSpecObject* reference = ZYLCheckHierarchyReference(iFeature);
  ZYLSpecObject* startup = ZYLCheckStartUpOf(iFeature);
  // Both a reference and a startup are needed for the comparisons. The two tests that follow are
  // independent, so one feature can yield two findings.
  if (!reference || !startup) return 0;
  short found = 0;
  if (ZYLCheckTypeMismatch(iFeature, startup)) {
    Write("  ->(HIE_2) Mismatched type between MetaObjects of Instance " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "(" +
          Address(iFeature) + ") of type " + Quoted(iFeature->GetMetaObject()->GetClassName()) + " and Its StartUp " +
          Quoted(SpecBatchCheckerNameOf(startup)) + "(" + Address(startup) + ") of type " +
          Quoted(startup->GetMetaObject()->GetClassName()) + "\n");
    Severity(true);
    Count(ZYLCheckHIE_2, true);
    ++found;
  }
  if (ZYLCheckHierarchyMismatch(startup, reference)) {
    Write("  ->(HIE_1) Mismatched Hierarchy between Instance " + Quoted(SpecBatchCheckerNameOf(iFeature)) + "(" + Address(iFeature) +
          ") of type " + Quoted(ClassOf(iFeature)) + " and Its Reference " + Quoted(SpecBatchCheckerNameOf(reference)) + "(" +
          Address(reference) + ") of type " + Quoted(ClassOf(reference)) + "\n");
    Severity(true);
    Count(ZYLCheckHIE_1, true);
    ++found;
  }
  return found;
}

short CheckOwner_Component(ZYLSpecObject* iOwner, ZYLSpecObject* iComponent) {
  BatchRun& run = Run();
  // Objects that are null or early are left out, as their links can't be judged.
  if (!iOwner || !iComponent || iOwner->IsNull() || iComponent->IsNull() || iOwner->IsEarly() || iComponent->IsEarly())
    return 0;
  short found = 0;
  if (ZYLCheckOwnerUnknown(iOwner, iComponent)) {
    Write("  ->(AGG_2) The object " + Quoted(SpecBatchCheckerNameOf(iComponent)) + "(" + Address(iComponent) + ") of type " +
          Quoted(ClassOf(iComponent)) + " doesn't know its owner: " + Quoted(SpecBatchCheckerNameOf(iOwner)) + "\n");
    Severity(true);
    Count(ZYLCheckAGG_2, true);
    ++found;
  }
  if (run._countersOnly) return found;
  const std::string ownerFile = FileForDocumentTest(iOwner);
  const std::string componentFile = FileForDocumentTest(iComponent);
  // Both files must be known: an empty name means that no file was found, not that the files
  // differ.
  if (!ownerFile.empty() && !componentFile.empty() && ownerFile != componentFile) {
    // The name of an owner that isn't local is not read; the report shows <link> in its place.
    const std::string ownerName = ZYLCheckIsLocal(iOwner) ? SpecBatchCheckerNameOf(iOwner) : std::string("<link>");
    Write("  ->(DOC_3) The object " + Quoted(ownerName) + " of file " + Quoted(ownerFile) + " aggregates the object " +
          Quoted(SpecBatchCheckerNameOf(iComponent)) + " of file " + Quoted(componentFile) + "\n");
    Severity(true);
    Count(ZYLCheckDOC_3, true);
    ++found;
    // The uuid search is skipped in the second repair pass because RepairFile has already gone
    // through the marks by then, and a mark set now would no longer lead to a repair.
    if (run._mode != ModeRepair) found += TestContainerIdentifier(iComponent->GetFeatContainer());
  }
  return found;
}

// The per-feature test of the check and of the second repair pass. Local features first get the
// tests on reference, owner and hierarchy; then the attributes of any feature are searched for
// targets in scratch files and for components with a wrong owner or file. Returns the number of
// findings.
short CheckObjectLinks(ZYLSpecObject* iFeature) {
  BatchRun& run = Run();
  if (!iFeature) return 0;
  // Holds the feature throughout, because CheckInst_PrtCont and CheckInst_Owner may remove it
  // while the later tests still use it.
  ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(iFeature));
  if (iFeature->IsEarly() || iFeature->IsNull()) return 0;
  int found = 0;
  if (ZYLCheckIsLocal(iFeature)) {
    // In an armed product container this test stands in for all the others, so its features get no
    // further findings.
    if (run._product && run._repositoryArmed && !run._countersOnly) return TestUselessRepository(iFeature);
    found += CheckInst_Ref(iFeature);
    if (!run._countersOnly) {
      if (run._partTests) found += CheckInst_PrtCont(iFeature);
      if (run._product || run._mechProduct) {
        found += TestConstraintMembers(iFeature);
        found += TestUpdateError(iFeature);
      }
      if (run._mechProduct || run._firstContainer) found += TestHinge(iFeature);
      found += CheckInst_Owner(iFeature);
      found += CheckHierarchyCoherence(iFeature);
    }
  }
  if (!run._countersOnly) found += TestScratch(ZYLCheckSTR_5, "STR_5", iFeature, ZYLCheckStartUpOf(iFeature), "a startup");
  ZYLListPtrZYLSpecAttribute keys;
  iFeature->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    if (!key) continue;
    run._attribute = "an attribute named \"" + SpecBatchCheckerText(key->GetName()) + "\" of type " + SpecBatchCheckerText(iFeature->IsOfType(key));
    if (!run._countersOnly) found += TestImportedGeometries(iFeature, key);
    const bool isList = key->GetType() == tk_list;
    const int kind = isList ? key->GetListType() : key->GetType();
    // A single value gives the range 0 to 0, one turn at position 0. A list of three gives 1 to 3,
    // and an empty list gives 1 to 0, so no turn at all.
    const int first = isList ? 1 : 0;
    const int last = isList ? iFeature->GetListSize(key) : 0;
    for (int position = first; position <= last; ++position) {
      if (kind == tk_specobject) {
        found += TestScratch(ZYLCheckSTR_3, "STR_3", iFeature, iFeature->GetSpecObject(key, position), run._attribute);
      } else if (kind == tk_external && !run._countersOnly && iFeature->TestAttributeValue(key)) {
        found += TestScratchFile(iFeature, ZYLCheckFileOf(ExternalOf(iFeature, key, position)));
      } else if (kind == tk_component) {
        ZYLSpecObject* component = iFeature->GetSpecObject(key, position);
        if (!component) continue;
        // Components of the run's own document are met in their containers by the walk. Those
        // elsewhere would not be, so they are tested from here.
        if (ZYLSpecDocumentOf(component) != run._document) found += CheckObjectLinks(component);
        found += CheckOwner_Component(iFeature, component);
        found += TestScratch(ZYLCheckSTR_3, "STR_3", iFeature, component, run._attribute);
      }
    }
  }
  return static_cast<short>(found);
}

// The per-feature test of the first repair pass: it follows component attributes only and looks
// for DOC_1 on the containers of components held elsewhere. It changes nothing in the features;
// its result is the marks that RepairFile reads.
short CheckObjectUuids(ZYLSpecObject* iFeature) {
  BatchRun& run = Run();
  if (!iFeature || iFeature->IsEarly() || iFeature->IsNull()) return 0;
  // A component chain that comes back to a feature under test ends there.
  if (!run._onStack.insert(iFeature).second) return 0;
  ZYLDocument* document = ZYLSpecDocumentOf(iFeature);
  const ZYLUnicodeString file = ZYLCheckFileOf(iFeature);
  short found = 0;
  ZYLListPtrZYLSpecAttribute keys;
  iFeature->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    if (!key || !key->IsComponent()) continue;
    const bool isList = key->GetType() == tk_list;
    const int last = isList ? iFeature->GetListSize(key) : 0;
    for (int position = isList ? 1 : 0; position <= last; ++position) {
      ZYLSpecObject* component = iFeature->GetSpecObject(key, position);
      if (!component) continue;
      ZYLDocument* componentDocument = ZYLSpecDocumentOf(component);
      // Documents are compared when the component has one; otherwise the file names decide. A
      // component without a document but with the same file as its owner is thus not taken as
      // foreign.
      const bool elsewhere = componentDocument ? componentDocument != document : !(ZYLCheckFileOf(component) == file);
      if (elsewhere) found += TestContainerIdentifier(component->GetFeatContainer());
      if (componentDocument != run._document) found += CheckObjectUuids(component);
    }
  }
  // Only features still under test block a repeat. Once off the stack, a component shared by two
  // owners can be followed again from the second one, while the marks keep DOC_1 from being
  // counted twice.
  run._onStack.erase(iFeature);
  return found;
}

// Compares the links counted by the walks with the document's counters, so it has to run after
// them. Returns 1 when a repair run had at least one index listed, otherwise 0.
int FEATLNKCHK() {
  BatchRun& run = Run();
  if (!run._document) return 0;
  ZYLRawCollint listed;
  // The last argument is 1 in a check run and 0 in a repair run, the case in which the lines below
  // report the counter as fixed.
  ZYLSetLinksCounters(run._document, run._counts, &listed, run._mode == ModeCheck ? 1 : 0);
  for (int index : listed) {
    std::string file;
    _SEQUENCE_octet root;
    if (run._manager && SUCCEEDED(run._manager->GetRootNameFromIndex(index, root)))
      file = SpecBatchCheckerText(GetFileFromName_B(root));
    else
      file = "...UNKNOWN...";
    // A root name that yields no file is passed over without a report or a count. One that can't
    // be read at all is still reported, under the placeholder name.
    if (file.empty()) continue;
    WriteLine("  ->(DOC_4) Inconsistent counter on pointed document : " + file);
    Severity(false);
    if (Repairing()) WriteLine("  => Link counter is fixed.");
    Count(ZYLCheckDOC_4, false);
  }
  return Repairing() && listed.Size() > 0 ? 1 : 0;
}

// Second half of a repair run, called by CloseCheckDocument. The outside program works on the file
// first; then the document is read again from that file, walked in ModeRepair, and saved if a
// repairable fault was counted.
void RepairFile(const char* iPath) {
  BatchRun& run = Run();
  const std::string path = iPath ? iPath : "";
  if (run._counters[ZYLCheckDOC_1] > 0) {
    WriteLine(" Repairing mismatched uuids...");
    for (size_t i = 0; i < run._marks.size(); ++i) {
      if (!run._marks[i]) continue;
      const int index = static_cast<int>(i + 1);
      if (!StartMender(path, index)) {
        WriteLine(" UuidMender could not be started for index " + std::to_string(index) + ".");
        SpecBatchCheckerErrorTrace().TraPrint(0, " RepairFile: UuidMender could not be started for index %d.\n", index);
      }
    }
  }
  ZYLDocument* document = run._document;
  // With CLEANER_ONE_PASS set, the second pass works on the document already at hand instead of
  // reading the file again.
  if (!ZYLGetEnv("CLEANER_ONE_PASS")) {
    const char* type = DocumentTypeOfKind(run._kind);
    if (!type || path.empty()) {
      WriteLine(" -- Second Pass skipped : unknown document kind --");
      FreeIdentifiers();
      CloseOwnReport();
      return;
    }
    document = ZYLDocument::Create(type, path.c_str());
    if (!document) {
      FreeIdentifiers();
      CloseOwnReport();
      return;
    }
    // The run must point at the new document before the walk: the tests compare component
    // documents with _document, and the counters are sized from the manager of this one.
    run._document = document;
    run._manager = ZYLIDocLinkManager_var(static_cast<ZYLBaseUnknown*>(document));
    if (ZYLIPersistent_var persistent{static_cast<ZYLBaseUnknown*>(document)}) persistent->Load(path.c_str(), 0);
    PrepareCounts();
  }
  if (!document) return;
  ZYLLockDocument(*document);
  run._mode = ModeRepair;
  run._firstContainer = true;
  WriteLine(" -- Second Pass : Checking all other links and repairing the file -- ");
  if (ZYLBaseUnknown* root = RootContainerOf(document)) {
    const ZYLUnicodeString label = RootLabel(root);
    // Both walks below release a reference. RootContainerOf supplied one and this supplies the
    // other; without it the second walk would start on a container already given up.
    root->AddRef();
    DoAllContainers(root, label);
    DoAllContainersForCheckLinks(root);
  }
  FreeIdentifiers();
  // Placed after the walks that fill the counts and before the report is closed, as its DOC_4
  // lines still belong in it.
  FEATLNKCHK();
  CloseOwnReport();
  // The codes for which a repair exists. Codes such as HIE_1 or STR_5 are only reported, so a run
  // that finds nothing else leaves the file as it was.
  const int changing[] = {ZYLCheckDOC_1, ZYLCheckDOC_2, ZYLCheckDOC_4, ZYLCheckAGG_1, ZYLCheckBRO_2,
                          ZYLCheckLIF_1, ZYLCheckLIF_2, ZYLCheckATT_1, ZYLCheckATT_2};
  bool changed = false;
  for (int slot : changing) changed = changed || run._counters[static_cast<size_t>(slot)] > 0;
  // The lock is held until the save is done: the last unlock takes the
  // document out of the session.
  if (changed && FAILED(ZYLDocumentServices::SaveAs(document, ZYLUnicodeString(path.c_str()), ZYLUnicodeString(), 0))) {
    SpecBatchCheckerErrorTrace().TraPrint(0, " RepairFile: the repaired document could not be saved over %s.\n", path.c_str());
  }
  // Keeps the document object alive over the unlock, so that IsNull can still be asked afterwards.
  const ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(document));
  ZYLUnLockDocument(*document);
  if (!changed && !document->IsNull()) document->remove();
  run._document = nullptr;
  run._manager = ZYLIDocLinkManager_var();
}

// Ends the run and returns its counters, or null when nothing was found. The array comes from
// new[] and belongs to the caller.
int32_t* CloseCheckDocument() {
  BatchRun& run = Run();
  // "Without a report" is the run's report mode, not whether its own file
  // is still open.
  const bool reported = run._reportMode != NoReport;
  // Runs before the total is taken, so that findings of the second pass are included.
  if (run._mode != ModeCheck) RepairFile(run._path.c_str());
  const int32_t total = Total();
  run._counters[ZYLCheckTotal] = total;
  if (run._mode == ModeCheck) {
    FreeIdentifiers();
    CloseOwnReport();
  }
  run._document = nullptr;
  run._manager = ZYLIDocLinkManager_var();
  if (total == 0) {
    if (!reported) SpecBatchCheckerErrorTrace().TraPut(0, " Checker : execution succeeded without any error found.\n");
    return nullptr;
  }
  if (!reported) SpecBatchCheckerErrorTrace().TraPrint(0, " Checker : execution succeeded with %d error(s) found.\n", total);
  auto* result = new int32_t[ZYLSpecCheckResultSize];
  std::copy(run._counters.begin(), run._counters.end(), result);
  return result;
}

// Checks one document without repairing it. The report is gathered in memory and reaches the disk
// only on failure, next to the document: for "d/x" the file is d/x.cleaner_traces.
void SPECCHECKER(const char* iPath) {
  BatchRun& run = Run();
  const std::string path = iPath ? iPath : "";
  const std::string traces = path + kCheckerTraceSuffix;
  std::ostringstream report;
  // The run's report stream is this function's: the run lets it go on
  // every exit, the exit request included.
  struct ReportScope {
    ~ReportScope() {
      Run()._report = nullptr;
      Run()._reportMode = NoReport;
    }
  } reportScope;
  // Writes the run's report beside the file and asks for the exit.
  auto fail = [&](const std::string& iMessage) {
    SpecBatchCheckerErrorTrace().TraPut(0, iMessage.c_str());
    report << iMessage;
    // Replaces an earlier traces file. The temporary stream is closed at the end of this
    // statement, so the text is on its way to the file before the exit is requested.
    std::ofstream(traces, std::ios::trunc) << report.str();
    SpecBatchCheckerErrorTrace().TraFlush();
    ZYLExit(ZYLSpecCheckerExitCode, "SPECCHECKER found a damaged document");
  };
  ZYLDocument* document = nullptr;
  if (path.empty() || FAILED(ZYLDocumentServices::Open(ZYLUnicodeString(path.c_str()), document, 0)) || !document)
    fail(" SPECCHECKER ERROR: Document " + path + " cannot be opened.\n");
  if (ZYLInit_var init{static_cast<ZYLBaseUnknown*>(document)}) init->Init(1);
  InitCheckDocument2(document, 0, 0, &report, 1, 0);
  ZYLBaseUnknown* root = RootContainerOf(document);
  if (!root) {
    // The run lets go of the document before it is removed, so that no pointer to it stays behind
    // in the run.
    FreeIdentifiers();
    run._document = nullptr;
    document->remove();
    fail(" SPECCHECKER ERROR: can't find RootContainer on document " + path + ".\n");
  }
  DoAllContainers(root, RootLabel(root));
  run._document = nullptr;
  run._manager = ZYLIDocLinkManager_var();
  document->remove();
  // Reads the run's counters, which don't depend on the document, so it can follow the removal.
  const int32_t total = Total();
  FreeIdentifiers();
  if (total > 0)
    fail(" SPECCHECKER ERROR: " + std::to_string(total) + " error(s) detected on document " + path + ".\n" +
         " SPECCHECKER INFO : Consult file " + traces + " for details.\n");
  ZYLFileInfo info;
  // Deletes the traces of an earlier failed check, so that a file left beside the document speaks
  // for the latest result.
  if (ZYLGetFileInfo(traces.c_str(), &info) == 0) ZYLDeleteFile(traces.c_str());
}

void SPECCHECKER(const ZYLUnicodeString& iPath) { SPECCHECKER(iPath.ConvertToChar()); }
