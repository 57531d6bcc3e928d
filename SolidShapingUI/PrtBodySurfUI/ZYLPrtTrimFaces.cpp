// The trim modify command's faces: a picked face classified against the
// operands, the neighbour that tells which piece of a split face was
// meant, a stored face found again on the union, the stored faces no
// operand holds any more, and the colours.
#include <memory>
#include <unordered_set>

#include "PrtBooleanNames.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLGeoTypes.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIVisu.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLKRNObject.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtModifyTrimCom.h"
#include "ZYLPrtTrimLists.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"
#include "ZYLTopology.h"
#include "ZYLTrace.h"

namespace {

constexpr int kRed[3] = {255, 0, 0};
// The red marking compares every face of the union with the operands':
// only done when an operand has at most this many faces.
constexpr int kMarkedFacesLimit = 20;
// Surfaces after which the neighbour search goes on, in case a later
// candidate is of another kind: the cylinders, spheres, cones, tori and
// the geometry platform's fifth kind (none here).
constexpr uint32_t kFifthKind = 0x060a0004;
// A result of one of these kinds is kept only until a later single-cell candidate replaces it; see
// GetAdjacentFace.
constexpr uint32_t kSearchOnKinds[] = {ZYLGeoCode::Cylinder, ZYLGeoCode::Sphere, ZYLGeoCode::Cone,
                                       ZYLGeoCode::Torus, kFifthKind};

// Each row holds the list's name, its key accessor, the accessor of the parallel neighbour list
// (null when faces are stored alone), whether its faces are removed, and its colour. In the two
// by-adjacent rows, face i belongs with neighbour i, so the two lists must keep the same order.
const ZYLPrtTrimList kLists[] = {
    {&PrtRemoveFaces, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList, nullptr, true, {255, 0, 255}},
    {&PrtKeepFaces, &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList, nullptr, false, {0, 255, 255}},
    {&PrtRemoveByAdjacentFaces, &ZYLKeySetSolidShaping::GetKeyTrimRemoveByAdjacentFacesList,
     &ZYLKeySetSolidShaping::GetKeyTrimAdjacentForRemoveFacesList, true, {255, 0, 225}},
    {&PrtKeepByAdjacentFaces, &ZYLKeySetSolidShaping::GetKeyTrimKeepByAdjacentFacesList,
     &ZYLKeySetSolidShaping::GetKeyTrimAdjacentForKeepFacesList, false, {0, 225, 255}},
};

void Trace(const char* iLine) {
  if (ZYLTrace* trace = GetPrtUITrace()) trace->TraPrint(1, "%s\n", iLine);
}

// Takes a list of accesses over: one handler each, the list freed.
std::vector<ZYLIRSur_var> Surfaces(ZYLListPtrZYLIBRepAccess* iList) {
  // Each handler takes its own reference before the list's one is released, so ownership passes to
  // the vector. The caller must not touch the list afterwards. A null list gives an empty vector,
  // and null entries are skipped, so the result can be shorter than the list.
  std::vector<ZYLIRSur_var> surfaces;
  std::unique_ptr<ZYLListPtrZYLIBRepAccess> list(iList);
  for (int i = 1; list && i <= list->Size(); ++i) {
    if (!(*list)[i]) continue;
    surfaces.emplace_back((*list)[i]);
    (*list)[i]->Release();
  }
  return surfaces;
}

ZYLListPtrZYLCell CellsOf(ZYLIBRepAccess* iAccess) {
  ZYLListPtrZYLCell cells;
  if (iAccess) iAccess->GetCells(cells);
  return cells;
}

bool HoldsCell(const ZYLListPtrZYLCell& iCells, const ZYLCell* iCell) {
  for (int i = 1; i <= iCells.Size(); ++i)
    if (iCells[i] == iCell) return true;
  return false;
}

// The edges bounding the cells, each once.
std::unordered_set<ZYLCell*> EdgesOf(const ZYLListPtrZYLCell& iFaces) {
  ZYLListPtrZYLCell edges;
  ZYLMfTopoServices::GetBoundaryCells(iFaces, edges);
  std::unordered_set<ZYLCell*> set;
  for (int i = 1; i <= edges.Size(); ++i) set.insert(edges[i]);
  return set;
}

// Judges by the first face's surface alone. A cylinder answers true; a surface of none of the
// listed kinds, or without a modeler object, answers false and ends the search.
bool SearchGoesOn(ZYLIBRepAccess* iFace) {
  ZYLListPtrZYLCell cells = CellsOf(iFace);
  auto* face = cells.Size() > 0 ? dynamic_cast<ZYLFace*>(cells[1]) : nullptr;
  ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
  ZYLKRNObject* modeler = surface ? surface->GetKRNObject() : nullptr;
  if (!modeler) return false;
  for (uint32_t kind : kSearchOnKinds)
    if (modeler->IsATypeOf(kind)) return true;
  return false;
}

void Colour(ZYLIRSur* iSurface, const int* iRGB, int iMode) {
  // A face that cannot take a forced colour is traced and left, so the callers' loops go on with
  // the others.
  ZYLIFaceForceColor_var colour(iSurface);
  if (!colour) {
    Trace("impossible de colorier la face");
    return;
  }
  if (iMode)
    colour->SetColor(iRGB[0], iRGB[1], iRGB[2]);
  else
    colour->ResetColor();
}

// The reference surfaces of an element's faces: its own (ZYLIMfGeometryAccess),
// else one per face of its first body, picked on it.
std::vector<ZYLIRSur_var> FacesOf(const ZYLISpecObject_var& iFeature) {
  std::vector<ZYLIRSur_var> faces;
  if (!iFeature) return faces;
  if (ZYLIMfGeometryAccess_var geometry{iFeature.Get()}) {
    ZYLListValZYLBaseUnknown_var references;
    if (SUCCEEDED(geometry->GetBReps(references))) {
      for (int i = 1; i <= references.Size(); ++i)
        if (ZYLIRSur_var surface{references[i].Get()}) faces.push_back(surface);
      // Once GetBReps succeeds its answer is final, even if empty; the body is looked at only when
      // the interface is absent or the call fails.
      return faces;
    }
  }
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(iFeature->GetImplementationValue("ZYLBody"));
  ZYLBody* body = bodies && bodies->Size() > 0 ? dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*bodies)[1]))
                                                : nullptr;
  if (!body) return faces;
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, 2);
  std::vector<ZYLCell*> all;
  for (int i = 1; i <= cells.Size(); ++i) all.push_back(cells[i]);
  return Surfaces(ZYLMfNewAccesses(all, iFeature));
}

