// Base of the persistent properties a document keeps in the streams of its
// compound file. Each property is written to its stream as one marshalled
// archive buffer (SaveInStream) and read back from it (LoadFromStream); the
// marshalling extension bound to the property's class writes and reads the
// items.
#ifndef ZYLBaseClassProperty_h
#define ZYLBaseClassProperty_h

#include <cstdint>

#include "ZYLBaseUnknown.h"

class ZYLStorage;
class ZYLStream;

class ZYLBaseClassProperty : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLBaseClassProperty() = default;
  ~ZYLBaseClassProperty() override = default;
  ZYLBaseClassProperty(const ZYLBaseClassProperty&) = delete;
  ZYLBaseClassProperty& operator=(const ZYLBaseClassProperty&) = delete;

  // Writes the version between two lines of stars to the DocComposite channel.
  virtual void Dump();
  // The persistence operations: all E_NOTIMPL here.
  virtual HRESULT GetClassID(CLSID* oId);
  virtual HRESULT IsDirty();
  virtual HRESULT InitNew(ZYLStorage* iStorage);
  virtual HRESULT SaveCompleted(ZYLStorage* iStorage);
  virtual HRESULT HandsOffStorage();
  virtual HRESULT IsLoaded();
  virtual HRESULT Load(ZYLStorage* iStorage);
  virtual HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags);

  // Marshals this object into one buffer written with one Write to a stream
  // opened for writing. E_FAIL when the class has no marshalling extension
  // or it wrote nothing; otherwise the write's status. A full medium is
  // reported to the session ("ERR_0070"), any failed write sets the
  // session's transfer-aborted flag.
  HRESULT SaveInStream(ZYLStream* iStream);
  // Reads a whole stream opened for reading and fills this object from it.
  // A stream without the archive marker is read with a default header.
  // Empty, truncated or corrupt streams give E_FAIL (or the stream's own
  // failure); the object is then left as it was as far as the extension
  // allows.
  HRESULT LoadFromStream(ZYLStream* iStream);

  int GetLastVersion() const { return _lastVersion; }
  int32_t GetVersion() const { return _version; }
  void SetVersion(int32_t iVersion) { _version = iVersion; }

 protected:
  // Opens the stream iName of iStorage (for writing, or reading) and runs
  // SaveInStream (or LoadFromStream) on it; a stream that cannot be opened
  // is traced and the open's status returned.
  HRESULT SaveInStorageStream(ZYLStorage* iStorage, const char* iName);
  HRESULT LoadFromStorageStream(ZYLStorage* iStorage, const char* iName);

  int32_t _version = 0;
  int32_t _lastVersion = 0;
};

#endif
