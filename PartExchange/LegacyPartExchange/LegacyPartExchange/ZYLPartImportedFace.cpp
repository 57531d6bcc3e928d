/*
 * Describes a face to the exchange engine in a fixed order: the support surface, then each loop,
 * then the edges of that loop with their p-curves. CreateKZNGX leads and calls CreateEdgesKZNGX
 * once per loop, which leaves the geometry to the base's WalkLoop and attaches engine objects from
 * a callback as each edge is finished. The support has to be ready before the first loop, because
 * the walk works on it. ErrorHandling closes the dump once the outcome is known.
 */
#include "ZYLPartImportedFace.h"

#include "ZYLDXDumpFace.h"
#include "ZYLDXKZEngine.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLPCurve.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartImportedEdge.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartInterface.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTrace.h"
#include "ZYLSurface.h"

#include <memory>
#include <string>
#include <vector>

ZYLImplementClass(ZYLPartImportedFace, ZYLPartImportedFaceBase, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
// The closing false turns off the base's trimmed switch, so the base reads the element through the
// face interface and walks its loops with ZYLPartImportedEdge.
const ZYLPartImportedFaceBase::Variant theFaceVariant{"ZYLPartImportedFace", "ZYLPartImportedFace.Error.FaceCreate",
                                                  "ZYLPartImportedFace.Error.FaceSurf", "ZYLPartImportedFace.Error.Face",
                                                  false};



}  // namespace

ZYLPartImportedFace::ZYLPartImportedFace() : ZYLPartImportedFaceBase(theFaceVariant) {}

ZYLPartImportedFace::~ZYLPartImportedFace() = default;

// Records the failure in the current dump face, if there is one, and closes its report as failed.
// It does not stop the caller, which has to return null itself.
void ZYLPartImportedFace::TraiteEchecCreateKZNGX(int iCause, const char* iText) {
  ZYLPartTracePrint(2, "%s", iText);
  if (ZYLDXDumpFace* face = ZYLPartDumpFace()) {
    face->AddFaceCause(iCause);
    face->WriteReport(0);
  }
}