int Resolves(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iOn) {
  ZYLIMfBRep_var brep(iFace.Get());
  // An absent operand resolves nothing, so callers can pass an empty second operand without
  // testing it.
  return brep && iOn ? brep->IsResolvedOn(iOn) : 0;
}

}  // namespace

const ZYLPrtTrimList* ZYLPrtTrimListOf(const ZYLUnicodeString& iList) {
  // Compares the names by value and returns a pointer into the static table, which callers must
  // not free; an unknown name gives null.
  for (const ZYLPrtTrimList& list : kLists)
    if (*list._list == iList) return &list;
  return nullptr;
}

ZYLISpecObject_var ZYLPrtTrimResultFeature(const ZYLISpecObject_var& iOperand) {
  const ZYLMfReportHistory* history = nullptr;
  // The call fills history as well as returning the index, and the index has a meaning only in
  // that history.
  const int report = ZYLMfResultReportOf(iOperand, history);
  if (report < 0 || !history) return iOperand;
  ZYLSpecObject* feature = iOperand->GetSpecObject();
  // The report gives the feature by name, so it is searched for in the operand's own container.
  // Whenever a step finds nothing, the operand itself is the answer.
  ZYLSpecObject* holder = ZYLMfFeatureNamed(feature ? feature->GetFeatContainer() : nullptr,
                                            history->GetReport(report)->GetFeature());
  return holder ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(holder)) : iOperand;
}

