// The information set ("ZYLInformations"): its six long values Year, Month,
// Day, Hour, Minute and Second live in the 24-byte stream 0x05
// "ZYLInformations" of the storage (six 4-byte signed integers, in the
// writer's byte order). Works only while the switches StoreAppliTimer and
// ActiveProperties are on.
#ifndef ZYLInformationProperty_h
#define ZYLInformationProperty_h

#include "ZYLSelfStoredPropertySet.h"

class ZYLInformationProperty : public ZYLSelfStoredPropertySet {
  ZYLDeclareClass;

 public:
  ZYLInformationProperty();
  ~ZYLInformationProperty() override;

  // The stream's name: the byte 0x05, then "ZYLInformations".
  static const char* StreamName();

  // Defines the six values (kind 3) from the stream. E_FAIL when a switch is
  // off, for a null storage, and for an empty stream or one shorter than 24
  // bytes (nothing is defined then); the open or read failure otherwise.
  HRESULT Load(ZYLStorage* iStorage) override;
  // Writes the six values (a missing value, one without data or of another
  // kind than long or unsigned long counts as 0). E_FAIL when a switch is
  // off, for a null storage or when the stream cannot be made; else the
  // write result.
  HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags) override;
};

#endif
