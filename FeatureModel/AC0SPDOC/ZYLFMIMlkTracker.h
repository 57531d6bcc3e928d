// The reference-count leak tracker of the feature objects (every
// ZYLSpecRoot). The feature core reports to it through ZYLSpecLeakTracker
// (ZYLSpecLeakTracking.h); the library installs it at load. It is on while
// "FmiLeaks" is defined; "FmiTag" names the one object followed closely (see
// ZYLSpecLeakTracking.h for both settings).
//
// What it records: for each object created while it is on, by its tag (its
// creation number), its class name, its name (a name turned "IsRemoved_..."
// keeps the previous one) and its last reference count, each count being
// the one before an AddRef or Release. For the followed object it also
// gathers the call stack of every AddRef and Release.
//
// Files: the base path is $DUD_ODT_OUT, $DUD_ODT_SLASH and $ODT_FILE (or
// "FMILeaks") put together; "<base>.mlk" is the leak file, "<base>.dce" the
// follow file (written only when an object is followed). At process exit
// the leak file receives, for the followed object, its final count and the
// gathered stacks, then one line per object whose last count is above 1:
//   Tag:<tag>:IsA:<class>:Name:<name>:Compteur:<count - 1>
// After that, each object destroyed removes its own line from the leak file
// (and its lines from the follow file): the lines left are the leaks. The
// follow file receives the extension chain of the followed object when it
// is physically removed while others still hold it.
//
// Lifetime: process-wide state, single-threaded like the objects watched.
// Failures: files that cannot be opened or rewritten are left alone (the
// aid writes nothing then); nothing raises, nothing ends the process, no
// other program is started.
#ifndef ZYLFMIMlkTracker_h
#define ZYLFMIMlkTracker_h

#include <cstdint>
#include <string>

class ZYLSpecRoot;
class ZYLSpecLeakTracker;

class ZYLFMIMlkTracker {
 public:
  ZYLFMIMlkTracker() = delete;

  // The first call opens the files (the follow file only for a tag not 0);
  // every call counts itself and sets the followed tag.
  static void Init(int32_t iTag);
  // An object made: its entry, count 1.
  static void InitEntry(int32_t iTag, const char* iClassName, const char* iName);
  // The count before an AddRef or Release of an object that has an entry.
  static void AddToCounter(const ZYLSpecRoot* iObject, uint32_t iCount);
  // AddRef and Release of the followed object: the stack is gathered (but
  // stacks that pass through the extension chain).
  static void AddAddRefOnExclusiveTag(uint32_t iCount);
  static void AddReleaseOnExclusiveTag(uint32_t iCount, const char* iClassName, const char* iName);
  // The extension chain of the followed object, to the follow file.
  static void DumpExtension(const ZYLSpecRoot* iObject);
  // The object of that tag is destroyed: its lines leave the files.
  static void DestructionMessage(int32_t iTag);
  // Run at process exit, FindLeaksOnExclusiveTag first.
  static void FindLeaks();
  static void FindLeaksOnExclusiveTag();
  // Frees the records.
  static void Exit();
  // True once the leak file is written.
  static int IsUnloadingLib();

  // The hooks of the feature core bound to this tracker.
  static ZYLSpecLeakTracker* Hooks();
  // For tests: forgets everything (files closed, records dropped), as before
  // the first Init.
  static void Reset();
  static const std::string& GetTagFile();
  static const std::string& GetDceFile();
  // The text gathered for the followed object.
  static const std::string& GetTrace();

  // The stack text of one AddRef or Release: "\n*** <kind> ctr=<count>
  // <sign>" and the kept frames (a reference-handler frame replaces what
  // was gathered by its mark).
  static std::string PrintCallStack(const char* iKind, uint32_t iCount, const char* iSign);
  // False for the frames of the tracker, the stack capture and the process
  // entry.
  static bool Keep(const std::string& iFrame);
  // The mark of a reference-handler frame ("Handler ..."), null for another.
  static const char* Handler(const std::string& iFrame);

 private:
  static void PrintAddRef(uint32_t iCount);
  static void PrintRelease(uint32_t iCount, const char* iClassName, const char* iName);
};

#endif