ZYLISpecObject_var ZYLPrtModifyTrimCom::UnionResult() const {
  ZYLIShapeFeatureBody_var body(_trim.Get());
  ZYLISpecObject_var result;
  // The return code is not looked at: callers test for an empty result instead.
  if (body) body->GetResultOUT(result);
  return result;
}

ZYLBody* ZYLPrtModifyTrimCom::ResultBody() const {
  ZYLISpecObject_var result = UnionResult();
  if (!result) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(result->GetImplementationValue("ZYLBody"));
  if (!bodies || bodies->Size() == 0) return nullptr;
  return dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*bodies)[1]));
}

void ZYLPrtModifyTrimCom::ShowTrimError(uint32_t iId, const char* iKey) {
  // The error object is handed to DisplayError and not released here. Ids and keys go in pairs:
  // 0x20003 with PrtTrimInp3, for example.
  DisplayError(new ZYLPrtTrimInputError(iId, iKey, ZYLPrtErrorCatalog));
}

// Turns a pick on the union or on an operand into the operand face to store, with the operand that
// holds it and the other one. oNeighbour is filled only when the face alone would not tell which
// piece was picked. The two operand outputs count only when a face is returned; an empty return
// means a refused pick, a missing operation or a caught error.
ZYLIRSur_var ZYLPrtModifyTrimCom::CheckSelectedFace(ZYLIRSur* iPicked, ZYLIRSur_var& oNeighbour,
                                                    ZYLISpecObject_var& oOwn, ZYLISpecObject_var& oOther) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::CheckSelectedFace");
  oNeighbour = ZYLIRSur_var();
  try {
    // 1. The operands.
    ZYLIPrtBooleanOperation_var operation(_trim.Get());
    if (!operation || !iPicked) return ZYLIRSur_var();
    const ZYLISpecObject_var first = operation->GetSpecFirstOperand();
    const ZYLISpecObject_var second = operation->GetSpecSecondOperand();
    // 2. A face of an operand, as it is.
    if (first && iPicked->IsOnResultOf(first)) {
      // The first operand is asked first, so it wins if the face lies on both results.
      oOwn = first;
      oOther = second;
      return ZYLIRSur_var(iPicked);
    }
    if (second && iPicked->IsOnResultOf(second)) {
      oOwn = second;
      oOther = first;
      return ZYLIRSur_var(iPicked);
    }
    // 3. A face the union made: its ancestors.
    const std::vector<ZYLIRSur_var> a1 = first ? Surfaces(iPicked->GetAncestors(first)) : std::vector<ZYLIRSur_var>();
    // A missing operand counts as no ancestors, so a trim with a single operand goes through the
    // same tests.
    const std::vector<ZYLIRSur_var> a2 =
        second ? Surfaces(iPicked->GetAncestors(second)) : std::vector<ZYLIRSur_var>();
    if (ZYLTrace* trace = GetPrtUITrace())
      trace->TraPrint(1, "ZYLPrtModifyTrimCom::CheckSelectedFace ancestors %d %d\n", static_cast<int>(a1.size()),
                      static_cast<int>(a2.size()));
    // 4. One ancestor in one operand.
    if ((a1.size() == 1 && a2.empty()) || (a1.empty() && a2.size() == 1)) {
      // Counts of 1 and 0 make the first operand the owner, 0 and 1 the second. Counts of 2 and 0
      // do not come here: they fall through to step 5 and show PrtTrimInp2, since only one side
      // has ancestors.
      const bool inFirst = a1.size() == 1;
      oOwn = inFirst ? first : second;
      oOther = inFirst ? second : first;
      ZYLIRSur_var face = inFirst ? a1.front() : a2.front();
      // The operand face is followed forward again to the union to see into how many pieces it was
      // cut.
      const std::vector<ZYLIRSur_var> pieces = Surfaces(face->GetDescendants(UnionResult()));
      const std::vector<ZYLIRSur_var> seen = Surfaces(face->GetSeenAs());
      // With one piece the face is enough. With two, storing the face would mean both, so a
      // neighbour touching only the picked piece is looked for. If none is found the error is
      // shown and the face is still returned, with oNeighbour empty.
      if (pieces.size() > 1 || seen.size() > 1) {
        oNeighbour = GetAdjacentFace(iPicked, pieces, oOther, oOwn);
        if (!oNeighbour) ShowTrimError(0x20004, "PrtTrimInp4");
      }
      return face;
    }
    // 5. Made of both operands, or of none.
    if (!a1.empty() && !a2.empty())
      ShowTrimError(0x20003, "PrtTrimInp3");
    else
      ShowTrimError(0x20002, "PrtTrimInp2");
  } catch (ZYLErrorException& e) {
    // The error is traced, taken out of the exception and released here, so nothing is thrown on
    // to the caller and no message is shown.
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::CheckSelectedFace");
    e.Take()->Release();
  }
  return ZYLIRSur_var();
}

