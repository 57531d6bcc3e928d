// The split of a body's volumes by a skin body (open shells), the free
// half of the operator's SplitBySkin: the side selection of the cut's
// volumes against the skins' federators (a planar one-face skin classifies
// the volumes it does not touch), and the distribution of the cut's volumes
// into two bodies, one per side.
//
// Layout: free functions; the skins are the open-shell wrappers made for
// one split, in the order of the skin body's shells.
//
// Lifetime: the skins live for one call of the split; a second body is new
// and the caller's.
//
// Failures: ZYLSubdInternalError 0x2000d for missing structure, a side
// other than 1, -1 or 2, a volume on both sides, a volume whose boundary
// point lies on the plane; 0x20006 for a selection neither true nor false.
#ifndef ZYLSplitBySkin_h
#define ZYLSplitBySkin_h

#include <vector>

#include "ZYLLists.h"

class ZYLBody;
class ZYLPlane;
class ZYLSubdSkin;
class ZYLTopologicalOperator;
ZYLDeclareListPtr(ZYLCell);

// Toggles the selection of the volumes of the side not kept; side 2 only
// destroys their composite volumes. changed (when given) is set when a
// selection changes; volumes no skin names and no plane classifies are
// appended to unclassified (when given).
void ZYLSubdSplitBySkinSelection(ZYLTopologicalOperator* op, ZYLListPtrZYLCell& volumes, int side,
                                 const std::vector<ZYLSubdSkin*>& skins, ZYLPlane* plane, unsigned char* changed,
                                 ZYLListPtrZYLCell* unclassified);
// Rebuilds body from its selected volumes; the unselected ones go to a new
// body handed out in second.
void FillBodyWithUnselectedCells(ZYLTopologicalOperator* op, ZYLBody* body, ZYLBody** second);

#endif
