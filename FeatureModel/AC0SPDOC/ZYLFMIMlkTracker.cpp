/*
 * Records reference counts of objects by tag and writes those still held to a leak file, with call
 * stacks for one followed tag. The feature core calls in through the Hooks object, installed at
 * library load, and all methods share one State. Init opens the files, InitEntry registers an
 * object, and AddToCounter keeps its latest count. FindLeaksOnExclusiveTag has to come before
 * FindLeaks, which writes the remaining lines and closes the leak file. After that,
 * DestructionMessage takes out the lines of objects that are destroyed late.
 */
#include "ZYLFMIMlkTracker.h"

#include "ZYLDictionary.h"
#include "ZYLEnv.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecLeakTracking.h"
#include "ZYLSpecRoot.h"
#include "ZYLSystemInfo.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace {
constexpr const char* kStartOfTrace = " Debut Pile ";
constexpr const char* kRemovedPrefix = "IsRemoved_";
constexpr size_t kFrameCapacity = 1023;  // the text of one frame, cut beyond

// One object seen by the tracker, by tag.
struct Entry {
  bool known = false;  // made while the tracker was on
  // The last count reported. It starts at 1, and FindLeaks takes values above 1 as references
  // still held.
  uint32_t count = 0;
  std::string className;
  std::string name;
};

struct State {
  // Text of the counted calls on the followed tag, gathered in memory until
  // FindLeaksOnExclusiveTag writes it.
  std::string trace;
  std::ofstream ofs;
  std::ofstream ofsDce;
  std::string tagFile;
  std::string dceFile;
  std::vector<Entry> entries;  // position = tag
  // On from the first InitEntry until Exit; while it is off, AddToCounter does nothing.
  bool listsMade = false;
  int nbOfInitCalls = 0;
  int32_t objectToFollow = 0;
  int unloadingLib = 0;
  // The last count seen on the followed tag, kept even for calls whose stack is left out of the
  // trace.
  uint32_t lastCount = 0;
  std::set<int32_t> written;  // the tags with a line in the leak file
};

// Never destroyed: objects destroyed at process exit still report to it.
State& TheState() {
  static State* const state = new State;
  return *state;
}

std::string EnvText(const char* iName) {
  const char* value = ZYLGetEnv(iName);
  return value ? value : "";
}

// The file without its lines holding iMark, through a file beside it
// renamed over it.
void RemoveLines(const std::string& iFile, const std::string& iMark) {
  // The path is empty until Init has run, so there is nothing to edit before that.
  if (iFile.empty()) return;
  std::ifstream in(iFile);
  if (!in) return;
  std::string kept;
  std::string line;
  bool dropped = false;
  while (std::getline(in, line)) {
    if (line.find(iMark) != std::string::npos) {
      dropped = true;
      continue;
    }
    kept += line;
    kept += '\n';
  }
  in.close();
  // Without a matching line the file is left as it is and no scratch file is made.
  if (!dropped) return;
  const std::string scratch = iFile + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename. The old file keeps
    // its content until then, and a failure removes the scratch file.
    std::ofstream out(scratch, std::ios::trunc);
    if (!out) return;
    out << kept;
    if (!out) {
      out.close();
      std::remove(scratch.c_str());
      return;
    }
  }
  if (std::rename(scratch.c_str(), iFile.c_str()) != 0) std::remove(scratch.c_str());
}

// The texts are padded to 13 characters so that the columns of the dump line up; those of
// ClassKindText are padded to 14.
const char* LinkKindText(int iKind) {
  switch (iKind) {
    case 0: return "Do not delete";
    case 1: return "Extension    ";
    case 2: return "IUnknown     ";
    case 3: return "TIE(IUnknown)";
    case 4: return "TIE          ";
    case 5: return "Delegating   ";
    case 6: return "Delegated    ";
    default: return "Unknown      ";
  }
}

