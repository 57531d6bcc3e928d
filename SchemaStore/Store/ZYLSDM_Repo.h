// Adapter of an SDAI repository: a (mostly empty) container and naming
// context whose naming context is the working form.
//
// Lifetime: Create always makes a new adapter (no cache), with one
// reference for the caller; the repository is not owned.
// Failures: none thrown; a null repository gives an empty adapter (traced);
// the operations not offered trace and give empty results.
#ifndef ZYLSDM_Repo_h
#define ZYLSDM_Repo_h

#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDM_Adapter.h"

class SdaiRepo;
class ZYLIBindParameters;
class ZYLISymbolicLink;

class ZYLSDM_Repo : public ZYLSDM_Adapter {
  ZYLDeclareClass;

 public:
  // A new adapter on the repository (counted for the caller).
  static ZYLSDM_Repo* Create(SdaiRepo* iRepo);
  ~ZYLSDM_Repo() override;

  SdaiRepo* GetRepo() const;

  // LifeCycleObject: the repository's own removal in the run time.
  void remove(int iFlag) override;
  // ZYLINamingContext.
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                              ZYLIBindParameters* iParameters);
  ZYLBaseUnknown* GetObjectW(const ZYLUnicodeString& iName, const char* iInterfaceName,
                             ZYLIBindParameters* iParameters);
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const char* iInterfaceName,
                            ZYLIBindParameters* iParameters) {
    return GetObjectW(iName, iInterfaceName, iParameters);
  }
  ZYLSequence<ZYLBaseUnknown*>* ListNamedObjects(const char* iInterfaceName);
  HRESULT ListNamedObjectsHere(const char* iInterfaceName, ZYLSequence<ZYLBaseUnknown*>& ioObjects);
  _SEQUENCE_octet GetRelativeName_B(ZYLBaseUnknown* iObject, const char* iText);
  int CreateIndex();
  int UnsetIndex();
  // ZYLIContainer.
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterfaceName);
  HRESULT ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioMembers);
  // ZYLIBackup.
  HRESULT Rollout();
  HRESULT Rollin();
  // Linkable-object operations.
  _SEQUENCE_octet GetLastModificationId() { return {}; }
  // The working form queried by the interface name (counted), or null.
  ZYLBaseUnknown* GetNamingContext(const char* iInterfaceName);
  ZYLISymbolicLink* GetSymbolicLink() override;
  _SEQUENCE_octet GetAdditionalInfos() override { return {}; }

 private:
  explicit ZYLSDM_Repo(SdaiRepo* iRepo);
};

#endif
