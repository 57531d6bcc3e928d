// Procedural surface: a surface that another modeler computes (fillets,
// drafts, sweeps ...) held here as its NURBS form under the late type of
// its kind. It is a NURBS surface in every other respect; its late type is
// one of ZYLProceduralLateTypes (the record keeps its index after the
// NURBS data). Set refuses a late type outside that list.
#ifndef ZYLProceduralSurface_h
#define ZYLProceduralSurface_h

#include "ZYLNurbsSurface.h"

// The procedural late types, in this order.
inline constexpr const char* ZYLProceduralLateTypes[] = {
    "ZYLGenericRuledSurfaceKRN", "ZYLGenericFilletKRN",         "ZYLFilletSurfaceKRN",
    "ZYLDraftSurfaceKRN",        "ZYLProcOffsetSurfaceKRN",     "ZYLCircularSweepKRN",
    "ZYLChamferSurfaceKRN",      "ZYLDirectionalSurfaceKRN",    "ZYLLinearTransfoSurfaceKRN",
    "ZYLNonLinearTransfoSurfaceKRN", "ZYLForeignSurfaceKRN"};
inline constexpr int32_t ZYLProceduralLateTypeCount =
    static_cast<int32_t>(sizeof(ZYLProceduralLateTypes) / sizeof(ZYLProceduralLateTypes[0]));

class ZYLProceduralSurface : public ZYLNurbsSurface {
 public:
  int32_t GetType() const override { return ZYLGeoTypeProceduralSurface; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::ProceduralSurface; }
  const char* GetLateTypeName() const override { return ZYLProceduralLateTypes[_kind]; }

  // The index of lateType in ZYLProceduralLateTypes; -1 when it is none.
  static int32_t FindLateType(const char* lateType);
  void SetLateType(const char* lateType);

  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  int32_t _kind = 0;
};

#endif
