#include "ZYLSDM_Adapter.h"

#include "ZYLSDMInterfaces.h"

ZYLImplementClassNoCreate(ZYLSDM_Adapter, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull",
                          "ObjectModelerSDM");
ZYLBindInterface(ZYLImplementationSDM, ZYLSDM_Adapter);

namespace {
constexpr const char* ZYLSDM_AdapterLocatorType = "ZYLSDMN";
constexpr uint32_t ZYLSDM_AdapterLocatorTypeLength = 7;
}  // namespace

const _SEQUENCE_octet& ZYLSDM_Adapter::Type() {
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
    _eventsRequested = true;
    ActivateEvents();
  }
  return manager;
}

_SEQUENCE_octet ZYLSDM_Adapter::GetLocatorType() { return Type(); }

ZYLSDM_Adapter::ZYLSDM_Adapter(SdaiObject* iObject) : _object(iObject) {}
ZYLSDM_Adapter::~ZYLSDM_Adapter() = default;

ZYLSDM_Adapter::ZYLSDM_Adapter(const ZYLSDM_Adapter& iOther)
    : ZYLImplementationAdapter(iOther), _object(iOther._object), _deleted(iOther._deleted) {}

ZYLSDM_Adapter& ZYLSDM_Adapter::operator=(const ZYLSDM_Adapter& iOther) {
  _object = iOther._object;
  _deleted = iOther._deleted;
  return *this;
}

int ZYLSDM_Adapter::IsNull() const { return (_object == nullptr || _deleted) ? 1 : 0; }

SdaiObject* ZYLSDM_Adapter::GetReference() { return _deleted ? nullptr : _object; }
