/*
 * Builds and edits a chamfer stored as an ordered list of ribbons, each with its objects, mode,
 * propagation, values and reference side. Build gets the input body and has CreateChamfer turn the
 * ribbons into operator ribbons, run the operator and answer the resulting body; errors end in
 * AnalyseError, which never returns. The editing calls write to the ribbons: the first one carries
 * the lengths and side that the chamfer answers, while mode and propagation are answered as values
 * common to all. Sides of adjoining edges are kept consistent by comparing the faces they share.
 * AddObject works on an index of ribbons and objects that ReadIndex must fill first and that has
 * to be updated along with the features.
 */
#include "ZYLPrtChamfer.h"
#include "ZYLPrtChamferRibbon.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLDynFilletOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDressUpErrors.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopIterators.h"
#include "ZYLPoint.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologyErrors.h"

ZYLDefineInterface(ZYLIChamfer, {0x3b8e51d0, 0x7c2a, 0x4e19, {0xa4, 0x6b, 0x2d, 0x90, 0x5f, 0x13, 0xc7, 0x01}});
// The class is a data extension of the "Chamfer" feature, which is why Feature() reaches the
// feature itself through GetImpl.
ZYLImplementClass(ZYLPrtChamfer, ZYLBaseUnknown, ZYLDataExtension, "Chamfer", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtChamfer);
ZYLBindInterface(ZYLIChamfer, ZYLPrtChamfer);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtChamfer);

namespace {

using ZYLPrtObjects = ZYLListVal<ZYLISpecObject_var>;

// Mode values as stored on a ribbon; code that tests for TwoLengths treats any other value as
// length and angle.
constexpr int TwoLengths = 0;
constexpr int LengthAndAngle = 1;
// Value of the reference face attribute that selects the second face around an edge, at index 1 of
// FacesOfEdge.
constexpr int Reversed = 1;
constexpr int Sharp = 1;
constexpr int NoSegmentation = 0;
constexpr int FacesOfAnEdge = 2;
// Doubles as the answer "no neighbour", so it must stay distinct from the sides 0 and 1.
constexpr int Unset = -1;

// Logs the method's name, then runs the operation under an error title built from that name. The
// deduced return type lets the same wrapper serve operations that answer a value and those that
// answer nothing.
template <class Operation>
auto Traced(const char* iName, Operation iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtChamfer::") + iName).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ZYLPrtChamfer::") + iName).c_str(), iOperation);
}

