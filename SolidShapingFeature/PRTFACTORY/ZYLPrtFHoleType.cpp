/*
 * Makes the sub-features a hole is built from, its type features and its limit, and reads the
 * part's hole preferences that value them. A startup has to exist before its Create is called,
 * because Create only looks it up, and the startup of the simple type must come before those of
 * its subtypes. Each dimension of a type feature goes from a preference, or its default here,
 * through ZYLPrtFValueParameter to ZYLPrtFHoleRange. The shared state is the part's default-value
 * holder, to which even a read may add an attribute.
 */
#include "ZYLPrtFHoleType.h"

#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLFeatContainer.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtLimit.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

namespace {

// Every parameter of a hole is created with this value, then valued.
constexpr double HoleTypeParmInitial = 1.0;
// Excluded from the range itself, like 0, so the defaults 90 and 120 both lie inside it.
constexpr double HoleAngleHigh = 180.0;
constexpr double HoleAngleStep = 10.0;
constexpr double HoleLengthStep = 1.0;
constexpr double HoleLimitOffset = 0.0;
// A new limit gets this constant and not the bottom angle preference, which only
// ZYLPrtFReadHolePreferences reads in this code.
constexpr double HoleBottomAngle = 120.0;
// Preference defaults of the type features.
constexpr double DefaultCSAngle = 90.0;
// Serves the counterbored, countersunk and counterdrilled types alike, since all three value their
// depth through _ValuateCBDepthAttribute.
constexpr double DefaultCBDepth = 5.0;
constexpr double DefaultCBDiameter = 15.0;

// Goes from the container to its part and from there to the holder. A container without the part
// interface, or without a part, gives null, which callers take as "use the defaults".
ZYLSpecObject* PreferenceHolder(ZYLFeatContainer* iContainer) {
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iContainer));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  return prtPart ? prtPart->GetDefaultValueHolder() : nullptr;
}

}  // namespace

// Answers the stored value only when the holder, the attribute and a value in it are all there;
// every other path answers iDefault.
double ZYLPrtFReadPreference(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iName, int iReal, double iDefault,
                             int* oValued) {
  // Cleared before the first return, so that every path answering the default also reports 0.
  if (oValued) *oValued = 0;
  ZYLSpecObject* holder = PreferenceHolder(iContainer);
  if (!holder) return iDefault;
  ZYLSpecAttribute* key = holder->GetAttrKeyPtr(iName);
  if (!key) {
    // Reading thus changes the part: the attribute now exists without a value. The next read finds
    // the key and stops at the value test, still giving the default, until something values it.
    holder->AddAttribute(iName, iReal ? tk_real : tk_integer, tk_list, ZYLUnicodeString(), ZYLPrtFNeutral);
    return iDefault;
  }
  if (!holder->TestAttributeValue(key)) return iDefault;
  if (oValued) *oValued = 1;
  // Both kinds leave as a double; an int fits exactly, so the caller can cast it back without
  // loss.
  return iReal ? holder->GetDouble(key) : static_cast<double>(holder->GetInteger(key));
}

// Starts from the structure's own defaults and passes each field's current value as the default of
// its read, so a preference without value leaves the field as it was.
ZYLPrtHolePreferences ZYLPrtFReadHolePreferences(ZYLFeatContainer* iContainer) {
  ZYLPrtHolePreferences preferences;
  if (!PreferenceHolder(iContainer)) return preferences;
  auto integer = [iContainer](const ZYLUnicodeString& iName, int& ioValue) {
    ioValue = static_cast<int>(ZYLPrtFReadPreference(iContainer, iName, 0, ioValue));
  };
  integer(strHole_Type, preferences.type);
  integer(strHole_LimitType, preferences.limitType);
  integer(strHole_BottomType, preferences.bottomType);
  integer(strHole_ThreadType, preferences.threadType);
  integer(strHole_AnchorType, preferences.anchorType);
  preferences.diameter = ZYLPrtFReadPreference(iContainer, strHole_Diameter, 1, preferences.diameter);
  preferences.depth = ZYLPrtFReadPreference(iContainer, strHole_Depth, 1, preferences.depth);
  preferences.bottomAngle = ZYLPrtFReadPreference(iContainer, strHole_BottomAngle, 1, preferences.bottomAngle);
  // Tells a stored thread depth from the default, as only a stored one is cut. With a depth of 8,
  // a stored 12 becomes 8 and a stored 6 stays 6, while an unvalued preference leaves 10.
  int valued = 0;
  const double thread = ZYLPrtFReadPreference(iContainer, strHole_THDepth, 1, preferences.threadDepth, &valued);
  // A thread deeper than the hole is cut to the hole's depth; the default is kept.
  if (valued) preferences.threadDepth = thread > preferences.depth ? preferences.depth : thread;
  return preferences;
}

