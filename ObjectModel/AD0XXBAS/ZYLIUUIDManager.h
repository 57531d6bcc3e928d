// The identifier manager of a document (bound by the feature modeler to its
// document types): gives every object of the document a new universal
// identifier, recording old and new in the table, and updates the links
// that use them. Both answer 0 on success. FindObject gives the object of
// the document whose identifier is the given one (not counted), or null.
#ifndef ZYLIUUIDManager_h
#define ZYLIUUIDManager_h

#include "ZYLDictionary.h"

class ZYLIUuidTable;
class ZYLUuid;

class ZYLIUUIDManager : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUUIDManager);

 public:
  virtual HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* iTable) = 0;
  virtual HRESULT ChangeLinks(ZYLIUuidTable* iTable) = 0;
  virtual ZYLBaseUnknown* FindObject(const ZYLUuid& iUuid, int iFlag) = 0;
};
ZYLDeclareHandler(ZYLIUUIDManager);
template <class T>
class TIEZYLIUUIDManager : public ZYLTie<ZYLIUUIDManager, T> {
 public:
  using ZYLTie<ZYLIUUIDManager, T>::ZYLTie;
  HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* t) override { return this->Target()->RegenerateAndPublishUuids(t); }
  HRESULT ChangeLinks(ZYLIUuidTable* t) override { return this->Target()->ChangeLinks(t); }
  ZYLBaseUnknown* FindObject(const ZYLUuid& u, int f) override { return this->Target()->FindObject(u, f); }
};

#endif