// Does not come back: callers count on the refused object going no further, and have no return
// after the call.
[[noreturn]] void RaiseFillet(uint32_t iId, const char* iKey) {
  ZYLRaise(new ZYLPrtFilletInputError(iId, iKey, ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

ZYLIPrtChamferRibbon_var RibbonOf(const ZYLISpecObject_var& iRibbon) { return ZYLIPrtChamferRibbon_var(iRibbon.Get()); }

// An object without the ribbon interface gives an empty list rather than null, so callers can ask
// for Size() directly. The unique_ptr takes over the list that the ribbon's GetObject leaves to
// its caller.
std::unique_ptr<ZYLPrtObjects> ObjectsOf(const ZYLISpecObject_var& iRibbon) {
  ZYLIPrtChamferRibbon_var ribbon = RibbonOf(iRibbon);
  return std::unique_ptr<ZYLPrtObjects>(ribbon ? ribbon->GetObject() : new ZYLPrtObjects);
}

// The faces the edge bounds in the body, side 1 first.
std::vector<ZYLFace*> FacesOfEdge(ZYLCell* iEdge, ZYLBody* iBody) {
  std::vector<ZYLFace*> faces;
  if (!iEdge || !iBody) return faces;
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(iEdge->CreateBoundedCellsIterator(iBody));
  // The condition only tests that an iterator was obtained; the walk itself ends at the first null
  // cell.
  while (bounded)
    if (ZYLCell* cell = bounded->Next()) {
      // The position in the answer matters: callers use index 0 as side 0 and index 1 as side 1,
      // so the iterator's order must not be disturbed.
      if (auto* face = dynamic_cast<ZYLFace*>(cell)) faces.push_back(face);
    } else {
      break;
    }
  return faces;
}

// Two objects are the same when they are one feature, or when they are distinct features whose
// BRep names print alike. A null object equals nothing, not even another null.
bool SameBRep(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) {
  if (!iFirst || !iSecond) return false;
  if (iFirst->GetSpecObject() == iSecond->GetSpecObject()) return true;
  ZYLIMfBRep_var first(iFirst.Get());
  ZYLIMfBRep_var second(iSecond.Get());
  return first && second && first->GetPrintableName() == second->GetPrintableName();
}

// The report history of the feature's part (null outside a part).
ZYLMfReportHistory* HistoryOf(ZYLSpecObject* iFeature) {
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature ? iFeature->GetFeatContainer() : nullptr));
  return part ? part->GetBRepContainer() : nullptr;
}

// The current body of the feature's part (null outside a part).
ZYLBody* CurrentBody(ZYLSpecObject* iFeature) {
  ZYLMfReportHistory* history = HistoryOf(iFeature);
  return history ? history->GetCurrentBody() : nullptr;
}

// The body an edge given to the chamfer is placed on: the part's current
// one, or, for an edge named on the chamfer's input after it was built,
// that input's result.
ZYLBody* PlacementBody(ZYLSpecObject* iFeature, ZYLEdge* iEdge) {
  ZYLBody* body = CurrentBody(iFeature);
  // The input's body is looked up only for an edge the current body does not hold; without an edge
  // the current body is the answer.
  if (!iEdge || ZYLPrtBodyHolds(body, iEdge)) return body;
  ZYLBody* input = nullptr;
  try {
    input = GetBodyforContextualFeature(ZYLPrtFHandler(iFeature));
  } catch (ZYLErrorException& e) {
    // Finding no input is not an error for the caller: the exception is consumed, input stays null
    // and the choice below is still made.
    e.Take()->Flush();
  }
  return ZYLPrtBodyHolds(input, iEdge) ? input : body;
}

// The faces of an edge being placed, and the edges that can be its
// neighbours: those bounding one of its two faces (sorted). An edge
// without exactly two faces has no neighbour (no candidate).
struct PlacedEdge {
  ZYLEdge* edge = nullptr;
  std::vector<ZYLFace*> faces;
  std::vector<ZYLCell*> candidates;

  PlacedEdge(ZYLEdge* iEdge, ZYLBody* iBody) : edge(iEdge), faces(FacesOfEdge(iEdge, iBody)) {
    // Leaving candidates empty is the signal the side searches test to stop early, so the side
    // they were given stays unchanged.
    if (!iEdge || faces.size() != FacesOfAnEdge) return;
    for (ZYLFace* face : faces) {
      ZYLListPtrZYLCell bounding;
      face->GetBoundingCells(bounding, 1);
      // The platform's lists count from 1, unlike the std::vector they are copied into.
      for (int i = 1; i <= bounding.Size(); ++i)
        if (bounding[i] != iEdge) candidates.push_back(bounding[i]);
    }
    // The order is by address and has no geometric meaning; it serves the binary search in
    // Neighbourhood. Sorting must also come before unique, which only drops equal entries that
    // stand side by side, such as an edge that bounds both faces.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  }
};

// 1 when the neighbour's side is crossed, 0 when kept, -1 when the edges
// are no neighbours (each between exactly two faces, one shared).
int Neighbourhood(const PlacedEdge& iPlaced, ZYLEdge* iOther, ZYLBody* iBody) {
  // The cheap test comes first: an edge that is not among the candidates is rejected without
  // reading its faces.
  if (!iOther || !std::binary_search(iPlaced.candidates.begin(), iPlaced.candidates.end(), iOther)) return Unset;
  const std::vector<ZYLFace*>& f = iPlaced.faces;
  const std::vector<ZYLFace*> g = FacesOfEdge(iOther, iBody);
  if (g.size() != FacesOfAnEdge) return Unset;
  ZYLPrtTrace().TraPutLN("2 faces adjacentes");
  const bool shared = f[0] == g[0] || f[0] == g[1] || f[1] == g[0] || f[1] == g[1];
  if (!shared) return Unset;
  // Crossed means that the shared face stands at different positions in the two lists. With the
  // placed edge between {A, B}, a neighbour between {C, A} gives f[0] == g[1], so 1; a neighbour
  // between {A, C} shares A at index 0 on both sides, so 0.
  return f[0] == g[1] || f[1] == g[0] ? 1 : 0;
}

// Any stored value other than 1, an undefined one included, counts as side 0. The result is
// therefore 0 or 1, which the flip "1 - value" relies on.
int SideOf(const ZYLISpecObject_var& iRibbon) {
  ZYLISpecAttrAccess_var access(iRibbon.Get());
  return access->GetInteger(ZYLKeySetSolidShaping::GetKeyChamferRibbonReferenceFace(access.Get())) == Reversed ? 1
                                                                                                             : 0;
}

}  // namespace

ZYLSpecObject* ZYLPrtChamfer::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

// Answers a copy of the list in its stored order, so a caller can edit the attribute while walking
// the vector. The order carries meaning: the first ribbon holds the values the chamfer answers,
// and earlier ribbons decide the side of later ones.
std::vector<ZYLISpecObject_var> ZYLPrtChamfer::Ribbons() const {
  std::vector<ZYLISpecObject_var> ribbons;
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!access) return ribbons;
  ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
  const int size = key ? access->GetListSize(key) : 0;
  for (int i = 1; i <= size; ++i) ribbons.push_back(access->GetSpecObject(key, i));
  return ribbons;
}

// False means a preview. A feature that does not answer the build state interface is built
// normally.
bool ZYLPrtChamfer::NormalBuild() const {
  ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(Feature()));
  return !state || state->BuildNecessity();
}

// --- build

int ZYLPrtChamfer::BuildPreviewShape() {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamfer::BuildPreviewShape");
  // Build finds out by itself, through NormalBuild, that it is previewing. A failure leaves as an
  // exception, so reaching the return means that Build ended without one.
  Build();
  return 0;
}

