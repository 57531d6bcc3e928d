// A feature's own cells: what an operator made for the feature, journalled
// as the feature's creations, so that its report names every cell it made
// (each one by its rank among the report's creations) rather than through
// the cells it was made from, whose creator may name several of them alike
// (a skin face the thickening turns into a top and a bottom face) or none.
//
// ZYLPrtJournalAsCreations appends to ioInto, in iMade's order (child
// lists read in place): one creation per cell a modification (23-25) or a
// keeping (27) produced, from that item's old objects (but the cell
// itself), with its information; creations copied one per created cell;
// every other item (deletions, the ignored kinds) copied as it is. An
// inactive item stays inactive. A creation without information takes the
// key number given (a report's creations carry the position of their key;
// 0: none).
// Given the operator's result (a body of
// new cells only), every cell of it that no item of iMade produced (an
// operator's history need not tell them all: a thickening's top and side
// faces) is then journalled a creation from nothing, faces first, then
// edges, then vertices, each in the body's order. No state; the caller
// owns both journals.
#ifndef ZYLPrtOwnCreations_h
#define ZYLPrtOwnCreations_h

class ZYLBody;
class ZYLKRNJournalList;

void ZYLPrtJournalAsCreations(const ZYLKRNJournalList& iMade, ZYLKRNJournalList& ioInto, ZYLBody* iResult = nullptr,
                              int iKeyNumber = 0);

#endif
