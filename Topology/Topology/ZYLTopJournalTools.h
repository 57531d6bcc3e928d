// ZYLTopJournalTools: rewrites an operator's journal so that it speaks only
// of cells seen from outside. After ReplaceOperandes:
// - an edge or vertex that an item names as its operand and that lies
//   inside an input body (bounded by two cells or more of it) is replaced,
//   in a prefix journal put before every entry of the journal
//   (ZYLKRNJournalList::InsertJournal), by its creation from the cells
//   around it (faces, or cells bounded by fewer than two cells of the
//   body) and its deletion;
// - an item whose produced cells include edges or vertices inside the
//   output body is switched off; the prefix journal gets an item of the
//   same type to the border cells left, or nothing when none is left.
// The journal, the bodies and the prefix journal once inserted are not
// owned. What the journal platform raises goes through.
#ifndef ZYLTopJournalTools_h
#define ZYLTopJournalTools_h

#include "ZYLBody.h"
#include "ZYLKRNJournal.h"

class ZYLCell;

class ZYLTopJournalTools {
 public:
  ZYLTopJournalTools(ZYLKRNJournalList* journal, ZYLBody* output);
  ~ZYLTopJournalTools();
  // Copies share the journal and bodies; a prefix being built is not
  // copied (each copy would delete it).
  ZYLTopJournalTools(const ZYLTopJournalTools& other);
  ZYLTopJournalTools& operator=(const ZYLTopJournalTools& other);

  void SetOutputBody(ZYLBody* body) { _output = body; }
  void AddInputBody(ZYLBody* body);
  void AddInputBodies(const ZYLListPtrZYLBody& bodies);
  // 1 when object is a cell that lies in body.
  static int IsInBody(ZYLGeometry* object, ZYLBody* body);
  void ReplaceOperandes();

 protected:
  // 1 when cell lies in body bounded by two cells or more of it; around
  // then receives (once each) the cells around it.
  static int IsInsideCell(ZYLCell* cell, ZYLBody* body, ZYLListPtrZYLGeometry& around);
  // Removes the edges and vertices of body bounded by more than one cell
  // of it.
  static void SortBorderCells(ZYLListPtrZYLGeometry& list, ZYLBody* body);
  void ReplaceOperandes(const ZYLListPtrZYLGeometry* operands);

 private:
  ZYLKRNJournalList* Prefix();

  ZYLListPtrZYLBody _inputs;
  ZYLBody* _output;
  ZYLKRNJournalList* _journal;
  ZYLKRNJournalList* _prefix = nullptr;  // owned until inserted
};

#endif
