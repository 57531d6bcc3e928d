// Support unification of an equivalence class before its merge: makes the
// cells of a class of faces (or of a chain of edges) lie on one surface (or
// curve) object through the platform's simplification manager: the cells
// that refer to a replaced surface move in place (copied where another
// body shares them), or, where that cannot be done and for edges, their
// shell or the body is rebuilt around the chosen support; then the rebuilt
// cells take the places of the old ones in the classes of the pass from the
// class's index on and in the joining table.
//
// The impacted-cells list, installed by a caller, collects the cells the
// rebuild replaced outside the class; the caller owns it, null removes it.
// It is process-wide and unguarded (the caller's thread). So is the
// waiting-separators table: cells a caller keeps for a later pass (the
// vertices waiting for the vertex pass), which take their images as the
// classes do.
//
// Per call: one ZYLSimplifyManager (ZYLSimplifyManager.h) on the stack;
// the report goes to the subdivision parameters' journal (type 23 items,
// old cell -> rebuilt cell), or, with an impacted-cells list installed, to
// a child list of that journal (a list of the call's own without journal).
//
// Failures: no shell holding the class's first face, a null factory or
// body, and an error while the manager runs raise ZYLSubdInternalError
// 0x2000d (the body then stays as it was); a class that cannot be given
// one support answers 0 (not merged): no common surface, or end edges
// whose curves do not coincide ("Warning simplification on edges could not
// occur" on the error output).
#ifndef ZYLSimplifySupports_h
#define ZYLSimplifySupports_h

#include "ZYLLists.h"
#include "ZYLMathSetOf.h"

class ZYLBody;
class ZYLCellTagHashTable;
class ZYLDomain;
class ZYLGeoFactory;
class ZYLSimplifyCloseOperator;
class ZYLSurface;
ZYLDeclareListPtr(ZYLCell);

// 1: the class may go on to its merge; 0: it cannot be merged. Dimensions
// other than 1 and 2 pass untouched, an empty (or null) class fails.
// commonSurface receives the support of a class of faces (null for edges
// and on failure). classes holds the addresses of the pass's class tables
// and index the class's place: the tables from index on take the images
// (null classes: the class alone). The domain is not read.
int SimplifySupports(ZYLGeoFactory* factory, int dimension, ZYLBody* body, ZYLDomain* domain,
                     ZYLCellTagHashTable* equivalenceClass, ZYLCellTagHashTable* joiningTable,
                     ZYLSurface*& commonSurface, ZYLMathSetOfLongs* classes, int index);

// The edges of a chain closed on its one free vertex (cls), on several
// curves one of which is a closed curve an edge of the chain lies on (the
// pieces of a circle cut by faces it lies on, each piece on its own curve
// over the circle's), re-expressed on that closed curve where each lies
// on it (its points and p-curves on its faces within the resolution).
// True when every edge of cls lies on it; an edge that does not fit is
// left as it was.
bool ZYLSimplifyPutOnClosedCurve(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable* cls,
                                 ZYLSimplifyCloseOperator& close);

void ZYLWriteListOfImpactedCellsForTrim(ZYLListPtrZYLCell* cells);

// Installs the waiting-separators table (null removes it); answers the one
// installed before, for the caller to put back.
ZYLCellTagHashTable* ZYLWriteWaitingSeparators(ZYLCellTagHashTable* cells);
// Holds (or lets go of) a table of cells that a later simplification will
// be given: while held, a rebuild of the body by any simplification puts
// their images in it, as in the waiting table.
void ZYLHoldSeparators(ZYLCellTagHashTable* cells, bool hold);

#endif
