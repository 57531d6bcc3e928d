// The shape factory's methods that make scalings, mirrors and the three
// patterns.
#include "ZYLMmShapeFactoryExt.h"
#include "ZYLMmShapeFactoryRoad.h"

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtPattern.h"

#include <cmath>

namespace {
using zyl_shape_factory::Entry;
using zyl_shape_factory::Settle;

// A pattern's direction element: the B-rep feature of the referenced
// element, or the element's own feature when it cannot be featurized.
ZYLISpecObject_var TransfoDirection(ZYLMmShapeFactoryExt& iFactory, ZYLMOReference* iElement) {
  // An element that cannot be resolved gives an empty direction and no error, and the pattern
  // methods pass that on to the part factory.
  ZYLISpecObject_var element;
  GetSpecFromReference(iElement, element);
  if (!element) return element;
  ZYLISpecObject_var brep;
  // brep is used only on S_OK, the one status with which FeaturizeR guarantees a feature. Any
  // failure there, for instance an element without the featurize interface, falls back to the
  // element itself.
  return iFactory.FeaturizeR(element, brep) == S_OK ? brep : element;
}
}  // namespace

HRESULT ZYLMmShapeFactoryExt::AddNewScaling(ZYLMOReference* iElement, double iFactor, ZYLMOScaling** oScaling) {
  Entry("AddNewScaling");
  if (!oScaling) return E_INVALIDARG;
  *oScaling = nullptr;
  ZYLISpecObject_var element;
  GetSpecFromReference(iElement, element);
  // The conversion's status is not read; whether an element came decides. Only NaN and infinite
  // factors are refused, so 0 and negative factors reach CreateScaling.
  if (!element || !std::isfinite(iFactor)) return E_INVALIDARG;
  return Settle(Create("AddNewScaling",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& scaling = c.Keep(f.CreateScaling(element, iFactor));
                         return scaling ? c.Query(scaling, oScaling) : E_FAIL;
                       }),
                oScaling);
}

HRESULT ZYLMmShapeFactoryExt::AddNewMirror(ZYLMOReference* iPlane, ZYLMOMirror** oMirror) {
  Entry("AddNewMirror");
  if (!oMirror) return E_INVALIDARG;
  *oMirror = nullptr;
  ZYLISpecObject_var plane;
  GetSpecFromReference(iPlane, plane);
  // A missing plane gives E_FAIL, whereas AddNewScaling answers E_INVALIDARG for a missing
  // element. Scripts can see the difference, so keep the two apart.
  if (!plane) return E_FAIL;
  return Settle(Create("AddNewMirror",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& mirror = c.Keep(f.CreateMirror(plane));
                         // One test for two cases: nothing was made, or what was made is not a
                         // mirror. Both count as an ordinary failure, so the feature is removed
                         // and the exit line is still written.
                         if (!ZYLIMirror_var(mirror.Get())) return E_FAIL;
                         return c.Query(mirror, oMirror);
                       }),
                oMirror);
}

