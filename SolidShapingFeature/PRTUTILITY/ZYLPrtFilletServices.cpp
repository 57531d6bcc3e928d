/*
 * Answers questions about fillet input on a part: which solid and which feature carry the
 * geometry, which edges or faces a selection spreads to, which edges limit a surface, and where a
 * picked path stands in a selection. The usual path runs from a container or feature to its result
 * feature, from there to the first body it holds, through the platform's propagation or edge
 * selection on that body, and back to references by decoding each cell in the scope of the result
 * feature. Cells travel as plain pointers, while decoded accesses are counted and handed over in
 * lists whose caller must release them. The last part orders a chain of edges and finds the
 * outermost points on it.
 */
#include "ZYLPrtFilletServices.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMfBRep.h"
#include "ZYLMfPropagation.h"
#include "ZYLIMfFedge.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

// Topological dimensions as GetDimension answers them: an edge is 1, a face is 2.
constexpr int FilletEdgeDimension = 1;
constexpr int FilletFaceDimension = 2;

void FilletTrace(const char* iText) { ZYLPrtTrace().TraPutLN(iText); }
void FilletTraceCount(const char* iText, int iCount) { ZYLPrtTrace().TraPrint(0, "%s%d\n", iText, iCount); }
// A null feature is traced with an empty name, so callers can pass an unchecked result.
void FilletTraceName(const char* iText, const ZYLISpecObject_var& iFeature) {
  ZYLPrtTrace().TraPrint(0, "%s%s\n", iText, iFeature ? iFeature->GetName().ConvertToChar() : "");
}

// Runs iBody; a platform error raised inside writes "ERROR in " and the
// traced name, and goes on up unchanged.
template <class F>
auto FilletTraced(const char* iName, F&& iBody) -> decltype(iBody()) {
  // The return type is that of iBody, so a lambda passed here must return one and the same type on
  // each of its paths.
  try {
    return iBody();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPrint(0, "ERROR in %s\n", iName);
    // Rethrown without Take, so the outer handler still finds the error in the exception and can
    // examine its class.
    throw;
  }
}

// The feature's implementation values of that class (null when none).
std::unique_ptr<ZYLListValZYLBaseUnknown_var> FilletValuesOf(const ZYLISpecObject_var& iFeature, const char* iClassName) {
  // The list belongs to the caller and is deleted with the unique_ptr; a null feature is answered
  // without a call.
  return std::unique_ptr<ZYLListValZYLBaseUnknown_var>(iFeature ? iFeature->GetImplementationValue(iClassName)
                                                                 : nullptr);
}

// A missing list and an empty one both count as holding nothing.
bool FilletHoldsValues(const std::unique_ptr<ZYLListValZYLBaseUnknown_var>& iValues) {
  return iValues && iValues->Size() > 0;
}

// The cells among a feature's implementation values of that class.
std::vector<ZYLCell*> FilletCellValuesOf(const ZYLISpecObject_var& iFeature, const char* iClassName) {
  // Values that are not cells are skipped, so the answer can be shorter than the value list.
  // Errors raised by the query go up to the caller, unlike in ZYLPrtCellsOf, which absorbs naming
  // errors.
  std::vector<ZYLCell*> cells;
  if (auto values = FilletValuesOf(iFeature, iClassName))
    for (int i = 1; i <= values->Size(); ++i)
      if (auto* cell = dynamic_cast<ZYLCell*>(static_cast<ZYLBaseUnknown*>((*values)[i]))) cells.push_back(cell);
  return cells;
}

// The input feature of a shape feature, or the feature itself when it
// answers no input access.
ZYLISpecObject_var FilletInputOrSelf(const ZYLISpecObject_var& iFeature) {
  // A feature that has the access but no input gives whatever GetInputFeature leaves in the
  // handler, not the feature itself.
  ZYLIShapeInOutAccess_var inOut(iFeature);
  if (!inOut) return iFeature;
  ZYLISpecObject_var input;
  inOut->GetInputFeature(input);
  return input;
}

// The cells a stored B-rep element names (the B-rep element's cell
// query); a naming error while reading them leaves none.
std::vector<ZYLCell*> FilletSpecCells(const ZYLISpecObject_var& iSpec) {
  std::vector<ZYLCell*> cells;
  ZYLIMfBRep_var brep(iSpec);
  if (!brep) return cells;
  try {
    brep->GetCells(cells);
  } catch (ZYLErrorException& e) {
    // Errors of any other class are passed on: an unreadable name means no cells, but a different
    // failure must not look like an empty element.
    if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
    // GetCells may have filled part of the vector before it failed; clearing it keeps callers from
    // working on half an element.
    cells.clear();
  }
  return cells;
}

// Filters by dimension, keeping the order and any duplicates of the input.
std::vector<ZYLCell*> FilletOfDimension(const std::vector<ZYLCell*>& iCells, int iDimension) {
  std::vector<ZYLCell*> kept;
  for (ZYLCell* cell : iCells)
    if (cell->GetDimension() == iDimension) kept.push_back(cell);
  return kept;
}

// Builds the typed list ZYLEdgePropagate takes. Cells that are not edges are dropped, so the size
// can be below that of iCells.
ZYLListPtrZYLEdge FilletEdgesOf(const std::vector<ZYLCell*>& iCells) {
  ZYLListPtrZYLEdge edges;
  edges.Reserve(static_cast<int>(iCells.size()));
  for (ZYLCell* cell : iCells)
    if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) edges.Append(edge);
  return edges;
}

// The same conversion for faces, as ZYLFacePropagate and SelectEdgesFromFaces take them.
ZYLListPtr<ZYLFace> FilletFacesOf(const std::vector<ZYLCell*>& iCells) {
  ZYLListPtr<ZYLFace> faces;
  for (ZYLCell* cell : iCells)
    if (auto* face = dynamic_cast<ZYLFace*>(cell)) faces.Append(face);
  return faces;
}

// Maps the mode to the body's propagation type and traces the choice. Every mode other than
// tangency is treated as minimal.
ZYLBody::ZYLPropagationTypePr3 FilletBodyTypeOf(ZYLPrtFilletPropagation iMode) {
  FilletTrace(iMode == ZYLPrtFilletTangency ? "Propagation Tangency" : "Propagation Minimal");
  return iMode == ZYLPrtFilletTangency ? ZYLBody::ZYLEdgePropagAuto : ZYLBody::ZYLEdgePropagManual;
}

// The reference surface (or edge) a path holds, one reference for the caller.
template <class Itf>
ZYLHandler<Itf> FilletPathHolds(ZYLPathElement* iPath) {
  ZYLBaseUnknown* found = iPath ? iPath->SearchObject(Itf::ClassName()) : nullptr;
  ZYLHandler<Itf> held(found);
  // SearchObject hands over a reference and the handler takes its own, so the first one is given
  // back here. Without this the object would keep one reference too many after each search.
  if (found) found->Release();
  return held;
}

// Copies the platform list into a vector; a null access gives an empty one, so callers need no
// test of their own.
std::vector<ZYLCell*> FilletAccessCells(ZYLIBRepAccess* iAccess) {
  std::vector<ZYLCell*> cells;
  if (!iAccess) return cells;
  ZYLListPtrZYLCell list;
  iAccess->GetCells(list);
  for (ZYLCell* cell : list) cells.push_back(cell);
  return cells;
}

