// The clean-up that ends every subdivision session: the subdivision
// remains of the bodies' cells (iso- and lower-dimension contents,
// composite shells and volumes) are isolated and deleted, and the
// subdivision parameters are put back to their rest values. First, what
// a step stopped by an error left in the isolate garbage is freed (as the
// step's flush would have) and the garbage is left empty, so that the
// next session does not meet it.
//
// Every step that can fail for one cell runs in its own protected block:
// an error of the platform's error class is disposed of (Flush) and the
// clean-up goes on, so that the cleaners can run on the error path of an
// operation and never hide its first error. The parameters are reset on
// every path. With the debug switch "ZYLSubdScar" on, the subdivision is
// kept for inspection: only the intersection result is cleared.
//
// Nothing is owned; the cells' subdivision objects are deleted.
#ifndef ZYLSubdBooleanCleaner_h
#define ZYLSubdBooleanCleaner_h

#include "ZYLLists.h"

class ZYLBody;
class ZYLCXBody;
class ZYLDomain;
class ZYLCXCell;
class ZYLCXDomain;
ZYLDeclareListPtr(ZYLBody);

// Empties the isolate garbage, cleans every body of the list (contents,
// then composites), resets the parameters and completes each body that is
// not frozen.
void ZYLSubdBooleanCleaner(ZYLListPtrZYLBody& bodies);
// Empties the isolate garbage, cleans the contents of each body given (no
// composite cleaning), resets the parameters and completes first, and
// second when complete is not 0 (a frozen body is not completed again).
// With two nulls it only empties the garbage, clears the intersection
// result and resets.
void ZYLSubdBooleanCleaner(ZYLCXBody* first, ZYLCXBody* second, int complete);
// The composite volumes of the body's volumes and the composite shells of
// its shells.
void ZYLSubdCleanComposites(ZYLCXBody* body);
// A volume's composite volume and its shells' composite shells (other
// cells: nothing).
void ZYLSubdCleanComposite(ZYLCXCell* cell);
// A shell's composite shell (other domains: nothing).
void ZYLSubdCleanComposite(ZYLCXDomain* domain);
// Every cell of the body (null: nothing).
void ZYLSubdCleanIsoAndLowerDimContents(ZYLCXBody* body);
// The cell's occurrences' iso-, lower- and lower-2-dimension contents
// (null: nothing).
void ZYLSubdCleanIsoAndLowerDimContents(ZYLCXCell* cell);
// The subdivision parameters at their rest values.
void ZYLSubdResetSessionParameters();
// Forgets the box cached on each face of the domain, or of the body when
// domain is null (a query of a face's parameter box keeps it there, where
// the next subdivision would find a face already holding a box). The
// loops' and edges' boxes stay: the subdivision takes them as they are.
void ZYLSubdForgetFaceBoxes(ZYLBody* body, ZYLDomain* domain);

#endif
