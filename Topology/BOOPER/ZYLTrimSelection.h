// The selection of a trim by picked faces: between the cut of two bodies
// and the trim of its result, the volumes behind the picked faces' images
// (found through the journal) are kept or dropped; pieces common to both
// bodies are never affected. Also the removal of a dropped piece of a
// trimmed lump, and the check that every picked cell belongs to the
// operated bodies.
//
// Layout: free functions; the face groups are arrays of cells with counts
// (pairs of a by-adjacency group are the elements of one index of its two
// arrays).
//
// Lifetime: selections written here live in the composite volumes of the
// cut body until the trim reads them.
//
// Failures: ZYLSubdInternalError 0x2000d for a missing journal, a picked
// face without image, missing structure, a picked cell outside the
// operated bodies; 0x20006 for an in-intersection or modifiable state
// neither true nor false.
#ifndef ZYLTrimSelection_h
#define ZYLTrimSelection_h

#include "ZYLLists.h"

class ZYLBody;
class ZYLCXBody;
class ZYLKRNJournalList;
class ZYLSubdFace;
class ZYLSubdOccurence;
class ZYLTopologicalOperator;
ZYLDeclareListPtr(ZYLBody);
ZYLDeclareListPtr(ZYLCell);
ZYLDeclareListPtr(ZYLGeometry);

void ZYLSubdTrimSelection(ZYLCXBody* body, ZYLTopologicalOperator* op, ZYLListPtrZYLCell& onlyFirst,
                          ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common, ZYLCell** toRemove, int removeCount,
                          ZYLCell** toRemoveByAdjacency, ZYLCell** adjacentForRemove, int removeByAdjacencyCount,
                          ZYLCell** toKeep, int keepCount, ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep,
                          int keepByAdjacencyCount);
void ZYLSubdTrimSelectionRemove(ZYLCXBody* body, ZYLKRNJournalList* journal, ZYLCell** toRemove, int removeCount,
                                ZYLCell** toRemoveByAdjacency, ZYLCell** adjacentForRemove, int removeByAdjacencyCount);
void ZYLSubdTrimSelectionKeep(ZYLCXBody* body, ZYLKRNJournalList* journal, ZYLCell** toKeep, int keepCount,
                              ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep, int keepByAdjacencyCount,
                              ZYLListPtrZYLCell& onlyFirst, ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common);
// The subdivision face of a cell; null for a null cell.
ZYLSubdFace* RetrieveFaceFromCell(ZYLCell* cell);
// 1 when the cell shares an edge with a geometry of the list, else 0.
int IsAdjacent(ZYLCell* cell, ZYLListPtrZYLGeometry& geometries);
// Removes a dropped piece of a trimmed lump of body.
void RemoveOccIfModifiableForBodyTrim(ZYLSubdOccurence* occurrence, ZYLBody* body);
void ZYLSubdTrimCheckSelectionCells(ZYLListPtrZYLBody& firstBodies, ZYLListPtrZYLBody& secondBodies, ZYLCell** toRemove,
                                    int removeCount, ZYLCell** toRemoveByAdjacency, ZYLCell** adjacentForRemove,
                                    int removeByAdjacencyCount, ZYLCell** toKeep, int keepCount,
                                    ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep, int keepByAdjacencyCount);
void ZYLSubdTrimCheckSelectionCells(ZYLListPtrZYLBody& bodies, ZYLCell** cells, int count);

#endif
