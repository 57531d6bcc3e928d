/*
 * Answers object-modeler questions about one SDAI object by passing them to the run time and
 * converting the results. The object is kept under two pointers, the general one and the same
 * object as an application instance, and a deleted flag hides both. Attribute and type questions
 * start from LiveInstance, so a missing, deleted or non-application object ends in an empty result
 * before the run time is asked. Event subscription waits until a callback manager is first
 * requested, and derived adapters supply the actual subscriptions.
 */
#include "ZYLSDM_Adapter.h"

#include "SdaiSession.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMConvert.h"
#include "ZYLSDMInterfaces.h"

#include <cstring>

ZYLImplementClassNoCreate(ZYLSDM_Adapter, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull",
                          "ObjectModelerSDM");
ZYLBindInterface(ZYLImplementationSDM, ZYLSDM_Adapter);
ZYLBindInterface(SDM_EntityInstance, ZYLSDM_Adapter);

namespace {
constexpr const char* ZYLSDM_AdapterLocatorType = "ZYLSDMN";
constexpr uint32_t ZYLSDM_AdapterLocatorTypeLength = 7;
constexpr const char* ZYLSDM_AdapterEntityInterface = "SDM_Entity";
constexpr const char* ZYLSDM_AdapterAggrInterface = "SDM_AggrInstance";

// The attribute's value as an any; empty when the instance is none.
CORBAAny ZYLSDM_AdapterConvert(const SdaiPrimitiveH& iValue) {
  CORBAAny value;
  iValue >> value;
  return value;
}

// The aggregate of a value bound as SDM_AggrInstance, as an object value.
CORBAAny ZYLSDM_AdapterAggregate(const SdaiPrimitiveH& iValue) {
  CORBAAny value;
  // A value of another type returns empty here, before an aggregate is asked of it.
  if (iValue.UnderlyingTypeCode() != SdaiTypeAggregate) return value;
  if (ZYLBaseUnknown* aggregate = SDMBindInterface(iValue.GetAggr(), ZYLSDM_AdapterAggrInterface)) {
    value = CORBAAny(aggregate);
    // The reference obtained by the binding is given back only after the any has been built from
    // the object.
    aggregate->Release();
  }
  return value;
}

SDM_Boolean ZYLSDM_AdapterAnswer(bool iAnswer) { return iAnswer ? SDM_BooleanTrue : SDM_BooleanFalse; }
}  // namespace

const _SEQUENCE_octet& ZYLSDM_Adapter::Type() {
  // The length is passed explicitly, so the sequence holds the seven letters without the closing
  // zero. It is built once and shared by reference.
  static const _SEQUENCE_octet type(ZYLSDM_AdapterLocatorTypeLength,
                                    reinterpret_cast<const uint8_t*>(ZYLSDM_AdapterLocatorType));
  return type;
}
const char* ZYLSDM_Adapter::StringType() { return ZYLSDM_AdapterLocatorType; }
const char* ZYLSDM_Adapter::OnCreate() { return "EvtCreate"; }
const char* ZYLSDM_Adapter::OnDelete() { return "EvtDelete"; }
const char* ZYLSDM_Adapter::OnDataModify() { return "EvtDataModified"; }

void ZYLSDM_Adapter::remove(int /*iFlag*/) {}
void ZYLSDM_Adapter::ActivateEvents() {}
void ZYLSDM_Adapter::DesactivateEvents() {}
const char* ZYLSDM_Adapter::GetCreateNotification() { return OnCreate(); }
const char* ZYLSDM_Adapter::GetModifyNotification() { return OnDataModify(); }
const char* ZYLSDM_Adapter::GetDeleteNotification() { return OnDelete(); }

ZYLCallbackManager* ZYLSDM_Adapter::GetCallbackManager() {
  ZYLCallbackManager* manager = ZYLImplementationAdapter::GetCallbackManager();
  if (!_eventsRequested) {
    // The flag is set before ActivateEvents, so an override that asks for the manager again does
    // not subscribe a second time. HasCallbackManager reads the same flag.
    _eventsRequested = true;
    ActivateEvents();
  }
  return manager;
}

_SEQUENCE_octet ZYLSDM_Adapter::GetLocatorType() { return Type(); }

// The cast gives null for an object that is not an application instance: attribute questions then
// answer empty while GetReference still returns the object.
ZYLSDM_Adapter::ZYLSDM_Adapter(SdaiObject* iObject)
    : _object(iObject), _instance(dynamic_cast<SdaiAppInstance*>(iObject)) {}
ZYLSDM_Adapter::~ZYLSDM_Adapter() = default;

// The events flag is not copied. A copy starts with false, so its own first GetCallbackManager
// call runs ActivateEvents for it.
ZYLSDM_Adapter::ZYLSDM_Adapter(const ZYLSDM_Adapter& iOther)
    : ZYLImplementationAdapter(iOther),
      _object(iOther._object),
      _instance(iOther._instance),
      _deleted(iOther._deleted) {}

ZYLSDM_Adapter& ZYLSDM_Adapter::operator=(const ZYLSDM_Adapter& iOther) {
  _object = iOther._object;
  _instance = iOther._instance;
  _deleted = iOther._deleted;
  return *this;
}

