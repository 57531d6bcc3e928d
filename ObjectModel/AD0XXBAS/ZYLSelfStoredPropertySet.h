// Base of the property-set extensions that store their values in a stream
// of their own (the information and the preview sets): the persistence
// operations they do not support, and the reading and writing of one whole
// stream of a storage.
#ifndef ZYLSelfStoredPropertySet_h
#define ZYLSelfStoredPropertySet_h

#include "ZYLIStorageInterfaces.h"

#include <vector>

class ZYLSelfStoredPropertySet : public ZYLBaseUnknown {
 public:
  ZYLSelfStoredPropertySet();
  ~ZYLSelfStoredPropertySet() override;
  ZYLSelfStoredPropertySet(const ZYLSelfStoredPropertySet&) = delete;
  ZYLSelfStoredPropertySet& operator=(const ZYLSelfStoredPropertySet&) = delete;

  // E_NOTIMPL.
  virtual HRESULT GetClassID(CLSID* oId);
  virtual HRESULT IsDirty();
  virtual HRESULT InitNew(ZYLStorage* iStorage);
  virtual HRESULT SaveCompleted(ZYLStorage* iStorage);
  virtual HRESULT HandsOffStorage();
  virtual HRESULT IsLoaded();

  virtual HRESULT Load(ZYLStorage* iStorage) = 0;
  virtual HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags) = 0;

 protected:
  // The values of the set this extension extends (null when it has none).
  ZYLIProperty_var OwnSet() const;
  // Creates (or empties) the stream iName and writes iCount bytes into it;
  // E_FAIL when it cannot be opened, else the write result (iFailure is
  // traced when the write fails).
  static HRESULT WriteWholeStream(ZYLStorage* iStorage, const char* iName, const void* iBytes, uint32_t iCount,
                                  const char* iFailure);
  // Reads the stream iName into oBytes, at most iMaximum bytes of it. The
  // open or statistics failure is returned (iOpenFailureEnd ends the trace of
  // a failed open); E_FAIL for an empty stream, for one shorter than
  // iMinimum, and when fewer bytes come than its statistics promise.
  static HRESULT ReadWholeStream(ZYLStorage* iStorage, const char* iName, const char* iOpenFailureEnd,
                                 uint32_t iMinimum, uint32_t iMaximum, std::vector<uint8_t>& oBytes);
};

#endif
