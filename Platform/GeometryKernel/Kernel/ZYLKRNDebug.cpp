/*
 * Holds the process-wide debug state of the kernel and routes calls to the implementations
 * installed in it. Entry points with a virtual counterpart test the installed pointer first and
 * otherwise fall back to an environment switch, zero, null or nothing. Installed objects are not
 * owned, so the destructors of the debug, dump and log book classes clear their own pointer. The
 * switches are atomic and the recorder map has a mutex; the other pointers and the dump state are
 * plain variables, so callers must order their access to them.
 */
#include "ZYLKRNDebug.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "ZYLEnv.h"
#include "ZYLKRNObject.h"

namespace {
struct Switches {
  std::atomic<int> checkUpwardLinks{0};
  std::atomic<int> eventsOnImplicit{0};
  std::atomic<int> odtStream{0};
  std::atomic<int> implicitEventsDepth{0};
  std::atomic<int> unstreamKind{0};
  Switches() { Read(); }
  // Reading again overwrites a temporary upward-link setting, but leaves the implicit-events depth
  // and the unstream kind alone, so open brackets survive it.
  void Read() {
    checkUpwardLinks = IsOn("ZYLKRNCheckUpwardLinks");
    eventsOnImplicit = IsOn("ZYLKRNEventsOnImplicit");
    odtStream = IsOn("ZYLKRNOdtStream");
  }
  static int IsOn(const char* name) {
    const char* value = ZYLGetEnv(name);
    // Only the first character counts: "1" and "10" both give 1, while "0", "true", an empty value
    // or a null one give 0.
    return (value && value[0] == '1') ? 1 : 0;
  }
};

Switches& TheSwitches() {
  // The first call constructs the switches and so reads the environment; the language makes this
  // initialisation happen once even when threads race for it.
  static Switches switches;
  return switches;
}
}  // namespace

namespace {
ZYLKRNDebug* theInstalledDebug = nullptr;
ZYLCX_NKRN* theInstalledDumps = nullptr;
}  // namespace

ZYLKRNDebug::~ZYLKRNDebug() {
  // Destroying an implementation that was already replaced must leave its successor installed,
  // hence the comparison.
  if (theInstalledDebug == this) theInstalledDebug = nullptr;
}
ZYLKRNDebug* ZYLKRNDebug::Install(ZYLKRNDebug* implementation) {
  return std::exchange(theInstalledDebug, implementation);
}
ZYLKRNDebug* ZYLKRNDebug::GetInstalled() { return theInstalledDebug; }

int ZYLKRNDebug::CheckUpwardLinksIsOn() {
  if (theInstalledDebug) return theInstalledDebug->_CheckUpwardLinksIsOn();
  return TheSwitches().checkUpwardLinks;
}
int ZYLKRNDebug::CheckUpwardLinksTemporaryChange(int on) {
  // The value goes to the implementation as given, and the local switch keeps its own value for
  // when nothing is installed.
  if (theInstalledDebug) return theInstalledDebug->_CheckUpwardLinksTemporaryChange(on);
  // The exchange reads the old value and writes the new one in a single step; passing the answer
  // back later restores the earlier state.
  return TheSwitches().checkUpwardLinks.exchange(on ? 1 : 0);
}
int ZYLKRNDebug::CheckCurveActive() { return theInstalledDebug ? theInstalledDebug->_CheckCurveActive() : 0; }
int ZYLKRNDebug::CheckEdgeCurveActive() { return theInstalledDebug ? theInstalledDebug->_CheckEdgeCurveActive() : 0; }
int ZYLKRNDebug::CheckPOECActive() { return theInstalledDebug ? theInstalledDebug->_CheckPOECActive() : 0; }
int ZYLKRNDebug::IsUnderTestHarness() {
  return theInstalledDebug ? theInstalledDebug->_IsUnderTestHarness() : 0;
}
ZYLGeoFactoryKRN* ZYLKRNDebug::ZYLCreateKRNContainer(double resolution) {
  return theInstalledDebug ? theInstalledDebug->_ZYLCreateKRNContainer(resolution) : nullptr;
}
ZYLGeoFactoryKRN* ZYLKRNDebug::ZYLLoadKRNContainer(std::istream& in, ZYLKRNVersionDefinition*& version) {
  // Cleared before forwarding, so a caller reads null and not a stale pointer when nothing is
  // installed or the implementation leaves it unset.
  version = nullptr;
  return theInstalledDebug ? theInstalledDebug->_ZYLLoadKRNContainer(in, version) : nullptr;
}
ZYLGeoFactoryKRN* ZYLKRNDebug::KRNLoadRootContainer(ZYLKRNStream& stream, ZYLKRNVersionDefinition*& version) {
  version = nullptr;
  return theInstalledDebug ? theInstalledDebug->_KRNLoadRootContainer(stream, version) : nullptr;
}
void ZYLKRNDebug::ZYLSaveKRNContainer(ZYLGeoFactory* factory, std::ostream& out) {
  if (theInstalledDebug) theInstalledDebug->_ZYLSaveKRNContainer(factory, out);
}
void ZYLKRNDebug::ZYLCloseKRNContainer(ZYLGeoFactoryKRN* factory) {
  if (theInstalledDebug) theInstalledDebug->_ZYLCloseKRNContainer(factory);
}
int ZYLKRNDebug::EventsOnImplicit() {
  return (TheSwitches().eventsOnImplicit || TheSwitches().implicitEventsDepth > 0) ? 1 : 0;
}

