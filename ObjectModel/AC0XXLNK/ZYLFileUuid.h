// The universal identifier of a document (an extension of "ZYLDocument"
// answering ZYLIUuid): the identifier of the root container as stored in
// the document's file, read once, on first demand, from the file of the
// document's storage name.
#ifndef ZYLFileUuid_h
#define ZYLFileUuid_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

class ZYLUuid;

class ZYLFileUuid : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLFileUuid();
  ~ZYLFileUuid() override;
  ZYLFileUuid(const ZYLFileUuid&) = delete;
  ZYLFileUuid& operator=(const ZYLFileUuid&) = delete;

  // Null when the file holds no root-container identifier.
  const ZYLUuid* GetUuid();
  HRESULT RegenerateUuid() { return E_NOTIMPL; }

 private:
  void Compute();

  ZYLUuid* _uuid = nullptr;
  ZYLUnicodeString _fileName;
  bool _computed = false;
};

#endif