ZYLMMMObject* ZYLPartImportedFace::CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  ZYLPartTracePrint(2, " ******************************* \n");
  ZYLPartTracePrint(2, " ZYLPartImportedFace::CreateKZNGX \n");
  ZYLPartTracePrint(2, " ******************************* \n");
  try {
    // The dump face is opened before the first step that can fail, because the failure causes
    // below are added to the current one.
    if (DXDumpGetLevel() != 0) DXDumpNewFace(ZYLPartNameOf(iElement).c_str());
    ZYLDXKZEngine* engine = iPart ? iPart->GetDXKZEngine() : nullptr;
    if (!engine) return nullptr;
    auto* face = new ZYLDXKZFace(iElement, engine, ZYLPartIdOf(iElement));
    // Stored before the surface is looked up, so the exits for a missing surface return null while
    // GetMigrationObject still answers this face. The catch block is the one exit that clears it.
    SetMigrationObject(face);
    ZYLPartTracePrint(2, "Transfert de la Surface Support\n");
    ZYLIExchangeFace_var exchangeFace(iElement.Get());
    ZYLIExchangeSurface_var surface = exchangeFace ? exchangeFace->GetSurface() : ZYLIExchangeSurface_var();
    if (!surface) {
      TraiteEchecCreateKZNGX(ZYLDXCauseNoSurface, "<E> MyFace->GetSurface() renvoie NULL_var\n");
      return nullptr;
    }
    IID type{};
    surface->GetSurfaceType(type);
    ZYLPartTracePrint(4, "Reference Surface of the Face Is of Type = %s\n", surface->IsA());
    ZYLBaseUnknown_var surfaceElement(surface.Get());
    _support = StaticMapping().Construct(type);
    if (!_support) {
      ZYLPartMessage(surfaceElement, "ZYLPartImportedFace.Error.FaceSurf");
      TraiteEchecCreateKZNGX(ZYLDXCauseNoSurface, "<E> StaticMapping()->Construct renvoie NULL_var\n");
      return nullptr;
    }
    // This pointer leads into the object behind _support, so _support must stay set while the
    // loops are walked with it.
    auto* imported = dynamic_cast<ZYLPartImportedSurface*>(_support->GetImpl(0));
    if (!imported) {
      ZYLPartMessage(surfaceElement, "ZYLPartImportedFace.Error.FaceSurf");
      TraiteEchecCreateKZNGX(ZYLDXCauseNoSurface, "<E> Surface->GetImpl() renvoie NULL\n");
      return nullptr;
    }
    const int reversed = exchangeFace->IsParamReversed();
    // Has to be set before the loops, since CreateEdgesKZNGX derives the material side from it.
    if (reversed) _IsParamReversed = 1;
    auto* migrationSurface = dynamic_cast<ZYLMMMSurface*>(imported->CreateKZNGX(surfaceElement, iPart));
    const short sense = reversed ? -1 : 1;
    if (reversed)
      if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetReversed();
    if (migrationSurface) face->SetSurface(migrationSurface, sense);
    // The working surfaces the edge walk runs on.
    std::vector<ZYLSurface*> pieces;
    int nU = 0, nV = 0;
    imported->GetC2Surfaces(pieces, nU, nV);
    ZYLPartTracePrint(2, "Transfert des frontieres\n");
    std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops(exchangeFace->EnumLoops());
    if (!loops) return nullptr;
    const int n = loops->Size();
    if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetBoundaryCount(n);
    for (int i = 1; i <= n; ++i) {
      ZYLIExchangeLoop_var loop = (*loops)[i];
      auto* loopObject = new ZYLDXKZLoop(ZYLBaseUnknown_var(loop.Get()), engine, face,
                                         ZYLPartIdOf(ZYLBaseUnknown_var(loop.Get())));
      // The loop joins the face before its edges are made, so the walk fills an object the face
      // already has.
      face->AddLoop(loopObject);
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(CreateEdgesKZNGX(loop, imported, iPart, loopObject, engine));
      // The callback has already given the p-curves to the engine objects, so the list is merely
      // emptied. A null list does not end the face: the remaining loops are still described.
      if (all) all->RemoveAll(1);
      // A lone loop is taken as the outer one without asking. With several, a first loop that is
      // not outer adds a dump cause and the description goes on.
      if (i == 1 && n > 1) {
        short outer = 0;
        if (loop && loop->IsOuterLoop(outer) == S_OK && outer == 0) DXDumpAddFaceCause(ZYLDXCauseOuterLoop);
      }
      if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->NextBoundary();
    }
    return face;
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    TraiteEchecCreateKZNGX(ZYLDXCauseException, "<E> Exception capturee dans ZYLPartImportedFace::CreateKZNGX\n");
    // Cleared so that a half described face is not taken for a finished one.
    SetMigrationObject(nullptr);
    return nullptr;
  }
}

