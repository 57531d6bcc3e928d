/*
 * Builds a plane straight in the output container from an origin, two in-plane directions and
 * parameter limits. CreateInSolidShaping does the whole work and also makes the working surfaces.
 * CreateC2 calls it with the stored element and interface and passes the first surface on as a 1
 * by 1 grid.
 */
#include "ZYLPartImportedPlane.h"

#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"
#include "ZYLPlane.h"

#include <cmath>
#include <memory>

ZYLImplementClass(ZYLPartImportedPlane, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
constexpr const char* kPlaneError = "ZYLPartImportedPlane.Error.Plane";

// Two unit directions of the plane of a unit normal, a fixed pair for each
// normal (the axis least along it gives the first).
void DirectionsOf(const ZYLMathVector& iNormal, ZYLMathVector& oU, ZYLMathVector& oV) {
  // The axis least along a unit normal has a component of at most about 0.577, so what is left of
  // it after projection is never near zero and can be normalised. Ties go to X, then Y. For the
  // normal (0, 0, 1) the seed is X, giving oU = (1, 0, 0) and oV = (0, 1, 0), with oU ^ oV back on
  // the normal.
  const double ax = std::fabs(iNormal.GetX()), ay = std::fabs(iNormal.GetY()), az = std::fabs(iNormal.GetZ());
  const ZYLMathVector seed = ax <= ay && ax <= az ? ZYLMathVector(1, 0, 0)
                             : ay <= az           ? ZYLMathVector(0, 1, 0)
                                                  : ZYLMathVector(0, 0, 1);
  oU = (seed - iNormal * (seed * iNormal)).GetNormalizedVector();
  oV = iNormal ^ oU;
}
}  // namespace

ZYLPartImportedPlane::ZYLPartImportedPlane() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedPlane");
}

ZYLPartImportedPlane::~ZYLPartImportedPlane() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedPlane"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedPlane::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                         ZYLPartInterface* iPart) {
  PutSurfaceAndInterface(iElement, iPart);
  try {
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    ZYLPartCreationFrame frame(factory);
    ZYLIExchangePlane_var plane(iElement.Get());
    ZYLIExchangeSurface_var surface(iElement.Get());
    double o[3] = {0, 0, 0}, n[3] = {0, 0, 0};
    if (!plane || plane->GetPlaneData(o, n, NULL_var) != S_OK) ZYLPartRefuse(iElement, kPlaneError);
    ZYLMathVector normal(n);
    const double length = normal.Norm();
    // Zero, NaN and infinite lengths are all refused, because the division below must yield the
    // unit normal that DirectionsOf relies on.
    if (!(length > 0.0) || !std::isfinite(length)) ZYLPartRefuse(iElement, kPlaneError);
    normal = normal / length;
    if (IsOpposedToGeometry()) {
      normal = -normal;
      ZYLPartTracePrint(4, "Plane Normal inverted Because face inverted IsOpposedToGeometry \n");
    }
    ZYLMathVector u, v;
    DirectionsOf(normal, u, v);
    double du[3] = {0, 0, 0}, dv[3] = {0, 0, 0};
    const double at[2] = {0, 0};
    // The element's own tangents replace the computed pair when they are usable. Zero, parallel
    // and NaN tangents fail the tests below. Each is normalised by itself, so the angle between
    // them is kept.
    if (surface && surface->GetTangents(1, at, du, dv) == S_OK) {
      ZYLMathVector tu(du), tv(dv);
      if (IsOpposedToGeometry()) tu = -tu, tv = -tv;
      // Tangents that make no frame leave the normal's own pair.
      if (tu.Norm() > 0.0 && tv.Norm() > 0.0 && (tu ^ tv).Norm() > 0.0)
        u = tu.GetNormalizedVector(), v = tv.GetNormalizedVector();
    }
    ZYLPartTracePrint(2, "Create Plan in Part :\n");
    ZYLPartTraceName(iElement, 4, "Plane to create in Part:%s\n");
    ZYLPartTracePrint(6, "Origine:X=%f,Y=%f,Z=%f\n", o[0], o[1], o[2]);
    ZYLPartTracePrint(6, "Vecteur Normal:X=%f,Y=%f,Z=%f\n", normal.GetX(), normal.GetY(), normal.GetZ());
    // The square is set up first and ReadParamRange then works on the same arrays, so it stands
    // when the element gives no range: a model size of 1000 gives -1000 to 1000 both ways.
    // ZYLSurLimits takes the two lows before the two highs.
    const double size = factory->GetModelSize();
    double low[2] = {-size, -size}, high[2] = {size, size};
    ReadParamRange(low, high);
    ZYLSurface* made = nullptr;
    // An error from the factory is flushed so that it meets the same refusal as a null plane.
    try {
      made = factory->CreatePlane(ZYLMathPoint(o), u, v, ZYLSurLimits(low[0], low[1], high[0], high[1]));
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
    if (!made) ZYLPartRefuse(iElement, kPlaneError);
    // The frame holds the plane while the working surfaces are made, so an error in that step
    // removes it.
    frame.Append(made);
    CreateWorkingSurfaces(std::vector<ZYLSurface*>{made}, 1, 1);
    return frame.Release();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    FreeWorkingSurfaces();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedPlane::CreateInSolidShaping\n");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}

void ZYLPartImportedPlane::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  ZYLBaseUnknown_var element = GetElement();
  // The unique_ptr frees the list only; the surface taken from its first entry (lists count from
  // 1) is used after that. An error raised by CreateInSolidShaping passes through with ioSurfaces
  // and the counts untouched.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(CreateInSolidShaping(element, GetPartInterface()));
  ZYLSurface* first = list && list->Size() >= 1 ? dynamic_cast<ZYLSurface*>((*list)[1].Get()) : nullptr;
  if (!first) {
    oNU = oNV = 0;
    return;
  }
  ioSurfaces.push_back(first);
  oNU = oNV = 1;
}