// One common cell is enough, compared by address: {F1, F2} and {F2, F3} match through F2. If
// either list is empty the answer is false.
bool FilletSharesACell(const std::vector<ZYLCell*>& iFirst, const std::vector<ZYLCell*>& iSecond) {
  const std::unordered_set<ZYLCell*> first(iFirst.begin(), iFirst.end());
  for (ZYLCell* cell : iSecond)
    if (first.count(cell)) return true;
  return false;
}

// A list of accesses holding one reference on each until it is handed
// to the caller (Release): an error on the way releases them.
struct FilletOwnedAccesses {
  // Entries must not be null, because the destructor releases them without a test; the functions
  // filling the list check each access before they append it.
  std::unique_ptr<ZYLListPtrZYLIBRepAccess> list = std::make_unique<ZYLListPtrZYLIBRepAccess>();
  FilletOwnedAccesses() = default;
  // Not copyable: two copies would each release the same references.
  FilletOwnedAccesses(const FilletOwnedAccesses&) = delete;
  FilletOwnedAccesses& operator=(const FilletOwnedAccesses&) = delete;
  ~FilletOwnedAccesses() {
    // The list is null once Release has handed it over, and then nothing is released here.
    if (list)
      for (ZYLIBRepAccess* access : *list) access->Release();
  }
  ZYLListPtrZYLIBRepAccess* Release() { return list.release(); }
};

}  // namespace

// Disposes of a list as GetPropagation, PropagateInits or GetLimits returns it: one reference per
// access, then the list itself. Null lists and null entries are accepted. The list must not be
// used afterwards.
void ZYLPrtReleaseAccesses(ZYLListPtrZYLIBRepAccess* iAccesses) {
  if (!iAccesses) return;
  for (ZYLIBRepAccess* access : *iAccesses)
    if (access) access->Release();
  delete iAccesses;
}

// Finds the feature carrying the solid that iFeature results in. A result holding a ZYLBody is
// returned at once; one without a body starts a walk back through the previous shapes until a body
// turns up. A feature with no in/out access or no result gives null without any walk. The answer
// can still lack a body when the whole walk finds none, so callers must check the values they read
// from it.
ZYLISpecObject_var GetFeatureResultOut(const ZYLISpecObject_var& iFeature) {
  FilletTrace("ZYLPrtFilletServices::GetFeatureResultOut");
  return FilletTraced("ZYLPrtFilletServices::GetFeatureResultOut", [&] {
    FilletTraceName("Le feature dont on recherche le resultout est :", iFeature);
    ZYLIShapeInOutAccess_var inOut(iFeature);
    ZYLISpecObject_var answer;
    if (!inOut || inOut->GetResultOUT(answer) != S_OK || !answer) return ZYLISpecObject_var();
    FilletTraceName(" SolidGeom != NULL_var", answer);
    if (FilletHoldsValues(FilletValuesOf(answer, "ZYLBody"))) return answer;
    FilletTrace(" Cas d un feature precedent en erreur ");
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies;
    ZYLISpecObject_var walker = iFeature;
    // With shapes A, B, C in that order and C's result empty, the first pass reads B's result and
    // the second A's. If A's is empty too, the third pass finds no previous shape, takes A's input
    // feature (or A itself) and ends the loop, because walker becomes null.
    while (walker && !FilletHoldsValues(bodies)) {
      ZYLIShapeFeatureBody_var shape(walker);
      ZYLISpecObject_var previous = shape ? shape->GetPreviousShape() : ZYLISpecObject_var();
      FilletTrace(" Feature precedent :");
      bodies.reset();
      if (previous) {
        FilletTraceName("", previous);
        // Cleared first, so that a previous shape without an in/out access does not leave the
        // answer of the pass before in place.
        answer = NULL_var;
        if (ZYLIShapeInOutAccess_var previousInOut = ZYLIShapeInOutAccess_var(previous)) previousInOut->GetResultOUT(answer);
        bodies = FilletValuesOf(answer, "ZYLBody");
      } else {
        FilletTrace("toujours pas de solid out");
        // Start of the history: no earlier shape is left, so the input of the oldest one is the
        // last candidate.
        answer = FilletInputOrSelf(walker);
        bodies = FilletValuesOf(answer, "ZYLBody");
      }
      walker = previous;
    }
    FilletTraceName(" Nom du hSolidOUT = ", answer);
    return answer;
  });
}

// Finds the part's result feature in three steps, each tried only while the answer is null: the
// result of the current feature, then the current feature's input or the feature itself, then the
// result of the main tool's last feature. A result without a body is not null and so ends the
// search. This is the scope in which the functions below decode cells when no feature is given.
ZYLISpecObject_var GetPartResultOut(const ZYLIPrtContainer_var& iContainer) {
  FilletTrace("ZYLPrtFilletServices::GetPartResultOut");
  return FilletTraced("ZYLPrtFilletServices::GetPartResultOut", [&] {
    ZYLIPrtPart_var part = iContainer ? iContainer->GetPrtPart() : ZYLIPrtPart_var();
    ZYLISpecObject_var current(part ? part->GetCurrentFeature() : nullptr);
    ZYLISpecObject_var answer = current ? GetFeatureResultOut(current) : ZYLISpecObject_var();
    if (!answer && current) {
      FilletTrace("toujours pas de solid out");
      answer = FilletInputOrSelf(current);
    }
    if (!answer) {
      FilletTrace("Pas de solid out");
      // The part's solid: the last feature of its main body that holds one.
      ZYLIMechanicalTool_var tool = part ? part->GetMainTool() : ZYLIMechanicalTool_var();
      // Reached when the part has no current feature, or when neither its result nor its input
      // gives anything.
      ZYLSpecObject* last = tool ? tool->GetLastFeature() : nullptr;
      if (last) answer = GetFeatureResultOut(ZYLISpecObject_var(last));
    }
    return answer;
  });
}

// Gives the first body of the part's result feature, or null when there is no result, no value
// list or an empty one. Functions working on a cell of this body should decode it in the scope of
// GetPartResultOut, which is the feature the body was read from.
ZYLBody_var GetSolid(const ZYLIPrtContainer_var& iContainer) {
  FilletTrace("ZYLPrtFilletServices::GetSolid");
  return FilletTraced("ZYLPrtFilletServices::GetSolid", [&] {
    ZYLISpecObject_var result = GetPartResultOut(iContainer);
    if (!result) return ZYLBody_var();
    FilletTrace("implementationvalue");
    auto bodies = FilletValuesOf(result, "ZYLBody");
    if (!bodies) return ZYLBody_var();
    FilletTrace("implementationvalue non nulle");
    return bodies->Size() > 0 ? ZYLBody_var(dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*bodies)[1])))
                              : ZYLBody_var();
  });
}

