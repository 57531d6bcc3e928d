#include "ZYLSDM_Adapter.h"

#include "ZYLSDMInterfaces.h"

ZYLImplementClassNoCreate(ZYLSDM_Adapter, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull",
                          "ObjectModelerSDM");
ZYLBindInterface(ZYLImplementationSDM, ZYLSDM_Adapter);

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