int ZYLPrtChamfer::Build() {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamfer::Build  ");
  ZYLSpecObject* feature = Feature();
  const ZYLISpecObject_var handler = ZYLPrtFHandler(feature);
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  const bool normal = NormalBuild();
  try {
    // Raised inside the try on purpose, so that a missing feature or factory also goes through
    // AnalyseError.
    if (!feature || !factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    ZYLPrtTrace().TraPutLN(feature->GetName().ConvertToChar());
    std::unique_ptr<ZYLPrtObjects> objects(GetObject());
    // A chamfer without objects is tolerated while previewing, and simply gives no shape; a normal
    // build refuses it.
    if (objects->Size() == 0) {
      if (!normal) return 0;
      ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    }
    const ZYLISpecObject_var first = (*objects)[1];
    // The name is copied into a string, so it does not depend on the list released on the next
    // line.
    const std::string firstName = first ? first->GetName().ConvertToChar() : "";
    objects.reset();
    // The lambda receives the input body that the service has found, and hands back the operator's
    // result to be stored.
    ZYLBody* result = ZYLPrtDressUpOnInput(feature, handler, normal, firstName, [&](ZYLBody* iInput) {
      ZYLPrtTrace().TraPutLN("Creation du Chamfer");
      return CreateChamfer(factory, iInput);
    });
    // A preview stops short of this, leaving the contextual feature as it was.
    if (normal) UpdateContextualFeature(handler, result, ZYLMfStoreProcReport);
    return 0;
  } catch (ZYLErrorException& e) {
    // AnalyseError always leaves by an exception, hence no return value after the handler.
    AnalyseError(e.Take());
  }
}

// Turns the stored ribbons into operator ribbons, runs the operator and answers its body. Expects
// a feature inside a part, which Build has checked before calling; a normal build reads the part
// without testing it again.
ZYLBody* ZYLPrtChamfer::CreateChamfer(ZYLGeoFactory* iFactory, ZYLBody* iInput) {
  ZYLPrtTrace().TraPutLN("lecture des attributs du feature Chamfer");
  const bool normal = NormalBuild();
  ZYLKRNJournalList* journal = nullptr;
  if (normal) {
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(ZYLPrtFHandler(Feature())->GetName().ConvertToChar());
    // The operator takes its journal from the feature's report. A preview, or a feature without a
    // report, runs with a null journal.
    journal = report ? report->GetJournal() : nullptr;
  }
  // Operator ribbons and operator go on every way out.
  std::vector<std::unique_ptr<ZYLDynChamferRibbon>> all;
  // Declared after the vector of operator ribbons, so it is destroyed before them: the operator
  // never outlives the ribbons appended to it. Keep this order.
  std::unique_ptr<ZYLDynChamfer> chamfer(static_cast<ZYLDynChamfer*>(ZYLDynCreateChamfer(iFactory, iInput, journal)));
  return ZYLPrtFTraced("ERROR in ZYLPrtChamfer::CreateChamfer", [&]() -> ZYLBody* {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    bool everyRibbonGives = !ribbons.empty();
    {
      // The objects are read against one index of the history, which the
      // operator changes only when it runs.
      const ZYLMfDecodeScope decoding(HistoryOf(Feature()));
      for (const ZYLISpecObject_var& ribbon : ribbons) {
        std::vector<ZYLDynChamferRibbon*> made;
        try {
          // The ribbons come back through the list rather than as a return value, so those made
          // before an exception are still known here and can be handed over for deletion.
          CreateChamferRibbon(ribbon, iInput, made);
        } catch (...) {
          for (ZYLDynChamferRibbon* one : made) all.emplace_back(one);
          throw;
        }
        for (ZYLDynChamferRibbon* one : made) {
          all.emplace_back(one);
          chamfer->Append(one);
        }
        // A ribbon left empty (its objects removed) asks nothing; one whose
        // objects give no operator ribbon cannot be made.
        if (made.empty() && ObjectsOf(ribbon)->Size() > 0) everyRibbonGives = false;
      }
    }
    if (all.empty()) everyRibbonGives = false;
    // One failing ribbon fails the whole chamfer; no partial result is built. With two ribbons,
    // the first giving an edge and the second holding one object that no longer gives any, made is
    // empty while Size() is 1, so the error is raised although the first ribbon was ready.
    if (!everyRibbonGives) {
      auto* error = new ZYLPrtFilletInputError(0x20002, "PrtFilletInp2", ZYLPrtErrorCatalog);
      if (normal) {
        auto* update = new ZYLMfErrUpdate();
        // The message is read while the error is still ours; it is given away by the raise below.
        update->SetDiagnostic(1, error->GetNLSMessage());
        std::unique_ptr<ZYLPrtObjects> objects(GetObject());
        // All the chamfer's objects are marked, not just those of the ribbon that gave nothing.
        for (int i = 1; i <= objects->Size(); ++i) update->AddSickFeature((*objects)[i]);
        ZYLIUpdateError_var(static_cast<ZYLBaseUnknown*>(Feature()))->SetUpdateError(update);
        // Gives up this method's own reference, now that the feature has been handed the update
        // error.
        update->Release();
      }
      ZYLRaise(error, __FILE__, __LINE__);
    }
    // The mode has to be set before Run, which does the work.
    if (!normal) chamfer->SetPreviewMode();
    chamfer->Run();
    return chamfer->GetResult();
  });
}

// Adds to ioMade the operator ribbons for one stored ribbon; the caller owns them, even when an
// exception cuts the work short. Edge objects give one operator ribbon per object, face objects
// one per edge kept. An object that is not a ribbon adds nothing.
void ZYLPrtChamfer::CreateChamferRibbon(const ZYLISpecObject_var& iRibbon, ZYLBody* iInput,
                                        std::vector<ZYLDynChamferRibbon*>& ioMade) {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamfer::CreateChamferRibbon");
  ZYLPrtFTraced("ERROR in ZYLPrtChamfer::CreateChamferRibbon", [&] {
    ZYLIPrtChamferRibbon_var ribbon = RibbonOf(iRibbon);
    if (!ribbon) return;
    const bool normal = NormalBuild();
    ZYLISpecAttrAccess_var access(iRibbon.Get());
    // Read straight from the attribute, not through the getter, so an undefined value stays
    // distinct from 0 and 1. Edges are then given no reference face.
    const int reference = access->GetInteger(ZYLKeySetSolidShaping::GetKeyChamferRibbonReferenceFace(access.Get()));
    // Undefined stored values reach the operator through the getters' defaults.
    const int type = ribbon->GetMode() == TwoLengths ? ZYLDynTypeChamfer : ZYLDynTypeChamferLengthAngle;
    // The stored value and the operator's run opposite ways: 0 becomes 1, and anything else
    // becomes 0.
    const auto propagation = ribbon->GetPropagation() == 0 ? static_cast<ZYLBody::ZYLPropagationTypePr3>(1)
                                                           : static_cast<ZYLBody::ZYLPropagationTypePr3>(0);
    const double value1 = ribbon->GetLength1();
    // A length or an angle, according to the type chosen above; the operator receives both in the
    // same argument.
    const double value2 = ribbon->GetLength2();
    auto make = [&](const ZYLListPtrZYLEdge& iEdges, const ZYLListPtrZYLFace& iReferences) {
      auto* made = new ZYLDynChamferRibbon(iEdges, iReferences, type, value1, value2, propagation);
      // Recorded at once, before any later step can raise, so the caller can always delete it.
      ioMade.push_back(made);
      if (normal) made->SetSegmentationMode(NoSegmentation);
    };
    std::unique_ptr<ZYLPrtObjects> objects(ribbon->GetObject());
    // The reference face is taken once, from the first edge of the first edge object, and then
    // shared by all the edge objects of this ribbon.
    bool referencesMade = false;
    ZYLListPtrZYLFace references;
    for (int i = 1; i <= objects->Size(); ++i) {
      const ZYLISpecObject_var& object = (*objects)[i];
      // Edges are tried first; the object is read as faces only when it gives no edge.
      const std::vector<ZYLCell*> edges = ZYLPrtCellsOf(object, "ZYLEdge");
      if (!edges.empty()) {
        if (!referencesMade) {
          referencesMade = true;
          if (reference == 0 || reference == Reversed) {
            const std::vector<ZYLFace*> faces = FacesOfEdge(edges.front(), iInput);
            const size_t side = reference == Reversed ? 1 : 0;
            // An edge with a single face has no side 1: the list then stays empty instead of
            // reading past the end.
            if (faces.size() > side) references.Append(faces[side]);
          }
        }
        ZYLListPtrZYLEdge edgeList;
        for (ZYLCell* edge : edges) edgeList.Append(static_cast<ZYLEdge*>(edge));
        make(edgeList, references);
        continue;
      }
      const std::vector<ZYLCell*> faceCells = ZYLPrtCellsOf(object, "ZYLFace");
      if (faceCells.empty()) continue;
      if (reference == 0) {
        ZYLListPtrZYLFace faces;
        for (ZYLCell* face : faceCells) faces.Append(static_cast<ZYLFace*>(face));
        ZYLListPtrZYLFace faceReference;
        // Index 1 is the first selected face. It is the reference for every edge made below, even
        // those that lie on propagated faces.
        faceReference.Append(faces[1]);
        ZYLListPtr<ZYLFace> propagated = iInput->ZYLFacePropagate(&faces);
        // The selected faces are added to those the propagation answers, so the edges of both are
        // collected.
        for (int f = 1; f <= faces.Size(); ++f) propagated.Append(faces[f]);
        ZYLListPtrZYLCell bounding;
        for (int f = 1; f <= propagated.Size(); ++f) {
          ZYLListPtr<ZYLFace> one;
          one.Append(propagated[f]);
          ZYLListPtr<ZYLCell> edgesOfFace = iInput->SelectEdgesFromFaces(&one);
          for (int e = 1; e <= edgesOfFace.Size(); ++e) bounding.Append(edgesOfFace[e]);
        }
        // An edge between two faces of the set is collected once from each. Two faces of four
        // edges sharing one give 8 entries for 7 edges, and without this step the shared edge
        // would get two operator ribbons.
        ZYLPrtRemoveDuplicates(bounding);
        for (int e = 1; e <= bounding.Size(); ++e) {
          auto* edge = dynamic_cast<ZYLEdge*>(bounding[e]);
          // Edges of sharpness 0 are passed over; this is looser than CheckSharp, which accepts
          // exactly Sharp.
          if (!edge || ZYLPrtSharpnessOf(edge, iInput) == 0) continue;
          ZYLListPtrZYLEdge one;
          one.Append(edge);
          make(one, faceReference);
        }
      } else if (reference == Reversed) {
        ZYLISpecObject_var inputFeature;
        ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(Feature()));
        if (inOut) inOut->GetInputFeature(inputFeature);
        ZYLListPtr<ZYLFace> faces;
        // The call also fills faces, which the test for selected faces below depends on.
        std::unique_ptr<ZYLListValZYLISpecObject_var> limits(
            GetLimits(object, ZYLPrtFHandler(Feature()), faces, inputFeature, 1));
        for (int l = 1; limits && l <= limits->Size(); ++l) {
          const ZYLISpecObject_var& limit = (*limits)[l];
          ZYLEdge* edge = ZYLPrtFirstEdge(limit);
          LifeCycleObject_var life(limit.Get());
          // The limit is a feature made for this reading and is removed straight away. Its edge
          // has to be fetched before that, and the test for a missing edge comes after, so that a
          // limit without an edge is removed too.
          if (life) life->remove(1);
          if (!edge) continue;
          const std::vector<ZYLFace*> around = FacesOfEdge(edge, iInput);
          if (around.size() != FacesOfAnEdge) continue;
          auto selected = [&](ZYLFace* iFace) {
            for (int f = 1; f <= faces.Size(); ++f)
              if (faces[f] == iFace) return true;
            return false;
          };
          // The neighbour outside the selected faces is the reference.
          ZYLListPtrZYLFace outside;
          // Example: with A selected and the edge between {A, B}, the reference is B; between {B,
          // A}, around[0] is not selected and B is taken again.
          outside.Append(selected(around[0]) ? around[1] : around[0]);
          ZYLListPtrZYLEdge one;
          one.Append(edge);
          make(one, outside);
        }
      }
    }
  });
}

