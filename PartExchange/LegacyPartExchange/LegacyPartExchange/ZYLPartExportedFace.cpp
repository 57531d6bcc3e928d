/*
 * Walks the boundary of a face and builds its loops, giving edges their 3D curves and each loop
 * its directed edge uses. EnumLoops is the driver: it limits an exported copy of the p-curve,
 * passes it to the edge, then adds a use to the current loop. Two maps carry state across the
 * walk, one from original to exported p-curve, the other from exported p-curve to the last edge
 * given it. The invert flag must be set before the first enumeration, because the uses are worked
 * out once and kept by the loops.
 */
#include "ZYLPartExportedFace.h"

#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLPCurve.h"
#include "ZYLPCurve3D.h"
#include "ZYLPartExportedLoop.h"
#include "ZYLPartExportedEdgeUse.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSurface.h"
#include "ZYLTopIterators.h"

#include <memory>
#include <utility>

ZYLImplementClass(ZYLPartExportedFace, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCXFace", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeFace, ZYLPartExportedFace);
ZYLBindInterface(ZYLIExchangeProperty, ZYLPartExportedFace);

namespace {
constexpr const char* kFaceClass = "ZYLPartExportedFace";
const ZYLPartExportedKind kFaceKind{kFaceClass, "ZYLFace", 0, 0, 0, 1};

// The parameter of a vertex point on curve (the curve's low or high end
// when the point does not hold it).
double ParamOn(const ZYLPointOnEdgeCurve* iPoint, const ZYLCurve* iCurve, bool iHigh) {
  ZYLCrvParam param;
  // A missing point, or one that has no parameter on this curve, falls back to the curve's own
  // limit.
  if (iPoint && iPoint->GetParamOnCurve(iCurve, param)) return param.GetParam();
  return iHigh ? iCurve->GetLimits().GetHigh() : iCurve->GetLimits().GetLow();
}

// 1 when the axis system of a cone or a torus is not right-handed.
int LeftHanded(const ZYLSurface* iSurface) {
  const auto* surface = dynamic_cast<const ZYLElementarySurface*>(iSurface);
  // Other surfaces, and a null one, answer 0. A cylinder needs no test, since its exported axis is
  // itself the cross product of its two directions.
  if (!surface || !(dynamic_cast<const ZYLCone*>(surface) || dynamic_cast<const ZYLTorus*>(surface))) return 0;
  // The sign of the triple product decides: directions (1,0,0) and (0,1,0) with axis (0,0,-1) give
  // -1, hence 1.
  return (surface->GetAxisX() ^ surface->GetAxisY()) * surface->GetAxis() > 0.0 ? 0 : 1;
}
}  // namespace

ZYLPartExportedFace::ZYLPartExportedFace() : _property(kFaceKind) {
  ZYLPartTracePrint(4, "*** PURIFY : --> CONSTRUCTOR ZYLPartExportedFace ***\n");
}

ZYLPartExportedFace::~ZYLPartExportedFace() {
  // This drops bare pointers only; the edges are not deleted with the face.
  _exportedEdges.clear();
  ZYLPartTracePrint(4, "*** PURIFY : --> DESTRUCTOR ZYLPartExportedFace ***\n");
}

ZYLPartDefinePropertyAnswers(ZYLPartExportedFace)

ZYLListValZYLIExchangeLoop_var* ZYLPartExportedFace::EnumLoops() {
  // The list is owned here while the walk may raise, then released to the caller, who has to
  // delete it. It is empty when there is no face.
  auto result = std::make_unique<ZYLListValZYLIExchangeLoop_var>();
  ZYLPartExportedRun("EnumLoops", kFaceClass, 0, [&]() -> HRESULT {
    ZYLFace* face = ZYLPartCellOf<ZYLFace>(GetImpl(0));
    if (!face) return S_OK;
    std::unique_ptr<ZYLBoundaryIterator> boundary(face->CreateBoundaryIterator());
    boundary->Reset();
    ZYLPartExportedLoop* current = nullptr;
    bool skip = false;
    std::vector<ZYLPartExportedLoop*> loops;
    while (true) {
      short side = 2, newDomain = 0;
      ZYLDomain* domain = nullptr;
      ZYLCell* cell = boundary->Next(&side, &domain, &newDomain);
      if (!cell) break;
      if (newDomain) {
        skip = false;
        ZYLIExchangeLoop_var loop(static_cast<ZYLBaseUnknown*>(domain));
        if (auto* exported = ZYLPartExportedOf<ZYLPartExportedLoop>(loop)) {
          current = exported;
          result->Append(loop);
          loops.push_back(exported);
          // A loop that already holds uses was filled by an earlier enumeration; skipping its
          // cells prevents duplicate uses.
          skip = exported->HoldsEdgeUses() != 0;
        }
      }
      ZYLIExchangeEdge_var handler(static_cast<ZYLBaseUnknown*>(cell));
      if (skip || !handler) continue;
      auto* edge = ZYLPartExportedOf<ZYLPartExportedEdge>(handler);
      auto* cellEdge = dynamic_cast<ZYLEdge*>(cell);
      if (!edge || !cellEdge) continue;
      edge->ReportFaceProperties(_property.GetRank());
      int useOrientation = 0;
      // -1 means that no face has yet given the edge a curve, so this face supplies it. If the
      // conversion fails, the value stays -1 and the next face tries again.
      if (edge->GetStoredOrientation() == -1) {
        short faceOrientation = 1;
        ZYLSurface* surface = face->GetSurface(&faceOrientation);
        short pcurveOrientation = 1;
        ZYLPCurve* pcurve = cellEdge->GetGeometryOnFace(face, side, &pcurveOrientation, nullptr, nullptr);
        ZYLPointOnEdgeCurve *first = nullptr, *second = nullptr;
        cellEdge->GetVerticesPointsOnEdgeCurve(&first, &second);
        ZYLPCurve* exported = nullptr;
        if (pcurve) {
          double start = ParamOn(first, pcurve, false), end = ParamOn(second, pcurve, true);
          ZYLPartTracePrint(1, "startparam et endparam : %f, %f  .\n", start, end);
          // With orientation -1 the first vertex lies at the higher parameter: 0.8 and 0.2 become
          // 0.2 and 0.8, the ascending order that the limits below require.
          if (pcurveOrientation == -1) std::swap(start, end);
          // The map is searched by the original p-curve. A null export is remembered too, so it is
          // not attempted again.
          auto made = _exportedPCurves.find(pcurve);
          if (made == _exportedPCurves.end())
            made = _exportedPCurves.emplace(pcurve, ZYLCreatePCurveToExport(pcurve, surface, ZYLGeoFactoryOf(pcurve)))
                       .first;
          exported = made->second;
          // Without an ascending range the exported copy keeps the limits it already has.
          if (exported && start < end) exported->SetLimits(ZYLCrvLimits(start, end));
        }
        // The inequality acts as an exclusive or: side -1 without inversion gives 1, side -1 with
        // inversion gives 0, and another side with inversion gives 1.
        useOrientation = (side == -1) != (_InvertOrientation != 0) ? 1 : 0;
        const int pcurveFlag = pcurveOrientation == -1 ? 1 : 0;
        edge->PutGeometryAndOrientation(exported, useOrientation, pcurveFlag, _edgesByPCurve);
        _exportedEdges.push_back(edge);
        // Indexing follows the call above, so the edge finds an earlier edge on the same p-curve
        // and not itself. The newest edge replaces the previous entry.
        if (exported) _edgesByPCurve[exported] = edge;
      } else {
        ZYLPartTracePrint(1, "on a deja une edge on modifie l'edgeuse\n");
        // The second use runs opposite to the first, whichever face made that one: stored 0 gives
        // 1, stored 1 gives 0.
        useOrientation = edge->GetStoredOrientation() == 0 ? 1 : 0;
      }
      ZYLIExchangeEdgeUse_var use(new ZYLPartExportedEdgeUse(handler, useOrientation), ZYLAdopt);
      if (current) current->AddEdgeUse(use);
    }
    // The order is set on every loop collected, including those skipped because they were already
    // filled.
    for (ZYLPartExportedLoop* loop : loops) loop->SetReverseOrder(_InvertOrientation);
    return S_OK;
  });
  return result.release();
}

ZYLIExchangeSurface_var ZYLPartExportedFace::GetSurface() {
  ZYLIExchangeSurface_var result;
  ZYLPartExportedRun("GetSurface", kFaceClass, 0, [&]() -> HRESULT {
    ZYLFace* face = ZYLPartCellOf<ZYLFace>(GetImpl(0));
    if (!face) return S_OK;
    ZYLSurface* surface = face->GetSurface(nullptr);
    if (!surface) return S_OK;
    ZYLPartTracePrint(2, "MyAssociatedSurface de type %s.\n", surface->IsA());
    ZYLPartTracePrint(2, "GeometricRep de type %s.\n", surface->IsA());
    result = ZYLIExchangeSurface_var(static_cast<ZYLBaseUnknown*>(surface));
    // A surface without an exchange form gives an empty handle and a trace, not an error.
    if (!result) ZYLPartTracePrint(3, "The Surface is not Exchangeable ...\n");
    return S_OK;
  });
  return result;
}

// Three independent conditions each flip the answer, so two of them cancel out. Example:
// orientation -1 gives 1, the invert flag turns it to 0, and a left-handed cone turns it back to
// 1.
int ZYLPartExportedFace::IsParamReversed() {
  int result = 0;
  ZYLPartExportedRun("IsParamReversed", kFaceClass, 0, [&]() -> HRESULT {
    ZYLFace* face = ZYLPartCellOf<ZYLFace>(GetImpl(0));
    if (!face) return S_OK;
    short orientation = 1;
    ZYLSurface* surface = face->GetSurface(&orientation);
    ZYLPartTracePrint(2, "Orientation of FacevsSurface : %d .\n", orientation);
    if (orientation == -1) result = 1;
    if (_InvertOrientation) {
      ZYLPartTracePrint(2, "_InvertOrientation \n");
      result = 1 - result;
    }
    if (LeftHanded(surface)) result = 1 - result;
    return S_OK;
  });
  return result;
}