ZYLListValZYLBaseUnknown_var* ZYLPartImportedFace::CreateEdgesKZNGX(ZYLIExchangeLoop_var& iLoop,
                                                                    ZYLPartImportedSurface* iSurface,
                                                                    ZYLPartInterface* iPart, ZYLDXKZLoop* iLoopObject,
                                                                    ZYLMMMEngine* iEngine) {
  try {
    _LoopOnIsopares = 1;
    std::vector<ZYLBaseUnknown_var> edges;
    // These vectors run in step: entry k of each belongs to the same edge use. A use without an
    // edge still gets an entry, an empty handler, so the positions stay aligned.
    std::vector<ZYLIExchangeEdgeUse_var> uses;
    std::vector<int> reversed;
    std::vector<short> loopSenses, curveSenses;
    if (iLoop) {
      std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var> list(iLoop->EnumEdgeUses());
      if (list) {
        for (int i = 1; i <= list->Size(); ++i) {
          ZYLIExchangeEdgeUse_var use = (*list)[i];
          ZYLIExchangeEdge_var edge = use ? use->GetEdge() : ZYLIExchangeEdge_var();
          const short loopSense = use && use->IsOpposedToEdge() ? -1 : 1;
          const short curveSense = edge && edge->IsParamReversed() ? -1 : 1;
          uses.push_back(use);
          edges.emplace_back(edge.Get());
          loopSenses.push_back(loopSense);
          curveSenses.push_back(curveSense);
          // Two opposite turns cancel out: senses -1 and 1 give -1 and the flag 1, while -1 and -1
          // give 1 and the flag 0.
          reversed.push_back(loopSense * curveSense == -1 ? 1 : 0);
        }
      }
    }
    if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetEdgeCount(static_cast<int>(edges.size()));
    const int single = edges.size() == 1 ? 1 : 0;
    // Each edge is walked along its use, and a loop keeps the face's
    // material on its left seen from the face's side: in the parameters of
    // its surface (not turned here), on the left, or on the right for a
    // face running against them (an inverted face turns its loops round).
    _materialSide = _IsParamReversed ? -1 : 1;
    // WalkLoop passes the edge's place in the loop, counted from 1, not its place in the walk. An
    // edge that was put off arrives later with its own index, so edges join the loop object in
    // walk order.
    const auto add = [&](int iIndex, ZYLPartImportedEdgeBase&, ZYLListValZYLBaseUnknown_var& iPCurves) {
      const size_t k = static_cast<size_t>(iIndex - 1);
      const ZYLMMMId id = ZYLPartIdOf(edges[k]);
      // Looking the identifier up first lets neighbouring faces share one migration edge; making a
      // new one each time would leave them unconnected.
      auto* edge = dynamic_cast<ZYLMMMEdge*>(iEngine->Find(id));
      if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetEdgeLoopOrientation(loopSenses[k]);
      if (!edge) edge = new ZYLDXKZEdge(iEngine, id);
      // Each sense has its own place: the use's sense goes with the edge in the loop, the curve's
      // sense with the p-curve on the edge, and their combination into the p-curve itself.
      iLoopObject->AddEdge(edge, loopSenses[k]);
      if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) dump->SetEdgeCurveOrientation(curveSenses[k]);
      std::vector<ZYLPCurve*> pcurves;
      for (int p = 1; p <= iPCurves.Size(); ++p)
        if (auto* pc = dynamic_cast<ZYLPCurve*>(ZYLKRNObject::FromInterface(iPCurves[p].Get()))) pcurves.push_back(pc);
      auto* pcurve = new ZYLDXKZPCurve(pcurves, iEngine, 0, reversed[k]);
      edge->AddPCurve(pcurve, curveSenses[k]);
    };
    return WalkLoop(edges, iSurface, iPart, &reversed, single, false, add);
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

void ZYLPartImportedFace::ErrorHandling(int iStatus, ZYLBaseUnknown_var& iElement,
                                        ZYLIExchangeInterface_var& iExchange, ZYLDXKZEngine*) {
  ZYLIExchangeProperty_var property(iElement.Get());
  if (property) StaticReport()->PutReport(property, iStatus, 1);
  // The report above goes out at every dump level; the rest serves the dump alone.
  if (DXDumpGetLevel() == 0) return;
  ZYLPartInterface* part = iExchange ? dynamic_cast<ZYLPartInterface*>(iExchange->GetImpl(1)) : nullptr;
  if (!part && iExchange) part = dynamic_cast<ZYLPartInterface*>(iExchange->GetImpl(0));
  ZYLDXDumpFace* face = ZYLPartDumpFace();
  if (iStatus == 1) {
    if (face) face->WriteReport(1);
    if (DXDumpGetLevel() == 1) SupressAttribute(part);
  } else {
    if (face) face->WriteReport(0);
    if (DXDumpGetLevel() == 1) {
      // The file has to be written before the marks are removed, because CreateFileNKRN picks its
      // objects by that mark. A success at level 1 needs just the removal.
      CreateFileNKRN(iElement, part);
      SupressAttribute(part);
    }
  }
}