const char* ClassKindText(int iKind) {
  switch (iKind) {
    case 1: return "Implementation";
    case 2: return "DataExtension ";
    case 3: return "CodeExtension ";
    case 4: return "CacheExtension";
    case 5: return "TIE           ";
    case 6: return "TIEchain      ";
    case 7: return "Interfaces    ";
    default: return "Unknown       ";
  }
}

// A stack that names one of these is left out of the trace by PrintAddRef and PrintRelease, so
// that walks over the extension chain do not appear as holders of the object.
bool ThroughExtensionChain(const std::string& iStack) {
  return iStack.find("ChainExtension") != std::string::npos ||
         iStack.find("ZYLScanExtensionChain") != std::string::npos ||
         iStack.find("ZYLFMIMlkTracker::DumpExtension") != std::string::npos;
}

// The feature core's hooks, forwarded to the tracker.
class Hooks final : public ZYLSpecLeakTracker {
 public:
  void Init(int32_t iTag) override { ZYLFMIMlkTracker::Init(iTag); }
  void FindLeaks() override { ZYLFMIMlkTracker::FindLeaks(); }
  void FindLeaksOnExclusiveTag() override { ZYLFMIMlkTracker::FindLeaksOnExclusiveTag(); }
  // The hook passes name before class name, the tracker takes them the other way round. Both are
  // const char*, so the compiler would not notice a mix-up; AddReleaseOnExclusiveTag swaps them
  // too.
  void InitEntry(const ZYLSpecRoot* iObject, const char* iName, const char* iClassName) override {
    ZYLFMIMlkTracker::InitEntry(iObject->GetSerialNumber(), iClassName, iName);
  }
  void AddToCounter(const ZYLSpecRoot* iObject, uint32_t iCount) override {
    ZYLFMIMlkTracker::AddToCounter(iObject, iCount);
  }
  void AddAddRefOnExclusiveTag(uint32_t iCount) override { ZYLFMIMlkTracker::AddAddRefOnExclusiveTag(iCount); }
  void AddReleaseOnExclusiveTag(uint32_t iCount, const char* iName, const char* iClassName) override {
    ZYLFMIMlkTracker::AddReleaseOnExclusiveTag(iCount, iClassName, iName);
  }
  void DumpExtension(const ZYLSpecRoot* iObject) override { ZYLFMIMlkTracker::DumpExtension(iObject); }
  bool IsUnloadingLib() override { return ZYLFMIMlkTracker::IsUnloadingLib() != 0; }
  void DestructionMessage(int32_t iSerial) override { ZYLFMIMlkTracker::DestructionMessage(iSerial); }
};

// The feature core reports to this tracker from the library's load on.
[[maybe_unused]] const bool g_hooksInstalled = (ZYLSpecSetLeakTracker(ZYLFMIMlkTracker::Hooks()), true);
}  // namespace

// Inside this method the plain name Hooks means the method itself, so the leading :: is needed to
// reach the class above.
ZYLSpecLeakTracker* ZYLFMIMlkTracker::Hooks() {
  // Never destroyed, like the state it forwards to.
  static ::Hooks* const hooks = new ::Hooks;
  return hooks;
}

void ZYLFMIMlkTracker::Init(int32_t iTag) {
  State& s = TheState();
  // Only the first call names and opens the files, and truncation discards what an earlier run
  // left. Later calls just raise the call count and change the followed tag.
  if (s.nbOfInitCalls == 0) {
    s.trace = kStartOfTrace;
    const char* file = ZYLGetEnv("ODT_FILE");
    // With DUD_ODT_OUT "out", DUD_ODT_SLASH "/" and no ODT_FILE the base is "out/FMILeaks", giving
    // "out/FMILeaks.mlk" and "out/FMILeaks.dce". Unset variables count as empty text, so without
    // any of them the files go to the current directory.
    const std::string base = EnvText("DUD_ODT_OUT") + EnvText("DUD_ODT_SLASH") + (file ? file : "FMILeaks");
    s.tagFile = base + ".mlk";
    s.dceFile = base + ".dce";
    s.ofs.open(s.tagFile, std::ios::trunc);
    // The second file is opened only when a tag is followed; DumpExtension does nothing while it
    // is closed.
    if (iTag != 0) s.ofsDce.open(s.dceFile, std::ios::trunc);
  }
  ++s.nbOfInitCalls;
  s.objectToFollow = iTag;
}

