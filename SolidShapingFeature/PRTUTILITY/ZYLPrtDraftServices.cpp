/*
 * Collects the topology a draft works on: the faces of the selected surfaces, the faces reached
 * from them by smooth propagation, the surfaces next to the selection, and the orientation of an
 * edge or surface element. The functions that return lists run inside a tracing wrapper that logs
 * errors and lets them through, and they hand the caller a heap-allocated list to delete. The
 * orientation functions instead absorb platform errors and answer 0. Nothing is kept between
 * calls.
 */
#include "ZYLPrtDraftServices.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLError.h"
#include "ZYLIMfFedge.h"
#include "ZYLIOrientation.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtTrace.h"

namespace {

// Dimensions passed to GetNeighbours: 1 asks for edges, 2 for faces.
constexpr int DraftBoundingEdges = 1;
constexpr int DraftBoundedFaces = 2;
// The selection of neighbours the draft asks for.
constexpr int DraftNeighbourFlag = 5;

void DraftTrace(const char* iText) { ZYLPrtTrace().TraPutLN(iText); }
void DraftTraceCount(const char* iText, int iCount) { ZYLPrtTrace().TraPrint(0, "%s%d\n", iText, iCount); }

// Runs iBody and returns its value unchanged. A ZYLErrorException is traced under iName and
// rethrown as the same object, so callers still see the original error.
template <class F>
auto DraftTraced(const char* iName, F&& iBody) -> decltype(iBody()) {
  ZYLPrtTrace().TraPrint(0, "ZYLPrtDraftServices::%s\n", iName);
  try {
    return iBody();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPrint(0, "ERROR in ZYLPrtDraftServices::%s\n", iName);
    throw;
  }
}

// Steps common to both propagations: the faces of the selected surfaces
// (oGathered) and, in smooth mode, the faces propagation reaches from them.
ZYLListPtr<ZYLFace> DraftPropagate(const ZYLIPrtContainer_var& iContainer, ZYLListPtrZYLIBRepAccess* iSurfaces,
                                   ZYLPrtDraftPropagation iMode, ZYLBody_var iBody, ZYLListPtr<ZYLFace>& oGathered) {
  // Without an explicit body, propagation runs on the solid obtained from the container.
  ZYLBody_var body = iBody ? iBody : GetSolid(iContainer);
  DraftTraceCount("iObjectList->Size() ", iSurfaces ? iSurfaces->Size() : 0);
  if (iSurfaces)
    for (ZYLIBRepAccess* access : *iSurfaces) {
      ZYLIRSur_var surface(access);
      if (!surface) continue;
      ZYLListPtrZYLCell cells;
      surface->GetCells(cells);
      // One surface access can designate several cells; those that are not faces are ignored.
      for (ZYLCell* cell : cells)
        if (auto* face = dynamic_cast<ZYLFace*>(cell)) oGathered.Append(face);
    }
  // oGathered is already filled at this point, so a caller still gets the selected faces when no
  // propagation is asked for.
  if (iMode != ZYLPrtDraftSmooth) {
    DraftTrace("Propagation None");
    return ZYLListPtr<ZYLFace>();
  }
  DraftTrace("Propagation Smooth");
  if (!body || !oGathered.Size()) return ZYLListPtr<ZYLFace>();
  return body->ZYLFacePropagate(&oGathered);
}

}  // namespace

// Returns the selected faces together with the propagated ones, each once. In a mode other than
// smooth this is just the selection without its duplicates.
ZYLListPtrZYLCell* GetPropagation(const ZYLIPrtContainer_var& iContainer, ZYLListPtrZYLIBRepAccess* iSurfaces,
                                  ZYLPrtDraftPropagation iMode, ZYLBody_var iBody) {
  return DraftTraced("GetPropagation", [&] {
    ZYLListPtr<ZYLFace> gathered;
    const ZYLListPtr<ZYLFace> propagated = DraftPropagate(iContainer, iSurfaces, iMode, iBody, gathered);
    auto result = std::make_unique<ZYLListPtrZYLCell>();
    result->Reserve(propagated.Size() + gathered.Size());
    for (ZYLFace* face : propagated) result->Append(face);
    for (ZYLFace* face : gathered) result->Append(face);
    // A face can be both selected and propagated. With A, B gathered and B, C propagated, the list
    // is B, C, A, B before this call, and one B has to go.
    if (result->Size()) ZYLPrtRemoveDuplicates(*result);
    DraftTraceCount("ListCellPropagated->Size() ", result->Size());
    return result.release();
  });
}

// Leaves out the gathered faces, which serve only as the start of the propagation. In a mode other
// than smooth the result is an empty list, not null.
ZYLListPtrZYLCell* GetOnlyPropagation(const ZYLIPrtContainer_var& iContainer, ZYLListPtrZYLIBRepAccess* iSurfaces,
                                      ZYLPrtDraftPropagation iMode, ZYLBody_var iBody) {
  return DraftTraced("GetOnlyPropagation", [&] {
    ZYLListPtr<ZYLFace> gathered;
    const ZYLListPtr<ZYLFace> propagated = DraftPropagate(iContainer, iSurfaces, iMode, iBody, gathered);
    auto result = std::make_unique<ZYLListPtrZYLCell>();
    result->Reserve(propagated.Size());
    for (ZYLFace* face : propagated) result->Append(face);
    DraftTraceCount("ListCellPropagated->Size() ", result->Size());
    return result.release();
  });
}

