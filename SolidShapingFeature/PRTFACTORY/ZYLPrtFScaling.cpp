/*
 * Builds scaling features in two stages: the "Scaling" startup is looked up or defined on the
 * container, then an instance of it is begun and filled. The instance gets its reference first,
 * then a real parameter that carries the factor. A local creation object covers the steps from
 * instantiation on, so Keep has to come after the last step that can raise.
 */
#include "ZYLPrtFScaling.h"

#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

constexpr double ScalingFactorInitial = 1.0;
// Passed for both ends of the range, but the upper end is given with ZYLCkeBoundNone, so this
// value limits the factor from below alone.
constexpr double ScalingFactorBound = 0.0;
constexpr double ScalingFactorStep = 0.1;

}  // namespace

ZYLISpecObject_var ZYLPrtFScaling::CreateScalingStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFScaling::CreateScalingStartUp");
  ZYLSpecObject* contextual = ZYLPrtFBaseStartUp(iContainer, MfContextualFeature);
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strScaling)) return ZYLPrtFHandler(found);
  // Tested after the lookup on purpose: a "Scaling" already present is returned even if the base
  // type could not be had.
  if (!contextual) return ZYLISpecObject_var();
  ZYLPrtTrace().TraPutLN("creation du startup de Scaling");
  return ZYLPrtFHandler(
      ZYLPrtFDefine(iContainer, strScaling, contextual,
                    {{&strRefSupport, tk_specobject, ZYLPrtFInput}, {&strFactor, tk_specobject, ZYLPrtFInput}}));
}

ZYLISpecObject_var ZYLPrtFScaling::CreateScaling(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iReference,
                                                 double iFactor) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFScaling::CreateScaling");
  ZYLISpecObject_var startup = CreateScalingStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  ZYLPrtFCreation creation;
  ZYLSpecObject* scaling = ZYLPrtFBegin(ZYLPrtFFeature(startup), iContainer, creation);
  ZYLPrtTrace().TraPutLN("Valuation de l attribut RefPoint");
  ZYLPrtFSetInput(scaling, strRefSupport, iReference);
  ZYLPrtTrace().TraPutLN("Valuation de l attribut Factor");
  ZYLCkeParmFactory* parms = ZYLPrtFNeededParmFactory(iContainer);
  ZYLCkeParm* factor = ZYLPrtFParameter(parms, scaling, nullptr, ZYLPrtFMagnitude::Real, strFactor,
                                        ScalingFactorInitial, creation, &strFactor);
  // Replaces the initial value: with iFactor 2.5 the parameter is made at 1.0 and then holds 2.5.
  factor->Valuate(iFactor);
  ZYLIParmManipulator* manipulator = ZYLPrtFManipulator(parms, factor);
  manipulator->SetAccurateRange(ScalingFactorBound, ZYLCkeBoundExclusive, ScalingFactorBound, ZYLCkeBoundNone);
  manipulator->SetStep(ScalingFactorStep);
  creation.Keep();
  return ZYLPrtFHandler(scaling);
}