// Keeps the manipulator the parameter already has and replaces only its range and step; one is
// made only when there is none. A null parameter is ignored.
void ZYLPrtFHoleRange(ZYLFeatContainer* iContainer, ZYLCkeParm* iParm, int iAngle) {
  if (!iParm) return;
  ZYLIParmManipulator* manipulator = iParm->GetManipulator();
  if (!manipulator) {
    ZYLCkeParmFactory* factory = ZYLPrtFParmFactory(iContainer);
    // Without a parameter factory a plain manipulator is built directly, so the range is set in
    // either case.
    std::shared_ptr<ZYLCkeParmManipulator> made =
        factory ? factory->CreateManipulator() : std::make_shared<ZYLCkeParmManipulator>();
    iParm->SetManipulator(made);
    manipulator = made.get();
  }
  if (iAngle) {
    manipulator->SetAccurateRange(0.0, ZYLCkeBoundExclusive, HoleAngleHigh, ZYLCkeBoundExclusive);
    manipulator->SetStep(HoleAngleStep);
  } else {
    // The second 0.0 is no limit: ZYLCkeBoundNone leaves lengths open upwards, and only 0 and
    // below are excluded.
    manipulator->SetAccurateRange(0.0, ZYLCkeBoundExclusive, 0.0, ZYLCkeBoundNone);
    manipulator->SetStep(HoleLengthStep);
  }
}

// Answers null, with nothing created or attached, when the parameter factory or the owner is
// missing.
ZYLCkeParm* ZYLPrtFValueParameter(ZYLFeatContainer* iContainer, ZYLSpecObject* iOwner,
                                  const ZYLUnicodeString& iAttribute, int iAngle, const ZYLUnicodeString& iName,
                                  double iInitial, double iStored, int iStoredFirst) {
  ZYLCkeParmFactory* factory = ZYLPrtFParmFactory(iContainer);
  if (!factory || !iOwner) return nullptr;
  // The magnitude is fixed here for good; iInitial is soon overwritten, since exactly one of the
  // two SetValueStored calls below runs.
  ZYLCkeParm* parm =
      iAngle ? factory->CreateAngle(iName.Std(), iInitial) : factory->CreateLength(iName.Std(), iInitial);
  if (iStoredFirst) parm->SetValueStored(iStored);
  // The attribute receives the parameter's literal, not the parameter, and the same literal is
  // then aggregated under the owner.
  iOwner->SetSpecObject(iAttribute.ConvertToChar(), parm->GetLiteral());
  ZYLPrtFAddDescendant(iOwner, parm->GetLiteral());
  if (!iStoredFirst) parm->SetValueStored(iStored);
  ZYLPrtFHoleRange(iContainer, parm, iAngle);
  return parm;
}

// Builds on the startup of the simple type, which must already be in the container: it is not made
// here, and without it the handler is empty.
ZYLISpecObject_var ZYLPrtFHoleType::SubTypeStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                                   std::initializer_list<const ZYLUnicodeString*> iAttributes) {
  // A type already there is answered: a second definition would make another.
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, iType)) return ZYLPrtFHandler(found);
  ZYLSpecObject* simple = ZYLPrtFFindStartUp(iContainer, strHoleSimpleType);
  if (!simple) return ZYLISpecObject_var();
  ZYLSpecObject* startup = ZYLPrtFNewStartUp(iContainer, iType, simple);
  // The attributes are declared before MakeDefinitionReady closes the definition. Their type is
  // strLiteral because ZYLPrtFValueParameter later puts literals into them.
  for (const ZYLUnicodeString* name : iAttributes) ZYLPrtFDeclare(startup, *name, tk_specobject, ZYLPrtFInput, strLiteral);
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
  return ZYLPrtFHandler(startup);
}

ZYLISpecObject_var ZYLPrtFHoleType::Instance(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType) {
  return ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFindStartUp(iContainer, iType), iContainer));
}

ZYLISpecObject_var ZYLPrtFHoleType::CreateStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleType::CreateStartUp");
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strHoleSimpleType)) return ZYLPrtFHandler(found);
  ZYLSpecObject* internal = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfInternalFeature));
  if (!internal) return ZYLISpecObject_var();
  ZYLSpecObject* startup = ZYLPrtFNewStartUp(iContainer, strHoleSimpleType, internal);
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
  return ZYLPrtFHandler(startup);
}

// The simple type has no dimension of its own, so no preference is read and no parameter is made.
ZYLISpecObject_var ZYLPrtFHoleType::Create(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleType::Create");
  return Instance(iContainer, strHoleSimpleType);
}

// The preference is read while the arguments are evaluated, so a missing one is added to the
// holder before the parameter is created.
void ZYLPrtFHoleType::_ValuateCSAngleAttribute(const ZYLISpecObject_var& iType, ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleType::_ValuateCSAngleAttribute");
  ZYLPrtFValueParameter(iContainer, ZYLPrtFFeature(iType), strAngle, 1, strAngle, HoleTypeParmInitial,
                        ZYLPrtFReadPreference(iContainer, strHole_CSAngle, 1, DefaultCSAngle));
}

void ZYLPrtFHoleType::_ValuateCBDepthAttribute(const ZYLISpecObject_var& iType, ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleType::_ValuateCBDepthAttribute");
  ZYLPrtFValueParameter(iContainer, ZYLPrtFFeature(iType), strDepth, 0, strDepth, HoleTypeParmInitial,
                        ZYLPrtFReadPreference(iContainer, strHole_CBDepth, 1, DefaultCBDepth));
}

