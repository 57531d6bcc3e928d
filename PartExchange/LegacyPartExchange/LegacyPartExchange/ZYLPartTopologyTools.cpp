#include "ZYLPartTopologyTools.h"

#include "ZYLCurve.h"
#include "ZYLDXDumpFace.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIExchangeModel.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLPCurve.h"
#include "ZYLSurface.h"

#include <cmath>
#include <map>
#include <memory>

namespace {
// Two uses of a seam lie on one side when their p-curves meet within this
// share of the diagonal of the face's parameter box (a p-curve this near a
// closed side lies on the seam).
constexpr double kOneSideShare = 1e-6;
// Points compared along the p-curves of a seam's two uses.
constexpr int kSeamSamples = 3;
}  // namespace

double ZYLPartLength(ZYLGeoFactory* iFactory, ZYLCurve* iCurve) {
  if (!iCurve || iCurve->GetLimits().IsEmpty()) return 0.0;
  std::unique_ptr<ZYLMassProperties1D> mass(ZYLDynCreateMassProperties1D(iFactory, iCurve));
  return mass->GetLength();
}

void ZYLPartRemove(ZYLGeoFactory* iFactory, ZYLKRNObject* iObject) {
  if (!iFactory || !iObject) return;
  try {
    iFactory->Remove(iObject, 0);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
  }
}

int ZYLPartSeamUsesOnOneSide(ZYLBody* iBody) {
  if (!iBody) return 0;
  ZYLListPtrZYLCell faces;
  iBody->GetAllCells(faces, 2);
  int offending = 0;
  for (int f = 1; f <= faces.Size(); ++f) {
    auto* face = dynamic_cast<ZYLFace*>(faces[f]);
    if (!face) continue;
    // The sides each edge is used on by the face.
    std::map<ZYLEdge*, int> sides;
    for (int d = 1; d <= face->GetNbDomains(); ++d) {
      ZYLDomain* loop = face->GetDomain(d);
      if (!loop) continue;
      for (int k = 1; k <= loop->GetNbCellUses(); ++k) {
        short orientation = 0;
        auto* edge = dynamic_cast<ZYLEdge*>(loop->GetCell(k, &orientation));
        if (edge && (orientation == 1 || orientation == -1)) sides[edge] |= orientation == 1 ? 1 : 2;
      }
    }
    short geometry = 1;
    ZYLSurface* surface = face->GetSurface(&geometry);
    if (!surface) continue;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    surface->GetLimits().GetExtremities(u0, u1, v0, v1);
    const double span = std::hypot(u1 - u0, v1 - v0);
    for (const auto& [edge, used] : sides) {
      if (used != 3) continue;
      ZYLCrvParam s1, e1, s2, e2;
      short o1 = 2, o2 = 2;
      ZYLPCurve* a = edge->GetGeometryOnFace(face, 1, &o1, &s1, &e1);
      ZYLPCurve* b = edge->GetGeometryOnFace(face, -1, &o2, &s2, &e2);
      if (!a || !b) continue;
      // Only an edge on the surface's seam: a slit of the face has its
      // two uses on one place by right.
      const ZYLSurParam middle = ZYLPartUVAt(a, 0.5 * (s1.GetParam() + e1.GetParam()));
      const auto onSide = [&](bool iClosed, double x, double low, double high) {
        return iClosed && (std::fabs(x - low) <= kOneSideShare * span || std::fabs(x - high) <= kOneSideShare * span);
      };
      if (!onSide(surface->IsClosedU(), middle.GetParamU(), u0, u1) &&
          !onSide(surface->IsClosedV(), middle.GetParamV(), v0, v1))
        continue;
      bool apart = a != b;
      // Both p-curves run over the same stretch of the edge: compare them
      // at the same ratios of it.
      for (int i = 1; apart && i <= kSeamSamples; ++i) {
        const double r = static_cast<double>(i) / (kSeamSamples + 1);
        const double ta = s1.GetParam() + r * (e1.GetParam() - s1.GetParam());
        const double tb = o1 == o2 ? s2.GetParam() + r * (e2.GetParam() - s2.GetParam())
                                   : e2.GetParam() + r * (s2.GetParam() - e2.GetParam());
        const ZYLSurParam pa = ZYLPartUVAt(a, ta), pb = ZYLPartUVAt(b, tb);
        if (std::hypot(pa.GetParamU() - pb.GetParamU(), pa.GetParamV() - pb.GetParamV()) <= kOneSideShare * span)
          apart = false;
      }
      if (!apart) ++offending;
    }
  }
  return offending;
}

ZYLSurParam ZYLPartUVAt(const ZYLPCurve* iPCurve, double iParam) {
  ZYLSurParam p;
  iPCurve->EvalParam(ZYLCrvParam(iParam), p);
  return p;
}

ZYLDXDumpFace* ZYLPartDumpFace() { return DXDumpGetLevel() != 0 ? DXDumpGetFace() : nullptr; }

void ZYLPartEdgeCause(int iCode) {
  if (ZYLDXDumpFace* face = ZYLPartDumpFace()) face->AddEdgeCause(iCode);
}

std::string ZYLPartNameOf(const ZYLBaseUnknown_var& iElement) {
  ZYLIExchangeProperty_var property(iElement.Get());
  if (!property) return {};
  std::unique_ptr<char[]> name(property->GetName());
  if (!name) name.reset(property->GetLabel());
  return name ? std::string(name.get()) : std::string();
}

int64_t ZYLPartIdOf(const ZYLBaseUnknown_var& iElement) {
  int tag = 0;
  ZYLIExchangeProperty_var property(iElement.Get());
  if (property) property->GetTag(tag);
  return tag;
}

void ZYLPartFreeList(ZYLListValZYLBaseUnknown_var* iList) {
  if (!iList) return;
  iList->RemoveAll(1);
  delete iList;
}
