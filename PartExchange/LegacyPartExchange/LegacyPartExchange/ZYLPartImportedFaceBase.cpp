/*
 * Builds the body of a face: the support surface is rebuilt, each loop is walked into p-curves,
 * and the curves either cut the surface's own body or bound a new skin. CreateInSolidShaping
 * leads, calling CreateSupportSurface once and CreateEdges per loop; CreateEdges collects the
 * edges and leaves the walk to WalkLoop. The variant chooses the interfaces, the edge class and
 * the messages. _IsParamReversed must be set before the support is made, while _LoopOnIsopares
 * describes the loop walked last and is read right after it. The helpers raise errors again, and
 * CreateInSolidShaping consumes them and answers null.
 */
#include "ZYLPartImportedFaceBase.h"

#include "ZYLAttrForEntityKo.h"
#include "ZYLBody.h"
#include "ZYLCloneManager.h"
#include "ZYLCurve.h"
#include "ZYLDXDumpFace.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLKRNContainer.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPCurve.h"
#include "ZYLPartContainerMark.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartImportedBSplineSurface.h"
#include "ZYLPartImportedEdge.h"
#include "ZYLPartImportedEdgeOnSurface.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartImportedWorkingCurve.h"
#include "ZYLPartInterface.h"
#include "ZYLPartRelimitShell.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTrace.h"
#include "ZYLDomain.h"
#include "ZYLSkinOperator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

ZYLImplementClassNoCreate(ZYLPartImportedFaceBase, ZYLPartImportedElement, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");

namespace {
// The face build's constants.
constexpr double kFloorFactor = 10.0;
// Largest distance in space allowed between neighbouring p-curves of a skin loop; a wider gap
// abandons the face.
constexpr double kAbandonGap = 0.1;
// Added to the measured gap so that the operator's tolerance lies just above it.
constexpr double kSkinMargin = 1e-10;
constexpr double kFallbackTolerance = 0.1;
// Compared with differences in U and V, so it is in parameter units and not a length. Exceeding it
// adds dump causes but does not stop the build.
constexpr double kParamGap = 0.001;
// Multiplies the resolution to give the largest shortfall at which an outer loop still counts as
// the surface's own border.
constexpr double kPerimeterFactor = 100.0;
// Serves both as the starting value for the largest inner gap and as the least closing gap worth
// recording.
constexpr double kLoop3DGap = 0.1;
constexpr int kStatusFailed = -1;
// Result status of a plane without loops, which has no border to make a face from.
constexpr int kStatusBarePlane = 3;


void FaceCause(int iCode) { DXDumpAddFaceCause(iCode); }
void BoundaryCause(int iCode) {
  if (ZYLDXDumpFace* face = ZYLPartDumpFace()) face->AddBoundaryCause(iCode);
}
void WriteFailed() {
  if (ZYLDXDumpFace* face = ZYLPartDumpFace()) face->WriteReport(0);
}


// Answers null when the object behind the handler is not a p-curve; callers use that to leave the
// entry out.
ZYLPCurve* PCurveOf(const ZYLBaseUnknown_var& iHandler) {
  return dynamic_cast<ZYLPCurve*>(ZYLKRNObject::FromInterface(iHandler.Get()));
}



// The smallest distance between an end of one p-curve and an end of the
// other.
double EndGap(const ZYLPCurve* iA, const ZYLPCurve* iB) {
  // All four pairings of ends are tried, so the directions of the curves do not matter. If one
  // runs from x = 0 to 10 and the other from x = 25 to 10.02 on the same line, the gap is 0.02.
  const ZYLCrvLimits& la = iA->GetLimits();
  const ZYLCrvLimits& lb = iB->GetLimits();
  const ZYLMathPoint a[2] = {iA->Eval(ZYLCrvParam(la.GetLow())), iA->Eval(ZYLCrvParam(la.GetHigh()))};
  const ZYLMathPoint b[2] = {iB->Eval(ZYLCrvParam(lb.GetLow())), iB->Eval(ZYLCrvParam(lb.GetHigh()))};
  double gap = ZYLMathInfinite;
  for (const auto& p : a)
    for (const auto& q : b) gap = std::min(gap, p.DistanceTo(q));
  return gap;
}

}  // namespace

ZYLPartImportedFaceBase::ZYLPartImportedFaceBase(const Variant& iVariant) : _variant(iVariant) {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR %s", _variant.className);
}

ZYLPartImportedFaceBase::~ZYLPartImportedFaceBase() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR %s", _variant.className);
}

// The list belongs to the caller. An element that does not answer the variant's interface gives
// null, which CreateInSolidShaping treats as a face without loops.
ZYLListValZYLIExchangeLoop_var* ZYLPartImportedFaceBase::EnumLoopsOf(const ZYLBaseUnknown_var& iElement) const {
  if (_variant.trimmed) {
    ZYLIExchangeTrimmedSurface_var t(iElement.Get());
    return t ? t->EnumLoops() : nullptr;
  }
  ZYLIExchangeFace_var f(iElement.Get());
  return f ? f->EnumLoops() : nullptr;
}

ZYLIExchangeSurface_var ZYLPartImportedFaceBase::SurfaceOf(const ZYLBaseUnknown_var& iElement) const {
  // An element that is itself a surface is its own support, and this is tried before the variant's
  // interface.
  if (ZYLIExchangeSurface_var s(iElement.Get()); s) return s;
  if (_variant.trimmed) {
    ZYLIExchangeTrimmedSurface_var t(iElement.Get());
    return t ? t->GetSurface() : ZYLIExchangeSurface_var();
  }
  ZYLIExchangeFace_var f(iElement.Get());
  return f ? f->GetSurface() : ZYLIExchangeSurface_var();
}

// An element without the expected interface counts as not reversed.
int ZYLPartImportedFaceBase::IsParamReversedOf(const ZYLBaseUnknown_var& iElement) const {
  if (_variant.trimmed) {
    ZYLIExchangeTrimmedSurface_var t(iElement.Get());
    return t ? t->IsParamReversed() : 0;
  }
  ZYLIExchangeFace_var f(iElement.Get());
  return f ? f->IsParamReversed() : 0;
}

