// The identifier manager of a document whose data lives in the
// previous-generation model database (extension of the late type
// "ZYLDocument", answering ZYLIUUIDManager): every container and the root
// container get new universal identifiers, each old-new pair goes into the
// caller's identifier table, and every container is asked to change its
// links through the table.
//
// The root container is given its new identifier once, after the other
// containers (it heads the container list too, where it is only asked to
// renew the identifiers of what it holds), so that the table maps its old
// identifier to the one it keeps.
//
// Layout: the identifiers handed to tables. A table keeps the addresses of
// the identifiers it is given, not copies, so this extension keeps a copy
// of each old and new identifier for its own lifetime (the document's).
//
// Failures: E_FAIL without root container; otherwise the first failing
// operation's status, with a trace. Containers handled before a failure keep
// their new identifiers and their pairs stay in the table.
#ifndef ZYLDocumentUuidExt_h
#define ZYLDocumentUuidExt_h

#include "ZYLBaseUnknown.h"

#include <memory>
#include <vector>

class ZYLIUuidTable;
class ZYLUuid;

class ZYLDocumentUuidExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDocumentUuidExt();
  ~ZYLDocumentUuidExt() override;

  // ZYLIUUIDManager.
  HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* iTable);
  HRESULT ChangeLinks(ZYLIUuidTable* iTable);
  // Null.
  ZYLBaseUnknown* FindObject(const ZYLUuid& iUuid, int iFlag);

 private:
  ZYLDocumentUuidExt(const ZYLDocumentUuidExt&) = delete;
  ZYLDocumentUuidExt& operator=(const ZYLDocumentUuidExt&) = delete;
  // Renews the object's identifier and records the pair: 0 or the failure
  // (oNew: the kept copy of the new identifier).
  HRESULT Renew(ZYLBaseUnknown* iObject, ZYLIUuidTable* iTable, const char* iRenewFailed, const char* iAddFailed,
                const ZYLUuid*& oNew);

  std::vector<std::unique_ptr<ZYLUuid>> _published;
};

#endif