[[noreturn]] void ZYLPrtChamfer::AnalyseError(ZYLError* iError) {
  static const ZYLPrtDressUpTitles titles = {
      "ERREUR ZYLPrtInputError DANS LA CREATION DE CHAMFER : ",
      "ERREUR BREP DANS LA CREATION DE CHAMFER : ",
      "ERREUR ZYLTopObjInternalError DANS LA CREATION DE Chamfer : ",
      "ERREUR ZYLTopOpInError DANS LA CREATION DE CHAMFER : ",
      "ERREUR ZYLTopOpIntError DANS LA CREATION DE CHAMFER : ",
      "================= ERREUR ============== DANS LA CREATION DE CHAMFER : ",
  };
  // The objects are passed as a function, so the error service can read the list itself. The
  // titles follow the order of the fields of ZYLPrtDressUpTitles and must stay in that order.
  ZYLPrtAnalyseDressUpError(iError, Feature(), NormalBuild(), [this] { return GetObject(); }, titles, false);
}

// --- editing

void ZYLPrtChamfer::ModifyLength1(double iLength) {
  // Writes the first ribbon, the one GetLength1 reads back from. Without a ribbon the call does
  // nothing.
  Traced("ModifyLength1", [&] {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    if (!ribbons.empty()) RibbonOf(ribbons.front())->ModifyLength1(iLength);
  });
}

