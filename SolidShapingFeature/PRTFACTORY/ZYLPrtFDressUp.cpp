/*
 * Holds two jobs the dress-up factories share: getting a feature type, made only when the
 * container lacks it, and giving a new feature a parameter. The type step leaves the attributes to
 * the caller's function. The parameter step reports to the caller's creation scope, which undoes a
 * creation that fails.
 */
#include "ZYLPrtFDressUp.h"

#include <cstring>
#include <memory>

#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLSpecObject.h"

ZYLSpecObject* ZYLPrtFDressUpType(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                  ZYLSpecObject* iSuper, const std::function<void(ZYLSpecObject*)>& iDeclare) {
  // A type found is returned as it stands: iDeclare does not run on it, so an attribute added to
  // iDeclare later does not reach it.
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, iType)) return found;
  if (!iContainer) return nullptr;
  ZYLSpecObject* startup = ZYLPrtFNewStartUp(iContainer, iType, iSuper);
  iDeclare(startup);
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
  return startup;
}

void ZYLPrtFDeclareInteger(ZYLSpecObject* iStartUp, const ZYLUnicodeString& iName, int iDefault) {
  iStartUp->SetInteger(ZYLPrtFDeclare(iStartUp, iName, tk_integer, ZYLPrtFInput), iDefault);
}

ZYLCkeParm* ZYLPrtFMakeParm(ZYLPrtFCreation& ioCreation, ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                            ZYLISpecAttrKey* iKey, ZYLPrtFMagnitude iMagnitude, const ZYLUnicodeString& iName,
                            double iInitial, double iValue,
                            const std::function<void(ZYLIParmManipulator&)>& iManipulate) {
  ZYLCkeParmFactory* factory = ZYLPrtFParmFactory(iContainer);
  if (!factory || !iFeature) return nullptr;
  ZYLCkeParm* parm = iMagnitude == ZYLPrtFMagnitude::Angle ? factory->CreateAngle(iName.Std(), iInitial)
                                                           : factory->CreateLength(iName.Std(), iInitial);
  // Told before the steps below, so that one of them raising finds the parameter already in the
  // scope.
  ioCreation.Made(parm->GetLiteral());
  if (iManipulate) {
    std::shared_ptr<ZYLCkeParmManipulator> manipulator = factory->CreateManipulator();
    iManipulate(*manipulator);
    parm->SetManipulator(manipulator);
  }
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  access->SetSpecObject(iKey, ZYLPrtFHandler(parm->GetLiteral()).Get());
  // Replaces iInitial: a face fillet of radius 12 has its parameter made with 5.0 and ends holding
  // 12.
  parm->SetValueStored(iValue);
  ZYLPrtFAddDescendant(iFeature, parm->GetLiteral());
  return parm;
}

