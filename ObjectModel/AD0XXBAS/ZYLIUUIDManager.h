// The identifier manager of a document (bound by the feature modeler to its
// document types): gives every object of the document a new universal
// identifier, recording old and new in the table, and updates the links
// that use them. Both answer 0 on success.
#ifndef ZYLIUUIDManager_h
#define ZYLIUUIDManager_h

#include "ZYLDictionary.h"

class ZYLIUuidTable;

class ZYLIUUIDManager : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUUIDManager);

 public:
  virtual HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* iTable) = 0;
  virtual HRESULT ChangeLinks(ZYLIUuidTable* iTable) = 0;
};
ZYLDeclareHandler(ZYLIUUIDManager);
template <class T>
class TIEZYLIUUIDManager : public ZYLTie<ZYLIUUIDManager, T> {
 public:
  using ZYLTie<ZYLIUUIDManager, T>::ZYLTie;
  HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* t) override { return this->Target()->RegenerateAndPublishUuids(t); }
  HRESULT ChangeLinks(ZYLIUuidTable* t) override { return this->Target()->ChangeLinks(t); }
};

#endif