// Spreads each selected access over the part's solid and returns an access for each edge reached,
// the selected ones included. The list is never null and carries one reference per access;
// ioAdded, when given, receives the edges that were not selected with a further reference of its
// own, so both lists must be released. Selecting e1 that reaches e1 and e2 gives accesses on both
// in the result and the one on e2 in ioAdded.
ZYLListPtrZYLIBRepAccess* GetPropagation(const ZYLIPrtContainer_var& iContainer,
                                         ZYLListPtrZYLIBRepAccess* iSelected, ZYLPrtFilletPropagation iMode,
                                         ZYLListPtrZYLIBRepAccess* ioAdded) {
  FilletTrace("ZYLPrtFilletServices::GetPropagation");
  return FilletTraced("ZYLPrtFilletServices::GetPropagation", [&] {
    ZYLBody_var body = GetSolid(iContainer);
    ZYLGeoFactory* geometry = iContainer ? iContainer->GetGeometricContainer() : nullptr;
    const ZYLBody::ZYLPropagationTypePr3 type = FilletBodyTypeOf(iMode);
    FilletOwnedAccesses result;
    const int count = iSelected ? iSelected->Size() : 0;
    FilletTraceCount("iObjectList->Size() ", count);
    // A null body cannot be propagated on, so the selection then yields an empty list. An empty
    // selection passes this test and skips the loop.
    if (count && !body) return result.Release();
    const ZYLISpecObject_var scope = count ? GetPartResultOut(iContainer) : ZYLISpecObject_var();
    ZYLListPtrZYLIBRepAccess added;  // not counted: result holds them
    for (int i = 1; i <= count; ++i) {
      const std::vector<ZYLCell*> own = FilletOfDimension(FilletAccessCells((*iSelected)[i]), FilletEdgeDimension);
      FilletTraceCount("ListEdge->Size() ", static_cast<int>(own.size()));
      ZYLListPtrZYLEdge edges = FilletEdgesOf(own);
      ZYLListPtrZYLCell propagated = body->ZYLEdgePropagate(&edges, type, nullptr);
      // Holds the edges of the current access alone. An edge selected through another access
      // therefore still counts as added here, and an edge reached from two accesses is decoded and
      // listed twice.
      const std::unordered_set<ZYLCell*> selected(own.begin(), own.end());
      FilletTraceCount("ListCell->Size() ", propagated.Size());
      for (ZYLCell* cell : propagated) {
        ZYLIBRepAccess* access = ZYLBRepDecodeInScope(geometry, cell, scope);
        // A cell that yields no access is skipped; a null entry would break the owner's
        // destructor.
        if (!access) continue;
        result.list->Append(access);
        if (selected.count(cell)) continue;
        FilletTraceCount("Same ", 0);
        added.Append(access);
      }
    }
    // Filled once all decoding is done, so an error on the way leaves the caller's list as it was.
    if (ioAdded)
      for (ZYLIBRepAccess* access : added) {
        access->AddRef();
        ioAdded->Append(access);
      }
    return result.Release();
  });
}

// Spreads the edges of a stored edge element and returns the edges themselves rather than
// accesses. The given body is preferred to the part's solid. The caller owns the list, which is
// never null, but holds no reference on its edges. Without cells or without a body it is empty.
ZYLListPtrZYLEdge* GetPropagation(const ZYLIPrtContainer_var& iContainer, const ZYLISpecObject_var& iEdgeSpec,
                                  ZYLPrtFilletPropagation iMode, ZYLBody_var iBody) {
  FilletTrace("ZYLPrtFilletServices::GetPropagation");
  return FilletTraced("ZYLPrtFilletServices::GetPropagation", [&] {
    ZYLBody_var body = iBody ? iBody : GetSolid(iContainer);
    std::vector<ZYLCell*> cells = FilletCellValuesOf(iEdgeSpec, "ZYLEdge");
    // The element's implementation values are read first; the naming query is the fallback for an
    // element that has none.
    if (cells.empty()) cells = FilletOfDimension(FilletSpecCells(iEdgeSpec), FilletEdgeDimension);
    // Held by a unique_ptr until the return, so an error raised by the propagation frees the list.
    auto result = std::make_unique<ZYLListPtrZYLEdge>();
    const ZYLBody::ZYLPropagationTypePr3 type = FilletBodyTypeOf(iMode);
    if (cells.empty() || !body) return result.release();
    FilletTraceCount("ListEdge->Size()", static_cast<int>(cells.size()));
    ZYLListPtrZYLEdge edges = FilletEdgesOf(cells);
    ZYLListPtrZYLCell propagated = body->ZYLEdgePropagate(&edges, type, nullptr);
    result->Reserve(propagated.Size());
    for (ZYLCell* cell : propagated)
      if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) result->Append(edge);
    return result.release();
  });
}