int ZYLSDM_Adapter::IsNull() const { return (_object == nullptr || IsDeleted()) ? 1 : 0; }

SdaiObject* ZYLSDM_Adapter::GetReference() { return IsDeleted() ? nullptr : _object; }

// Both pointers must change together, because LiveInstance looks only at the second. The deleted
// flag stays as it is, so an adapter already marked keeps answering as empty.
void ZYLSDM_Adapter::SetSdaiReference(SdaiObject* iObject) {
  _object = iObject;
  _instance = dynamic_cast<SdaiAppInstance*>(iObject);
}

SdaiAppInstance* ZYLSDM_Adapter::LiveInstance() const { return IsDeleted() ? nullptr : _instance; }

// A reference that is null or is not an attribute comes out of the cast as null, which the callers
// treat as no attribute.
const SdaiAttr* ZYLSDM_Adapter::AttrOf(SDM_Attr* iAttr) {
  return dynamic_cast<const SdaiAttr*>(ZYLSDMReferenceOf(iAttr));
}

CORBAAny ZYLSDM_Adapter::GetAttr(SDM_Attr* iAttr) {
  SdaiAppInstance* instance = LiveInstance();
  const SdaiAttr* attr = AttrOf(iAttr);
  if (!instance || !attr) return {};
  return ZYLSDM_AdapterConvert(instance->GetAttr(attr));
}

CORBAAny ZYLSDM_Adapter::GetAttr(const char* iName) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance || !iName) return {};
  return ZYLSDM_AdapterConvert(instance->GetAttr(iName));
}

SDM_Boolean ZYLSDM_Adapter::TestAttr(SDM_Attr* iAttr) {
  SdaiAppInstance* instance = LiveInstance();
  const SdaiAttr* attr = AttrOf(iAttr);
  // There is no third answer here: a missing instance gives 0, where IsInstanceOf and IsKindOf
  // give 2.
  return ZYLSDM_AdapterAnswer(instance && attr && instance->TestAttr(attr));
}

SDM_Boolean ZYLSDM_Adapter::TestAttr(const char* iName) {
  SdaiAppInstance* instance = LiveInstance();
  return ZYLSDM_AdapterAnswer(instance && iName && instance->TestAttr(iName));
}

SDM_Boolean ZYLSDM_Adapter::IsInstanceOf(SDM_Entity* iEntity) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance) return SDM_BooleanNoObject;
  return ZYLSDM_AdapterAnswer(instance->IsInstanceOf(dynamic_cast<const SdaiEntity*>(ZYLSDMReferenceOf(iEntity))));
}

SDM_Boolean ZYLSDM_Adapter::IsInstanceOf(const char* iName) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance) return SDM_BooleanNoObject;
  return ZYLSDM_AdapterAnswer(iName && instance->IsInstanceOf(iName));
}

SDM_Boolean ZYLSDM_Adapter::IsKindOf(SDM_Entity* iEntity) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance) return SDM_BooleanNoObject;
  return ZYLSDM_AdapterAnswer(instance->IsKindOf(dynamic_cast<const SdaiEntity*>(ZYLSDMReferenceOf(iEntity))));
}

SDM_Boolean ZYLSDM_Adapter::IsKindOf(const char* iName) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance) return SDM_BooleanNoObject;
  return ZYLSDM_AdapterAnswer(iName && instance->IsKindOf(iName));
}

char* ZYLSDM_Adapter::GetInstanceTypeName() {
  // Uses the general object rather than LiveInstance, so repositories and models have a type name
  // too. The strdup copy must be released with free.
  SdaiObject* object = GetReference();
  return object ? strdup(object->GetInstanceTypeName()) : nullptr;
}

ZYLBaseUnknown* ZYLSDM_Adapter::GetInstanceType() {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance || !instance->GetInstanceType()) return nullptr;
  return SDMBindInterface(instance->GetInstanceType(), ZYLSDM_AdapterEntityInterface);
}

SDM_Logical ZYLSDM_Adapter::IsSame(SDM_EntityInstance* iOther) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance) return SDM_LogicalNoObject;
  // Only an explicit sdaiLFALSE becomes 0. An undecided answer of the run time therefore comes
  // back as 1, just as a true one does.
  return instance->IsSame(ZYLSDMInstanceOf(iOther)) == sdaiLFALSE ? SDM_BooleanFalse : SDM_BooleanTrue;
}

CORBAAny ZYLSDM_Adapter::GetAggrAttr(SDM_Attr* iAttr) {
  SdaiAppInstance* instance = LiveInstance();
  const SdaiAttr* attr = AttrOf(iAttr);
  if (!instance || !attr) return {};
  // An attribute that holds something other than an aggregate gives an empty any, the same result
  // as a missing attribute.
  return ZYLSDM_AdapterAggregate(instance->GetAttr(attr));
}

CORBAAny ZYLSDM_Adapter::GetAggrAttr(const char* iName) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance || !iName) return {};
  return ZYLSDM_AdapterAggregate(instance->GetAttr(iName));
}
