// The selection services of the dress-up features: which feature carries
// the part's current result or a feature's result, the body of the part's
// solid, and the edges a fillet works on from picked edges and faces or
// from stored B-rep elements (tangency or minimal propagation along
// the body's edges, smooth propagation across its faces), where a picked
// face or edge stands among earlier selections, the edges bounding a face
// and the two ends of a chain of edges.
//
// Stateless free functions. Each writes its entry line on the solid
// features' trace channel; an error of the platform raised inside passes
// through unchanged (after an "ERROR in" line for the lookups and
// propagations). PropagateSpecs and LocatePath absorb the naming errors of
// a stored element whose cells cannot be read: it then has no cell.
//
// Ownership: lists answered by pointer are new and belong to the caller;
// lists of accesses hold one reference on each access, which the caller
// releases (ZYLPrtReleaseAccesses). The cells belong to the part's
// geometric container.
// Failures: a part with no result anywhere gives a null solid; null lists
// handed in count as empty.
#ifndef ZYLPrtFilletServices_h
#define ZYLPrtFilletServices_h

#include <vector>

#include <unordered_set>
#include <utility>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtPropagationModes.h"

class ZYLPathElement;
class ZYLPoint;
ZYLDeclareListPtr(ZYLPathElement);
ZYLDeclareListPtr(ZYLEdge);
ZYLDeclareListPtr(ZYLPoint);
using ZYLBody_var = ZYLHandler<ZYLBody>;
using ZYLListValZYLISpecObject_var = ZYLListVal<ZYLISpecObject_var>;

// The body of the part's current solid (null when none).
ZYLBody_var GetSolid(const ZYLIPrtContainer_var& iContainer);
// The feature that carries the part's current result: that of the part's
// current feature, else its input (the feature itself when it has no input
// access), else the result of the last feature of the part's main body
// (which stands for the part's solid); null when none.
ZYLISpecObject_var GetPartResultOut(const ZYLIPrtContainer_var& iContainer);
// The feature that carries the solid the feature produced: its result
// feature when that holds a body, else (its build failed) the result
// feature of the nearest previous shape holding one, else the input
// feature of the first shape of the chain; null when the feature has no
// result feature.
ZYLISpecObject_var GetFeatureResultOut(const ZYLISpecObject_var& iFeature);

// Every edge reached by propagating each selected access on the part's
// solid, as accesses in the part's result; the ones no selected access
// designates are appended to ioAdded as well (one more reference each).
ZYLListPtrZYLIBRepAccess* GetPropagation(const ZYLIPrtContainer_var& iContainer,
                                         ZYLListPtrZYLIBRepAccess* iSelected, ZYLPrtFilletPropagation iMode,
                                         ZYLListPtrZYLIBRepAccess* ioAdded);
// The edges reached from the edges an edge element names on
// the body (null: the part's solid).
ZYLListPtrZYLEdge* GetPropagation(const ZYLIPrtContainer_var& iContainer, const ZYLISpecObject_var& iEdgeSpec,
                                  ZYLPrtFilletPropagation iMode, ZYLBody_var iBody);
// The edges the stored elements name (an edge element's edges;
// a face element's bounding edges a fillet accepts); the edges the
// propagation adds go to ioAdded. iFeature: the feature under edition
// (its input body and the previous result are used), or null.
ZYLListPtrZYLCell* PropagateSpecs(ZYLListValZYLISpecObject_var* iSpecs, ZYLPrtFilletPropagation iMode,
                                  const ZYLIPrtContainer_var& iContainer, ZYLListPtrZYLCell* ioAdded,
                                  const ZYLISpecObject_var& iFeature);
// The faces smooth propagation adds to the faces of the selected paths, as
// accesses in the part's result (the type changes nothing).
ZYLListPtrZYLIBRepAccess* PropagateInits(ZYLListPtrZYLPathElement* iPaths, ZYLBody::ZYLPropagationTypePr3 iType,
                                         const ZYLIPrtContainer_var& iContainer);
// The 1-based position of the first earlier selection (or stored element)
// that designates the face (or edge) of the picked path, 0 when none.
int LocatePath(ZYLPathElement* iPath, ZYLListPtrZYLPathElement* iSelections);
int LocatePath(ZYLPathElement* iPath, ZYLListValZYLISpecObject_var* iSpecs);

// 1 when the edge joins exactly two faces of the body and its global
// sharpness between them is 1 (sharp), else 0 (a boundary or a
// non-manifold edge included); the topology library's errors are traced
// ("ERROR in ...") and raised again.
int SearchForSharpness(ZYLEdge* iEdge, ZYLBody* iBody);
// SearchForSharpness for the dress-ups' checks: an edge the topology
// cannot classify (a seam joining a face to itself) is not sharp (0).
int ZYLPrtSharpnessOf(ZYLEdge* iEdge, ZYLBody* iBody);