// Turns stored edges and faces into the edges to fillet. The returned list, owned by the caller,
// holds the edges the specs stand for directly: a spec's own edges, or the sharp edges bounding
// its faces. ioAdded receives those reached by propagation alone. Pointers in both lists carry no
// reference.
ZYLListPtrZYLCell* PropagateSpecs(ZYLListValZYLISpecObject_var* iSpecs, ZYLPrtFilletPropagation iMode,
                                  const ZYLIPrtContainer_var& iContainer, ZYLListPtrZYLCell* ioAdded,
                                  const ZYLISpecObject_var& iFeature) {
  FilletTrace("\n-> Entree PropagateSpecs");
  const int count = iSpecs ? iSpecs->Size() : 0;
  FilletTraceCount("\n -> Nb de specs: ", count);
  auto result = std::make_unique<ZYLListPtrZYLCell>();
  if (!count) return result.release();
  ZYLBody_var body;
  ZYLISpecObject_var scope;
  // Body and scope are chosen together. Without a feature both come from the part's result. With
  // one, the body is the feature's input and the scope is the result of the shape before it, so
  // that cells are named on the geometry the feature starts from and not on its own outcome.
  if (!iFeature) {
    body = GetSolid(iContainer);
    scope = GetPartResultOut(iContainer);
  } else {
    ZYLIShapeInOutAccess_var inOut(iFeature);
    ZYLBody* input = nullptr;
    if (inOut) inOut->GetBodyIN(input);
    body = ZYLBody_var(input);
    ZYLIShapeFeatureBody_var shape(iFeature);
    ZYLISpecObject_var previous = shape ? shape->GetPreviousShape() : ZYLISpecObject_var();
    if (previous) {
      scope = GetFeatureResultOut(previous);
      // The part's solid stands in for a missing input body only when a previous shape exists.
      // Otherwise the body stays null: edge specs then keep just their own edges, and face specs
      // are passed over.
      if (!body) body = GetSolid(iContainer);
    }
    // With no previous shape, or one without a result, the feature's input serves as the scope.
    if (!scope && inOut) inOut->GetInputFeature(scope);
  }
  const ZYLBody::ZYLPropagationTypePr3 type = FilletBodyTypeOf(iMode);
  ZYLGeoFactory* geometry = iContainer ? iContainer->GetGeometricContainer() : nullptr;
  ZYLListPtrZYLCell kept, propagated;
  for (int s = 1; s <= count; ++s) {
    const ZYLISpecObject_var& spec = (*iSpecs)[s];
    std::vector<ZYLCell*> edges;
    // A spec that is no edge reference, or names no edge, falls through to the treatment as faces.
    if (ZYLIMfRedge_var(spec)) edges = FilletOfDimension(FilletSpecCells(spec), FilletEdgeDimension);
    if (!edges.empty()) {
      FilletTrace("\n -> Spec est une arete ");
      FilletTraceCount("\n -> Nb d'aretes sous-jacentes: ", static_cast<int>(edges.size()));
      // Kept before propagation is tried, so a failed propagation or a null body cannot lose a
      // selected edge.
      for (ZYLCell* edge : edges) kept.Append(edge);
      ZYLListPtrZYLCell reached;
      try {
        ZYLListPtrZYLEdge initial = FilletEdgesOf(edges);
        if (body) reached = body->ZYLEdgePropagate(&initial, type, nullptr);
      } catch (ZYLErrorException&) {
        // A propagation that fails leaves the edges themselves.
        reached.RemoveAll();
      }
      // Also covers a null body and a propagation that reaches nothing. These edges are in kept
      // already and so are filtered out of ioAdded at the end.
      if (!reached.Size())
        for (ZYLCell* edge : edges) reached.Append(edge);
      FilletTraceCount("\n -> Nb d'aretes propagees: ", reached.Size());
      propagated.Append(reached);
      continue;
    }
    const std::vector<ZYLCell*> own = FilletOfDimension(FilletSpecCells(spec), FilletFaceDimension);
    // The edges of a face are read through the body, so without one a face spec contributes
    // nothing.
    if (own.empty() || !body) continue;
    FilletTraceCount("\n -> Nb de faces sous-jacentes: ", static_cast<int>(own.size()));
    ZYLListPtr<ZYLFace> faces = FilletFacesOf(own);
    ZYLListPtr<ZYLFace> reachedFaces;
    try {
      reachedFaces = body->ZYLFacePropagate(&faces);
    } catch (ZYLErrorException&) {
      // A propagation that fails adds no face.
      reachedFaces.RemoveAll();
    }
    FilletTraceCount("\n -> Nb de Faces Prop: ", reachedFaces.Size());
    // The selected faces join the reached ones, so their edges are collected even when the
    // propagation failed or left them out. Edges coming in twice through this are removed below.
    reachedFaces.Append(faces);
    ZYLListPtrZYLCell candidates;
    // Faces are queried one at a time, so an error costs the edges of that face alone.
    for (ZYLFace* face : reachedFaces) {
      ZYLListPtr<ZYLFace> one;
      one.Append(face);
      try {
        candidates.Append(body->SelectEdgesFromFaces(&one));
      } catch (ZYLErrorException&) {
        // A face whose edges cannot be read adds none.
      }
    }
    ZYLPrtRemoveDuplicates(candidates);
    FilletTraceCount("CellsProp.Size() ", candidates.Size());
    FilletTraceCount("\n -> Nb d'aretes bordantes: ", candidates.Size());
    // The edges around the selected faces themselves. Membership decides below whether a candidate
    // is kept or merely propagated: an edge of a selected face is kept, one found only around a
    // reached face is propagated.
    std::unordered_set<ZYLCell*> bounding;
    for (ZYLCell* face : own) {
      std::unique_ptr<ZYLBoundaryIterator> boundary(face->CreateBoundaryIterator());
      while (ZYLCell* cell = boundary ? boundary->Next(nullptr) : nullptr)
        if (cell->GetDimension() == FilletEdgeDimension) bounding.insert(cell);
    }
    FilletTraceCount("\n -> Nb d'aretes bordant les inits: ", static_cast<int>(bounding.size()));
    for (ZYLCell* edge : candidates) {
      ZYLIBRepAccess_var access;
      try {
        // ZYLAdopt makes the handler take over the decoder's reference instead of adding one, so
        // the access is freed at the end of each pass.
        access = ZYLIBRepAccess_var(ZYLBRepDecodeInScope(geometry, edge, scope), ZYLAdopt);
      } catch (ZYLErrorException&) {
        // An edge that cannot be decoded is left out.
        continue;
      }
      ZYLIREdge_var reference(access);
      // Smooth edges of a face are dropped, as are cells whose access is no edge reference. Edges
      // named by an edge spec do not pass this test.
      if (!reference || reference->GetEdgeType() != ZYLMfEdgeSharp) continue;
      (bounding.count(edge) ? kept : propagated).Append(edge);
    }
  }
  // Several specs can deliver the same edge, and one spec can deliver it more than once.
  ZYLPrtRemoveDuplicates(kept);
  ZYLPrtRemoveDuplicates(propagated);
  // Kept wins over propagated across all specs. If spec 1 is e1 and spec 2 is e2, each reaching
  // the other, both lists hold e1 and e2; both are returned and ioAdded gets nothing.
  const std::unordered_set<ZYLCell*> keptSet(kept.begin(), kept.end());
  for (ZYLCell* edge : propagated)
    if (!keptSet.count(edge) && ioAdded) {
      ioAdded->Append(edge);
      FilletTrace("\n -> Arete bordante propagee ajoutee");
    }
  for (ZYLCell* edge : kept) {
    result->Append(edge);
    FilletTrace("\n -> Arete bordante ajoutee");
  }
  FilletTrace("-> Sortie PropagateSpecs");
  return result.release();
}

// Spreads the faces of the selected paths over the part's solid and returns accesses on the newly
// reached faces, without the selected ones. The list is never null, and the caller must release it
// with its references. It is empty when there is no path or no solid.
ZYLListPtrZYLIBRepAccess* PropagateInits(ZYLListPtrZYLPathElement* iPaths, ZYLBody::ZYLPropagationTypePr3,
                                         const ZYLIPrtContainer_var& iContainer) {
  FilletTrace("\n-> Entree PropagateInits");
  const int count = iPaths ? iPaths->Size() : 0;
  FilletTraceCount("\n -> Nb d'inits: ", count);
  FilletOwnedAccesses result;
  if (!count) return result.Release();
  ZYLBody_var body = GetSolid(iContainer);
  ZYLISpecObject_var scope = GetPartResultOut(iContainer);
  ZYLGeoFactory* geometry = iContainer ? iContainer->GetGeometricContainer() : nullptr;
  std::vector<ZYLCell*> selected;
  for (ZYLPathElement* path : *iPaths) {
    // A reference surface is looked for first; a path without one is read as a stored B-rep
    // element through its face values. A path holding neither adds no face.
    if (ZYLIRSur_var surface = FilletPathHolds<ZYLIRSur>(path)) {
      const std::vector<ZYLCell*> cells = FilletAccessCells(surface);
      selected.insert(selected.end(), cells.begin(), cells.end());
    } else if (ZYLIMfBRep_var brep = FilletPathHolds<ZYLIMfBRep>(path)) {
      const std::vector<ZYLCell*> cells = FilletCellValuesOf(ZYLISpecObject_var(brep), "ZYLFace");
      selected.insert(selected.end(), cells.begin(), cells.end());
    }
  }
  ZYLListPtr<ZYLFace> faces = FilletFacesOf(selected);
  FilletTraceCount("\n -> Nb de Faces: ", faces.Size());
  if (!body) {
    FilletTrace("-> Sortie PropagateInits");
    return result.Release();
  }
  ZYLListPtr<ZYLFace> reached = body->ZYLFacePropagate(&faces);
  FilletTraceCount("\n -> Nb de Faces Prop: ", reached.Size());
  const std::unordered_set<ZYLCell*> initial(selected.begin(), selected.end());
  for (ZYLFace* face : reached) {
    // The propagation may hand back the faces it started from; leaving them out keeps the caller
    // from receiving its own selection again.
    if (initial.count(face)) {
      FilletTrace("\n -> Face non ajoutee");
      continue;
    }
    // The decoder's reference passes straight to the result list, which is why no release follows.
    if (ZYLIBRepAccess* access = ZYLBRepDecodeInScope(geometry, face, scope)) {
      result.list->Append(access);
      FilletTrace("\n -> Face ajoutee");
    }
  }
  FilletTrace("-> Sortie PropagateInits");
  return result.Release();
}

