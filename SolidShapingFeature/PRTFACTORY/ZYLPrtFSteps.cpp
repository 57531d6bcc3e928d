/*
 * Provides the building steps that concrete feature factories chain together, on top of the lookup
 * and undo helpers of ZYLPrtFStartUp. For a startup, ZYLPrtFDefine creates it, declares its
 * attributes and makes it ready. For an instance, ZYLPrtFBegin opens the creation scope, after
 * which the other steps attach children, inputs, parameters and pattern parts to the feature.
 * Steps that make a sub-feature hand it to the scope before linking it, so a failure while linking
 * still removes it. Some steps raise when a part is missing, while the two pattern steps store an
 * empty value instead.
 */
#include "ZYLPrtFSteps.h"

#include <memory>
#include <string>

#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtShape.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

namespace {

const ZYLUnicodeString StepsInternalPatternName("InternalPattern");

// One body for the int and double overloads below. ioValue is passed through by reference, so the
// caller's value going in acts as the fallback when no default replaces it.
template <class Value>
void StepsDefaultValue(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, Value& ioValue) {
  ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(iFeature));
  if (shape)
    shape->GetDefaultValue(iName, ioValue);
  else
    ZYLPrtShape(static_cast<ZYLBaseUnknown*>(iFeature)).GetDefaultValue(iName, ioValue);
}

// Takes the file and line from its caller so that the error names the step that failed and not
// this helper. Being noreturn, it lets callers go on to use the pointer they have just tested.
[[noreturn]] void StepsRaiseMissing(const char* iFile, int iLine) {
  ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), iFile, iLine);
}

}  // namespace

void ZYLPrtFDeclareAll(ZYLSpecObject* iStartUp, std::initializer_list<ZYLPrtFAttribute> iAttributes) {
  for (const ZYLPrtFAttribute& attribute : iAttributes) {
    const ZYLUnicodeString typeName = attribute.typeName ? *attribute.typeName : ZYLUnicodeString();
    // Only a list whose elements are not features needs the direct call. An elementKind of 0 means
    // unspecified and goes through ZYLPrtFDeclare, which makes a list of features; so does
    // tk_specobject. For a kind other than tk_list, elementKind has no effect.
    if (attribute.kind == tk_list && attribute.elementKind && attribute.elementKind != tk_specobject)
      iStartUp->AddAttribute(*attribute.name, tk_list, attribute.elementKind, typeName, attribute.quality);
    else
      ZYLPrtFDeclare(iStartUp, *attribute.name, attribute.kind, attribute.quality, typeName);
  }
}

ZYLSpecObject* ZYLPrtFDefine(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType, ZYLSpecObject* iSuper,
                             std::initializer_list<ZYLPrtFAttribute> iAttributes) {
  ZYLSpecObject* startup = ZYLPrtFNewStartUp(iContainer, iType, iSuper);
  ZYLPrtFDeclareAll(startup, iAttributes);
  // Comes after the declarations, so the definition is made ready with its whole attribute list.
  // It also runs for an empty list, as for a subtype that only inherits.
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
  return startup;
}

ZYLSpecObject* ZYLPrtFBegin(ZYLSpecObject* iStartUp, ZYLFeatContainer* iContainer, ZYLPrtFCreation& ioCreation) {
  // The empty handler means no feature is named to insert after.
  ZYLSpecObject* feature = ZYLPrtFNewFeature(ioCreation, iContainer, iStartUp, ZYLISpecObject_var());
  if (!feature) StepsRaiseMissing(__FILE__, __LINE__);
  return feature;
}

ZYLIPrtFactory_var ZYLPrtFPartFactory(ZYLFeatContainer* iContainer) {
  // A null container is treated like one without a part factory: both end in the raise below.
  ZYLIPrtFactory_var factory(iContainer ? iContainer->GetImpl(0) : nullptr);
  if (!factory) StepsRaiseMissing(__FILE__, __LINE__);
  return factory;
}

void ZYLPrtFSetChild(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, ZYLSpecObject* iChild) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  // A null child is allowed: the attribute is set to nothing and ZYLPrtFAddDescendant ignores it.
  // ZYLPrtFPatternSite depends on this when no site could be made.
  access->SetSpecObject(iKey, ZYLPrtFHandler(iChild).Get());
  ZYLPrtFAddDescendant(iFeature, iChild);
}

void ZYLPrtFSetInput(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const ZYLISpecObject_var& iElement) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  access->SetSpecObject(iKey, iElement.Get());
  // The element belongs to the caller, so unlike a made sub-feature it is not handed to a creation
  // scope here.
  ZYLPrtFAggregateBRep(iFeature, iElement);
}

