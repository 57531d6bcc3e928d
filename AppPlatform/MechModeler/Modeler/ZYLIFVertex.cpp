/*
 * Implements the vertex interface as free functions over a B-rep access. The binding condition
 * admits only accesses of dimension 0, while the position and edge queries both go through
 * ZYLMfVertexOf, which checks the first cell's dimension again. Called directly on another kind of
 * access, they therefore fail or append nothing.
 */
#include "ZYLIFVertex.h"

#include <memory>
#include <unordered_set>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPoint.h"
#include "ZYLTopIterators.h"

ZYLDefineInterface(ZYLIFVertex, {0x5b81d3c7, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x27}});

namespace {

constexpr int MfAccessVertexDimension = 0;

ZYLMfBRepAccess* AccessOf(ZYLBaseUnknown* iAccess) { return dynamic_cast<ZYLMfBRepAccess*>(iAccess); }

int MfAccessOnVertices(ZYLBaseUnknown* iObject, const IID*) {
  ZYLMfBRepAccess* access = AccessOf(iObject);
  return access && access->GetDimension() == MfAccessVertexDimension ? 1 : 0;
}

}  // namespace

ZYLBindInterfaceIf(ZYLIFVertex, ZYLMfBRepAccess, &MfAccessOnVertices);

ZYLCell* ZYLMfVertexOf(ZYLBaseUnknown* iAccess) {
  ZYLMfBRepAccess* access = AccessOf(iAccess);
  if (!access || access->Cells().empty()) return nullptr;
  ZYLCell* cell = access->Cells().front();
  return cell && cell->GetDimension() == MfAccessVertexDimension ? cell : nullptr;
}

HRESULT ZYLMfVertexPosition(ZYLBaseUnknown* iAccess, ZYLMathPoint& oPoint) {
  auto* vertex = dynamic_cast<ZYLVertex*>(ZYLMfVertexOf(iAccess));
  ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr;
  // On failure the caller's point keeps its former value.
  if (!point) return E_FAIL;
  oPoint = point->GetMathPoint();
  return S_OK;
}

void ZYLMfVertexEdges(ZYLBaseUnknown* iAccess, ZYLListPtrZYLCell& oEdges) {
  ZYLCell* vertex = ZYLMfVertexOf(iAccess);
  ZYLMfBRepAccess* access = AccessOf(iAccess);
  ZYLBody* body = access ? access->GetBody() : nullptr;
  if (!vertex || !body) return;
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(vertex->CreateBoundedCellsIterator(body));
  // A closed edge can bound itself at the same vertex twice; the set lets only the first meeting
  // through, which also preserves the order of the walk.
  std::unordered_set<ZYLCell*> seen;
  for (ZYLCell* cell = bounded ? bounded->Next() : nullptr; cell; cell = bounded->Next())
    if (cell->GetDimension() == 1 && seen.insert(cell).second) oEdges.Append(cell);
}