void ZYLPrtChamfer::ModifyLength2(double iValue) {
  Traced("ModifyLength2", [&] {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    if (!ribbons.empty()) RibbonOf(ribbons.front())->ModifyLength2(iValue);
  });
}

// Every ribbon receives the value, so that GetPropagation afterwards finds them in agreement.
void ZYLPrtChamfer::ModifyPropagation(int iPropagation) {
  Traced("ModifyPropagation", [&] {
    for (const ZYLISpecObject_var& ribbon : Ribbons()) RibbonOf(ribbon)->ModifyPropagation(iPropagation);
  });
}

void ZYLPrtChamfer::ModifyMode(int iMode) {
  Traced("ModifyMode", [&] {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    for (size_t i = 0; i < ribbons.size(); ++i) {
      if (i == 0) {
        RibbonOf(ribbons[i])->ModifyMode(iMode);
      } else {
        ZYLISpecAttrAccess_var access(ribbons[i].Get());
        // Ribbons after the first get the bare attribute, without going through their ModifyMode.
        // That is enough for the common value, which is folded from the stored attributes.
        access->SetInteger(ZYLKeySetSolidShaping::GetKeyChamferRibbonMode(access.Get()), iMode);
      }
    }
  });
}

// Looks among the first iBefore ribbons for an edge adjoining iEdge and derives the side from it.
// The first match in ribbon order, then object order, decides; with no match ioValue keeps what
// the caller put there.
void ZYLPrtChamfer::SideFromNeighbour(ZYLEdge* iEdge, const std::vector<ZYLISpecObject_var>& iRibbons,
                                      size_t iBefore, int& ioValue) const {
  ZYLBody* body = PlacementBody(Feature(), iEdge);
  // Only the edges around the placed edge's faces are read as neighbours;
  // the held objects' edges come from the kept decoding of their names.
  const PlacedEdge placed(iEdge, body);
  if (placed.candidates.empty()) return;
  for (size_t j = 0; j < iBefore && j < iRibbons.size(); ++j) {
    std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(iRibbons[j]);
    ZYLPrtTrace().TraPutLN("Nb d'objets : ");
    for (int k = 1; k <= objects->Size(); ++k) {
      // An object is represented by its first edge; one without an edge answers Unset and is
      // skipped.
      const int crossed = Neighbourhood(placed, ZYLPrtFirstEdge((*objects)[k]), body);
      if (crossed == Unset) continue;
      ZYLPrtTrace().TraPutLN("Found : ");
      int value = SideOf(iRibbons[j]);
      if (crossed == 1) {
        ZYLPrtTrace().TraPutLN("Orientation renversee");
        // The shared face sits on the other side of the neighbour, so the same face needs the
        // opposite number: a neighbour on side 0 gives 1 here.
        value = 1 - value;
      }
      ioValue = value;
      return;
    }
  }
}

void ZYLPrtChamfer::ModifyReferenceFace(int iReferenceFace) {
  Traced("ModifyReferenceFace", [&] {
    // The held objects' names are read against one index of the part's
    // history: editing changes features, not the history.
    const ZYLMfDecodeScope decoding(HistoryOf(Feature()));
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    ZYLPrtTrace().TraPutLN("Nb de rubans : ");
    for (size_t i = 0; i < ribbons.size(); ++i) {
      // The requested side goes as it is to the first ribbon, and to any later one whose first
      // object gives no edge or adjoins no earlier ribbon.
      int value = iReferenceFace;
      if (i > 0) {
        std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbons[i]);
        if (objects->Size() > 0)
          if (ZYLEdge* edge = ZYLPrtFirstEdge((*objects)[1])) SideFromNeighbour(edge, ribbons, i, value);
      }
      // Written inside the loop because later ribbons read the sides of earlier ones. Asking for 1
      // gives the first ribbon 1; a second one crossed with it gets 0, and a third that adjoins
      // only the second, uncrossed, gets 0 as well.
      RibbonOf(ribbons[i])->ModifyReferenceFace(value);
    }
  });
}

// The feature that carries the solid being edited: the chamfer's own result when there is one,
// otherwise its input. It can be null when neither exists.
ZYLISpecObject_var ZYLPrtChamfer::EditedCarrier() const {
  const ZYLISpecObject_var handler = ZYLPrtFHandler(Feature());
  ZYLISpecObject_var carrier = GetFeatureResultOut(handler);
  if (!carrier) {
    ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(Feature()));
    if (inOut) inOut->GetInputFeature(carrier);
  }
  return carrier;
}

// Answers the first body of the carrier, or null when there is no carrier or no body; AddObject
// then skips the sharpness checks.
ZYLBody* ZYLPrtChamfer::EditedBody() const {
  const ZYLISpecObject_var carrier = EditedCarrier();
  if (!carrier) return nullptr;
  ZYLPrtTrace().TraPutLN(" ImplValueList");
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(carrier->GetImplementationValue("ZYLBody"));
  if (!bodies || bodies->Size() == 0) return nullptr;
  ZYLPrtTrace().TraPutLN(" ImplValueList non nulle");
  return dynamic_cast<ZYLBody*>((*bodies)[1].Get());
}

