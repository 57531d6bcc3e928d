// The merge of one equivalence class of the simplification into one new
// cell: the new cell takes the common support, its boundary is built from
// the cells that bound the class from outside (BuildDomain), it takes the
// old cells' place (in their domain, or as a bounding cell of the cells they
// bound), carries their attributes over, and the old cells and the
// separators between them leave the factory.
//
// Layout: no state of its own; the index key (a bounding cell's 1-based
// place in the boundary lists) lives on the bounding cells while
// BuildDomain runs, and is removed on every exit.
//
// Failures: ZYLSubdInternalError 0x2000d (no reference cell, an unknown
// orientation, a new edge whose vertices do not meet the chain, a vertex on
// no class edge) and 0x20006 (no bounding cells, an edge without exactly
// two vertices, no start cell, a matter side or p-curve orientation that is
// neither 1 nor -1); the simplification pass catches them per class.
#ifndef ZYLMergeClass_h
#define ZYLMergeClass_h

#include <vector>

class ZYLBody;
class ZYLCell;
class ZYLCellTagHashTable;
class ZYLDomain;
class ZYLGeoFactory;
class ZYLGeometry;

// The new cell (null for dimension 0). domain may be null; support is the
// common support the support unification chose, or null (a chain of edges
// then takes the curve of its first end edge).
ZYLCell* MergeClass(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* equivalenceClass,
                    ZYLCellTagHashTable* joiningTable, int dimension, ZYLGeometry* support);

// Gives newCell its boundary: bounding[i] bounds bounded[i] (a class cell)
// on sides[i], already turned to the new cell's orientation.
void BuildDomain(ZYLBody* body, ZYLCell* newCell, ZYLCellTagHashTable* joiningTable,
                 const std::vector<ZYLCell*>& bounding, const std::vector<short>& sides,
                 const std::vector<ZYLCell*>& bounded);

// The two process-wide attribute keys of the simplification.
int ZYLSimplifyIndexKey();
int ZYLSimplifyClassKey();

#endif