void ZYLKRNDebug::ActivateImplicitEvents() { ++TheSwitches().implicitEventsDepth; }

void ZYLKRNDebug::DesactivateImplicitEvents() {
  std::atomic<int>& depth = TheSwitches().implicitEventsDepth;
  int current = depth.load();
  // A failed exchange reloads current, and the loop stops at zero. Two threads leaving at depth 1
  // therefore end at 0: one takes the step, the other sees 0 and gives up.
  while (current > 0 && !depth.compare_exchange_weak(current, current - 1)) {
  }
}
int ZYLKRNDebug::OdtStreamOn() { return TheSwitches().odtStream; }
void ZYLKRNDebug::ReadSwitches() { TheSwitches().Read(); }

namespace {
struct ZYLKRNDebugRecorders {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<ZYLCX_NKRN>> recorders;
};
ZYLKRNDebugRecorders& TheZYLKRNDebugRecorders() {
  static ZYLKRNDebugRecorders recorders;
  return recorders;
}
}  // namespace

ZYLCX_NKRN* ZYLCX_NKRN::GetDebug(const char* name) {
  if (!name) return nullptr;
  ZYLKRNDebugRecorders& r = TheZYLKRNDebugRecorders();
  std::lock_guard<std::mutex> guard(r.lock);
  // Indexing the map makes an empty slot for a new name. The recorder itself is on the heap and
  // its slot is not erased, so the pointer answered stays valid after the lock is released and the
  // map grows.
  auto& slot = r.recorders[name];
  if (!slot) slot = std::make_unique<ZYLCX_NKRN>(name);
  return slot.get();
}

ZYLCX_NKRN* ZYLCX_NKRN::FindDebug(const char* name) {
  if (!name) return nullptr;
  ZYLKRNDebugRecorders& r = TheZYLKRNDebugRecorders();
  std::lock_guard<std::mutex> guard(r.lock);
  // Uses find because indexing would insert an empty slot for a name that was only asked about.
  auto found = r.recorders.find(name);
  return found == r.recorders.end() ? nullptr : found->second.get();
}

int ZYLCX_STREAM::UnstreamManagement() { return TheSwitches().unstreamKind; }
void ZYLCX_STREAM::SetUnstreamManagement(int kind) { TheSwitches().unstreamKind = kind; }

void ZYLKRNDebug::PutColor(ZYLKRNObject* object, int red, int green, int blue) {
  if (theInstalledDebug) theInstalledDebug->_PutColor(object, red, green, blue);
}

namespace {
struct DumpState {
  std::filesystem::path folder;
  std::string operatorName;
  int distinctNames = 0;
  int savesDone = 0;
  int desactivated = 0;
};
DumpState& TheDumpState() {
  static DumpState state;
  return state;
}
}  // namespace

void ZYLKRNSetDebugFolder(const std::filesystem::path& folder) { TheDumpState().folder = folder; }
const std::filesystem::path& ZYLKRNGetDebugFolder() { return TheDumpState().folder; }

std::string ZYLKRNSafeRelativeName(const std::string& name) {
  std::string kept;
  size_t start = 0;
  // Each round takes the text up to the next separator. A ".." part is dropped, not resolved
  // against the part before it: "C:\a\..\b" becomes "a/b". The last part ends at size(), so start
  // becomes size() + 1 and the loop stops.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    // A drive letter ("C:") is a root too.
    const bool drive = part.size() == 2 && part[1] == ':' && start == 0;
    if (!part.empty() && part != "." && part != ".." && !drive) {
      if (!kept.empty()) kept += '/';
      kept += part;
    }
    start = end + 1;
  }
  return kept;
}

std::filesystem::path ZYLKRNDebugFilePath(const std::string& name) {
  std::string safe = ZYLKRNSafeRelativeName(name);
  if (safe.empty()) safe = "unnamed";
  const std::filesystem::path& folder = TheDumpState().folder;
  // The kept name never begins with a slash. That matters because joining a path with an absolute
  // one discards the left side, here the debug folder.
  return folder.empty() ? std::filesystem::path(safe) : folder / safe;
}