// Answers the support element rather than its geometry. The caller must hold the handler as long
// as it uses the implementation behind it, which gives the created body and the working surfaces.
// An unsupported type or a surface that makes nothing ends in an error, so the caller need not
// test for an empty answer.
ZYLIExchangeElement_var ZYLPartImportedFaceBase::CreateSupportSurface(ZYLIExchangeSurface_var& iSurface,
                                                                      ZYLPartInterface* iPart) {
  try {
    ZYLBaseUnknown_var surface(iSurface.Get());
    ZYLIExchangeProperty_var property(iSurface.Get());
    ZYLPartTracePrint(2, "Create Basis Surface in Part : \n");
    int canonical = 0;
    if (property) {
      const std::string name = ZYLPartNameOf(surface);
      if (!name.empty()) ZYLPartTracePrint(4, "Face on Basis Surface to create in Part : %s \n", name.c_str());
      std::unique_ptr<char[]> label;
      ZYLIExchangeFace_var asFace(iSurface.Get());
      // The dump label comes from the innermost surface: when the surface is also a face with a
      // support of its own, that support's label is used. The same branches set canonical, which
      // matters for B-splines below: a face sets it when such a nested face has no support, a
      // trimmed surface when its support is not a face.
      if (asFace) {
        ZYLIExchangeSurface_var own = asFace->GetSurface();
        if (own) {
          ZYLIExchangeProperty_var ownProperty(own.Get());
          if (ownProperty) label.reset(ownProperty->GetLabel());
        } else {
          label.reset(property->GetLabel());
          if (!_variant.trimmed) canonical = 1;
        }
      } else {
        label.reset(property->GetLabel());
        if (_variant.trimmed) canonical = 1;
      }
      if (ZYLDXDumpFace* dump = ZYLPartDumpFace(); dump && label) dump->SetSurfaceType(label.get());
    }
    IID type{};
    if (iSurface) iSurface->GetSurfaceType(type);
    ZYLPartTracePrint(4, "Reference Surface of the Face Is of Type = %s\n", iSurface ? iSurface->IsA() : "");
    ZYLIExchangeElement_var support = iSurface ? StaticMapping().Construct(type) : ZYLIExchangeElement_var();
    // Ends by throwing, and the code below relies on that: support, imported and list are used
    // without another test. iCount also records zero created surfaces in the dump.
    const auto refuse = [&](int iCause, const char* iKey, bool iCount) {
      FaceCause(iCause);
      if (iCount)
        if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetCreatedSurfaceCount(0);
      ZYLPartMessage(surface, iKey);
      ZYLPartThrow();
    };
    if (!support) refuse(ZYLDXCauseSurfaceType, _variant.faceSurfKey, false);
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list;
    int count = 0;
    // A plane is built through the general element class and counts as one surface. The other
    // types must be imported surfaces, because their orientation and number of working surfaces
    // are needed.
    if (type == IID_ZYLIExchangePlane) {
      ZYLPartTracePrint(4, " The basis Surface is a Plane ... \n");
      auto* plane = dynamic_cast<ZYLPartImportedElement*>(support->GetImpl(0));
      if (plane) list.reset(plane->CreateInSolidShaping(surface, iPart));
      count = 1;
    } else {
      ZYLPartTracePrint(4, " avant The basis Surface is a bspline ... \n");
      auto* imported = dynamic_cast<ZYLPartImportedSurface*>(support->GetImpl(0));
      if (type == IID_ZYLIExchangeBSplineSurface) {
        ZYLPartTracePrint(4, " The basis Surface is a bspline ... \n");
        ZYLPartTracePrint(4, " sab1 ... \n");
        if (auto* bspline = dynamic_cast<ZYLPartImportedBSplineSurface*>(imported))
          bspline->ReconnaissanceCanonicite(canonical);
      }
      if (!imported) {
        ZYLPartTracePrint(4, "<E> Basis Surface Type not supported ... \n");
        refuse(ZYLDXCauseSurfaceType, _variant.faceSurfKey, true);
      }
      // The orientation, like the recognition flag above, is handed over before the surface is
      // built.
      if (_IsParamReversed == 1) imported->SetOpposedToGeometry();
      list.reset(imported->CreateInSolidShaping(surface, iPart));
      count = imported->GetNbOfWorkingSurfaces();
    }
    if (!list) refuse(ZYLDXCauseNoSurface, _variant.faceKey, true);
    if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetCreatedSurfaceCount(count);
    // The list has served as proof that something was made; the surface itself is reached through
    // the support.
    list->RemoveAll(1);
    return support;
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

// Copies the container's objects that carry the ZYLAttrForEntityKo attribute into a temporary
// container and saves that to a file. The temporary container is closed on each way out. Without a
// marked object no file is written, and a failed save is traced but not passed on.
void ZYLPartImportedFaceBase::CreateFileNKRN(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
  if (!factory || !factory->GetContainer()) return;
  std::unique_ptr<ZYLGeoFactoryKRN, void (*)(ZYLGeoFactoryKRN*)> copy(KRNCreateRootContainer(0.001),
                                                                     &KRNCloseRootContainer);
  std::string name = ZYLPartNameOf(iElement);
  // The name is cut at its first digit: "Face12" becomes "Face", so the file is the document's
  // name followed by "Face.NKRN".
  const auto digit = std::find_if(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  name.erase(digit, name.end());
  const std::string file = std::string(iPart->GetDocName().ConvertToChar()) + name + ".NKRN";
  std::vector<ZYLKRNObject*> objects;
  factory->GetContainer()->ListObjects(objects);
  int copied = 0;
  for (ZYLKRNObject* object : objects) {
    if (!object->GetAttribute(ZYLAttrForEntityKo::GetAttributeDef())) continue;
    if (auto* named = dynamic_cast<ZYLBaseUnknown*>(object)) ZYLPartTracePrint(2, "type de l'elem  %s\n", named->IsA());
    ZYLCloneManager copier(copy.get());
    copier.Add(object);
    copier.Run();
    if (_variant.trimmed)
      if (ZYLKRNObject* image = copier.ReadImage(object)) image->SetMode(0);
    ++copied;
  }
  if (copied == 0) return;
  ZYLPartTracePrint(2, "Writing to NKRN File Named : %s \n", file.c_str());
  try {
    // A failure status is turned into an error so that both kinds of failure end in the catch
    // block below.
    if (ZYLSaveKRNContainer(copy.get(), file.c_str()) != S_OK) ZYLPartThrow();
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    ZYLPartTracePrint(3, "<E> *** KRNContainer->WriteFile s'est mal passe !!! ***\n");
  }
}

// Takes the failure marks off all objects of the container. Without this a later dump file would
// pick up the objects of this face again. The objects are listed first, so the walk does not
// depend on what releasing a mark does to the container.
void ZYLPartImportedFaceBase::SupressAttribute(ZYLPartInterface* iPart) {
  ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
  if (!factory || !factory->GetContainer()) return;
  std::vector<ZYLKRNObject*> objects;
  factory->GetContainer()->ListObjects(objects);
  for (ZYLKRNObject* object : objects) {
    ZYLKRNAttribute* mark = object->GetAttribute(ZYLAttrForEntityKo::GetAttributeDef());
    if (!mark) continue;
    object->ReleaseAttribute(mark);
    if (_variant.trimmed) {
      try {
        object->SetMode(0);
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();  // a frozen object keeps its mode
      }
    }
  }
}

// Turns the edges into p-curves, each edge continuing from the working curve the one before it
// left. The list belongs to the caller and follows the order of the walk, which differs from the
// loop's when edges were put off. The answer is null when no edge can start the walk, when a
// computed edge gives no p-curves or no new working curve, or when nothing was made.
ZYLListValZYLBaseUnknown_var* ZYLPartImportedFaceBase::WalkLoop(const std::vector<ZYLBaseUnknown_var>& iEdges,
                                                                ZYLPartImportedSurface* iSurface,
                                                                ZYLPartInterface* iPart,
                                                                const std::vector<int>* iReversed, int iSingle,
                                                                bool iResolveAlternatives, const EdgeDone& iDone) {
  const int count = static_cast<int>(iEdges.size());
  ZYLPartTracePrint(4, "Nombre d' aretes du contour externe = %d \n", count);
  ZYLPartTracePrint(2, "          +++++++++++++++++++++++++++ \n");
  ZYLPartTracePrint(2, "          boucle sur les %d edges   \n", count);
  ZYLPartTracePrint(2, "          +++++++++++++++++++++++++++ \n");
  // Grows by one for each edge put off, and positions above count read from putOff. With four
  // edges and the first one put off, end becomes 5 and position 5 tries edge 1 again.
  int end = count;
  int first = 1;
  struct PutOff {
    std::unique_ptr<ZYLPartImportedEdgeBase> edge;
    int index;
  };
  std::vector<PutOff> putOff;
  std::unique_ptr<ZYLPartImportedWorkingCurve> kept;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> result(nullptr, &ZYLPartFreeList);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> alternatives(nullptr,
                                                                                                       &ZYLPartFreeList);
  ZYLSurParam walkStart, walkEnd;
  // Clears the flag as well, so that a broken loop is not taken for one that runs along
  // isoparametric lines.
  const auto fail = [&] {
    _LoopOnIsopares = 0;
    return nullptr;
  };
  for (int j = 1; j <= end; ++j) {
    std::unique_ptr<ZYLPartImportedEdgeBase> edge;
    int index = j;
    if (j > count) {
      PutOff& p = putOff[static_cast<size_t>(j - count - 1)];
      // The same edge object is tried again, with the state it gathered the first time, under its
      // original index.
      edge = std::move(p.edge);
      index = p.index;
    } else if (_variant.trimmed) {
      edge = std::make_unique<ZYLPartImportedEdgeOnSurface>();
    } else {
      edge = std::make_unique<ZYLPartImportedEdge>();
      // Being first in the loop and being first to compute are separate facts: when edge 1 is put
      // off, edge 2 starts the walk without being the loop's first edge.
      if (j == 1) edge->IsTheFirstEdgeInLoop();
    }
    auto* faceEdge = dynamic_cast<ZYLPartImportedEdge*>(edge.get());
    auto* trimEdge = dynamic_cast<ZYLPartImportedEdgeOnSurface*>(edge.get());
    edge->PutMaterialSide(_materialSide);
    if (first) {
      if (faceEdge) faceEdge->IsTheFirstEdgeToCompute();
      else trimEdge->IsTheFirstEdgeInLoop();
    } else {
      if (faceEdge) faceEdge->IsNotTheFirstEdgeToCompute();
      else trimEdge->IsNotTheFirstEdgeInLoop();
      // The previous working curve is lent to the edge and stays owned by kept until the edge has
      // answered with its own.
      if (kept) edge->PutPrecedentWCForCheminement(kept.get());
    }
    ZYLPartTracePrint(2, "         ====================================== \n");
    ZYLPartTracePrint(2, "         =  DEBUG_UV : Edge N° %d : CreateInSolidShaping   = \n", j);
    ZYLPartTracePrint(2, "         ====================================== \n");
    ZYLBaseUnknown_var element = iEdges[static_cast<size_t>(index - 1)];
    const int reversed = iReversed ? (*iReversed)[static_cast<size_t>(index - 1)] : 0;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> pcurves(
        faceEdge ? faceEdge->CreateInSolidShaping(element, iSurface, iPart, reversed, iSingle)
                 : trimEdge->CreateInSolidShaping(element, iSurface, iPart),
        &ZYLPartFreeList);
    const int status = edge->TranscriptionStatus();
    // This edge cannot start the walk, so it goes to the end of the queue and the next one is
    // tried as the start. The walk gives up once as many edges were put off as the loop has: with
    // four edges, the fourth refusal brings end to 8. A loop of one edge gives up at its first
    // refusal.
    if (status == ZYLPartEdgeNoInit) {
      ZYLPartTracePrint(2, "L'Edge ne peut etre utilisee pour initialiser le cheminement \n");
      if (faceEdge) faceEdge->IsNotTheFirstEdgeToCompute();
      putOff.push_back({std::move(edge), index});
      ++end;
      first = 1;
      if (end >= 2 * count) {
        ZYLPartTracePrint(2, _variant.trimmed ? "Aucune arete du contour ne convient pour initialiser le "
                                                "cheminement. ARG!!! \n"
                                              : "<E> Aucune arete du contour ne convient pour initialiser le "
                                                "cheminement. ARG!!! \n");
        FaceCause(ZYLDXCauseNoStartEdge);
        return nullptr;
      }
    } else if (status == ZYLPartEdgeSkipped) {
      ZYLPartTracePrint(2, "Edge degeneree, on passe a la suivante ... \n");
    } else {
      first = 0;
      if (!pcurves) {
        ZYLPartTracePrint(2, "       =================================================== \n");
        ZYLPartTracePrint(2, "       = BILAN de CreateEdges : Edge N %d a 0 PCurves =\n", j);
        ZYLPartTracePrint(2, "       =================================================== \n");
        return fail();
      }
      ZYLPartImportedWorkingCurve* last = edge->GetPrecedentWCForCheminement();
      // Resetting kept to the pointer it already holds would delete the curve still in use. The
      // test also catches a starting edge that left no working curve, since both pointers are then
      // null.
      if (last == kept.get()) {
        ZYLPartTracePrint(2, _variant.trimmed ? "La WorkingCurve est toujours la meme ce n'est pas normal ... \n"
                                              : "<E> La WorkingCurve est toujours la meme ce n'est pas normal ... \n");
        return fail();
      }
      kept.reset(last);
      if (!result) result.reset(new ZYLListValZYLBaseUnknown_var);
      for (int k = 1; k <= pcurves->Size(); ++k) result->Append((*pcurves)[k]);
      // Entries come in pairs: a p-curve that is also in the result, then its other solution. The
      // start and end kept here belong to the last edge that had such a pair.
      if (ZYLListValZYLBaseUnknown_var* pairs = edge->GetListOfAlternateEdges(); pairs && pairs->Size() > 0) {
        if (!alternatives) alternatives.reset(new ZYLListValZYLBaseUnknown_var);
        for (int k = 1; k <= pairs->Size(); ++k) alternatives->Append((*pairs)[k]);
        ZYLPartTracePrint(2, " AlternateEdge ...");
        walkStart = kept->GetInitDeb();
        walkEnd = kept->GetInitFin();
      }
      // One edge off the isoparametric lines settles the flag for the whole loop.
      if (!edge->IsConfusedWithIsopare()) _LoopOnIsopares = 0;
      ZYLPartTracePrint(2, "       =================================================== \n");
      ZYLPartTracePrint(2, "       = BILAN de CreateEdges : Edge N %d a %d PCurves =\n", j, pcurves->Size());
      ZYLPartTracePrint(2, "       =================================================== \n");
      // Called once the edge's p-curves are in the result, and for each computed edge alone, not
      // for those skipped or put off.
      if (iDone) iDone(index, *edge, *pcurves);
    }
    if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->NextEdge();
  }
  // Chooses between the two solutions of an edge by looking at a neighbour. r stands on the first
  // entry of the current pair, which is compared with the result entries in turn; this needs the
  // pairs to follow the order of the result.
  if (iResolveAlternatives && alternatives && result) {
    int r = 1;
    const int pairs = alternatives->Size();
    for (int p = 1; p <= result->Size() && r + 1 <= pairs; ++p) {
      if ((*result)[p].Get() != (*alternatives)[r].Get()) continue;
      ZYLPCurve* a = PCurveOf((*result)[p]);
      ZYLPCurve* b = PCurveOf((*alternatives)[r + 1]);
      // A single p-curve with an alternative keeps it.
      const int neighbour = p == 1 ? 2 : p - 1;
      if (p == 1) ZYLPartTracePrint(6, "ATTENTION : On a deux solutions pour la 1ere Edge \n");
      else ZYLPartTracePrint(6, "ATTENTION : On a deux solutions pour la %d ieme Edge\n", p);
      ZYLPCurve* c = neighbour <= result->Size() && neighbour != p ? PCurveOf((*result)[neighbour]) : nullptr;
      // Moved on before the test, so a pair that cannot be judged is passed over with the current
      // curve kept. From here the alternative of this pair is at r - 1: for the first pair r goes
      // from 1 to 3 and the alternative is entry 2.
      r += 2;
      if (!a || !b || !c) continue;
      const ZYLSurParam A0 = ZYLPartUVAt(a, a->GetLimits().GetLow()), A1 = ZYLPartUVAt(a, a->GetLimits().GetHigh());
      const ZYLSurParam B0 = ZYLPartUVAt(b, b->GetLimits().GetLow()), B1 = ZYLPartUVAt(b, b->GetLimits().GetHigh());
      const ZYLSurParam C0 = ZYLPartUVAt(c, c->GetLimits().GetLow()), C1 = ZYLPartUVAt(c, c->GetLimits().GetHigh());
      double a0 = 0, a1 = 0, b0 = 0, b1 = 0, c0 = 0, c1 = 0;
      // Two solutions that start at the same U differ in V, so V is compared, and the other way
      // round; when both hold, U is compared. When neither holds, the six values stay 0, the first
      // test below matches and the current curve stays.
      const bool isoU = std::fabs(A0.GetParamU() - B0.GetParamU()) < ZYLEpsilon;
      const bool isoV = std::fabs(A0.GetParamV() - B0.GetParamV()) < ZYLEpsilon;
      if (isoU) {
        a0 = A0.GetParamV(), a1 = A1.GetParamV(), b0 = B0.GetParamV(), b1 = B1.GetParamV(), c0 = C0.GetParamV(),
        c1 = C1.GetParamV();
      }
      if (isoV) {
        a0 = A0.GetParamU(), a1 = A1.GetParamU(), b0 = B0.GetParamU(), b1 = B1.GetParamU(), c0 = C0.GetParamU(),
        c1 = C1.GetParamU();
      }
      // True when either end of a candidate meets either end of the neighbour in the compared
      // parameter.
      const auto touches = [&](double x0, double x1, bool iStrict) {
        for (double x : {x0, x1})
          for (double y : {c1, c0}) {
            const double d = std::fabs(x - y);
            if (iStrict ? d < ZYLEpsilon : d <= ZYLEpsilon) return true;
          }
        return false;
      };
      bool useB = false;
      // The current curve wins if it meets the neighbour; the alternative is taken when it alone
      // does. With the neighbour at U = 0, the current curve at U = 6.28 and the alternative at U
      // = 0, the alternative replaces it.
      if (touches(a0, a1, false)) {
        useB = false;
      } else if (touches(b0, b1, true)) {
        ZYLPartTracePrint(6, "On remplace l'edge dans la liste. \n");
        useB = true;
      } else {
        ZYLPartTracePrint(6, "Pas de solution favorable \n");
        ZYLPartTracePrint(6, " Point Deb solution multiple: [%f, %f]\n", walkStart.GetParamU(), walkStart.GetParamV());
        ZYLPartTracePrint(6, " Point Fin solution multiple: [%f, %f]\n", walkEnd.GetParamU(), walkEnd.GetParamV());
        ZYLPartTracePrint(6, " Confused Wtih U or V : [%d, %d]\n", isoV ? 1 : 0, isoU ? 1 : 0);
        // With no contact to go by, the direction of the walk decides: V rising takes the larger
        // U, U falling the larger V, V falling the smaller U, U rising the smaller V. Together
        // these run counterclockwise round the parameter domain. With V rising, the current curve
        // ending at U = 6.28 and the alternative at U = 0, x is 6.28 and the current curve stays.
        if (isoV) {
          const double x = A1.GetParamU() - B1.GetParamU();
          if (walkEnd.GetParamV() > walkStart.GetParamV()) {
            ZYLPartTracePrint(6, _variant.trimmed ? "Vcroissant => choix de UMax \n" : "V croissant => choix de UMax \n");
            useB = !(x >= 0);
          } else {
            ZYLPartTracePrint(6, "V decroissant => choix de UMin \n");
            useB = !(x <= 0);
          }
        } else {
          const double y = A1.GetParamV() - B1.GetParamV();
          if (walkEnd.GetParamU() > walkStart.GetParamU()) {
            ZYLPartTracePrint(6, "U croissant => choix de VMin \n");
            useB = !(y <= 0);
          } else {
            ZYLPartTracePrint(6, "U decroissant => choix de VMax \n");
            useB = !(y >= 0);
          }
        }
      }
      if (useB) result->Replace(p, (*alternatives)[r - 1]);
    }
  }
  // An empty list is answered as null, so callers have one case to test for.
  if (!result || result->Size() == 0) return nullptr;
  return result.release();
}

// Takes the loop's edges directly, without their uses, so the walk gets no reversal flags. In
// return it settles edges with two solutions, which the migration road leaves open.
ZYLListValZYLBaseUnknown_var* ZYLPartImportedFaceBase::CreateEdges(ZYLIExchangeLoop_var& iLoop,
                                                                   ZYLPartImportedSurface* iSurface,
                                                                   ZYLPartInterface* iPart) {
  try {
    // Starts afresh for each loop; the walk can lower it, and CreateInSolidShaping reads it before
    // the next loop begins.
    _LoopOnIsopares = 1;
    std::vector<ZYLBaseUnknown_var> edges;
    if (iLoop) {
      std::unique_ptr<ZYLListValZYLIExchangeEdge_var> list(iLoop->EnumEdges());
      if (list)
        for (int i = 1; i <= list->Size(); ++i) edges.emplace_back((*list)[i].Get());
    }
    const int count = static_cast<int>(edges.size());
    // 3D closure check: a diagnosis only.
    if (count > 0) {
      // Reads an edge's two ends from its vertices when asked, and falls back to the curve when
      // they are missing or unreadable. The element may itself be the curve or an edge that leads
      // to one.
      const auto ends = [](const ZYLBaseUnknown_var& iEdge, bool iByVertex, ZYLMathPoint oEnds[2]) {
        double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        bool ok = false;
        if (iByVertex) {
          ZYLIExchangeEdge_var e(iEdge.Get());
          ZYLIExchangeVertex_var s = e ? e->GetStartVertex() : ZYLIExchangeVertex_var();
          ZYLIExchangeVertex_var t = e ? e->GetEndVertex() : ZYLIExchangeVertex_var();
          ok = s && t && SUCCEEDED(s->GetPoint(a)) && SUCCEEDED(t->GetPoint(b));
        }
        if (!ok) {
          ZYLIExchangeCurve_var c(iEdge.Get());
          if (!c) {
            ZYLIExchangeEdge_var e(iEdge.Get());
            if (e) c = e->GetCurve();
          }
          ok = c && SUCCEEDED(c->GetEndPoints(a, b));
        }
        oEnds[0] = ZYLMathPoint(a[0], a[1], a[2]);
        oEnds[1] = ZYLMathPoint(b[0], b[1], b[2]);
        return ok;
      };
      const auto gap = [&](const ZYLBaseUnknown_var& iFirst, const ZYLBaseUnknown_var& iSecond) {
        ZYLIExchangeEdge_var second(iSecond.Get());
        const bool byVertex = second && second->GetStartVertex();
        ZYLMathPoint p[2], q[2];
        // Ends that cannot be read count as no gap, so missing data does not produce a diagnosis.
        if (!ends(iFirst, byVertex, p) || !ends(iSecond, byVertex, q)) return 0.0;
        double g = ZYLMathInfinite;
        for (const auto& x : p)
          for (const auto& y : q) g = std::min(g, x.DistanceTo(y));
        ZYLPartTracePrint(6, "Min DistPointPoint = %f\n", g);
        return g;
      };
      // The closing gap is recorded when it exceeds both 0.1 and each gap between consecutive
      // edges. With inner gaps up to 0.3, a closing gap of 0.2 is passed over and one of 0.5 is
      // recorded. A single edge is compared with itself and gives 0.
      double largest = kLoop3DGap;
      for (int k = 2; k <= count; ++k)
        largest = std::max(largest, gap(edges[static_cast<size_t>(k - 2)], edges[static_cast<size_t>(k - 1)]));
      const double closing = gap(edges.back(), edges.front());
      if (closing > largest && closing > kLoop3DGap) {
        ZYLPartTracePrint(2, "<E> Un trou dans la loop 3D est superieur a 0.1\n");
        ZYLPartTracePrint(2, " *Trou dans la loop 3D = %lf*\n", closing);
        FaceCause(ZYLDXCauseOpen3D);
      }
    }
    if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetEdgeCount(count);
    return WalkLoop(edges, iSurface, iPart, nullptr, 0, true, EdgeDone());
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

// Makes the face's body in one of two ways. A curved support with a usable body is cut by its
// loops; a plane, or a support whose body cannot be used, gets a skin built from the p-curves. The
// answer is a new list with the one body, or null; errors are consumed here and show up as null
// and a dump cause.
ZYLListValZYLBaseUnknown_var* ZYLPartImportedFaceBase::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                            ZYLPartInterface* iPart) {
  ZYLPartTracePrint(2, " *************************************** \n");
  ZYLPartTracePrint(2, " %s::CreateInSolidShaping \n", _variant.className);
  ZYLPartTracePrint(2, " *************************************** \n");
  ZYLBody* resultBody = nullptr;
  // The last failure exits put a failed result when both steps were reached. pcurvesMade is
  // lowered at the start of each loop, so it tells whether the current loop got through its walk.
  bool supportMade = false, pcurvesMade = false;
  if (DXDumpGetLevel() != 0) DXDumpNewFace(ZYLPartNameOf(iElement).c_str());
  const bool dumpOne = DXDumpGetLevel() == 1;
  ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
  // Set before any geometry is made and released on success alone, so that it covers everything
  // the build adds.
  ZYLPartContainerMark mark(factory, iElement);
  try {
    ZYLPartTracePrint(2, "  ========================================= \n");
    ZYLPartTracePrint(2, "  %s::CreateSupportSurface \n", _variant.className);
    ZYLPartTracePrint(2, "  ========================================= \n");
    ZYLIExchangeSurface_var support = SurfaceOf(iElement);
    IID type{};
    if (support) support->GetSurfaceType(type);
    const bool plane = type == IID_ZYLIExchangePlane;
    const int reversed = IsParamReversedOf(iElement);
    ZYLPartTracePrint(2, "FACE IsParamReversed = %d \n", reversed);
    // CreateSupportSurface reads this flag to orient the surface, so it must be set first.
    if (reversed) _IsParamReversed = 1;
    ZYLIExchangeElement_var supportElement = CreateSupportSurface(support, iPart);
    supportMade = true;
    // Points into the object behind supportElement, which therefore has to live until the end of
    // the build.
    auto* surface = dynamic_cast<ZYLPartImportedSurface*>(supportElement->GetImpl(0));
    std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops(EnumLoopsOf(iElement));
    // An empty list of loops is no loops.
    if (loops && loops->Size() == 0) loops.reset();
    if (!factory) {
      ZYLPartTracePrint(4, "<E> %s::CreateInSolidShaping: GeoFact == NULL_var\n", _variant.className);
      StaticMapping().PutResult(iElement, NULL_var, kStatusFailed);
      if (dumpOne) SupressAttribute(iPart);
      if (ZYLExchangeErr* err = GetExchangeErr()) err->PutMsg(ZYLPartImportCatalog, "ZYLPartImported.Error.GeomFact");
      return nullptr;
    }
    const double resolution = factory->GetResolution();
    // Lowest tolerance for a skin: a resolution of 0.001 gives 0.01, even when the p-curves meet
    // more closely.
    const double floor = kFloorFactor * resolution;
    const bool relimit = !plane && surface && !surface->IsBodyUnusable();
    std::unique_ptr<ZYLSkinOperator> skin, fallback;
    // Without loops a curved surface's own border is the face's border, so its body is the result.
    // A plane has no border of its own and ends with its own status, without a message.
    if (!loops) {
      if (!plane) {
        ZYLPartTracePrint(4, "ListOfLoop = NULL --> Contour face = Contour surface \n");
        pcurvesMade = true;
        resultBody = surface ? surface->GetCreatedBody() : nullptr;
      } else {
        ZYLPartTracePrint(4, "<W> %s::CreateInSolidShaping: Plan de construction\n", _variant.className);
        if (dumpOne) SupressAttribute(iPart);
        StaticMapping().PutResult(iElement, NULL_var, kStatusBarePlane);
        return nullptr;
      }
    } else {
      const int n = loops->Size();
      if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetBoundaryCount(n);
      std::vector<ZYLPCurve*> accumulated;
      std::vector<int> counts;
      // Stays at the first positive answer; later loops are then not asked.
      short outerFound = 0;
      int outerIndex = 1;
      ZYLPartTracePrint(4, "Nombre de contours de la face = %d \n", n);
      ZYLPartTracePrint(2, "   -> %s::boucle sur les %d loop\n", _variant.className, n);
      ZYLPartTracePrint(2, "   ==============================================\n");
      for (int j = 1; j <= n; ++j) {
        ZYLPartTracePrint(2, "    = DEBUG_UV : Loop N° %d =>CreateEdges\n ", j);
        ZYLPartTracePrint(2, "    ========================== \n");
        pcurvesMade = false;
        ZYLIExchangeLoop_var loop = (*loops)[j];
        std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> pcurves(
            CreateEdges(loop, surface, iPart), &ZYLPartFreeList);
        double tol = floor;
        // One loop without p-curves abandons the whole face, including the loops already walked,
        // since a face missing a border would be a different shape.
        if (!pcurves) {
          ZYLPartTracePrint(4, _variant.trimmed ? "<E> Aucune arete n a ete creee pour un contour... \n"
                                                : "<E> Aucune arete n'a ete creee pour un contour... \n");
          StaticMapping().PutResult(iElement, NULL_var, kStatusFailed);
          FaceCause(ZYLDXCauseNoPCurves);
          WriteFailed();
          if (dumpOne) {
            CreateFileNKRN(iElement, iPart);
            SupressAttribute(iPart);
          }
          ZYLPartMessage(iElement, _variant.faceCreateKey);
          return nullptr;
        }
        pcurvesMade = true;
        std::vector<ZYLPCurve*> curves;
        for (int k = 1; k <= pcurves->Size(); ++k)
          if (ZYLPCurve* p = PCurveOf((*pcurves)[k])) curves.push_back(p);
        const int m = static_cast<int>(curves.size());
        if (relimit) {
          bool keep = true;
          if (!outerFound) {
            loop->IsOuterLoop(outerFound);
            ZYLPartTracePrint(2, "Loop number : %d : OuterLoop : %d\n", j, outerFound);
            if (outerFound) {
              outerIndex = j;
              // An outer loop on isoparametric lines that is as long as the surface's first
              // perimeter is the surface's own border and needs no cut. With a resolution of 0.001
              // the allowed shortfall is 0.1: against a perimeter of 40, a loop of 39.95 is
              // dropped and one of 30 is kept.
              if (_LoopOnIsopares) {
                double perimeter = 0;
                for (ZYLPCurve* p : curves) perimeter += ZYLPartLength(factory, p);
                ZYLPartTracePrint(2, "Perimetre de la face = %lf\n", perimeter);
                const double initial = surface ? surface->InitialPerimeter() : 0.0;
                ZYLPartTracePrint(2, "Perimetre de la surface = %lf\n", initial);
                if (initial - perimeter <= kPerimeterFactor * resolution) {
                  ZYLPartTracePrint(2, " LE BORD EXTERNE EST CONFONDU AVEC LA SURFACE ...\n");
                  keep = false;
                } else {
                  ZYLPartTracePrint(2, " LE BORD EXTERNE EST CONFONDU AVEC UNE WORKINGSURFACE ...\n");
                }
              }
            }
          }
          if (keep) {
            // The curves of all kept loops lie in one flat array and counts tells where each loop
            // ends: loops of 4 and 2 curves give six curves and the counts 4 and 2.
            counts.push_back(m);
            accumulated.insert(accumulated.end(), curves.begin(), curves.end());
          }
        } else {
          std::vector<ZYLCrvLimits> limits(static_cast<size_t>(m));
          for (int k = 0; k < m; ++k) {
            limits[static_cast<size_t>(k)] = curves[static_cast<size_t>(k)]->GetLimits();
            // The modulo pairs the last curve with the first, so the closing gap is measured too.
            // The tolerance becomes the largest gap but not less than the floor: a floor of 0.01
            // and gaps of 0.002, 0.03 and 0.004 give 0.03.
            const double g = EndGap(curves[static_cast<size_t>(k)], curves[static_cast<size_t>((k + 1) % m)]);
            ZYLPartTracePrint(6, "Min DistPointPoint = %f\n", g);
            tol = std::max(tol, g);
          }
          ZYLPartTracePrint(6, "=> MAX(E Min(DistPointPoint)) = tol de ZYLSkinOperator = %f\n", tol);
          // The fallback operator works with 0.1 as well, so a wider gap is beyond both operators
          // and the face ends here.
          if (tol > kAbandonGap) {
            ZYLPartTracePrint(2, "PAS LA PEINE D'ALLER PLUS LOIN: Un trou dans la loop est superieur a la tolerance "
                                 "!!!!!\n");
            ZYLPartTracePrint(2, " TROU : %lf - TOL MAX : %lf \n", tol, kAbandonGap);
            if (dumpOne) {
              CreateFileNKRN(iElement, iPart);
              SupressAttribute(iPart);
            }
            StaticMapping().PutResult(iElement, NULL_var, kStatusFailed);
            FaceCause(ZYLDXCauseOpen2D);
            BoundaryCause(ZYLDXCauseOpen2D);
            WriteFailed();
            return nullptr;
          }
          ZYLPartTracePrint(6, "*** Coordonnees 2D des pts debut et fin des edges fournies a ZYLSkinOperator ***\n\n");
          for (int k = 0; k < m; ++k) {
            ZYLPCurve* p = curves[static_cast<size_t>(k)];
            const ZYLSurParam s = ZYLPartUVAt(p, p->GetLimits().GetLow()), e = ZYLPartUVAt(p, p->GetLimits().GetHigh());
            ZYLPartTracePrint(6, "Edge No %d : Debut(%f, %f) Fin(%f, %f)\n", k + 1, s.GetParamU(), s.GetParamV(),
                              e.GetParamU(), e.GetParamV());
            if (k > 0) {
              ZYLPCurve* q = curves[static_cast<size_t>(k - 1)];
              const ZYLSurParam qe = ZYLPartUVAt(q, q->GetLimits().GetHigh());
              // Unlike the gap above, this compares the previous curve's end with this one's
              // start, so it also notices curves that touch but run in the wrong direction. It
              // adds causes and lets the build go on.
              if (std::fabs(qe.GetParamU() - s.GetParamU()) > kParamGap ||
                  std::fabs(qe.GetParamV() - s.GetParamV()) > kParamGap) {
                ZYLPartTracePrint(6, "<E> Trou dans la frontiere\n");
                FaceCause(ZYLDXCauseOpen2D);
                BoundaryCause(ZYLDXCauseOpen2D);
              }
            }
          }
          {
            ZYLPCurve* last = curves.back();
            const ZYLSurParam le = ZYLPartUVAt(last, last->GetLimits().GetHigh());
            const ZYLSurParam fs = ZYLPartUVAt(curves.front(), curves.front()->GetLimits().GetLow());
            if (std::fabs(le.GetParamU() - fs.GetParamU()) > kParamGap ||
                std::fabs(le.GetParamV() - fs.GetParamV()) > kParamGap) {
              ZYLPartTracePrint(6, "<E> Trou dans la frontiere\n");
              FaceCause(ZYLDXCauseOpen2D);
              BoundaryCause(ZYLDXCauseOpen2D);
            }
          }
          // The first loop creates both operators and later loops are added to both. The fallback
          // needs the same loops, because it is run when the first operator raises an error and
          // the curves of earlier loops are gone by then.
          if (!skin) {
            skin = std::make_unique<ZYLSkinOperator>(factory, m, curves.data(), limits.data(), nullptr,
                                                     ZYLBodyFreezeOn, nullptr);
            skin->SetTolerance(tol + kSkinMargin);
            fallback = std::make_unique<ZYLSkinOperator>(factory, m, curves.data(), limits.data(), nullptr,
                                                         ZYLBodyFreezeOn, nullptr);
            fallback->SetTolerance(kFallbackTolerance);
          } else {
            if (tol > floor) skin->SetTolerance(tol + kSkinMargin);
            skin->AddInternalLoop(m, curves.data(), limits.data());
            fallback->AddInternalLoop(m, curves.data(), limits.data());
          }
        }
        if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->NextBoundary();
      }
      if (relimit) {
        ZYLBody* surfaceBody = surface->GetCreatedBody();
        const int kept = static_cast<int>(counts.size());
        // Nothing kept means the face had the one loop that matched the surface's border, so the
        // surface's body is already the face.
        if (kept == 0) {
          resultBody = surfaceBody;
        } else if (surfaceBody && surfaceBody->GetNbDomains() > 0) {
          auto* shell = dynamic_cast<ZYLShell*>(surfaceBody->GetDomain(1));
          // The index counts loops of the face, so it fits the kept ones when none was dropped. If
          // the outer loop was dropped the others are all inner, and 0 says that none is external.
          const int external = outerFound && kept == n ? outerIndex : 0;
          ZYLPartTracePrint(2, " Loop which is external : %d \n", external);
          ZYLBody* newBody = factory->CreateBody();
          std::unique_ptr<ZYLPartRelimitShell> relimitation(CreatePartRelimitShell(
              factory, shell, accumulated.data(), kept, counts.data(), external, surfaceBody, newBody, 0));
          // A body without a domain means the cut gave nothing; the result then stays null and the
          // face is reported as failed below.
          if (newBody->GetNbDomains() >= 1) {
            resultBody = newBody;
          } else {
            ZYLPartTracePrint(2, " NO DOMAIN CREATED FROM RELIMITATION \n");
          }
          // The relimitation was given the surface's body, so it is let go of before that body is
          // removed.
          relimitation.reset();
          factory->Remove(static_cast<ZYLBaseUnknown*>(surfaceBody), 0);
        }
      }
    }
    if (skin) {
      // Runs an operator and checks its body while freezing is off, then turns freezing on and
      // takes the result. A missing body counts as a failed check. A failed check answers null
      // without an error, so it does not lead to the fallback.
      const auto run = [&](ZYLSkinOperator& iOperator, const char* iKo) {
        iOperator.Run();
        iOperator.SetFreezeMode(ZYLBodyFreezeOff);
        ZYLBody* body = iOperator.GetResult();
        const int check = body ? body->Check() : 1;
        ZYLPartTracePrint(2, "RESULTAT RENVOYE PAR LE CHECK DU BODY : %d \n", check);
        if (check != 0) {
          ZYLPartTracePrint(2, "%s", iKo);
          return static_cast<ZYLBody*>(nullptr);
        }
        iOperator.SetFreezeMode(ZYLBodyFreezeOn);
        return iOperator.GetResult();
      };
      try {
        resultBody = run(*skin, "<E> ERROR : RESULT DE SKIN OPERATOR KO ... \n");
      } catch (ZYLErrorException& e) {
        if (!fallback) throw;
        // The first error is dropped because the fallback gets its own try. If that raises too,
        // the outer catch block takes it.
        e.Take()->Flush();
        ZYLPartTracePrint(4, "RATTRAPAGE AVEC NEWSKINOPERATOR !!!\n");
        resultBody = run(*fallback, _variant.trimmed ? "<E> ERROR : RESULT DE SKIN OPERATOR KO ... \n"
                                                     : " ERROR : RESULT DE SKIN OPERATOR KO ... \n");
      }
      // Both operators go before the support's body is removed; the face now stands on the skin's
      // own body, if one was made.
      skin.reset();
      fallback.reset();
      if (surface && surface->GetCreatedBody()) factory->Remove(static_cast<ZYLBaseUnknown*>(surface->GetCreatedBody()), 0);
    }
    if (resultBody) {
      StaticMapping().PutResult(iElement, ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(resultBody)),
                                ZYLPartStatusCreated);
      if (dumpOne) SupressAttribute(iPart);
      auto* list = new ZYLListValZYLBaseUnknown_var;
      list->Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(resultBody)));
      ZYLPartTracePrint(4, "Face created \n");
      // The trimmed variant closes its dump as a success here; for ZYLPartImportedFace that is
      // done by its ErrorHandling with status 1.
      if (_variant.trimmed)
        if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->WriteReport(1);
      ZYLPartTracePrint(2, " ************************************************** \n");
      ZYLPartTracePrint(2, " %s::CreateInSolidShaping terminated \n", _variant.className);
      ZYLPartTracePrint(2, " ************************************************** \n");
      // From here the body belongs to the result, so the mark gives up its hold just before the
      // list is handed over.
      mark.Release();
      return list;
    }
    if (dumpOne) {
      // The file comes before the removal of the marks, which decide what goes into it.
      CreateFileNKRN(iElement, iPart);
      SupressAttribute(iPart);
    }
    if (supportMade && pcurvesMade) StaticMapping().PutResult(iElement, NULL_var, kStatusFailed);
    WriteFailed();
    ZYLPartMessage(iElement, _variant.faceCreateKey);
    return nullptr;
  } catch (ZYLErrorException& e) {
    // The caller gets null instead of the error. No message is put here: the dump cause tells this
    // exit apart from a build that ended without a body.
    e.Take()->Flush();
    if (dumpOne) {
      CreateFileNKRN(iElement, iPart);
      SupressAttribute(iPart);
    }
    if (supportMade && pcurvesMade) StaticMapping().PutResult(iElement, NULL_var, kStatusFailed);
    FaceCause(ZYLDXCauseException);
    WriteFailed();
    return nullptr;
  }
}