// Finds a face of the other operand that borders the picked piece and none of its sister pieces.
// It compares the faces around the pick with those around the other pieces, then traces the
// remaining ones back to their ancestors. What it returns is the operand's face, not the union's,
// so it can be stored and looked up again by GetFaceByAdjacent.
ZYLIRSur_var ZYLPrtModifyTrimCom::GetAdjacentFace(ZYLIRSur* iPicked, const std::vector<ZYLIRSur_var>& iPieces,
                                                  const ZYLISpecObject_var& iOther, const ZYLISpecObject_var& iOwn) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::GetAdjacentFace");
  ZYLIRSur_var result;
  try {
    // 1. The result body.
    ZYLBody* body = ResultBody();
    const ZYLISpecObject_var onUnion = UnionResult();
    if (!body || !iPicked) return result;
    // 2. The faces around the picked one.
    const ZYLListPtrZYLCell c0 = CellsOf(iPicked);
    ZYLListPtrZYLCell e0, n0;
    // Down to the bounding edges, then up to the faces of the result body that use them: n0 holds
    // the faces sharing an edge with the pick.
    ZYLMfTopoServices::GetBoundaryCells(c0, e0);
    ZYLMfTopoServices::GetBoundedCells(e0, body, n0);
    // 3. The faces around the other pieces.
    ZYLListPtrZYLCell others, ea, na;
    for (const ZYLIRSur_var& piece : iPieces) {
      if (!piece || piece->IsSame(iPicked)) continue;
      const ZYLListPtrZYLCell cells = CellsOf(piece.Get());
      // Cells of the pick itself are left out, or its own neighbours would count as lying around
      // the others and be rejected below. The second test keeps each cell once.
      for (int i = 1; i <= cells.Size(); ++i)
        if (!HoldsCell(c0, cells[i]) && !HoldsCell(others, cells[i])) others.Append(cells[i]);
    }
    ZYLMfTopoServices::GetBoundaryCells(others, ea);
    ZYLMfTopoServices::GetBoundedCells(ea, body, na);
    // Cells are compared by address, which works because n0 and na are both taken from the same
    // body.
    const std::unordered_set<ZYLCell*> aroundOthers = [&] {
      std::unordered_set<ZYLCell*> set;
      for (int i = 1; i <= na.Size(); ++i) set.insert(na[i]);
      return set;
    }();
    // 4. A candidate touching the picked piece only, from the other
    // operand alone.
    for (int i = 1; i <= n0.Size(); ++i) {
      // If a face is cut into F1 (picked) and F2, a wall touching both says nothing and is
      // dropped, while a wall touching F1 alone tells the pieces apart.
      if (aroundOthers.count(n0[i])) continue;
      const std::vector<ZYLIRSur_var> candidates = Surfaces(ZYLMfNewAccesses({n0[i]}, onUnion));
      if (candidates.empty() || !candidates.front()) continue;
      const ZYLIRSur_var& candidate = candidates.front();
      const std::vector<ZYLIRSur_var> ao = iOther ? Surfaces(candidate->GetAncestors(iOther)) : std::vector<ZYLIRSur_var>();
      const std::vector<ZYLIRSur_var> aw = iOwn ? Surfaces(candidate->GetAncestors(iOwn)) : std::vector<ZYLIRSur_var>();
      // Exactly one ancestor in the other operand gives a single face to store. An ancestor in the
      // picked face's own operand rules the candidate out, which also drops the picked face should
      // it be among its own neighbours.
      if (ao.size() != 1 || !aw.empty()) continue;
      const ZYLListPtrZYLCell cells = CellsOf(candidate.Get());
      // A candidate of one cell replaces any earlier result, and the search stops unless it is of
      // a search-on kind. A cylinder followed by a plane gives the plane; a plane met first ends
      // the loop; a cylinder followed only by a sphere gives the sphere.
      if (cells.Size() == 1) {
        result = ao.front();
        if (!SearchGoesOn(result.Get())) break;
      } else {
        bool touchesOthers = false;
        // The candidate's access covers more cells than the one tested above, so each must stay
        // clear of the other pieces. It is only a fallback: it never replaces a result, and a
        // later single-cell candidate still replaces it.
        for (int c = 1; c <= cells.Size() && !touchesOthers; ++c) touchesOthers = aroundOthers.count(cells[c]) > 0;
        if (!touchesOthers && !result) result = ao.front();
      }
    }
    if (!result) Trace("Aucune face adjacente trouvee");
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::GetAdjacentFace");
    e.Take()->Release();
  }
  return result;
}