// Refuses an edge that is not sharp, or a face without a single sharp limit, by raising. An object
// that gives neither edge nor face passes unchecked.
void ZYLPrtChamfer::CheckSharp(const ZYLISpecObject_var& iObject, ZYLBody* iBody) {
  // The solid its name is read on: the one the chamfer's body holds now
  // (its own result after a build), or the chamfer's input's for an
  // object named there.
  ZYLISpecObject_var carrier = EditedCarrier();
  // Has to come before any reading of the object, because it settles the carrier and the body that
  // the tests below use.
  ZYLPrtReadObjectOnInput(iObject, ZYLPrtFHandler(Feature()), carrier, iBody);
  if (ZYLEdge* edge = ZYLPrtFirstEdge(iObject)) {
    if (ZYLPrtSharpnessOf(edge, iBody) != Sharp) RaiseFillet(0x20001, "PrtFilletInp1");
    return;
  }
  const std::vector<ZYLCell*> faces = ZYLPrtCellsOf(iObject, "ZYLFace");
  if (faces.empty()) return;
  // The face's limits on that solid, as cells: only their sharpness is
  // asked, so no edge is named.
  auto* access = new ZYLMfBRepAccess(faces, carrier);
  ZYLIRSur_var surface(static_cast<ZYLBaseUnknown*>(access));
  // The handler above keeps its own reference, so the one from new is given back here and the
  // access goes away with the handler.
  access->Release();
  ZYLListPtr<ZYLFace> considered;
  const bool sharp = GetLimitCells(ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer())),
                                   surface.Get(), considered, carrier, 1, 1, ZYLBody_var(iBody))
                         .Size() > 0;
  if (!sharp) RaiseFillet(0x20002, "PrtFilletInp2");
}

// Gives the index the means to read the chamfer: its ribbons, their objects, their stored values
// and the first edge of an object. Call it inside a decode scope and before any other use of the
// index.
void ZYLPrtChamfer::ReadIndex() {
  ZYLSpecObject* chamfer = Feature();
  ZYLPrtChamferObjectIndex::Reader reader;
  reader.ribbons = [this] { return Ribbons(); };
  reader.objects = [](const ZYLISpecObject_var& iRibbon) {
    std::vector<ZYLISpecObject_var> objects;
    std::unique_ptr<ZYLPrtObjects> listed = ObjectsOf(iRibbon);
    for (int i = 1; i <= listed->Size(); ++i) objects.push_back((*listed)[i]);
    return objects;
  };
  reader.values = [](const ZYLISpecObject_var& iRibbon, ZYLPrtChamferObjectIndex::Ribbon& oValues) {
    ZYLISpecAttrAccess_var access(iRibbon.Get());
    // Mode and propagation are taken as stored, undefined values included, as CommonValue does;
    // the side is reduced to 0 or 1 by SideOf. AddObject must write the same forms back with
    // SetValues.
    oValues.mode = access->GetInteger(ZYLKeySetSolidShaping::GetKeyChamferRibbonMode(access.Get()));
    oValues.propagation = access->GetInteger(ZYLKeySetSolidShaping::GetKeyChamferRibbonPropagation(access.Get()));
    oValues.side = SideOf(iRibbon);
  };
  reader.edge = [](const ZYLISpecObject_var& iObject) { return ZYLPrtFirstEdge(iObject); };
  _index.Read(chamfer, CurrentBody(chamfer), reader);
}

// Gives the same answer as SideFromNeighbour, but looks the candidate edges up in the index
// instead of walking all the held objects. The two must follow the same rules: AddObject compares
// them when the check is on.
void ZYLPrtChamfer::SideFromIndex(ZYLEdge* iEdge, size_t iBefore, int& ioValue) {
  ZYLBody* body = PlacementBody(Feature(), iEdge);
  const PlacedEdge placed(iEdge, body);
  if (placed.candidates.empty()) return;
  size_t ribbon = 0;
  const int crossed = _index.FirstNeighbour(
      placed.candidates, iBefore, [&](ZYLEdge* iOther) { return Neighbourhood(placed, iOther, body); }, ribbon);
  // ribbon is meaningful only when a neighbour was found, so this test must precede its use.
  if (crossed == Unset) return;
  ZYLPrtTrace().TraPutLN("Found : ");
  int value = _index.Ribbons()[ribbon].side;
  if (crossed == 1) {
    ZYLPrtTrace().TraPutLN("Orientation renversee");
    value = 1 - value;
  }
  ioValue = value;
}