void ZYLPrtFSetInput(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, const ZYLISpecObject_var& iElement) {
  iFeature->SetSpecObject(iFeature->GetAttrKeyPtr(iName), ZYLPrtFFeature(iElement));
  ZYLPrtFAggregateBRep(iFeature, iElement);
}

ZYLCkeParmFactory* ZYLPrtFNeededParmFactory(ZYLFeatContainer* iContainer) {
  ZYLCkeParmFactory* factory = ZYLPrtFParmFactory(iContainer);
  if (!factory) StepsRaiseMissing(__FILE__, __LINE__);
  return factory;
}

// Makes the parameter, checks it, records it in the scope and only then links it to the feature.
// The attribute receives the parameter's literal, not the parameter object itself.
ZYLCkeParm* ZYLPrtFParameter(ZYLCkeParmFactory* iFactory, ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey,
                             ZYLPrtFMagnitude iMagnitude, const ZYLUnicodeString& iName, double iInitial,
                             ZYLPrtFCreation& ioCreation, const ZYLUnicodeString* iAttribute) {
  ZYLCkeParm* parm = nullptr;
  switch (iMagnitude) {
    case ZYLPrtFMagnitude::Length:
      parm = iFactory->CreateLength(iName.Std(), iInitial);
      break;
    case ZYLPrtFMagnitude::Angle:
      parm = iFactory->CreateAngle(iName.Std(), iInitial);
      break;
    case ZYLPrtFMagnitude::Real:
      parm = iFactory->CreateReal(iName.Std(), iInitial);
      break;
    case ZYLPrtFMagnitude::Integer:
      // The cast drops the fraction, so an initial value of 2.9 gives 2.
      parm = iFactory->CreateInteger(iName.Std(), static_cast<int>(iInitial));
      break;
  }
  // Also catches a magnitude outside the four cases, which leaves parm null.
  if (!parm || !parm->GetLiteral()) StepsRaiseMissing(__FILE__, __LINE__);
  ioCreation.Made(parm->GetLiteral());
  if (iKey) {
    ZYLPrtFSetChild(iFeature, iKey, parm->GetLiteral());
  } else {
    // With neither a key nor a name, the attribute key passed is null; the literal still becomes a
    // descendant.
    iFeature->SetSpecObject(iAttribute ? iFeature->GetAttrKeyPtr(*iAttribute) : nullptr, parm->GetLiteral());
    ZYLPrtFAddDescendant(iFeature, parm->GetLiteral());
  }
  return parm;
}

ZYLIParmManipulator* ZYLPrtFManipulator(ZYLCkeParmFactory* iFactory, ZYLCkeParm* iParm) {
  // Creates a manipulator at most once per parameter, so settings made through an earlier call are
  // not lost by asking again.
  if (!iParm->GetManipulator()) iParm->SetManipulator(iFactory->CreateManipulator());
  return iParm->GetManipulator();
}

void ZYLPrtFDefaultValue(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, int& ioValue) {
  StepsDefaultValue(iFeature, iName, ioValue);
}

void ZYLPrtFDefaultValue(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, double& ioValue) {
  StepsDefaultValue(iFeature, iName, ioValue);
}

void ZYLPrtFPatternSite(ZYLFeatContainer* iContainer, ZYLSpecObject* iPattern, ZYLISpecAttrKey* iKey,
                        ZYLPrtFCreation& ioCreation) {
  ZYLIPrtFactory_var factory(iContainer ? iContainer->GetImpl(0) : nullptr);
  // A missing factory or site does not raise here, in contrast to ZYLPrtFNeeded: the null runs
  // through Made, which ignores it, and ends as an empty attribute.
  ZYLSpecObject* site = factory ? ZYLPrtFFeature(factory->CreateSite()) : nullptr;
  ioCreation.Made(site);
  ZYLPrtFSetChild(iPattern, iKey, site);
}

void ZYLPrtFInternalPattern(ZYLFeatContainer* iContainer, ZYLSpecObject* iPattern, ZYLISpecAttrKey* iKey,
                            ZYLPrtFCreation& ioCreation) {
  ZYLSpecObject* startup = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfShapeFeature));
  // This instance carries a fixed name, whereas ZYLPrtFInstanciate leaves the name empty.
  ZYLSpecObject* shape = startup ? startup->Instanciate(StepsInternalPatternName, iContainer) : nullptr;
  // As the shape is not linked as a descendant, walking the pattern's descendants would not reach
  // it; it is recorded directly.
  ioCreation.Made(shape);
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iPattern));
  access->SetSpecObject(iKey, ZYLPrtFHandler(shape).Get());
}