// The reverse of GetAdjacentFace: from a stored face and its neighbour, finds the piece on the
// union that was meant. The first piece of the face sharing an edge with any piece of the
// neighbour is returned. It is empty when either is no B-rep element, when none touch, or after a
// caught error.
ZYLIRSur_var ZYLPrtModifyTrimCom::GetFaceByAdjacent(const ZYLISpecObject_var& iFace,
                                                    const ZYLISpecObject_var& iNeighbour,
                                                    const ZYLISpecObject_var& iUnion) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::GetFaceByAdjacent");
  try {
    ZYLIMfBRep_var face(iFace.Get()), neighbour(iNeighbour.Get());
    if (!face || !neighbour) return ZYLIRSur_var();
    // One surface per piece: a face cut in two by the union gives two entries here.
    const std::vector<ZYLIRSur_var> fs = Surfaces(face->GetAccessesOn(iUnion));
    const std::vector<ZYLIRSur_var> ns = Surfaces(neighbour->GetAccessesOn(iUnion));
    ZYLListPtrZYLCell neighbourFaces;
    for (const ZYLIRSur_var& surface : ns) {
      const ZYLListPtrZYLCell cells = CellsOf(surface.Get());
      for (int i = 1; i <= cells.Size(); ++i) neighbourFaces.Append(cells[i]);
    }
    // The neighbour's edges are gathered once, then each piece is tested against them. With pieces
    // F1 and F2 and a neighbour bordering F2 only, F1 finds no common edge and F2 is returned.
    const std::unordered_set<ZYLCell*> en = EdgesOf(neighbourFaces);
    for (const ZYLIRSur_var& surface : fs) {
      for (ZYLCell* edge : EdgesOf(CellsOf(surface.Get())))
        if (en.count(edge)) return surface;
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::GetFaceByAdjacent");
    e.Take()->Release();
  }
  return ZYLIRSur_var();
}

