/*
 * Makes the limit types and their instances, with a limit's type and length held as parameters.
 * CreateLimit gets the startup, instantiates it and hands the new limit to ValueEnum, and the form
 * with a length also to ValueOffset. Both Value methods store the parameter's literal in an
 * attribute and make it a descendant of the limit. "SimpleLimit" has to exist on the container
 * before "Limit" can be defined.
 */
#include "ZYLPrtFSimpleLimit.h"

#include <string>
#include <vector>

#include "ZYLCkeEnumType.h"
#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

namespace {

// The enumerations' first and reset values (the Parameters' own meanings).
constexpr int LimitTypeInitialValue = 1;
constexpr int LimitTypeSetting = 0;
constexpr double LimitLengthInitialValue = 0.0;

// Keeps the order of the list given, which becomes the order of the values in the enumerated type.
std::vector<std::string> Names(std::initializer_list<const ZYLUnicodeString*> iNames) {
  std::vector<std::string> names;
  for (const ZYLUnicodeString* name : iNames) names.emplace_back(name->ConvertToChar());
  return names;
}

}  // namespace

ZYLISpecObject_var ZYLPrtFSimpleLimit::CreateLimitStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSimpleLimit::CreateLimitStartUp");
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strSimpleLimit)) return ZYLPrtFHandler(found);
  // Looked up only: unlike the other factories' base types, this one is not asked of the
  // mechanical startups factory when it is missing.
  ZYLSpecObject* internal = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfInternalFeature));
  if (!internal) return ZYLISpecObject_var();
  // Reached only when the startup is missing, so a "SimpleLimit" found is taken to mean that its
  // enumerated type is there too.
  ZYLCkeCreateEnumType(iContainer, strSweepLimitType.Std(),
                       Names({&strNone, &strUpToNext, &strUpToLast, &strUpToPlane, &strUpToSurface}));
  ZYLSpecObject* startup = ZYLPrtFNewStartUp(iContainer, strSimpleLimit, internal);
  ZYLPrtFDeclare(startup, strType, tk_specobject, ZYLPrtFInput);
  ZYLPrtFDeclare(startup, strInit, tk_specobject, ZYLPrtFInput);
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
  return ZYLPrtFHandler(startup);
}

ZYLISpecObject_var ZYLPrtFSimpleLimit::CreateLimit(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iLimitType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSimpleLimit::CreateLimit");
  // A virtual call: on a ZYLPrtFLimit object this inherited form gets the "Limit" startup and so
  // makes a "Limit" without valuing its length.
  ZYLISpecObject_var startup = CreateLimitStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  ZYLISpecObject_var limit = ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFeature(startup), iContainer));
  ValueEnum(iContainer, ZYLPrtFParmFactory(iContainer), limit, iLimitType);
  return limit;
}

int ZYLPrtFSimpleLimit::ValueEnum(ZYLFeatContainer* iContainer, ZYLCkeParmFactory* iFactory,
                                  const ZYLISpecObject_var& iLimit, const ZYLUnicodeString& iLimitType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSimpleLimit::ValueEnum");
  // iLimitType serves twice: it finds the enumerated type's startup here and names the parameter
  // below.
  const std::vector<std::string> values = ZYLCkeEnumTypeValues(ZYLPrtFFindStartUp(iContainer, iLimitType));
  if (!iFactory || !iLimit || values.empty()) return 0;
  ZYLCkeParm* type = iFactory->CreateEnum(iLimitType.Std(), values, LimitTypeInitialValue);
  // The setting is the same for each enumerated type and does not depend on what the caller wants
  // the limit to be.
  type->Valuate(LimitTypeSetting);
  ZYLISpecAttrAccess_var access(iLimit.Get());
  // The attribute refers to the parameter's literal, while the descendant link below makes the
  // limit its owner; neither call replaces the other.
  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeySimpleLimitType(access.Get()),
                        ZYLPrtFHandler(type->GetLiteral()).Get());
  ZYLPrtFAddDescendant(ZYLPrtFFeature(iLimit), type->GetLiteral());
  return 1;
}

ZYLISpecObject_var ZYLPrtFLimit::CreateLimitStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFLimit::CreateLimitStartUp");
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strLimit)) return ZYLPrtFHandler(found);
  // Does not create the parent type: ZYLPrtFSimpleLimit::CreateLimitStartUp must have succeeded on
  // this container beforehand, otherwise the handler is empty.
  ZYLSpecObject* simple = ZYLPrtFFindStartUp(iContainer, strSimpleLimit);
  if (!simple) return ZYLISpecObject_var();
  ZYLCkeCreateEnumType(iContainer, strPrismLimitType.Std(),
                       Names({&strDimension, &strUpToNext, &strUpToLast, &strUpToPlane, &strUpToSurface}));
  // Differs from the prism's list at both ends: strBlind stands first in place of strDimension,
  // and strThruNext is added as a sixth value.
  ZYLCkeCreateEnumType(iContainer, strHoleLimitType.Std(),
                       Names({&strBlind, &strUpToNext, &strUpToLast, &strUpToPlane, &strUpToSurface, &strThruNext}));
  ZYLSpecObject* startup = ZYLPrtFNewStartUp(iContainer, strLimit, simple);
  ZYLPrtFDeclare(startup, strLength, tk_specobject, ZYLPrtFInput);
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
  return ZYLPrtFHandler(startup);
}

ZYLISpecObject_var ZYLPrtFLimit::CreateLimit(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iLimitType,
                                             double iLength) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFLimit::CreateLimit");
  ZYLISpecObject_var startup = CreateLimitStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  ZYLISpecObject_var limit = ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFeature(startup), iContainer));
  ZYLCkeParmFactory* factory = ZYLPrtFParmFactory(iContainer);
  ValueEnum(iContainer, factory, limit, iLimitType);
  ValueOffset(factory, limit, iLength);
  return limit;
}

void ZYLPrtFLimit::ValueOffset(ZYLCkeParmFactory* iFactory, const ZYLISpecObject_var& iLimit, double iLength) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFLimit::ValueOffset");
  // Without a factory or a limit the length is left unset and the caller is not told.
  if (!iFactory || !iLimit) return;
  ZYLCkeParm* length = iFactory->CreateLength(strLength.Std(), LimitLengthInitialValue);
  ZYLISpecAttrAccess_var access(iLimit.Get());
  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyLimitLength(access.Get()),
                        ZYLPrtFHandler(length->GetLiteral()).Get());
  // The attribute already holds this parameter's literal, so valuing it now is enough: with
  // iLength 25.0 the parameter goes from 0.0 to 25.0.
  length->Valuate(iLength);
  ZYLPrtFAddDescendant(ZYLPrtFFeature(iLimit), length->GetLiteral());
}