void ZYLFMIMlkTracker::InitEntry(int32_t iTag, const char* iClassName, const char* iName) {
  State& s = TheState();
  s.listsMade = true;
  if (iTag <= 0) return;
  // The tag is the index itself, so slot 0 stays unused. A first tag of 5 makes six entries, of
  // which 1 to 4 keep known false until their own InitEntry.
  if (s.entries.size() <= static_cast<size_t>(iTag)) s.entries.resize(static_cast<size_t>(iTag) + 1);
  Entry& e = s.entries[static_cast<size_t>(iTag)];
  e.known = true;
  e.count = 1;
  e.className = iClassName ? iClassName : "";
  e.name = iName ? iName : "";
}

void ZYLFMIMlkTracker::AddToCounter(const ZYLSpecRoot* iObject, uint32_t iCount) {
  State& s = TheState();
  if (!s.listsMade || !iObject) return;
  const int32_t tag = iObject->GetSerialNumber();
  // Tags outside the table, and below it entries that are not known, belong to objects never
  // registered here; their counts are ignored.
  if (tag <= 0 || static_cast<size_t>(tag) >= s.entries.size()) return;
  Entry& e = s.entries[static_cast<size_t>(tag)];
  if (!e.known) return;
  e.count = iCount;
  e.className = iObject->IsA();
  const std::string name = iObject->GetName().Std();
  // A name holding the removal prefix does not replace the stored one, so the leak line shows what
  // the object was called before it was removed.
  if (name.find(kRemovedPrefix) == std::string::npos) e.name = name;
}

void ZYLFMIMlkTracker::AddAddRefOnExclusiveTag(uint32_t iCount) {
  PrintAddRef(iCount);
  TheState().lastCount = iCount;
}

void ZYLFMIMlkTracker::AddReleaseOnExclusiveTag(uint32_t iCount, const char* iClassName, const char* iName) {
  PrintRelease(iCount, iClassName, iName);
  TheState().lastCount = iCount;
}

void ZYLFMIMlkTracker::PrintAddRef(uint32_t iCount) {
  State& s = TheState();
  const std::string entry = "\n*** AddRef on tag=" + std::to_string(s.objectToFollow);
  const std::string stack = PrintCallStack("AddRef", iCount, "++");
  // The count in the stack text is the one passed in; a filtered stack drops the heading with it.
  if (!ThroughExtensionChain(stack)) s.trace += entry + stack;
}

void ZYLFMIMlkTracker::PrintRelease(uint32_t iCount, const char* iClassName, const char* iName) {
  State& s = TheState();
  std::string entry = "\n*** Release on tag=" + std::to_string(s.objectToFollow) + "\n*** Late Type:" +
                      (iClassName ? iClassName : "") + "\n*** Name:" + (iName ? iName : "");
  // A count of 1 marks the last release. With lastCount then at 1, FindLeaksOnExclusiveTag prints
  // a final counter of 0.
  if (iCount == 1) entry += " >>>>> Last One, Destruction ";
  const std::string stack = PrintCallStack("Release", iCount, "--");
  if (!ThroughExtensionChain(stack)) s.trace += entry + stack;
}