// Withdraws from one list the faces that can no longer be found, and returns how many. It changes
// the trim as it goes, so a second call does not count the withdrawn faces again. The count stands
// outside the try block: after a caught error it still tells how many were handled.
int ZYLPrtModifyTrimCom::Unresolved(const ZYLUnicodeString& iList, const ZYLISpecObject_var& iFirst,
                                    const ZYLISpecObject_var& iSecond) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::Unresolved");
  int count = 0;
  try {
    // 1. The list and its neighbours.
    const ZYLPrtTrimList* list = ZYLPrtTrimListOf(iList);
    ZYLISpecAttrAccess_var access(_trim.Get());
    ZYLITrim_var trim(_trim.Get());
    if (!list || !access || !trim) return 0;
    ZYLISpecAttrKey* key = list->_key(access.Get());
    ZYLISpecAttrKey* partnerKey = list->_partnerKey ? list->_partnerKey(access.Get()) : nullptr;
    const int size = key ? access->GetListSize(key) : 0;
    const int partners = partnerKey ? access->GetListSize(partnerKey) : 0;
    if (ZYLTrace* trace = GetPrtUITrace())
      trace->TraPrint(1, "ZYLPrtModifyTrimCom::Unresolved faces %d, neighbours %d\n", size, partners);
    const ZYLISpecObject_var onUnion = UnionResult();
    // 2.-3. From the end, so that a withdrawal leaves the positions below.
    for (int i = size; i >= 1; --i) {
      // Positions run from 1. A face beyond the end of the neighbour list gets an empty neighbour
      // and is then judged on its own.
      const ZYLISpecObject_var face = access->GetSpecObject(key, i);
      const ZYLISpecObject_var neighbour = partnerKey && i <= partners ? access->GetSpecObject(partnerKey, i)
                                                                       : ZYLISpecObject_var();
      bool lost = false;
      // A pair is lost when its neighbour resolves on neither operand, or when both exist but no
      // piece of the face touches the neighbour on the union any more. The face may itself still
      // resolve; without its neighbour it would not say which piece is meant.
      if (neighbour) {
        if (!Resolves(neighbour, iFirst) && !Resolves(neighbour, iSecond)) {
          lost = true;
        } else if (!GetFaceByAdjacent(face, neighbour, onUnion)) {
          Trace("Face Relimitee introuvable");
          lost = true;
        }
      }
      // An empty entry is passed over uncounted. A face that is not lost stays as soon as one
      // operand resolves it, so a face of the second operand is not dropped for failing on the
      // first.
      if (!face || (!lost && (Resolves(face, iFirst) || Resolves(face, iSecond)))) continue;
      ++count;
      DisplayInISO(face);
      // The list decides the call: faces stored alone are withdrawn by themselves, faces with a
      // neighbour as a pair. An entry of PrtKeepByAdjacentFaces, for example, goes through
      // WithdrawFaceToKeep2.
      if (!list->_partnerKey) {
        if (list->_remove)
          trim->WithdrawFaceToRemove(face);
        else
          trim->WithdrawFaceToKeep(face);
      } else if (list->_remove) {
        trim->WithdrawFaceToRemove2(face, neighbour);
      } else {
        trim->WithdrawFaceToKeep2(face, neighbour);
      }
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::Unresolved");
    e.Take()->Release();
  }
  return count;
}

// Runs Unresolved on the four lists with the trim's present operands and returns the total
// withdrawn. Despite its name it removes the lost faces from the lists rather than marking them.
int ZYLPrtModifyTrimCom::InactivateLostSpecifications() {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::InactivateLostSpecifications");
  int total = 0;
  try {
    ZYLIPrtBooleanOperation_var operation(_trim.Get());
    if (!operation) return 0;
    const ZYLISpecObject_var first = operation->GetSpecFirstOperand();
    const ZYLISpecObject_var second = operation->GetSpecSecondOperand();
    for (const ZYLUnicodeString* list : {&PrtKeepByAdjacentFaces, &PrtRemoveByAdjacentFaces, &PrtKeepFaces,
                                         &PrtRemoveFaces})
      total += Unresolved(*list, first, second);
    // One message covers all lists: 2 faces lost in one and 1 in another give a total of 3 and a
    // single PrtTrimInp1.
    if (total) ShowTrimError(0x20001, "PrtTrimInp1");
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::InactivateLostSpecifications");
    e.Take()->Release();
  }
  return total;
}