// Works in three steps: refuse bad objects, read the common values, then give each object its own
// ribbon. The refusals for sharpness and duplicates come before the first change, so such a call
// leaves the chamfer untouched.
void ZYLPrtChamfer::AddObject(ZYLListVal<ZYLISpecObject_var> iObjects) {
  Traced("AddObject", [&] {
    // The chamfer's own call: the index follows what it appends.
    ZYLPrtEditCalls::Call call(_index);
    // The held objects' names are read against one index of the part's
    // history: editing changes features, not the history.
    const ZYLMfDecodeScope decoding(HistoryOf(Feature()));
    ZYLSpecObject* chamfer = Feature();
    ReadIndex();
    // The ribbons find their chamfer through the index.
    const ZYLPrtChamferRibbonOwner owner(chamfer, [this](ZYLSpecObject* iRibbon) { return _index.ListsRibbon(iRibbon); });
    ZYLPrtIndexCheck& check = ZYLPrtChamferObjectIndex::Check();
    const size_t heldCount = _index.HeldCount();
    // With the check on, answers from the index are compared throughout this method with those of
    // the slower walks.
    if (check.On()) check.Count(std::unique_ptr<ZYLPrtObjects>(GetObject())->Size() == static_cast<int>(heldCount));
    // Validation first, object after object: nothing changes when an
    // object is refused. Sharpness only when the chamfer holds objects;
    // an object met twice, among the held ones or within the call, always.
    ZYLBody* body = heldCount > 0 ? EditedBody() : nullptr;
    std::unique_ptr<ZYLPrtObjects> walked(check.On() ? GetObject() : nullptr);
    for (int i = 1; i <= iObjects.Size(); ++i) {
      const ZYLISpecObject_var& object = iObjects[i];
      if (body) CheckSharp(object, body);
      const bool held = _index.Holds(object);
      if (walked) {
        bool found = false;
        for (int k = 1; k <= walked->Size() && !found; ++k) found = SameBRep(object, (*walked)[k]);
        check.Count(found == held);
      }
      if (held) RaiseFillet(0x20012, "PrtFilletInp12");
      // Each object is compared with those before it in the call, so every pair is met once: three
      // objects need 0 + 1 + 2 = 3 comparisons.
      for (int k = 1; k < i; ++k)
        if (SameBRep(object, iObjects[k])) RaiseFillet(0x20012, "PrtFilletInp12");
    }
    walked.reset();
    // The common values, from the first and last ribbons and the index's
    // fold of the stored ones.
    const std::vector<ZYLPrtChamferObjectIndex::Ribbon>& indexed = _index.Ribbons();
    // Both are copies, not references into the index: its vector grows when a ribbon is appended.
    const ZYLISpecObject_var front = indexed.empty() ? ZYLISpecObject_var() : indexed.front().ribbon;
    const ZYLISpecObject_var back = indexed.empty() ? ZYLISpecObject_var() : indexed.back().ribbon;
    // When the stored modes agree, the last ribbon's own answer is used, so an undefined value
    // gets the getter's default; otherwise the mode is length and angle.
    const int m = _index.Modes().Agreed() ? RibbonOf(back)->GetMode() : LengthAndAngle;
    const int p = _index.Propagations().Agreed() ? RibbonOf(back)->GetPropagation() : 0;
    const auto stored = [](ZYLCkeParm* iParm) { return iParm ? iParm->GetValueStored() : 0.0; };
    const double l1 = front ? stored(RibbonOf(front)->GetLength1Parm()) : 0.0;
    const double l2 =
        front ? stored(m == TwoLengths ? RibbonOf(front)->GetLength2Parm() : RibbonOf(front)->GetAngleParm()) : 0.0;
    // Runs through the whole loop below: each edge may change it, and an object without a
    // neighbour takes over the side left by the object before it.
    int r = front ? RibbonOf(front)->GetReferenceFace() : 0;
    if (check.On())
      check.Count(l1 == GetLength1() && l2 == GetLength2() && p == GetPropagation() && m == GetMode() &&
                  r == GetReferenceFace());
    ZYLIPrtFactory_var factory(chamfer->GetFeatContainer()->GetImpl(0));
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(chamfer));
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
    ZYLPrtTrace().TraPutLN("ObjectInitialList->Size()");
    // True for a single empty ribbon, which is what RemoveObject leaves when it takes the last
    // object. The first new object fills it instead of adding a second ribbon beside an empty one.
    const bool reuse = indexed.size() == 1 && heldCount == 0;
    for (int k = 1; k <= iObjects.Size(); ++k) {
      ZYLISpecObject_var ribbon;
      // Position of the ribbon in the index; 0 is right for the reused one, which is the only
      // entry.
      size_t at = 0;
      if (k == 1 && reuse) {
        ZYLPrtTrace().TraPutLN("1er ruban choisi");
        ribbon = front;
      } else {
        if (!factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
        ribbon = factory->CreateChamferRibbon();
        if (!ribbon) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
        access->SetSpecObject(key, ribbon.Get());
        // A ribbon just made: no list of the chamfer's descendants holds it.
        ZYLMfAppendNewDescendant(chamfer, ZYLPrtFFeature(ribbon));
        _index.AppendRibbon(ribbon);
        // indexed refers to the index's own vector, so its size already includes the ribbon just
        // appended.
        at = indexed.size() - 1;
        ZYLPrtTrace().TraPutLN("Nouveau ruban cree");
      }
      ZYLEdge* edge = ZYLPrtFirstEdge(iObjects[k]);
      if (edge) {
        ZYLPrtTrace().TraPutLN("Objet en cours est une arete");
        int walkedSide = r;
        // The new ribbon is within the range but the index holds no object for it yet, so the edge
        // cannot meet itself. Objects placed earlier in this same call do count: of two adjoining
        // edges added together, the second is aligned on the first.
        SideFromIndex(edge, indexed.size(), r);
        if (check.On()) {
          SideFromNeighbour(edge, Ribbons(), indexed.size(), walkedSide);
          check.Count(walkedSide == r);
        }
      }
      ZYLIPrtChamferRibbon_var edition = RibbonOf(ribbon);
      // The mode goes before the values, since l2 was chosen as a length or an angle to suit m.
      edition->ModifyMode(m);
      edition->ModifyPropagation(p);
      edition->ModifyLength1(l1);
      edition->ModifyLength2(l2);
      edition->ModifyReferenceFace(r);
      ZYLPrtObjects one;
      one.Append(iObjects[k]);
      edition->ModifyObject(one);
      // The index is not read again in this loop, so it must be told the values and the object by
      // hand; the next object's side and the duplicate test depend on them.
      _index.SetValues(at, m, p, r == Reversed ? 1 : 0);
      if (iObjects[k]) _index.AppendObject(at, iObjects[k], edge);
      ZYLPrtTrace().TraPutLN("Attributs du ribbon values");
    }
    // Reached only when all the objects were added; an exception on the way leaves the call
    // without it.
    call.Done();
  });
}