// Gives the position, counted from 1, of the first selection that designates the picked surface,
// and 0 when none does or when iPath holds no reference surface. If the second and third of three
// selections match, the answer is 2.
int LocatePath(ZYLPathElement* iPath, ZYLListPtrZYLPathElement* iSelections) {
  FilletTrace("\n-> Entree LocatePath");
  if (!iPath || !iSelections) return 0;
  ZYLIRSur_var picked = FilletPathHolds<ZYLIRSur>(iPath);
  if (!picked) return 0;
  FilletTrace("\n  -> RSUR en entree");
  FilletTraceCount("\n -> Nb d'inits: ", iSelections->Size());
  const std::vector<ZYLCell*> pickedFaces = FilletAccessCells(picked);
  int position = 0;
  for (int i = 1; i <= iSelections->Size() && !position; ++i) {
    ZYLPathElement* selection = (*iSelections)[i];
    int found = 0;
    if (ZYLIRSur_var surface = FilletPathHolds<ZYLIRSur>(selection)) {
      FilletTrace("\n -> Init est une RSUR");
      // Two reference surfaces are compared by the platform's sameness test; a stored element has
      // only its cells to compare, so there one common face decides.
      found = surface->IsSame(picked) ? 1 : 0;
    } else if (ZYLIMfBRep_var brep = FilletPathHolds<ZYLIMfBRep>(selection)) {
      const std::vector<ZYLCell*> faces = FilletCellValuesOf(ZYLISpecObject_var(brep), "ZYLFace");
      if (faces.empty()) continue;
      FilletTrace("\n -> Init est une FSUR");
      found = FilletSharesACell(faces, pickedFaces) ? 1 : 0;
    } else {
      continue;  // nothing to compare
    }
    FilletTraceCount("\n -> Found: ", found);
    if (found) position = i;
  }
  FilletTraceCount("-> Sortie LocatePath ", position);
  return position;
}

namespace {

// Whether a stored B-rep element names the picked surface or edge:
// by its cells of that class when it has some, else by the sameness test
// of its reference interface (a naming error there is no match).
template <class Reference>
bool FilletSpecDesignates(const ZYLISpecObject_var& iSpec, const char* iClassName, ZYLIBRepAccess* iPicked,
                    const std::vector<ZYLCell*>& iPickedCells, const char* iSpecKind, const char* iCountText) {
  // Cells settle the matter when there are any: if none is shared the answer is false, and the
  // sameness test is not tried.
  const std::vector<ZYLCell*> cells = FilletCellValuesOf(iSpec, iClassName);
  if (!cells.empty()) {
    FilletTrace(iSpecKind);
    FilletTraceCount(iCountText, static_cast<int>(cells.size()));
    const bool found = FilletSharesACell(cells, iPickedCells);
    FilletTraceCount("\n -> Found: ", found ? 1 : 0);
    return found;
  }
  ZYLHandler<Reference> reference(iSpec);
  if (!reference) return false;
  int same = 0;
  try {
    same = reference->IsSame(iPicked);
  } catch (ZYLErrorException& e) {
    // A naming error leaves same at 0, which reads as no match; other errors go up.
    if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
  }
  FilletTraceCount("\n -> Found IsSame: ", same);
  return same != 0;
}

}  // namespace

// The same search among stored elements, for a picked surface or a picked edge. The answer is the
// position from 1 of the first match, or 0. A path holding both kinds of reference is treated as a
// surface.
int LocatePath(ZYLPathElement* iPath, ZYLListValZYLISpecObject_var* iSpecs) {
  FilletTrace("\n-> Entree LocatePath");
  const int count = iSpecs ? iSpecs->Size() : 0;
  FilletTraceCount("\n -> Nb de specs: ", count);
  if (!iPath || !count) return 0;
  ZYLIRSur_var surface = FilletPathHolds<ZYLIRSur>(iPath);
  ZYLIREdge_var edge = surface ? ZYLIREdge_var() : FilletPathHolds<ZYLIREdge>(iPath);
  if (!surface && !edge) return 0;
  // The casts bring both interfaces to their common base. The pointer adds no reference and relies
  // on the two handlers above, which live until the function returns.
  ZYLIBRepAccess* picked = surface ? static_cast<ZYLIBRepAccess*>(surface) : static_cast<ZYLIBRepAccess*>(edge);
  const std::vector<ZYLCell*> pickedCells = FilletAccessCells(picked);
  FilletTrace(surface ? "\n  -> RSUR en entree" : "\n  -> REDGE en entree");
  FilletTraceCount(surface ? "\n -> Nb de Faces Entree: " : "\n -> Nb d'aretes Entree: ",
             static_cast<int>(pickedCells.size()));
  int position = 0;
  for (int i = 1; i <= count && !position; ++i) {
    const ZYLISpecObject_var& spec = (*iSpecs)[i];
    // Skipped elements still count in the numbering: with a first spec that is no B-rep element
    // and a matching second, the answer is 2.
    if (!ZYLIMfBRep_var(spec)) continue;
    const bool found =
        surface ? FilletSpecDesignates<ZYLIMfRsur>(spec, "ZYLFace", picked, pickedCells, "\n -> Spec est une RSUR",
                                             "\n -> Nb de Faces Spec : ")
                : FilletSpecDesignates<ZYLIMfRedge>(spec, "ZYLEdge", picked, pickedCells, "\n -> Spec est une REDGE",
                                              "\n -> Nb de EdgesSpec : ");
    if (found) position = i;
  }
  FilletTraceCount("-> Sortie LocatePath ", position);
  return position;
}

namespace {
// The GetSharpness value for which SearchForSharpness answers 1.
constexpr int SharpEdge = 1;
// Number of cells the edge must bound in the body before its sharpness is asked for.
constexpr int FacesOfASmoothJoin = 2;
}  // namespace

// Answers 1 when the edge bounds exactly two cells of the body and the platform rates it sharp,
// otherwise 0; a null edge or body also gives 0. Topology errors, such as for an edge the body
// does not hold, are traced and passed on; ZYLPrtSharpnessOf is the variant that absorbs them.
int SearchForSharpness(ZYLEdge* iEdge, ZYLBody* iBody) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletServices::SearchForSharpness");
  try {
    if (!iEdge || !iBody) return 0;
    // Exactly two cells bounded by the edge in the body.
    std::unique_ptr<ZYLBoundedCellsIterator> cells(iEdge->CreateBoundedCellsIterator(iBody));
    // Counting stops at 3, which is enough to tell two from more: an edge with five cells leaves
    // count at 3. A count of 1 or 3 answers 0 without asking for the sharpness.
    int count = 0;
    while (cells && cells->Next() && count <= FacesOfASmoothJoin) ++count;
    if (count != FacesOfASmoothJoin) return 0;
    return ZYLMfTopoServices::GetSharpness(iEdge, iBody) == SharpEdge ? 1 : 0;
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtFilletServices::SearchForSharpness");
    throw;
  }
}

// SearchForSharpness for callers that cannot be sure the body holds the edge: an internal topology
// error becomes 0, while any other error still goes up.
int ZYLPrtSharpnessOf(ZYLEdge* iEdge, ZYLBody* iBody) {
  try {
    return SearchForSharpness(iEdge, iBody);
  } catch (ZYLErrorException& e) {
    if (!e.Peek()->IsAKindOf(ZYLTopObjInternalError::ClassName())) throw;
    // The error ends here, so it is taken from the exception and flushed instead of staying
    // pending.
    e.Take()->Flush();
    return 0;
  }
}

