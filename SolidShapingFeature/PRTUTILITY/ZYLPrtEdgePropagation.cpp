/*
 * Resolves propagation features into cells by spreading from their initial cells over the body.
 * Both Resolve methods start from ResolveInitialCells; the minimal class then propagates at once,
 * while the tangency class leaves that to ResolveSecours, which works from the initial cells its
 * caller hands in. The two meet in Propagate, where the kind of the first initial cell chooses
 * between an edge route and a face route.
 */
#include "ZYLPrtEdgePropagation.h"

#include <algorithm>
#include <string>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"

ZYLImplementClass(ZYLPrtEdgeMinimalPropagation, ZYLMfPropagationFeature, ZYLDataExtension, "EdgeMinimalPropagation",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIMfPropagation, ZYLPrtEdgeMinimalPropagation);
ZYLImplementClass(ZYLPrtEdgeTangencyPropagation, ZYLMfPropagationFeature, ZYLDataExtension,
                  "EdgeTangencyPropagation", "SolidShapingFeature");
ZYLBindInterface(ZYLIMfPropagation, ZYLPrtEdgeTangencyPropagation);

namespace {

void TraceCount(const char* iLabel, size_t iCount) {
  ZYLPrtTrace().TraPutLN((std::string(iLabel) + std::to_string(iCount)).c_str());
}

// Steps shared by the minimal resolution and the tangency fallback: the
// cells reached from the initial ones in the body.
void Propagate(ZYLBody* iBody, const std::vector<ZYLCell*>& iInitial, ZYLBody::ZYLPropagationTypePr3 iType,
               std::vector<ZYLCell*>& oCells, const char* iFinalLabel) {
  // Without a body the output is replaced by the initial cells, whereas the routes below append to
  // what it holds.
  if (!iBody) {
    oCells = iInitial;
    return;
  }
  // The first cell decides for the whole list, and cells of the other kind are then left out.
  // Calling front() needs a non-empty list, which both callers check beforehand.
  if (dynamic_cast<ZYLEdge*>(iInitial.front())) {
    ZYLListPtr<ZYLEdge> edges;
    for (ZYLCell* cell : iInitial)
      if (ZYLEdge* edge = dynamic_cast<ZYLEdge*>(cell)) edges.Append(edge);
    ZYLListPtr<ZYLCell> reached = iBody->ZYLEdgePropagate(&edges, iType, nullptr);
    for (int i = 1; i <= reached.Size(); ++i) oCells.push_back(reached[i]);
    return;
  }
  // Initial cells that start with neither an edge nor a face, such as a vertex, add nothing.
  if (!dynamic_cast<ZYLFace*>(iInitial.front())) return;
  ZYLListPtr<ZYLFace> faces;
  for (ZYLCell* cell : iInitial)
    if (ZYLFace* face = dynamic_cast<ZYLFace*>(cell)) faces.Append(face);
  ZYLListPtr<ZYLFace> propagated = iBody->ZYLFacePropagate(&faces);
  // The starting faces go in after the reached ones, so that their own sharp edges are collected
  // too.
  for (int i = 1; i <= faces.Size(); ++i) propagated.Append(faces[i]);
  TraceCount("ListPropagatedFace.Size() ", static_cast<size_t>(propagated.Size()));
  // Faces are taken one at a time, so an edge between two of them is met twice. If their sharp
  // edges are a, e and e, b, the output gathers a, e, e, b and the pass at the end leaves a, e, b.
  for (int i = 1; i <= propagated.Size(); ++i) {
    ZYLListPtr<ZYLFace> one;
    one.Append(propagated[i]);
    ZYLListPtr<ZYLCell> bounding = iBody->SelectEdgesFromFaces(&one);
    TraceCount("ListBasicCell.Size() ", static_cast<size_t>(bounding.Size()));
    for (int k = 1; k <= bounding.Size(); ++k)
      if (ZYLMfTopoServices::GetSharpness(bounding[k], iBody) == 1) oCells.push_back(bounding[k]);
  }
  TraceCount(iFinalLabel, oCells.size());
  // Each edge once, first occurrences kept.
  std::vector<ZYLCell*> unique;
  // Each cell is searched for in the list kept so far, which preserves the order but costs
  // quadratic time. Cells the caller already had in oCells go through the same pass.
  for (ZYLCell* cell : oCells)
    if (std::find(unique.begin(), unique.end(), cell) == unique.end()) unique.push_back(cell);
  oCells.swap(unique);
}

}  // namespace

int ZYLPrtEdgeMinimalPropagation::IsSolvable(ZYLBody*, int) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeMinimalPropagation::IsSolvable");
  return 1;
}

void ZYLPrtEdgeMinimalPropagation::Resolve(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeMinimalPropagation::Resolve");
  std::vector<ZYLCell*> initial;
  TraceCount(" nbInitialsCells : ", static_cast<size_t>(ResolveInitialCells(iScope, initial, iMode)));
  if (initial.empty()) return;
  Propagate(GetBody(iScope), initial, ZYLBody::ZYLEdgePropagManual, oCells, "propagateCells.Size() ");
}

ZYLUnicodeString ZYLPrtEdgeMinimalPropagation::GetJournalingName() {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeMinimalPropagation::GetJournalingName");
  return strEdgeMinimalPropagation;
}

int ZYLPrtEdgeTangencyPropagation::IsSolvable(ZYLBody*, int) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeTangencyPropagation::IsSolvable");
  return 1;
}

void ZYLPrtEdgeTangencyPropagation::Resolve(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeTangencyPropagation::Resolve");
  std::vector<ZYLCell*> initial;
  TraceCount(" nbInitialsCells : ", static_cast<size_t>(ResolveInitialCells(iScope, initial, iMode)));
  if (!initial.empty()) oCells = initial;
}

ZYLUnicodeString ZYLPrtEdgeTangencyPropagation::GetJournalingName() {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeTangencyPropagation::GetJournalingName");
  return strEdgeTangencyPropagation;
}

void ZYLPrtEdgeTangencyPropagation::ResolveSecours(ZYLBody* iScope, const std::vector<ZYLCell*>& iInitial,
                                                   std::vector<ZYLCell*>& oCells, int) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeTangencyPropagation::ResolveSecours");
  if (iInitial.empty()) return;
  Propagate(GetBody(iScope), iInitial, ZYLBody::ZYLEdgePropagAuto, oCells, "propagateSecoursCells.Size() ");
}
