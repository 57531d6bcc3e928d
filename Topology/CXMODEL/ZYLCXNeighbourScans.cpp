/*
 * Gathers the cells next to an edge chain's limit vertex or a face set's boundary while an upward
 * search runs, and tests them against the body only afterwards. Each enableGetUpperPath call sorts
 * one path by the object at its top. The edge scanner fills its own lists, which GetNeighbours
 * combines once the scan is over. The face scanner appends to two lists owned by the caller, which
 * must outlive it, and RemoveOutsideBody then prunes both.
 */
#include "ZYLCXNeighbourScans.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXTopology.h"
#include "ZYLCell.h"
#include "ZYLConnectedCellsIterator.h"

ZYLCGAMEM_DEFINE_POOL(ZYLCXScanEdgeNeighbours, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanFaceNeighbours, 3)

namespace {

void ZYLCXNeighbourScansAddOnce(ZYLListPtrZYLCell& list, ZYLCell* cell) {
  if (cell && !list.Locate(cell)) list.Append(cell);
}

}  // namespace

ZYLCXScanEdgeNeighbours::ZYLCXScanEdgeNeighbours(ZYLCXCell* limitEdge, ZYLCXCell* start, ZYLCXBody* body)
    : _limitEdge(limitEdge), _start(start), _body(body) {}

int ZYLCXScanEdgeNeighbours::enableGetUpperPath(int length) {
  ZYLCXTopology* objects[MaxPath];
  ZYLCXLinkType links[MaxPath];
  // The arrays are read only when the whole path was copied; a shorter answer skips the path.
  if (length < 1 || GetUpperPath(length, objects, links) != length) return 0;
  ZYLCXTopology* last = objects[length - 1];
  if (last->CastToShell()) {
    ZYLCXFace* face = length >= 2 ? objects[length - 2]->CastToFace() : nullptr;
    if (!face) return 0;
    ZYLCell* faceItf = face->GetCellInterface();
    ZYLCXNeighbourScansAddOnce(_faces, faceItf);
    // A face can be reached through the limit edge and through another edge, in either order, so
    // it goes into both lists and is subtracted only in GetNeighbours.
    if (objects[0] == _limitEdge) {
      ZYLCXNeighbourScansAddOnce(_ownFaces, faceItf);
    } else if (ZYLCXCell* edge = objects[0]->CastToCell(1)) {
      ZYLCell* edgeItf = edge->GetCellInterface();
      // Positions start at 1, so 0 means absent. An edge met three times is appended, then moved
      // to _morePaths, then ignored, so it cannot return to _onePath.
      if (const int at = _onePath.Locate(edgeItf)) {
        _onePath.RemovePosition(at);
        _morePaths.Append(edgeItf);
      } else if (!_morePaths.Locate(edgeItf)) {
        _onePath.Append(edgeItf);
      }
    }
    return 0;
  }
  if (ZYLCXEdgeDomain* wire = last->CastToWire() ? last->CastToEdgeDomain() : nullptr) {
    if (links[length - 1].GetTypeBits() != ZYLCXLinkType::SubdBoundingEdge) ZYLCXTopology::InvalidUpwardModelisation();
    ZYLCXVertex* vertex = _start->CastToVertex();
    ZYLCXEdge* next = wire->GetNeighborEdge(links[length - 1].GetSubdBoundingEdge(), vertex);
    if (next)
      ZYLCXNeighbourScansAddOnce(_wireNext, next->GetCellInterface());
    else
      _wireEnd = 1;
    return 0;
  }
  ZYLCXTopology::InvalidUpwardModelisation();
}

void ZYLCXScanEdgeNeighbours::GetNeighbours(ZYLListPtrZYLCell& neighbours) const {
  ZYLListPtrZYLCell all;
  for (ZYLCell* face : _faces)
    if (!_ownFaces.Locate(face)) ZYLCXNeighbourScansAddOnce(all, face);
  for (ZYLCell* edge : _onePath) ZYLCXNeighbourScansAddOnce(all, edge);
  for (ZYLCell* edge : _wireNext) ZYLCXNeighbourScansAddOnce(all, edge);
  if (_wireEnd) ZYLCXNeighbourScansAddOnce(all, _start->GetCellInterface());
  // An edge may come from both _onePath and _wireNext; all has already merged such repeats, so
  // each cell is tested once.
  for (ZYLCell* cell : all) {
    auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
    if (impl && impl->HasUpwardPathToBody(_body)) neighbours.Append(cell);
  }
}

ZYLCXScanFaceNeighbours::ZYLCXScanFaceNeighbours(const ZYLConnectedCellsIterator* set, ZYLCXBody* body,
                                                 ZYLListPtrZYLCell* faces, ZYLListPtrZYLCXShell* shells)
    : _body(body), _faces(faces), _shells(shells) {
  // A null set leaves _set empty, so no face is excluded.
  if (set)
    for (long i = 1; i <= set->Size(); ++i) _set.insert((*set)[static_cast<int>(i)]);
}

int ZYLCXScanFaceNeighbours::enableGetUpperPath(int length) {
  ZYLCXTopology* objects[MaxPath];
  ZYLCXLinkType links[MaxPath];
  if (length < 2 || GetUpperPath(length, objects, links) != length) return 0;
  ZYLCXShell* shell = objects[length - 1]->CastToShell();
  ZYLCXFace* face = objects[length - 2]->CastToFace();
  if (!shell || !face) return 0;
  ZYLCell* faceItf = face->GetCellInterface();
  if (_set.count(faceItf)) return 0;
  // Repeats are kept: a face reached by two paths gives two pairs, and equal positions in both
  // lists belong together.
  _faces->Append(faceItf);
  _shells->Append(shell);
  return 0;
}

void ZYLCXScanFaceNeighbours::RemoveOutsideBody() {
  // Going backwards keeps untested positions valid: removing 2 of 3 shifts only the pair at 3,
  // which was already tested.
  for (int i = _shells->Size(); i >= 1; --i)
    if (!(*_shells)[i]->HasUpwardPathToBody(_body)) {
      _shells->RemovePosition(i);
      _faces->RemovePosition(i);
    }
}