// The cells of that class (a ZYLCell class name) an object designates on
// the current body, a naming error reading them counting as none; the
// first edge among them (null when none).
std::vector<ZYLCell*> ZYLPrtCellsOf(const ZYLISpecObject_var& iObject, const char* iClass);
ZYLEdge* ZYLPrtFirstEdge(const ZYLISpecObject_var& iObject);
// 1 when the cell is one of the body's cells, else 0 (null either: 0).
int ZYLPrtBodyHolds(ZYLBody* iBody, ZYLCell* iCell);
// Where a dress-up reads an object given to it once built: on the carrier
// and body it checks its objects on (its current result), unless that body
// does not hold the object's first cell and the body the feature is
// applied to (its input's result) does, as for an object named on the
// input after the feature was built: ioCarrier and ioBody then become the
// input and its result. 1 when they changed, else 0.
int ZYLPrtReadObjectOnInput(const ZYLISpecObject_var& iObject, const ZYLISpecObject_var& iFeature,
                            ZYLISpecObject_var& ioCarrier, ZYLBody*& ioBody);

// --- limits of faces and of chains of edges.
// The edges bounding the surface's faces, each once in the order met;
// with iPropagate 1 the faces smoothly connected to them count too, and
// with iSharpOnly 1 only the edges SearchForSharpness keeps remain. The
// body: iBody, the feature's first body when it holds one, else (neither
// given) the part's solid; without body no edge. On return ioFaces holds
// the faces considered (propagated ones first, then the surface's).
ZYLListPtrZYLCell GetLimitCells(const ZYLIPrtContainer_var& iContainer, ZYLIRSur* iSurface,
                                ZYLListPtr<ZYLFace>& ioFaces, const ZYLISpecObject_var& iFeature, int iPropagate,
                                int iSharpOnly, ZYLBody_var iBody);
// Those edges (sharp or not) as reference edges a fillet accepts, picked
// on the feature (null: the part's result); a new list, one reference on
// each access.
ZYLListPtrZYLIBRepAccess* GetLimits(const ZYLIPrtContainer_var& iContainer, ZYLIRSur* iSurface,
                                    ZYLListPtr<ZYLFace>& ioFaces, const ZYLISpecObject_var& iFeature, int iPropagate);
ZYLListPtrZYLIBRepAccess* GetLimits(const ZYLIPrtContainer_var& iContainer, ZYLIRSur* iSurface,
                                    const ZYLISpecObject_var& iFeature, int iPropagate);
// The same from a face B-rep feature, as new edge B-rep features of the
// part's body. The scope: iScope, else the feature itself when it is no
// shape feature, else the part's result.
ZYLListValZYLISpecObject_var* GetLimits(const ZYLISpecObject_var& iFaceBRep, const ZYLISpecObject_var& iFeature,
                                        ZYLListPtr<ZYLFace>& ioFaces, const ZYLISpecObject_var& iScope,
                                        int iPropagate);
ZYLListValZYLISpecObject_var* GetLimits(const ZYLISpecObject_var& iFaceBRep, const ZYLISpecObject_var& iFeature,
                                        const ZYLISpecObject_var& iScope, int iPropagate);
// The ends of a chain of edges on which points were picked: the start
// point among the points, then (open chain, a different point) the end
// point, in the chain's direction. The chain's first edge is oriented by
// its link with the second. An empty list of edges or points, edges that
// do not link end to end, or a point on no edge of the chain give an
// empty answer (traced, nothing raised).
ZYLListPtrZYLPoint GetSALimits(ZYLListPtrZYLEdge* iEdges, ZYLListPtrZYLPoint* iPoints);
// GetSALimits of the edges and of the points of their vertices on them.
ZYLListPtrZYLPoint GetEdgesLimits(ZYLListPtrZYLCell* iEdges);

// Releases the accesses of a list the services answered and deletes it.
void ZYLPrtReleaseAccesses(ZYLListPtrZYLIBRepAccess* iAccesses);

// Removes the repeated elements of a list of pointers, keeping first
// occurrences, in one pass through a hash set.
template <class T>
void ZYLPrtRemoveDuplicates(ZYLListPtr<T>& ioList) {
  std::unordered_set<const T*> seen;
  seen.reserve(static_cast<size_t>(ioList.Size()));
  ZYLListPtr<T> kept;
  kept.Reserve(ioList.Size());
  for (T* element : ioList)
    if (seen.insert(element).second) kept.Append(element);
  ioList = std::move(kept);
}

#endif
