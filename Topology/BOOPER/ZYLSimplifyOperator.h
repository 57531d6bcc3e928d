// ZYLSimplifyOperator and the simplification of bodies: a separator (an
// edge between two faces, a vertex between two edges, a face between two
// volumes) that bounds exactly two cells lying on one support is removed,
// and every group of cells joined by such separators (an equivalence class)
// becomes one new cell (MergeClass, ZYLMergeClass.h). Supports are first
// unified per class (SimplifySupports, ZYLSimplifySupports.h).
//
// Layout: the operator only points to what it works on (factory, body,
// domain, the cell tables and the journal); it owns none of them. The free
// functions are the entry points: a whole body, one domain, one pass of one
// separator dimension, a set of separators, a set of cells to merge.
//
// Lifetime: an operator is configured (SetBody and one of the two cell
// tables), run once, then destroyed or configured again. The classes, the
// joining table and the closedness operator of a pass live for that pass;
// the two attribute keys and the switches "DebugSimplify" and
// "SimplifyCurves" (read from the environment once) live for the process.
// Each pass makes its factory the engine's current one for its time.
//
// Failures: ZYLSubdInternalError. A pass without factory raises 0x2000d
// before any change. A pass in which a class fails merges the
// others and then raises 0x2000d; a class that cannot be given one support
// is left as it is. Run gives the subdivision parameters back their journal
// and session value on every exit. Traces go to the debug output with
// "DebugSimplify" only; error messages go to the error output.
#ifndef ZYLSimplifyOperator_h
#define ZYLSimplifyOperator_h

class ZYLBody;
class ZYLCellHashTable;
class ZYLCellTagHashTable;
class ZYLDomain;
class ZYLGeoFactory;
class ZYLKRNJournalList;

class ZYLSimplifyOperator {
 public:
  ZYLSimplifyOperator(ZYLGeoFactory* factory, ZYLKRNJournalList* journal);
  ~ZYLSimplifyOperator();
  ZYLSimplifyOperator(const ZYLSimplifyOperator&) = delete;
  ZYLSimplifyOperator& operator=(const ZYLSimplifyOperator&) = delete;

  // Forgets the tables given before; domain may be null (the whole body).
  void SetBody(ZYLBody* body, ZYLDomain* domain);
  // The cells to merge with each other. The run copies the table; the
  // caller's table must not hold references (a ZYLCellTagHashTable) on
  // cells the run may remove.
  void SimplifyCells(ZYLCellHashTable* cells);
  // The separators to remove (the same holds).
  void SimplifyByCells(ZYLCellHashTable* cells);
  // Receives the new cells of a run by separators.
  void RegisterOutputCellsInTable(ZYLCellHashTable* output);
  // The cells given, else the separators given, else the whole body.
  void Run();

 protected:
  void CleanUp();

 private:
  ZYLGeoFactory* _Factory = nullptr;
  ZYLBody* _Body = nullptr;
  ZYLDomain* _Domain = nullptr;
  ZYLCellHashTable* _CellsToSimplify = nullptr;
  ZYLCellHashTable* _CellsToSimplifyBy = nullptr;
  ZYLCellHashTable* _OutputCells = nullptr;
  ZYLKRNJournalList* _Journal = nullptr;
};

// Every domain of the body, from the first.
void Simplify(ZYLGeoFactory* factory, ZYLBody* body);
// One domain: every separator dimension from its low dimension - 1 down to
// 0, without journal of its own.
void Simplify(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain);
// One pass: the separators of dimension, each taken out of separators; the
// new cells go to output (may be null) and are journalled (type 25) in
// journal, else in the subdivision parameters' journal.
void Simplify(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* separators,
              int dimension, ZYLCellTagHashTable* output, ZYLKRNJournalList* journal);
// Removes the separators (of one dimension, the first one's), then the
// separators of the dimensions below that the merges freed.
void SimplifyCells(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* separators,
                   ZYLCellTagHashTable* output);
void SimplifyCells(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* separators);
// Merges the cells (of one dimension) with each other across the cells
// that bound two of them; cells is emptied first, since merged cells leave
// the factory.
void SimplifyOnlyCells(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* cells);

// The process-wide switches, read from the environment on first use;
// writable so that a caller (a test) can set them for a while.
struct ZYLSimplifySwitches {
  int debug = 0;   // "DebugSimplify"
  int curves = 0;  // "SimplifyCurves": edges on different curves may merge
};
ZYLSimplifySwitches& ZYLGetSimplifySwitches();

// Lets edges on different but coincident curves merge for its lifetime
// (the switch "SimplifyCurves" on); the former value again on every exit.
// The booleans' road runs under it, so that an edge of the result cut
// where it met the other operand, or the edges of both operands that run
// on along one line, become one edge as they were or as the peers give it.
class ZYLSimplifyCurvesScope {
 public:
  ZYLSimplifyCurvesScope() : _previous(ZYLGetSimplifySwitches().curves) { ZYLGetSimplifySwitches().curves = 1; }
  ~ZYLSimplifyCurvesScope() { ZYLGetSimplifySwitches().curves = _previous; }
  ZYLSimplifyCurvesScope(const ZYLSimplifyCurvesScope&) = delete;
  ZYLSimplifyCurvesScope& operator=(const ZYLSimplifyCurvesScope&) = delete;

 private:
  int _previous;
};

#endif