bool ZYLFMIMlkTracker::Keep(const std::string& iFrame) {
  static const char* const kDropped[] = {"ZYLStackTrace:", "static ZYLFMIMlkTracker:", "_start", "main",
                                         "__0fQZYLFMIMlkTracker",
                                         // this system's names of the same frames
                                         "ZYLStackFrames", "ZYLFMIMlkTracker::"};
  // Only the start of the frame is compared, so "main" drops "mainLoop" as well, while a frame
  // that has the word further on is kept.
  for (const char* prefix : kDropped)
    if (iFrame.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return false;
  return true;
}

const char* ZYLFMIMlkTracker::Handler(const std::string& iFrame) {
  static const std::string kPrefix = "ZYLBaseUnknown_var::";
  struct Mark {
    const char* operation;
    const char* mark;
  };
  // Compared over each name's own length, in this order.
  static const Mark kMarks[] = {{"operator=", "Handler operator="},   {"CastTo", "Handler CastTo"},
                                {"operator!", "Handler operator!"},   {"operator!=", "Handler operator!="},
                                {"operator==", "Handler operator=="}, {"ZYLBaseUnknown_var", "Handler construction"},
                                {"~ZYLBaseUnknown_var", "Handler destruction"}};
  // Null tells PrintCallStack that the frame is an ordinary one. A frame starting
  // "ZYLBaseUnknown_var::CastTo" gives "Handler CastTo", and a handler method outside the table
  // gives "Handler ?".
  if (iFrame.compare(0, kPrefix.size(), kPrefix) != 0) return nullptr;
  for (const Mark& m : kMarks)
    if (iFrame.compare(kPrefix.size(), std::char_traits<char>::length(m.operation), m.operation) == 0) return m.mark;
  return "Handler ?";
}

std::string ZYLFMIMlkTracker::PrintCallStack(const char* iKind, uint32_t iCount, const char* iSign) {
  std::string collected;
  for (const std::string& whole : ZYLStackFrames()) {
    const std::string frame = whole.substr(0, kFrameCapacity);
    if (!Keep(frame)) continue;
    // A handler frame replaces all that was collected before it, so the inner steps of the handler
    // vanish. Frames f, CastTo of the handler, then g give "*** AddRef ctr=3 ++Handler CastTo"
    // followed by a line " g".
    if (const char* mark = Handler(frame))
      collected = mark;
    else
      collected += "\n " + frame;
  }
  return std::string("\n*** ") + (iKind ? iKind : "") + " ctr=" + std::to_string(iCount) + " " +
         (iSign ? iSign : "") + collected + "\n";
}

void ZYLFMIMlkTracker::FindLeaks() {
  State& s = TheState();
  // Without an Init there are no files to write, and unloadingLib stays 0.
  if (s.nbOfInitCalls == 0) return;
  if (s.objectToFollow && s.ofsDce.is_open()) s.ofsDce.close();
  for (size_t tag = 1; tag < s.entries.size(); ++tag) {
    const Entry& e = s.entries[tag];
    // The baseline of 1 is not a leak and is taken off in the output: a count of 3 is written as
    // "Compteur:2".
    if (!e.known || e.count <= 1) continue;
    s.ofs << "Tag:" << tag << ":IsA:" << e.className << ":Name:" << e.name << ":Compteur:" << (e.count - 1) << "\n";
    s.written.insert(static_cast<int32_t>(tag));
  }
  // Closed so that RemoveLines can later read the complete file and replace it.
  if (s.ofs.is_open()) s.ofs.close();
  Exit();
  s.unloadingLib = 1;
}

void ZYLFMIMlkTracker::FindLeaksOnExclusiveTag() {
  State& s = TheState();
  // Writes before FindLeaks closes the stream; the trace starts with the heading set by Init.
  if (s.nbOfInitCalls == 0) return;
  s.ofs << " Bilan pour tag : " << s.objectToFollow << " => " << " Compteur final : "
        << (static_cast<int64_t>(s.lastCount) - 1) << "\n"
        << s.trace << "\n";
  // The leak file stays open for the lines FindLeaks writes next.
  s.ofs.flush();
}

void ZYLFMIMlkTracker::Exit() {
  State& s = TheState();
  // The set of written tags is left alone, since DestructionMessage still needs it after FindLeaks
  // has called this.
  s.entries.clear();
  s.entries.shrink_to_fit();
  s.listsMade = false;
}

int ZYLFMIMlkTracker::IsUnloadingLib() { return TheState().unloadingLib; }

void ZYLFMIMlkTracker::DestructionMessage(int32_t iTag) {
  State& s = TheState();
  // The closing colon keeps tag 1 from matching the lines of tag 12. erase answers how many tags
  // it took out, so the file is read only for a tag that has a line, and only once.
  if (s.written.erase(iTag)) RemoveLines(s.tagFile, "Tag:" + std::to_string(iTag) + ":");
  // Each line DumpExtension writes holds the tag between colons, as in "(:12:)" or "Tag:12:", so
  // this one mark removes the whole block of the object.
  if (s.objectToFollow != 0) RemoveLines(s.dceFile, ":" + std::to_string(iTag) + ":");
}

void ZYLFMIMlkTracker::DumpExtension(const ZYLSpecRoot* iObject) {
  State& s = TheState();
  if (!iObject || !s.ofsDce.is_open()) return;
  const int32_t tag = iObject->GetSerialNumber();
  std::string name = iObject->GetName().Std();
  std::string className = iObject->IsA();
  // The recorded name and class win over what the object says now, because AddToCounter has kept
  // the name from before the removal.
  if (s.listsMade && tag > 0 && static_cast<size_t>(tag) < s.entries.size() &&
      s.entries[static_cast<size_t>(tag)].known) {
    name = s.entries[static_cast<size_t>(tag)].name;
    className = s.entries[static_cast<size_t>(tag)].className;
  }
  std::ostringstream out;
  out << "++++++++++++++++++++++++(:" << tag << ":)++++++++++++++++++++++++++++++ \n";
  out << " Physical Remove on Tag:" << tag << ": -> object " << name << " is a " << className << "\n";
  for (const ZYLChainLink& link : ZYLScanExtensionChain(iObject)) {
    if (!link._object) continue;
    // The pair leaves the count unchanged and serves to read it, as Release answers the count that
    // remains. An object at 2 gives 2 - 1 = 1 and is listed with counter 1; one at 1 gives 0 and
    // is skipped.
    link._object->AddRef();
    const uint32_t left = link._object->Release();
    // The test for 0 avoids a wrap of the unsigned value.
    const uint32_t count = left > 0 ? left - 1 : 0;
    if (count == 0) continue;
    out << "chained(:" << tag << ":):" << LinkKindText(link._kind) << " 0x" << static_cast<const void*>(link._object);
    if (link._meta)
      out << " type:" << ClassKindText(link._meta->GetTypeOfClass()) << " name:" << link._meta->IsA();
    out << " counter:" << count << "\n";
    // For a TIE (link kind 4, class type 5 or 6) a second line names the implementation it stands
    // on, since the TIE's own class does not tell. Without a meta object the type reads "Unknown"
    // and the name is empty.
    if (link._kind == 4 && link._meta && (link._meta->GetTypeOfClass() == 5 || link._meta->GetTypeOfClass() == 6)) {
      ZYLBaseUnknown* impl = link._object->GetImpl(0);
      ZYLMetaClass* implMeta = impl ? impl->GetMetaObject() : nullptr;
      out << "    (:" << tag << ":)         on class 0x" << static_cast<const void*>(impl)
          << " type:" << ClassKindText(implMeta ? implMeta->GetTypeOfClass() : 0)
          << " name:" << (implMeta ? implMeta->IsA() : "") << "\n";
    }
  }
  // The block is built in memory and written in one go, then flushed, so that it has left the
  // stream's buffer when the method returns.
  s.ofsDce << out.str();
  s.ofsDce.flush();
}

void ZYLFMIMlkTracker::Reset() {
  State& s = TheState();
  if (s.ofs.is_open()) s.ofs.close();
  if (s.ofsDce.is_open()) s.ofsDce.close();
  // The fresh State also sets the count of Init calls back to 0, so the next Init opens and
  // truncates its files again.
  s = State();
}

// The references stay valid because the state object is never destroyed, but their text changes
// with it: empty before the first Init and again after Reset.
const std::string& ZYLFMIMlkTracker::GetTagFile() { return TheState().tagFile; }
const std::string& ZYLFMIMlkTracker::GetDceFile() { return TheState().dceFile; }
const std::string& ZYLFMIMlkTracker::GetTrace() { return TheState().trace; }