// Goes from the surfaces to their edges, from those edges to their faces, then removes the given
// surfaces. For one face of a cube, four edges that each report both their faces give eight
// accesses; five remain once duplicates go, and four once the given face is removed. The caller
// must release each surface as well as delete the list.
ZYLListPtrZYLIRSur* GetRSurNeighbours(const ZYLIPrtContainer_var&, ZYLListPtrZYLIRSur* iSurfaces,
                                      const ZYLISpecObject_var& iScope) {
  return DraftTraced("GetRSurNeighbours", [&] {
    DraftTrace("GetRSurNeighbours");
    ZYLIGeometricalElement_var scope(iScope);
    // The accesses met on the way, released on every exit.
    std::vector<ZYLIBRepAccess_var> held;
    const auto neighbours = [&](ZYLIBRepAccess* iAccess, int iDimension) {
      std::vector<ZYLIBRepAccess*> found;
      std::unique_ptr<ZYLListPtrZYLIBRepAccess> list(iAccess->GetNeighbours(scope, iDimension, DraftNeighbourFlag));
      if (list)
        for (ZYLIBRepAccess* access : *list) {
          // Adopting takes over the reference that came with the list, without adding one. The raw
          // pointers in found, edges and faces stay valid only because held outlives them.
          held.emplace_back(access, ZYLAdopt);
          found.push_back(access);
        }
      return found;
    };
    // Each access once, by the cells it designates.
    const auto firstOfItsCells = [](std::vector<ZYLIBRepAccess*>& ioAccesses) {
      std::unordered_set<ZYLCell*> seen;
      std::vector<ZYLIBRepAccess*> kept;
      for (ZYLIBRepAccess* access : ioAccesses) {
        ZYLListPtrZYLCell cells;
        access->GetCells(cells);
        // The first cell alone is the key, lists being indexed from 1. An access with no cells is
        // dropped.
        if (cells.Size() && seen.insert(cells[1]).second) kept.push_back(access);
      }
      ioAccesses.swap(kept);
    };
    std::vector<ZYLIBRepAccess*> edges;
    if (iSurfaces)
      for (ZYLIRSur* surface : *iSurfaces)
        if (surface)
          for (ZYLIBRepAccess* edge : neighbours(surface, DraftBoundingEdges)) edges.push_back(edge);
    firstOfItsCells(edges);
    std::vector<ZYLIBRepAccess*> faces;
    for (ZYLIBRepAccess* edge : edges)
      if (ZYLIREdge_var(edge))
        for (ZYLIBRepAccess* face : neighbours(edge, DraftBoundedFaces)) faces.push_back(face);
    firstOfItsCells(faces);
    auto result = std::make_unique<ZYLListPtrZYLIRSur>();
    // The unique_ptr frees only the list, so this guard releases the surfaces in it if an error
    // interrupts the loop. It is declared after result and thus destroyed first, while the list
    // still exists.
    struct Owned {
      ZYLListPtrZYLIRSur* list;
      ~Owned() {
        if (list)
          for (ZYLIRSur* surface : *list) surface->Release();
      }
    } owned{result.get()};
    for (ZYLIBRepAccess* face : faces) {
      ZYLIRSur_var surface(face);
      if (!surface) continue;
      bool same = false;
      // Compares with the surfaces already kept, since distinct accesses may still stand for the
      // same surface; the next loop excludes the given ones.
      for (ZYLIRSur* other : *result) same = same || other->IsSame(surface) == 1;
      if (iSurfaces)
        for (ZYLIRSur* given : *iSurfaces) same = same || (given && given->IsSame(surface) == 1);
      if (same) continue;
      // The list stores bare pointers, while the local handle and held both give up their
      // references on exit; this extra one belongs to the caller.
      surface->AddRef();
      result->Append(surface);
    }
    // Disarms the guard just before the list is handed over, otherwise the returned surfaces would
    // be released here.
    owned.list = nullptr;
    return result.release();
  });
}

int GetFEdgeOrientation(const ZYLISpecObject_var& iEdgeElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtGeneralServices::GetFEdgeOrientation");
  int orientation = 0;
  try {
    ZYLIMfFedge_var edge(iEdgeElement);
    ZYLListPtrZYLCell cells;
    ZYLList<int> orientations;
    // Only the first cell counts. Its orientation in the element is multiplied by that of the edge
    // on its curve, so -1 and 1 give -1, and -1 and -1 give 1. A failed call, an empty list or a
    // first cell that is not an edge leaves 0.
    if (edge && edge->GetCellsAndOrientations(cells, orientations) == S_OK && cells.Size() && orientations.Size())
      if (auto* first = dynamic_cast<ZYLEdge*>(cells[1])) orientation = orientations[1] * first->GetGeometryOrientation();
  } catch (ZYLErrorException&) {
    // No orientation.
    orientation = 0;
  }
  ZYLPrtTrace().TraPrint(0, "ZYLPrtGeneralServices GetFEdgeOrientation : %d\n", orientation);
  return orientation;
}

int GetFSurOrientation(const ZYLISpecObject_var& iSurfaceElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtGeneralServices::GetFSurOrientation");
  int orientation = 0;
  try {
    ZYLIOrientation_var oriented(iSurfaceElement);
    // Asked with a null reference object. An element that does not answer ZYLIOrientation gives 0,
    // the same value as after an error.
    if (oriented) orientation = oriented->GetOrientation(ZYLBaseUnknown_var());
  } catch (ZYLErrorException&) {
    // No orientation.
    orientation = 0;
  }
  ZYLPrtTrace().TraPrint(0, "ZYLPrtAxis1::GetDirection # Orientation : %d\n", orientation);
  return orientation;
}