// Reads the object's cells of one class, with a naming error counting as no cells. Values that are
// not cells are skipped. The pointers carry no reference.
std::vector<ZYLCell*> ZYLPrtCellsOf(const ZYLISpecObject_var& iObject, const char* iClass) {
  std::vector<ZYLCell*> cells;
  if (!iObject) return cells;
  try {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iObject->GetImplementationValue(iClass));
    for (int i = 1; values && i <= values->Size(); ++i)
      if (auto* cell = dynamic_cast<ZYLCell*>((*values)[i].Get())) cells.push_back(cell);
  } catch (ZYLErrorException& e) {
    if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
    e.Take()->Flush();
    // Drops what was collected before the error, so the answer is all the cells or none.
    cells.clear();
  }
  return cells;
}

// The first edge in the order of the object's values, or null when it has none or they cannot be
// read.
ZYLEdge* ZYLPrtFirstEdge(const ZYLISpecObject_var& iObject) {
  const std::vector<ZYLCell*> cells = ZYLPrtCellsOf(iObject, "ZYLEdge");
  return cells.empty() ? nullptr : dynamic_cast<ZYLEdge*>(cells.front());
}

// Answers 1 when the body holds the edge or face. Null arguments, cells of other dimensions and a
// face without bounding edges give 0.
int ZYLPrtBodyHolds(ZYLBody* iBody, ZYLCell* iCell) {
  if (!iBody || !iCell) return 0;
  // The topology refuses to walk an edge's faces in a body that does not
  // hold it; a held edge answers at once. A face: through its first edge.
  ZYLCell* edge = iCell;
  if (iCell->GetDimension() == 2) {
    ZYLListPtrZYLCell bounding;
    iCell->GetBoundingCells(bounding, 1);
    edge = bounding.Size() > 0 ? bounding[1] : nullptr;
  }
  if (!edge || edge->GetDimension() != 1) return 0;
  try {
    std::unique_ptr<ZYLBoundedCellsIterator> bounded(edge->CreateBoundedCellsIterator(iBody));
    // Creating the iterator was the test for an edge; had the body not held it, the catch below
    // would have answered 0.
    if (edge == iCell) return 1;
    // Holding the face's edge does not prove the body holds the face, since the edge may bound
    // other faces there. The face itself must turn up among them.
    while (ZYLCell* face = bounded ? bounded->Next() : nullptr)
      if (face == iCell) return 1;
    return 0;
  } catch (ZYLErrorException& e) {
    if (!e.Peek()->IsAKindOf(ZYLTopObjInternalError::ClassName())) throw;
    e.Take()->Flush();
    return 0;
  }
}

// Switches to the feature's input when the object's geometry lies there and not on the current
// body. It returns 1 after replacing both ioCarrier and ioBody. It returns 0 with both untouched
// when the current body already holds the cell, or when the object has no cells or the input does
// not hold them either. The first cell stands for all.
int ZYLPrtReadObjectOnInput(const ZYLISpecObject_var& iObject, const ZYLISpecObject_var& iFeature,
                            ZYLISpecObject_var& ioCarrier, ZYLBody*& ioBody) {
  std::vector<ZYLCell*> cells = ZYLPrtCellsOf(iObject, "ZYLEdge");
  // Edges are tried before faces, so an object with both is judged by its first edge.
  if (cells.empty()) cells = ZYLPrtCellsOf(iObject, "ZYLFace");
  if (cells.empty() || ZYLPrtBodyHolds(ioBody, cells.front())) return 0;
  ZYLIShapeInOutAccess_var inOut(iFeature.Get());
  ZYLISpecObject_var input;
  if (inOut) inOut->GetInputFeature(input);
  if (!input) return 0;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(input->GetImplementationValue("ZYLBody"));
  ZYLBody* body = bodies && bodies->Size() > 0 ? dynamic_cast<ZYLBody*>((*bodies)[1].Get()) : nullptr;
  // Also covers a null body, for which ZYLPrtBodyHolds answers 0.
  if (!ZYLPrtBodyHolds(body, cells.front())) return 0;
  // Both are set together after the last test, so carrier and body always come from the same
  // feature. The body is passed as a plain pointer without a reference added.
  ioCarrier = input;
  ioBody = body;
  return 1;
}

namespace {

// The faces among an access's cells.
ZYLListPtr<ZYLFace> FilletSurfaceFaces(ZYLIBRepAccess* iSurface) {
  return FilletFacesOf(FilletOfDimension(FilletAccessCells(iSurface), FilletFaceDimension));
}

// The body GetLimitCells works on.
ZYLBody_var FilletLimitBody(const ZYLIPrtContainer_var& iContainer, const ZYLISpecObject_var& iFeature,
                            ZYLBody_var iBody) {
  // The feature's own body wins even over iBody. The part's solid is used when neither a feature
  // nor a body is given, so a feature without a body and no iBody leave the answer null.
  ZYLBody_var body = iBody;
  if (!iFeature && !body) body = GetSolid(iContainer);
  if (auto bodies = FilletValuesOf(iFeature, "ZYLBody"); FilletHoldsValues(bodies))
    if (auto* first = dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*bodies)[1]))) body = ZYLBody_var(first);
  return body;
}

}  // namespace

// Collects the distinct edges around the surface's faces, after spreading those faces over the
// body when iPropagate is 1. The faces used are reported in ioFaces. With iSharpOnly at 1 the
// edges are further reduced to those SearchForSharpness accepts. A null body gives no edges, but
// ioFaces still receives the surface's faces.
ZYLListPtrZYLCell GetLimitCells(const ZYLIPrtContainer_var& iContainer, ZYLIRSur* iSurface,
                                ZYLListPtr<ZYLFace>& ioFaces, const ZYLISpecObject_var& iFeature, int iPropagate,
                                int iSharpOnly, ZYLBody_var iBody) {
  FilletTrace("ZYLPrtFilletServices::GetLimitCells");
  return FilletTraced("ZYLPrtFilletServices::GetLimitCells", [&] {
    ZYLBody_var body = FilletLimitBody(iContainer, iFeature, iBody);
    ZYLListPtr<ZYLFace> own = FilletSurfaceFaces(iSurface);
    // Propagation replaces the content of ioFaces; without it, the surface's faces are appended to
    // what the caller passed in.
    if (iPropagate == 1 && body) ioFaces = body->ZYLFacePropagate(&own);
    ioFaces.Append(own);
    FilletTraceCount("oListPropagatedFace.Size() ", ioFaces.Size());
    ZYLListPtrZYLCell limits;
    if (!body) return limits;
    for (ZYLFace* face : ioFaces) {
      ZYLListPtr<ZYLFace> one;
      one.Append(face);
      limits.Append(body->SelectEdgesFromFaces(&one));
    }
    FilletTraceCount("ListCellLimit.Size() ", limits.Size());
    // Since each face was queried alone, an edge shared by two of the faces can come in twice; one
    // entry is left.
    ZYLPrtRemoveDuplicates(limits);
    FilletTraceCount("ListCellLimit.Size() ", limits.Size());
    if (iSharpOnly != 1) return limits;
    ZYLListPtrZYLCell sharp;
    for (ZYLCell* cell : limits)
      if (auto* edge = dynamic_cast<ZYLEdge*>(cell); edge && SearchForSharpness(edge, body)) sharp.Append(cell);
    return sharp;
  });
}

