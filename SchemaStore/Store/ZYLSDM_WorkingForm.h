// The working form: the one entry of the process through which SDAI models
// are made as containers. It opens (or joins) the SDAI session and its
// volatile repository "ZYLSDM_WF_VOLATILE_MODEL_REPO", makes new models
// there named "M_" and their identifier in hexadecimal, and hands out
// their adapters.
//
// Lifetime: one per process, built on first use and never destroyed (it
// holds a reference to itself); callers do not release it. It keeps no
// list of the models it made: each lives in the volatile repository until
// removed through its own LifeCycleObject, and the caller that asked for a
// container adds it to its document. When the running SDAI session has
// ended and another has been opened, the form joins the new one on its next
// use (create_ZYLSDM_WorkingForm or a model made).
// Failures: none thrown; the error hook (AC_Raise_Exception) is called
// with the operation and a message, then the empty result is returned.
#ifndef ZYLSDM_WorkingForm_h
#define ZYLSDM_WorkingForm_h

#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDM_Adapter.h"

#include <cstdint>

class SdaiModel;
class SdaiSession;
class SdaiVolatileModelRepo;
class ZYLIBindParameters;
class ZYLISymbolicLink;

class ZYLSDM_WorkingForm : public ZYLSDM_Adapter {
  ZYLDeclareClass;

 public:
  ~ZYLSDM_WorkingForm() override;

  // ZYLIFactoryOfContainers: a new model with a typed adapter of the class
  // iType; null for a null interface name. The identifier is not used.
  ZYLBaseUnknown* CreateContainer(const char* iType, const char* iInterfaceName, const char* iIdentifier);
  // ZYLIContainerFactory, ZYLSDMContainerFactory.
  ZYLBaseUnknown* CreateContainer(const char* iInterfaceName);
  ZYLBaseUnknown* CreateSpecializedContainer(const ZYLListValZYLUnicodeString& iIdentifiers,
                                             const char* iInterfaceName);
  ZYLBaseUnknown* LoadContainer_B(const _SEQUENCE_octet& iName, int iFlag, const char* iInterfaceName);
  ZYLBaseUnknown* LoadContainer(const ZYLUnicodeString& iName, int iFlag, const char* iInterfaceName);
  ZYLBaseUnknown* CreateModel(const char* iSchemaName, const char* iInterfaceName);
  ZYLBaseUnknown* CreateSpecializedModel(const char* iSchemaName, const ZYLListValZYLUnicodeString& iIdentifiers,
                                         const char* iInterfaceName);
  ZYLBaseUnknown* CreateNamedModel(const char* iSchemaName, const char* iModelName, const char* iInterfaceName);
  // ZYLIBackup: nothing is rolled; S_OK.
  HRESULT Rollout();
  HRESULT Rollin();
  _SEQUENCE_octet GetLastModificationId() { return {}; }
  _SEQUENCE_octet GetAdditionalInfos() override { return {}; }
  ZYLBaseUnknown* GetNamingContext(const char* iInterfaceName);
  // ZYLINamingContext: nothing is named here.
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

  int IsNull() const override { return 0; }
  ZYLISymbolicLink* GetSymbolicLink() override;

  // Hands an SDAI error to the run time's default handler unchanged.
  static void handle_error(int32_t iErrorId, const char* iText);

  SdaiSession* Session() const { return _session; }
  SdaiVolatileModelRepo* VolatileRepository() const { return _volatileRepo; }

 protected:
  // The model of that name in the active repository of that name, or null.
  SdaiModel* LoadSDAIModel(const char* iRepositoryName, const char* iModelName);

 private:
  friend ZYLSDM_WorkingForm* create_ZYLSDM_WorkingForm();
  ZYLSDM_WorkingForm();
  // Joins the running session again when the one joined has ended.
  void FollowSession();
  // A new volatile model of the schema named "M_<identifier>"; null when
  // it cannot be made (the error hook says why, at iLocation).
  SdaiModel* NewNamedModel(const char* iSchemaName, const char* iLocation);
  // The name of the first schema of the dictionary, or null.
  const char* FirstSchemaName();

  SdaiSession* _session = nullptr;
  SdaiVolatileModelRepo* _volatileRepo = nullptr;
};

// The working form of the process, built on the first call, joined to the
// running session.
ZYLSDM_WorkingForm* create_ZYLSDM_WorkingForm();

#endif