HRESULT ZYLMmShapeFactoryExt::AddNewRectPattern(ZYLBaseDispatch* iFeature, int32_t iFirstCount, int32_t iSecondCount,
                                                double iFirstStep, double iSecondStep, int32_t iFirstRow,
                                                int32_t iSecondRow, ZYLMOReference* iFirstDirection,
                                                ZYLMOReference* iSecondDirection, int32_t iOrientation1,
                                                int32_t iOrientation2, double iAngle, ZYLMORectPattern** oPattern) {
  Entry("AddNewRectPattern");
  if (!oPattern) return E_INVALIDARG;
  *oPattern = nullptr;
  const ZYLISpecObject_var item(iFeature);
  // The feature to repeat is the only input refused here. Directions may be empty, and counts,
  // steps, rows and angle go on unchecked.
  if (!item) return E_INVALIDARG;
  // Both directions are resolved before Create, so the lambda only captures finished features.
  const ZYLISpecObject_var first = TransfoDirection(*this, iFirstDirection);
  const ZYLISpecObject_var second = TransfoDirection(*this, iSecondDirection);
  return Settle(Create("AddNewRectPattern",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // The part factory wants directions and orientations before counts, steps
                         // and rows, unlike the script's order. For counts 3 and 2 with steps 20
                         // and 10, the sixth to ninth arguments are 3, 2, 20, 10. Several
                         // neighbours share a type, so a swapped pair would compile unnoticed.
                         const ZYLISpecObject_var& pattern =
                             c.Keep(f.CreateRectPatt(item, first, second, iOrientation1, iOrientation2, iFirstCount,
                                                     iSecondCount, iFirstStep, iSecondStep, iFirstRow, iSecondRow,
                                                     iAngle));
                         // Checked before the query, so a result that is not a rectangular pattern
                         // fails with the output still null.
                         if (!ZYLIRectPatt_var(pattern.Get())) return E_FAIL;
                         return c.Query(pattern, oPattern);
                       }),
                oPattern);
}

HRESULT ZYLMmShapeFactoryExt::AddNewCircPattern(ZYLBaseDispatch* iFeature, int32_t iRadialCount,
                                                int32_t iAngularCount, double iRadialStep, double iAngularStep,
                                                int32_t iRadialRow, int32_t iAngularRow, ZYLMOReference* iCenter,
                                                ZYLMOReference* iAxis, int32_t iAxialOrientation, double iAngle,
                                                int32_t iInstanceRotation, ZYLMOCircPattern** oPattern) {
  Entry("AddNewCircPattern");
  if (!oPattern) return E_INVALIDARG;
  *oPattern = nullptr;
  const ZYLISpecObject_var item(iFeature);
  if (!item) return E_INVALIDARG;
  ZYLISpecObject_var centre;
  // The centre is used as the reference resolves it, without the B-rep step that the axis gets
  // from TransfoDirection. It may stay empty, as the status is not read.
  GetSpecFromReference(iCenter, centre);
  const ZYLISpecObject_var axis = TransfoDirection(*this, iAxis);
  return Settle(Create("AddNewCircPattern",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // Axis and centre change places here: the script gives the centre first,
                         // CreateCircPatt takes the axis first. Both are features, so the compiler
                         // cannot catch a mix-up. Radial values come before angular ones in each
                         // pair, as in the script's call.
                         const ZYLISpecObject_var& pattern = c.Keep(
                             f.CreateCircPatt(item, axis, centre, iAxialOrientation, iRadialCount, iAngularCount,
                                              iRadialStep, iAngularStep, iRadialRow, iAngularRow, iAngle,
                                              iInstanceRotation));
                         if (!ZYLICircPatt_var(pattern.Get())) return E_FAIL;
                         return c.Query(pattern, oPattern);
                       }),
                oPattern);
}

HRESULT ZYLMmShapeFactoryExt::AddNewUserPattern(ZYLBaseDispatch* iFeature, int32_t iCopies,
                                                ZYLMOUserPattern** oPattern) {
  Entry("AddNewUserPattern");
  if (!oPattern) return E_INVALIDARG;
  *oPattern = nullptr;
  const ZYLISpecObject_var item(iFeature);
  if (!item) return E_INVALIDARG;
  return Settle(Create("AddNewUserPattern",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // The script supplies just the feature and the number of copies. The list
                         // and the last feature are passed empty, so no positions are given at
                         // this point.
                         const ZYLISpecObject_var& pattern =
                             c.Keep(f.CreateUserPatt(item, iCopies, ZYLPrtFeatureList(), ZYLISpecObject_var()));
                         // As for the other patterns, an empty or unsuitable result becomes
                         // E_FAIL, and Create takes the kept feature out of the part again.
                         if (!ZYLIUserPatt_var(pattern.Get())) return E_FAIL;
                         return c.Query(pattern, oPattern);
                       }),
                oPattern);
}