// Gives the limits of a surface as counted accesses on its sharp edges. The list is never null and
// goes to ZYLPrtReleaseAccesses when done.
ZYLListPtrZYLIBRepAccess* GetLimits(const ZYLIPrtContainer_var& iContainer, ZYLIRSur* iSurface,
                                    ZYLListPtr<ZYLFace>& ioFaces, const ZYLISpecObject_var& iFeature, int iPropagate) {
  FilletTrace("ZYLPrtFilletServices::GetLimits");
  return FilletTraced("ZYLPrtFilletServices::GetLimits", [&] {
    ZYLGeoFactory* geometry = iContainer ? iContainer->GetGeometricContainer() : nullptr;
    // The sharpness filter is off because the edge type of each decoded reference decides below.
    // The null body leaves the choice to the feature or, without one, to the part's solid.
    const ZYLListPtrZYLCell cells = GetLimitCells(iContainer, iSurface, ioFaces, iFeature, iPropagate, 0, ZYLBody_var());
    FilletTraceCount("ListCell.Size() ", cells.Size());
    // Matches the choice of body in FilletLimitBody: the feature when given, else the part's
    // result.
    const ZYLISpecObject_var scope = iFeature ? iFeature : GetPartResultOut(iContainer);
    FilletOwnedAccesses result;
    for (ZYLCell* cell : cells) {
      ZYLIBRepAccess_var access(ZYLBRepDecodeInScope(geometry, cell, scope), ZYLAdopt);
      ZYLIREdge_var reference(access);
      if (!reference || reference->GetEdgeType() != ZYLMfEdgeSharp) continue;
      // The handler gives up its reference at the end of the pass, so the list needs one of its
      // own.
      access->AddRef();
      result.list->Append(access);
    }
    return result.Release();
  });
}

// The same limits for callers with no use for the faces; ownership of the list is unchanged.
ZYLListPtrZYLIBRepAccess* GetLimits(const ZYLIPrtContainer_var& iContainer, ZYLIRSur* iSurface,
                                    const ZYLISpecObject_var& iFeature, int iPropagate) {
  FilletTrace("ZYLPrtFilletServices::GetLimits 0");
  ZYLListPtr<ZYLFace> faces;
  return GetLimits(iContainer, iSurface, faces, iFeature, iPropagate);
}

// Works from a stored face element and returns stored edge elements. The element's faces are
// wrapped in a temporary reference surface, its limits are computed as accesses, and a B-rep
// feature is created for each. The caller owns the list, which is never null; it is empty when no
// face is named or iFeature leads to no part container.
ZYLListValZYLISpecObject_var* GetLimits(const ZYLISpecObject_var& iFaceBRep, const ZYLISpecObject_var& iFeature,
                                        ZYLListPtr<ZYLFace>& ioFaces, const ZYLISpecObject_var& iScope,
                                        int iPropagate) {
  FilletTrace("ZYLPrtFilletServices::GetLimits feature");
  return FilletTraced("ZYLPrtFilletServices::GetLimits feature", [&] {
    FilletTrace("feature rsur");
    auto result = std::make_unique<ZYLListValZYLISpecObject_var>();
    ZYLSpecObject* object = iFeature ? iFeature->GetSpecObject() : nullptr;
    ZYLFeatContainer* features = object ? object->GetFeatContainer() : nullptr;
    ZYLIPrtContainer_var container(static_cast<ZYLBaseUnknown*>(features));
    // The reference surface of the B-rep feature: its faces on the part's body.
    const std::vector<ZYLCell*> faces = FilletOfDimension(FilletSpecCells(iFaceBRep), FilletFaceDimension);
    FilletTraceCount("RsurList.Size() ", faces.empty() ? 0 : 1);
    if (faces.empty() || !container) return result.release();
    ZYLISpecObject_var scope = iScope;
    // A feature that is neither an in/out nor a body shape feature serves as its own scope. For a
    // shape feature the scope stays null, and the part's result is used for both naming and body.
    if (!scope && !ZYLIShapeInOutAccess_var(iFeature) && !ZYLIShapeFeatureBody_var(iFeature)) scope = iFeature;
    auto* surfaceAccess = new ZYLMfBRepAccess(faces, scope ? scope : GetPartResultOut(container));
    ZYLIRSur_var surface(static_cast<ZYLBaseUnknown*>(surfaceAccess));
    // The new access starts with one reference and the handler adds another; dropping the first
    // leaves the handler as sole owner.
    surfaceAccess->Release();
    // The custom deleter releases each access along with the list, also when creating a B-rep
    // feature raises an error.
    std::unique_ptr<ZYLListPtrZYLIBRepAccess, void (*)(ZYLListPtrZYLIBRepAccess*)> accesses(
        GetLimits(container, surface, ioFaces, scope, iPropagate), &ZYLPrtReleaseAccesses);
    ZYLIMfBRepFactory_var factory(static_cast<ZYLBaseUnknown*>(features));
    for (ZYLIBRepAccess* access : *accesses) {
      const std::vector<ZYLCell*> cells = FilletAccessCells(access);
      if (!factory || cells.empty()) continue;
      // An access is represented by its first cell; a null feature from the factory is not listed.
      if (ZYLISpecObject_var edge = factory->CreateBRepFeature(cells.front(), MfPermanentBody)) result->Append(edge);
    }
    FilletTraceCount("EdgeBrepList->Size() ", result->Size());
    return result.release();
  });
}

// The same for callers with no use for the faces.
ZYLListValZYLISpecObject_var* GetLimits(const ZYLISpecObject_var& iFaceBRep, const ZYLISpecObject_var& iFeature,
                                        const ZYLISpecObject_var& iScope, int iPropagate) {
  FilletTrace("ZYLPrtFilletServices::GetLimits feature 0");
  ZYLListPtr<ZYLFace> faces;
  return GetLimits(iFaceBRep, iFeature, faces, iScope, iPropagate);
}

namespace {

// Whether the chain runs through an edge from its start vertex to its end vertex, or against it.
constexpr int ChainForward = 1;
constexpr int ChainBackward = -1;

// Bad chain input is reported in the trace and not raised; the caller sees it as an empty list of
// limits.
void ChainError(const char* iText) { ZYLPrtTrace().TraPutLN(iText); }

struct ChainEnds {
  ZYLVertex* start = nullptr;
  ZYLVertex* end = nullptr;
};

// A null edge leaves both ends null, which SameVertex never matches, so such an edge breaks the
// chain.
ChainEnds VerticesOf(ZYLEdge* iEdge) {
  ChainEnds ends;
  if (iEdge) iEdge->GetVertices(&ends.start, &ends.end);
  return ends;
}

bool SameVertex(const ZYLVertex* iFirst, const ZYLVertex* iSecond) {
  // Null equals nothing, not even null, so missing vertices can neither link two edges nor close a
  // chain. Distinct vertex objects match when IsEqual says so.
  return iFirst && iSecond && (iFirst == iSecond || iFirst->IsEqual(iSecond));
}

// The point's parameter on its curve (0 for a point on no curve).
ZYLCrvParam ParamOf(ZYLPoint* iPoint) {
  auto* onCurve = dynamic_cast<ZYLPointOnCurve*>(iPoint);
  return onCurve ? onCurve->GetParam() : ZYLCrvParam();
}

// The point of the list with the smallest (iLargest: largest) parameter;
// ties keep the earliest.
ZYLPoint* ExtremePoint(const std::vector<ZYLPoint*>& iPoints, bool iLargest) {
  ZYLPoint* kept = nullptr;
  // The strict comparisons are what keep the earliest of equal parameters. An empty list gives
  // null.
  for (ZYLPoint* point : iPoints)
    if (!kept || (iLargest ? ParamOf(point) > ParamOf(kept) : ParamOf(point) < ParamOf(kept))) kept = point;
  return kept;
}

}  // namespace

