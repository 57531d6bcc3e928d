// ZYLTopCheckJournal: a debugging aid for operators. Given the journal an
// operator wrote, its input bodies and objects and its output body, Check
// replays the journal over the input cells and checks that the cells it
// produces are exactly the output body's faces, border edges and border
// vertices (the output scope).
//
// Replay: the report scope starts as the faces, border edges and border
// vertices of the copied inputs (and the copied input objects). Passes
// over the flattened journal apply creations (21), modifications (23-25),
// deletions (26) and keepings (27); an item whose old objects are not
// known yet waits for the next pass, while a pass changes the scope.
//
// Level: an int read once from the environment variable
// "ZYLTopCheckJournal" (0 when absent). 2 or more raises errors, 5 or more
// also raises on items left unresolved. In a test run (both
// "ODT_LOG_NAME" and "DUD_ODT_OUT" set, each read once) errors are raised
// whatever the level. Every disagreement is printed on the modeler's error
// output (ZYLKRNOutput::GetErrorOutput); a raised error is
// ZYLTopObjInternalError 0x20007 with the source
// "VorIrezuverovoZivuvar\Topology.m\src\ZYLTopCheckJournal".
//
// Lifetimes: the journal and the bodies are borrowed; the working copy of
// the journal and the pass journals are the check's own, each deleted
// once, on every exit. Copies are forbidden. The level functions are
// process-wide and not synchronised.
#ifndef ZYLTopCheckJournal_h
#define ZYLTopCheckJournal_h

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "ZYLBody.h"
#include "ZYLKRNJournal.h"

class ZYLKRNOutput;

// 1: an input that the operator copies; 0: one it does not copy; other
// values are ignored by the Add operations.
using ZYLTopCheckJournalType = int;

class ZYLTopCheckJournal {
 public:
  static constexpr ZYLTopCheckJournalType Copied = 1;
  static constexpr ZYLTopCheckJournalType NotCopied = 0;
  // The level value before the environment is read.
  static constexpr int LevelNotRead = -1664;
  static constexpr int LevelRaises = 2;
  static constexpr int LevelRaisesOnUnresolved = 5;

  ZYLTopCheckJournal(ZYLKRNJournalList* journal, ZYLBody* output);
  virtual ~ZYLTopCheckJournal();
  ZYLTopCheckJournal(const ZYLTopCheckJournal&) = delete;
  ZYLTopCheckJournal& operator=(const ZYLTopCheckJournal&) = delete;

  // The check level (reads the environment on first use).
  static int CheckOn();
  // Saves the current level when none is saved yet, then sets level.
  static void SetThrowOnError(int level);
  // Gives back the saved level (or the not-read mark when none was saved:
  // the environment is read again) and forgets it.
  static void UnsetThrowOnError();

  // A non-null body goes to the copied (1) or other (0) input bodies.
  void AddInputBody(ZYLBody* body, ZYLTopCheckJournalType type);
  // A body as above; any other object to the copied (1) or other (0)
  // input objects.
  void AddInputObject(ZYLGeometry* object, ZYLTopCheckJournalType type);
  void AddInputObjects(const ZYLListPtrZYLGeometry& objects, ZYLTopCheckJournalType type);
  // The other input bodies followed by the copied ones.
  void GetInputBodies(ZYLListPtrZYLBody& bodies) const;

  // Runs the check: nothing without a journal; otherwise a banner, the
  // replay, and the OK line or the disagreement.
  void Check();

 protected:
  static int RunningInOdt();
  // Appends the body's faces, border edges and border vertices.
  void FillScope(ZYLBody* body, ZYLListPtrZYLGeometry& list);
  void CalculateInputScope();
  void CalculateOutputScope();
  void CalculateReportOutputScope();
  // A null object is an error; a face, edge or vertex passes; anything
  // else is warned about.
  void CheckType(ZYLGeometry* object, ZYLKRNJournal* report);
  // 1 when object is in one of the two input scopes.
  int ObjectIsInInputs(ZYLGeometry* object);
  // Prints the error and, when raising, drops the pass journals (each
  // item goes with its journal, once) and raises.
  void ThrowError(const char* message, ZYLKRNJournal* report);
  void DumpBodyCells(ZYLBody* body, ZYLKRNOutput& output, const char* label);

 private:
  // One pass over the current pass journal; answers whether the report
  // scope changed.
  bool ReplayPass();
  void ReportUnresolvedItems();
  void CheckDuplicates();
  // The journal and the input and output bodies, as the error blocks
  // print them.
  void DumpJournalAndBodies(ZYLKRNOutput& output);
  // 1 when the edge or vertex object bounds fewer than two cells of the
  // output body; 0 when it bounds more, has no implementation, or the
  // query raised a modeler error (other errors go through).
  int IsBorder(ZYLGeometry* object);
  [[noreturn]] static void Raise(int line);
  // The report scope during the passes: appended at the end, asked and
  // removed by hash; a removal takes the first occurrence still there,
  // and Compact then drops the removed occurrences from the list.
  void ReportAppend(ZYLGeometry* object);
  bool ReportHas(ZYLGeometry* object) const;
  void ReportRemove(ZYLGeometry* object);
  void ReportCompact();

  ZYLListPtrZYLBody _copiedBodies;
  ZYLListPtrZYLBody _otherBodies;
  ZYLBody* _output;
  ZYLKRNJournalList* _journal;
  std::unique_ptr<ZYLKRNJournalList> _working;
  std::unique_ptr<ZYLKRNJournalList> _currentPass;
  std::unique_ptr<ZYLKRNJournalList> _nextPass;
  ZYLListPtrZYLGeometry _copiedScope;
  ZYLListPtrZYLGeometry _otherScope;
  ZYLListPtrZYLGeometry _outputScope;
  ZYLListPtrZYLGeometry _reportScope;
  ZYLListPtrZYLGeometry _copiedObjects;
  ZYLListPtrZYLGeometry _otherObjects;
  // The objects of both input scopes, for ObjectIsInInputs.
  std::unordered_set<ZYLGeometry*> _inputs;
  // Occurrences of each object in the report scope, still there and
  // removed but not yet compacted.
  std::unordered_map<ZYLGeometry*, int> _reportLive;
  std::unordered_map<ZYLGeometry*, int> _reportRemoved;
};

#endif
