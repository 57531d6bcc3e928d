// Activation control of the topology objects: the ownership guard of the
// queries a cell answers in a body, the forcing services callable from
// outside the library, and the diagnostic of a failed bounding relation.
#ifndef ZYLCXActivateControl_h
#define ZYLCXActivateControl_h

class ZYLBody;
class ZYLCXBody;
class ZYLCXCell;
class ZYLBaseUnknown;
class ZYLTopology;
class ZYLCellHashTable;
class ZYLCXDomain;

#include "ZYLTopology.h"
class ZYLFace;
ZYLDeclareListPtr(ZYLFace);

// Makes sure cell is active in body and belongs to it: null arguments or
// missing interfaces raise ZYLTopObjInternalError 0x20008; a cell that is
// not in the body is reported on the error output (the body's cells of its
// dimension listed) and raises 0x20010; a cell of the body whose activation
// is broken is repaired by reactivating the body, and raises 0x20010 when
// that fails.
void ActivateAndTestOwnership(ZYLCXCell* cell, ZYLCXBody* body);
// What ActivateAndTestOwnership does with a cell of the body whose
// activation is broken (underTestHarness: the platform's test-harness
// answer): reports it and raises 0x20010; never ends the process.
void ZYLCXRepairActivation(ZYLCXCell* cell, ZYLCXBody* body, int underTestHarness);
// The bulk form: every cell of the table that has no upward path to body
// must be one of the body's cells of its dimension, else the ownership
// report and 0x20010; no repair. A null body or table does nothing.
void ActivateAndTestOwnership(ZYLCXBody* body, ZYLCellHashTable* cells, ZYLCXDomain* domain);
// Writes on the error output that cell1 does not bound cell2, with cell2's
// inventory (a face's through its bounding face) on the debug output.
void ProoveCell1DoesNotBoundCell2(ZYLCXCell* cell1, ZYLCXCell* cell2);
// Activates body in itself, then topology in body (null or empty
// interfaces: the platform's null-pointer report, no change).
void ZYLCXForceActivate(ZYLBody* body, ZYLTopology* topology);
// Inactivates body when it is active.
void ZYLCXForceInactive(ZYLBody* body);
// The object can no longer be removed by its container: null 0x20008,
// deleted 0x20010.
void ZYLCXForceNotRemovable(ZYLBaseUnknown* object);
// The same for every non-null face of the list, without the checks.
void ZYLCXForceNotRemovable(const ZYLListPtrZYLFace& faces);
// 0 for an orientation of 1 or -1; raises 0x2000B otherwise.
int IsOrientationKnown(short orientation);

#endif