// Finds the outermost of the given points along a chain of edges listed in order. The chain is
// oriented, each point is ranked by the edge carrying it, and the extremes are taken on the lowest
// and highest ranked edges. With three forward edges and points at 0.2 and 0.7 on the first and
// 0.4 on the third, the ranks are 1, 1, 3 and the limits are the points at 0.2 and 0.4. Bad input
// gives an empty list; a closed chain or coinciding limits give one point.
ZYLListPtrZYLPoint GetSALimits(ZYLListPtrZYLEdge* iEdges, ZYLListPtrZYLPoint* iPoints) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletServices::GetSALimits");
  return FilletTraced("ZYLPrtFilletServices::GetSALimits", [&] {
    ZYLListPtrZYLPoint limits;
    const int edgeCount = iEdges ? iEdges->Size() : 0;
    FilletTraceCount("NbrOfEdges : ", edgeCount);
    if (!edgeCount) {
      ChainError("GetSALimits Input Error : Empty list of edges");
      return limits;
    }
    const int pointCount = iPoints ? iPoints->Size() : 0;
    FilletTraceCount("NbrOfPoints : ", pointCount);
    if (!pointCount) {
      ChainError("GetSALimits Input Error : Empty list of points");
      return limits;
    }
    // The chain's orientation, edge by edge.
    std::vector<int> orientation(static_cast<size_t>(edgeCount), ChainForward);
    const ChainEnds first = VerticesOf((*iEdges)[1]);
    ZYLVertex* origin = nullptr;
    ZYLVertex* running = nullptr;
    if (edgeCount == 1) {
      FilletTrace("Une arete");
      // With one edge the two ends serve just the closure test below, so their order does not
      // matter. The edge counts as forward.
      origin = first.end;
      running = first.start;
    } else {
      FilletTrace(" Plusieurs aretes ");
      const ChainEnds second = VerticesOf((*iEdges)[2]);
      // The first edge has no predecessor, so the second one tells its direction: the vertex they
      // share is where the chain leaves the first edge. If they share both, the first edge counts
      // as forward.
      if (SameVertex(first.end, second.start) || SameVertex(first.end, second.end)) {
        origin = first.start;
        running = first.end;
      } else if (SameVertex(first.start, second.start) || SameVertex(first.start, second.end)) {
        origin = first.end;
        running = first.start;
        orientation[0] = ChainBackward;
      } else {
        ChainError("GetSALimits Input Error : aretes non liees");
        return limits;
      }
      // Starts at 2 again because the second edge's own direction is not set yet. Edges (A, B),
      // (C, B), (C, D) start with origin A and running B; the second is met at its end, so it is
      // backward and running becomes C; the third is forward and ends at D.
      for (int i = 2; i <= edgeCount; ++i) {
        const ChainEnds next = VerticesOf((*iEdges)[i]);
        if (SameVertex(next.start, running)) {
          running = next.end;
        } else if (SameVertex(next.end, running)) {
          orientation[static_cast<size_t>(i - 1)] = ChainBackward;
          running = next.start;
        } else {
          // An edge touching neither end of the run so far means the list is not in chain order or
          // has a gap.
          ChainError("GetSALimits Input Error : aretes non liees");
          return limits;
        }
      }
    }
    // The chain is closed when it ends at the vertex it started from; then it has no second limit.
    const bool closed = SameVertex(origin, running);
    FilletTraceCount("IsClosed ", closed ? 1 : 0);
    // Each point's rank: the last edge of the chain whose curve carries it.
    std::vector<int> ranks;
    for (ZYLPoint* point : *iPoints) {
      auto* onCurve = dynamic_cast<ZYLPointOnCurve*>(point);
      int rank = 0;
      // The loop does not stop at a match, so when two edges share a curve the later one counts.
      // Curves are compared by address, and a point on no curve keeps rank 0.
      for (int i = 1; onCurve && i <= edgeCount; ++i) {
        short sense = 1;
        ZYLEdge* edge = (*iEdges)[i];
        if (edge && onCurve->GetCurve() && static_cast<ZYLCurve*>(edge->GetCurve(&sense)) == onCurve->GetCurve())
          rank = i;
      }
      if (rank) ranks.push_back(rank);
    }
    FilletTraceCount("RankList.Size()", static_cast<int>(ranks.size()));
    // Points without a rank were not recorded, so this test also ensures that ranks[i - 1] belongs
    // to point i, on which the selection below relies.
    if (static_cast<int>(ranks.size()) != pointCount) {
      ChainError("Input Error: Tout les points doivent etre sur la super arete");
      return limits;
    }
    const auto [lowest, highest] = std::minmax_element(ranks.begin(), ranks.end());
    const int rankMin = *lowest, rankMax = *highest;
    // When all points lie on one edge both lists hold the same points, and the two limits are its
    // smallest and largest parameters.
    std::vector<ZYLPoint*> atMin, atMax;
    for (int i = 1; i <= pointCount; ++i) {
      if (ranks[static_cast<size_t>(i - 1)] == rankMin) atMin.push_back((*iPoints)[i]);
      if (ranks[static_cast<size_t>(i - 1)] == rankMax) atMax.push_back((*iPoints)[i]);
    }
    // On a backward edge the parameter falls along the chain, so the first point met has the
    // largest one. Points at 0.2 and 0.9 on such an edge give 0.9 as first limit and 0.2 as
    // second.
    ZYLPoint* firstLimit = ExtremePoint(atMin, orientation[static_cast<size_t>(rankMin - 1)] == ChainBackward);
    ZYLPoint* secondLimit = ExtremePoint(atMax, orientation[static_cast<size_t>(rankMax - 1)] != ChainBackward);
    limits.Append(firstLimit);
    // The second limit is left out on a closed chain and when it is the same point as the first,
    // by address or by IsEqual.
    if (!closed && secondLimit != firstLimit && !(secondLimit && secondLimit->IsEqual(firstLimit)))
      limits.Append(secondLimit);
    return limits;
  });
}

// Gives the end points of a chain of edges by feeding all their vertex points to GetSALimits. The
// cells must come in chain order; those that are not edges are skipped. A null or empty list gives
// no point and a trace message.
ZYLListPtrZYLPoint GetEdgesLimits(ZYLListPtrZYLCell* iEdges) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletServices::GetEdgesLimits");
  ZYLListPtrZYLEdge edges;
  ZYLListPtrZYLPoint points;
  if (iEdges)
    for (ZYLCell* cell : *iEdges) {
      auto* edge = dynamic_cast<ZYLEdge*>(cell);
      if (!edge) continue;
      edges.Append(edge);
      ZYLPointOnEdgeCurve* start = nullptr;
      ZYLPointOnEdgeCurve* end = nullptr;
      // Points on the edge curve are asked for, not bare vertices, because GetSALimits can rank
      // only points that know their curve. Inner vertices come in once per adjoining edge, which
      // does no harm as only the extremes are kept.
      edge->GetVerticesPointsOnEdgeCurve(&start, &end);
      if (start) points.Append(start);
      if (end) points.Append(end);
    }
  return GetSALimits(&edges, &points);
}
