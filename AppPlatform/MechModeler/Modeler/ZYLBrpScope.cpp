/*
 * Flattens a body's faces and edges into one node array, faces first, so the face count alone
 * separates the two kinds.
 */
#include "ZYLBrpScope.h"

#include "ZYLBody.h"
#include "ZYLMfShapeFeature.h"

namespace {
constexpr short kFaceDimension = 2;
constexpr short kEdgeDimension = 1;
}  // namespace

std::unique_ptr<ZYLBrpScope> ZYLBrpScope::Of(ZYLIGeometricalElement* iElement) {
  ZYLBody* body = iElement ? iElement->GetBodyResult() : nullptr;
  if (!body) return nullptr;
  auto scope = std::make_unique<ZYLBrpScope>();
  ZYLListPtrZYLCell faces, edges;
  body->GetAllCells(faces, kFaceDimension);
  body->GetAllCells(edges, kEdgeDimension);
  for (int i = 1; i <= faces.Size(); ++i) scope->_nodes.emplace_back(faces[i], iElement);
  // With 6 faces and 12 edges, ranks 1 to 6 are faces and 7 to 18 are edges.
  scope->_faces = faces.Size();
  for (int i = 1; i <= edges.Size(); ++i) scope->_nodes.emplace_back(edges[i], iElement);
  return scope;
}