// Colours the faces of one list in its own colour, or resets them when iMode is 0. Faces with a
// neighbour are coloured on the union, where only the piece meant is touched; the others through
// their own first access.
void ZYLPrtModifyTrimCom::SColorizeFace(const ZYLUnicodeString& iList, int iMode) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::SColorizeFace");
  const ZYLPrtTrimList* list = ZYLPrtTrimListOf(iList);
  ZYLISpecAttrAccess_var access(_trim.Get());
  if (!list || !access) return;
  ZYLISpecAttrKey* key = list->_key(access.Get());
  const int size = key ? access->GetListSize(key) : 0;
  if (list->_partnerKey) {
    ZYLISpecAttrKey* partnerKey = list->_partnerKey(access.Get());
    const int partners = partnerKey ? access->GetListSize(partnerKey) : 0;
    const ZYLISpecObject_var onUnion = UnionResult();
    // Stops at the shorter list: 3 faces with 2 neighbours colour at most 2. A pair whose piece is
    // not found is left out.
    for (int i = 1; i <= size && i <= partners; ++i)
      if (ZYLIRSur_var surface =
              GetFaceByAdjacent(access->GetSpecObject(key, i), access->GetSpecObject(partnerKey, i), onUnion))
        Colour(surface.Get(), list->_rgb, iMode);
    return;
  }
  for (int i = 1; i <= size; ++i) {
    ZYLIMfBRep_var face(access->GetSpecObject(key, i).Get());
    // A face that cannot be solved is skipped before its accesses are asked for.
    if (!face || !face->IsSolvable()) continue;
    const std::vector<ZYLIRSur_var> surfaces = Surfaces(face->GetAccesses());
    if (!surfaces.empty()) Colour(surfaces.front().Get(), list->_rgb, iMode);
  }
}

void ZYLPrtModifyTrimCom::ColorizeFace(int iMode) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::ColorizeFace");
  // A surface present in both a remove and a keep list is handled last by the keep list.
  for (const ZYLUnicodeString* list : {&PrtRemoveFaces, &PrtRemoveByAdjacentFaces, &PrtKeepFaces,
                                       &PrtKeepByAdjacentFaces})
    SColorizeFace(*list, iMode);
}

// Marks in red the faces of the union that have ancestors in both operands, the case
// CheckSelectedFace refuses with PrtTrimInp3. Calling it with iMode 0 resets the colour of the
// same faces, provided the operands and the union have not changed in between.
void ZYLPrtModifyTrimCom::SetSelectableFaces(int iMode) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::SetSelectableFaces");
  try {
    // 1. The faces of the union and of the operands.
    ZYLIPrtBooleanOperation_var operation(_trim.Get());
    if (!operation) return;
    const ZYLISpecObject_var first = operation->GetSpecFirstOperand();
    const ZYLISpecObject_var second = operation->GetSpecSecondOperand();
    const std::vector<ZYLIRSur_var> faces1 = FacesOf(first);
    const std::vector<ZYLIRSur_var> faces2 = FacesOf(second);
    const int k1 = static_cast<int>(faces1.size());
    const int k2 = second ? static_cast<int>(faces2.size()) : 0;
    // Both counts must pass the limit to give up: 21 and 21 return, 25 and 12 go on. Without a
    // second operand k2 is 0, so this never returns.
    if (k1 > kMarkedFacesLimit && k2 > kMarkedFacesLimit) return;
    // The cells belonging to the operands' own faces, so that a union face that is one of them is
    // not marked.
    std::unordered_set<ZYLCell*> own;
    for (const auto* faces : {&faces1, &faces2})
      for (const ZYLIRSur_var& face : *faces) {
        const ZYLListPtrZYLCell cells = CellsOf(face.Get());
        for (int i = 1; i <= cells.Size(); ++i) own.insert(cells[i]);
      }
    // 2. The union's own faces made of both operands.
    for (const ZYLIRSur_var& face : FacesOf(UnionResult())) {
      const ZYLListPtrZYLCell cells = CellsOf(face.Get());
      // The cheap tests come first, before the ancestor searches. A face is judged by its first
      // cell, and without two operands nothing can be made of both.
      if (cells.Size() == 0 || own.count(cells[1]) || !first || !second) continue;
      if (Surfaces(face->GetAncestors(first)).empty() || Surfaces(face->GetAncestors(second)).empty()) continue;
      Colour(face.Get(), kRed, iMode);
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::SetSelectableFaces");
    e.Take()->Release();
  }
}