// Takes each given object out of the first ribbon that holds it, matching as SameBRep does. An
// object the chamfer does not hold is passed over without an error.
void ZYLPrtChamfer::RemoveObject(ZYLListVal<ZYLISpecObject_var> iObjects) {
  Traced("RemoveObject", [&] {
    // The held objects' names are read against one index of the part's
    // history: editing changes features, not the history.
    const ZYLMfDecodeScope decoding(HistoryOf(Feature()));
    ZYLSpecObject* chamfer = Feature();
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(chamfer));
    ZYLISpecAttrKey* ribbonKey = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
    for (int x = 1; x <= iObjects.Size(); ++x) {
      // Read again for each object, because the previous one may have taken a ribbon out of the
      // list.
      const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
      bool found = false;
      for (size_t j = 0; j < ribbons.size() && !found; ++j) {
        std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbons[j]);
        for (int k = 1; k <= objects->Size() && !found; ++k) {
          if (!SameBRep(iObjects[x], (*objects)[k])) continue;
          found = true;
          ZYLISpecAttrAccess_var ribbonAccess(ribbons[j].Get());
          // Removal is by position, and k is valid because the objects were read just before and
          // the search stops after one removal.
          ribbonAccess->RemovePosition(ZYLKeySetSolidShaping::GetKeyChamferRibbonObjectList(ribbonAccess.Get()), k);
          ZYLMfRemoveDescendant(ZYLPrtFFeature(ribbons[j]), (*objects)[k]);
          // The list was read before the removal, so size 1 means the ribbon is now empty. The
          // first ribbon is kept even then: it carries the lengths and side, and AddObject can use
          // it again.
          if (objects->Size() == 1 && j > 0) {
            access->RemoveSpecObject(ribbonKey, ribbons[j].Get());
            ZYLMfRemoveDescendant(chamfer, ribbons[j]);
          }
        }
      }
    }
  });
}

double ZYLPrtChamfer::GetLength1() {
  return Traced("GetLength1", [&] {
    ZYLPrtTrace().TraPutLN("Longueur");
    ZYLCkeParm* parm = GetLength1Parm();
    // A chamfer without ribbons has no parameter and answers 0.
    return parm ? parm->GetValueStored() : 0.0;
  });
}

ZYLCkeParm* ZYLPrtChamfer::GetLength1Parm() {
  return Traced("GetLength1Parm", [&]() -> ZYLCkeParm* {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    return ribbons.empty() ? nullptr : RibbonOf(ribbons.front())->GetLength1Parm();
  });
}

double ZYLPrtChamfer::GetLength2() {
  return Traced("GetLength2", [&] {
    ZYLPrtTrace().TraPutLN("Longueur");
    // The same rule as in AddObject: mode 0 reads the second length, any other mode the angle.
    ZYLCkeParm* parm = GetMode() == TwoLengths ? GetLength2Parm() : GetAngleParm();
    return parm ? parm->GetValueStored() : 0.0;
  });
}

ZYLCkeParm* ZYLPrtChamfer::GetLength2Parm() {
  return Traced("GetLength2Parm", [&]() -> ZYLCkeParm* {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    return ribbons.empty() ? nullptr : RibbonOf(ribbons.front())->GetLength2Parm();
  });
}

ZYLCkeParm* ZYLPrtChamfer::GetAngleParm() {
  return Traced("GetAngleParm", [&]() -> ZYLCkeParm* {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    return ribbons.empty() ? nullptr : RibbonOf(ribbons.front())->GetAngleParm();
  });
}

namespace {

// The ribbons' common value of that attribute: the last ribbon's own
// answer when the walk ends on an agreement, else the default.
template <class Key, class Own>
int CommonValue(const std::vector<ZYLISpecObject_var>& iRibbons, Key iKey, Own iOwn, int iDefault) {
  ZYLPrtTrace().TraPutLN(("hRibbonList->GetListSize() " + std::to_string(iRibbons.size())).c_str());
  ZYLPrtChamferCommon common;
  for (const ZYLISpecObject_var& ribbon : iRibbons) {
    ZYLISpecAttrAccess_var access(ribbon.Get());
    // The fold compares stored values, not the getters' answers, so an undefined value is not
    // taken for the default it would be answered as.
    common.Add(access->GetInteger(iKey(access.Get())));
  }
  if (!common.Agreed()) return iDefault;
  // The getter is asked rather than the fold, so the ribbon's own default applies. Reading back()
  // needs at least one ribbon: an empty walk must not count as an agreement.
  return iOwn(RibbonOf(iRibbons.back()));
}

}  // namespace

int ZYLPrtChamfer::GetPropagation() {
  return Traced("GetPropagation", [&] {
    return CommonValue(Ribbons(), ZYLKeySetSolidShaping::GetKeyChamferRibbonPropagation,
                       [](const ZYLIPrtChamferRibbon_var& iRibbon) { return iRibbon->GetPropagation(); }, 0);
  });
}

int ZYLPrtChamfer::GetMode() {
  return Traced("GetMode", [&] {
    // Example: ribbons storing 0 and 0 answer the last one's mode, 0; ribbons storing 0 and 1
    // answer 1.
    return CommonValue(Ribbons(), ZYLKeySetSolidShaping::GetKeyChamferRibbonMode,
                       [](const ZYLIPrtChamferRibbon_var& iRibbon) { return iRibbon->GetMode(); }, LengthAndAngle);
  });
}

int ZYLPrtChamfer::GetReferenceFace() {
  return Traced("GetReferenceFace", [&] {
    // Taken from the first ribbon without looking for a common value, since the sides of adjoining
    // ribbons may rightly differ.
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    return ribbons.empty() ? 0 : RibbonOf(ribbons.front())->GetReferenceFace();
  });
}

ZYLListVal<ZYLISpecObject_var>* ZYLPrtChamfer::GetObject() {
  return Traced("GetObject", [&] {
    // Held by a unique_ptr until the end, so an exception while reading a ribbon does not leak the
    // list; release then passes it to the caller, who deletes it. Objects follow ribbon order, so
    // the first one is the name Build reports.
    auto all = std::make_unique<ZYLPrtObjects>();
    for (const ZYLISpecObject_var& ribbon : Ribbons()) {
      std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbon);
      for (int i = 1; i <= objects->Size(); ++i) all->Append((*objects)[i]);
    }
    return all.release();
  });
}