ZYLCX_NKRN::~ZYLCX_NKRN() {
  if (theInstalledDumps == this) theInstalledDumps = nullptr;
}
ZYLCX_NKRN* ZYLCX_NKRN::Install(ZYLCX_NKRN* implementation) { return std::exchange(theInstalledDumps, implementation); }
ZYLCX_NKRN* ZYLCX_NKRN::GetInstalled() { return theInstalledDumps; }
void ZYLCX_NKRN::Dump(ZYLKRNObject* const* objects, const char* text, ZYLKRNObject* federator) {
  // Only the array pointer is tested; text and federator are passed on as they came, so an
  // implementation must expect null for either.
  if (!theInstalledDumps || TheDumpState().desactivated || !objects) return;
  theInstalledDumps->SaveCommon(objects, text, federator);
}
void ZYLCX_NKRN::SetOperatorName(const char* name) { TheDumpState().operatorName = name ? name : ""; }
const std::string& ZYLCX_NKRN::GetOperatorName() { return TheDumpState().operatorName; }
void ZYLCX_NKRN::SetDistinctNames(int on) { TheDumpState().distinctNames = on ? 1 : 0; }
int ZYLCX_NKRN::GetDistinctNames() { return TheDumpState().distinctNames; }
int ZYLCX_NKRN::GetSavesDone() { return TheDumpState().savesDone; }
void ZYLCX_NKRN::CountSave() { ++TheDumpState().savesDone; }
// The answer lets pairs nest: an outer call with 1 gets 0, an inner call gets 1, and each passes
// back what it got, so dumps resume only at the outer end.
int ZYLCX_NKRN::TemporaryDesactivate(int off) { return std::exchange(TheDumpState().desactivated, off ? 1 : 0); }

namespace {
std::atomic<int> theKernelDebugMode{0};
ZYLKRNDebugUI* theDebugUI = nullptr;
}  // namespace

void ZYLKRNActivateDebug::SetDebugMode(int on) { theKernelDebugMode = on ? 1 : 0; }
int ZYLKRNActivateDebug::GetDebugMode() { return theKernelDebugMode; }
// The label is ignored, and the count belongs to this activator alone although the debug mode is
// shared.
void ZYLKRNActivateDebug::CheckPoint(const char*) { ++_checkPoints; }

ZYLKRNDebugUI* ZYLKRNDebugUI::GetKRNImplement() { return theDebugUI; }
void ZYLKRNDebugUI::SetKRNImplement(ZYLKRNDebugUI* implementation) { theDebugUI = implementation; }

namespace {
ZYLKRNLogBook* theCurrentLogBook = nullptr;
}  // namespace

ZYLKRNLogBook::~ZYLKRNLogBook() {
  if (theCurrentLogBook == this) theCurrentLogBook = nullptr;
}
ZYLKRNLogBook* ZYLKRNLogBook::SetCurrent(ZYLKRNLogBook* book) { return std::exchange(theCurrentLogBook, book); }
ZYLKRNLogBook* ZYLKRNLogBook::GetCurrent() { return theCurrentLogBook; }

ZYLKRNLogBook* ZYLKRNLogBook::OpenItem() {
  // The open flag lives in the book, not in the call. A nested call gets null and must not close
  // the item, or the outer call would lose its claim before it ends.
  if (!theCurrentLogBook || theCurrentLogBook->_itemOpen) return nullptr;
  theCurrentLogBook->_itemOpen = true;
  return theCurrentLogBook;
}

std::string ZYLKRNLogBook::DeclareItem(const char* type) {
  std::string id = GetTemporaryId("var");
  Write("    " + std::string(type ? type : "void") + "* " + id + ";\n");
  return id;
}

std::string ZYLKRNLogBook::FindItem(const void* object) const {
  const auto found = _items.find(object);
  return found == _items.end() ? "NULL" : found->second;
}

std::string ZYLKRNLogBook::GetTemporaryId(const char* prefix) {
  // One counter serves every prefix, so asking for "p" and then "var" on a new book gives "p1" and
  // "var2".
  return std::string(prefix ? prefix : "") + std::to_string(++_lastId);
}

std::string ZYLKRNLogBook::ZYLKRNInitItem(ZYLBaseUnknown* object, ZYLBaseUnknown*) {
  const ZYLKRNObject* modelerObject = object ? ZYLKRNObject::FromInterface(object) : nullptr;
  if (!modelerObject) return "NULL";
  return "tag" + std::to_string(modelerObject->GetPersistentTag());
}