void ZYLPrtFHoleType::_ValuateCBDiameterAttribute(const ZYLISpecObject_var& iType, ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleType::_ValuateCBDiameterAttribute");
  ZYLPrtFValueParameter(iContainer, ZYLPrtFFeature(iType), strDiameter, 0, strDiameter, HoleTypeParmInitial,
                        ZYLPrtFReadPreference(iContainer, strHole_CBDiameter, 1, DefaultCBDiameter));
}

ZYLISpecObject_var ZYLPrtFHoleTaperedType::CreateStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleTaperedType::CreateStartUp");
  return SubTypeStartUp(iContainer, strHoleTaperedType, {&strAngle});
}

// The taper angle comes from the same preference as the countersink angle, so changing that one
// affects both types.
ZYLISpecObject_var ZYLPrtFHoleTaperedType::Create(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleTaperedType::Create");
  ZYLISpecObject_var type = Instance(iContainer, strHoleTaperedType);
  if (type) _ValuateCSAngleAttribute(type, iContainer);
  return type;
}

ZYLISpecObject_var ZYLPrtFHoleCBType::CreateStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleCBType::CreateStartUp");
  return SubTypeStartUp(iContainer, strHoleCBType, {&strDiameter, &strDepth});
}

// A missing startup ends the creation before any preference is read, so the part's holder is left
// untouched.
ZYLISpecObject_var ZYLPrtFHoleCBType::Create(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleCBType::Create");
  ZYLISpecObject_var type = Instance(iContainer, strHoleCBType);
  if (!type) return type;
  _ValuateCBDiameterAttribute(type, iContainer);
  _ValuateCBDepthAttribute(type, iContainer);
  return type;
}

ZYLISpecObject_var ZYLPrtFHoleCSType::CreateStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleCSType::CreateStartUp");
  return SubTypeStartUp(iContainer, strHoleCSType, {&strAngle, &strDepth});
}

// Takes its depth from the counterbore depth preference; only the angle has a countersink
// preference.
ZYLISpecObject_var ZYLPrtFHoleCSType::Create(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleCSType::Create");
  ZYLISpecObject_var type = Instance(iContainer, strHoleCSType);
  if (!type) return type;
  _ValuateCSAngleAttribute(type, iContainer);
  _ValuateCBDepthAttribute(type, iContainer);
  return type;
}

ZYLISpecObject_var ZYLPrtFHoleCDType::CreateStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleCDType::CreateStartUp");
  return SubTypeStartUp(iContainer, strHoleCDType, {&strDiameter, &strDepth, &strAngle});
}

ZYLISpecObject_var ZYLPrtFHoleCDType::Create(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleCDType::Create");
  ZYLISpecObject_var type = Instance(iContainer, strHoleCDType);
  if (!type) return type;
  _ValuateCBDiameterAttribute(type, iContainer);
  _ValuateCBDepthAttribute(type, iContainer);
  _ValuateCSAngleAttribute(type, iContainer);
  return type;
}

ZYLISpecObject_var ZYLPrtFHoleLimit::CreateLimitStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleLimit::CreateStartUp");
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strHoleLimit)) return ZYLPrtFHandler(found);
  ZYLSpecObject* limit = ZYLPrtFFindStartUp(iContainer, strLimit);
  if (!limit) return ZYLISpecObject_var();
  ZYLSpecObject* startup = ZYLPrtFNewStartUp(iContainer, strHoleLimit, limit);
  // Declared without the strLiteral type that the hole types' attributes carry.
  ZYLPrtFDeclare(startup, strBottomAngle, tk_specobject, ZYLPrtFInput);
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
  return ZYLPrtFHandler(startup);
}

ZYLISpecObject_var ZYLPrtFHoleLimit::Create(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFHoleLimit::Create");
  ZYLISpecObject_var limit =
      ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFindStartUp(iContainer, strHoleLimit), iContainer));
  if (!limit) return limit;
  ZYLCkeParmFactory* factory = ZYLPrtFParmFactory(iContainer);
  ValueEnum(iContainer, factory, limit, strHoleLimitType);
  // Has to come before GetOffsetParm below, which fetches the parameter made here.
  ValueOffset(factory, limit, HoleLimitOffset);
  ZYLIHoleLimit_var hole(limit.Get());
  ZYLICkeParm_var depth = hole ? hole->GetOffsetParm() : ZYLICkeParm_var();
  if (depth && depth->GetParm()) {
    // In a hole limit the inherited offset serves as the depth, so it takes that name and the
    // range of the hole's lengths.
    depth->GetParm()->SetName(strDepth.Std());
    ZYLPrtFHoleRange(iContainer, depth->GetParm(), 0);
  }
  // Attribute and parameter names differ here: the attribute is strBottomAngle, while the
  // parameter in it is named strAngle.
  ZYLPrtFValueParameter(iContainer, ZYLPrtFFeature(limit), strBottomAngle, 1, strAngle, HoleTypeParmInitial,
                        HoleBottomAngle);
  return limit;
}
