// Adapter of one SDAI model, and the session record hung on the model.
//
// One SDAI model has at most one current adapter, found again through the
// session record (SessionModelInfo) that the model's inner record holds.
// The record also remembers where and how the model was last written.
//
// Lifetime: an adapter made by Create or CreateTypedModel starts with one
// reference that belongs to the model: it is released when the adapter is
// removed (LifeCycleObject), when the run time erases the model, or when a
// newer adapter replaces it as the model's adapter. Callers that keep the
// adapter add their own reference (SDMBindInterface gives a counted one).
// Once the model is gone the adapter stays usable and answers as deleted.
// The session record is owned by the model's inner record: made by the
// first adapter, deleted with the model's last adapter or with the model.
// Failures: none thrown; a null model gives an empty adapter (traced).
#ifndef ZYLSDM_Model_h
#define ZYLSDM_Model_h

#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDM_Adapter.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class SdaiModel;
class SdaiObject;
class SdaiEventDesc;
class ZYLMetaClass;
class ZYLSDM_Model;
class ZYLIBindParameters;
class ZYLISymbolicLink;
class ZYLDocument;

class SessionModelInfo {
 public:
  enum SaveType : int32_t { NotWritten = 0, Part21File = 1, BinaryForm = 2, RollFile = 3 };

  SessionModelInfo() = default;
  ZYLUnicodeString last_written_name() const { return _lastName; }
  void last_written_name(const ZYLUnicodeString& iName) { _lastName = iName; }
  SaveType last_written_type() const { return _lastType; }
  void last_written_type(SaveType iType) { _lastType = iType; }
  ZYLSDM_Model* GetBackPointer() const { return _back; }
  void PutBackPointer(ZYLSDM_Model* iAdapter) { _back = iAdapter; }

  // The record hung on the model, or null (no model, no inner record, none).
  static SessionModelInfo* Of(SdaiModel* iModel);
  // The model's record, hung on it when missing; null without inner record.
  static SessionModelInfo* Ensure(SdaiModel* iModel);
  // Deletes the model's record and clears the inner record's pointer.
  static void Drop(SdaiModel* iModel);

 private:
  ZYLUnicodeString _lastName;
  SaveType _lastType = NotWritten;
  ZYLSDM_Model* _back = nullptr;
};

class ZYLSDM_Model : public ZYLSDM_Adapter {
  ZYLDeclareLateTypedClass;

 public:
  ~ZYLSDM_Model() override;

  // The model's current adapter, or null.
  static ZYLSDM_Model* Find(SdaiModel* iModel);
  // Find, else a new adapter of the static "ZYLSDM_Model" class. A null
  // model gives a new empty adapter, which belongs to the caller.
  static ZYLSDM_Model* Create(SdaiModel* iModel);
  // A new adapter of the class named iTypeName, derived from iBaseName
  // ("ZYLSDM_Model" when null), which becomes the model's adapter; null
  // when the type name is null.
  static ZYLSDM_Model* CreateTypedModel(SdaiModel* iModel, const char* iTypeName, const char* iBaseName);
  // The static metaclass, set up once.
  static ZYLMetaClass* InitStaticModelMetaObject();
  // The metaclass named by the type, completed when it has no base yet.
  static ZYLMetaClass* InitModelMetaObject(const char* iTypeName, const char* iBaseName);

  ZYLMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  // The SDAI model; null once deleted.
  SdaiModel* GetModel() const;

  // LifeCycleObject: deletes the model, takes the container out of its
  // document, marks the adapter deleted, gives up the model's reference.
  void remove(int iFlag) override;

  // Creation events of the model's instances (EvtCreate), while the
  // adapter has a model.
  void ActivateEvents() override;
  void DesactivateEvents() override;

  // ZYLIContainer: every instance of the model bound to the interface
  // (counted), in the model's order; empty once deleted.
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterfaceName);
  HRESULT ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioMembers);

  // ZYLINamingContext: a relative name is the 4 bytes of an instance's
  // name id in the machine's byte order.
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

  // ZYLIBackup: nothing to do.
  HRESULT Rollout();
  HRESULT Rollin();

  // ZYLSDMFactory and GenericFactory.
  char* GetSchemaName();
  ZYLBaseUnknown* create_instance(const char* iEntityName);
  int supports(const char* iKey);
  ZYLBaseUnknown* create_object(const char* iKey, const ZYLListValZYLUnicodeString& iCriteria);

  // ZYLILinkableObject: the model as the target of links.
  ZYLBaseUnknown* GetNamingContext(const char* iInterfaceName);
  _SEQUENCE_octet GetLastModificationId();
  ZYLISymbolicLink* GetSymbolicLink() override;
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oHasUuid) override;
  ZYLDocument* GetDocument() override;
  _SEQUENCE_octet GetAdditionalInfos() override;
  _SEQUENCE_octet GetStoredName(const ZYLUnicodeString& iArea) override;
  ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char* iName, ZYLIBindParameters* iParameters) override;
  void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString* ioAreas, uint8_t& oFlag) override;
  int IsAFilledArea(const ZYLUnicodeString& iArea) override;
  void FillArea(const ZYLUnicodeString& iArea, _SEQUENCE_octet iBytes, uint8_t iFlag) override;

  // Run-time callback of the model (EvtCreate): sends "EvtCreate" with the
  // new instance to the adapter's subscribers.
  static void WhenAppInstanceCreated(SdaiObject* iModel, void* iReceiver, const SdaiEventDesc* iDesc);

  // Run-time callback of the model's repository (EvtClose).
  static void WhenModelErased(SdaiObject* iRepo, void* iReceiver, const SdaiEventDesc* iDesc);

 private:
  ZYLSDM_Model(SdaiModel* iModel, ZYLMetaClass* iMeta);
  // Makes this adapter the model's adapter; the one it replaces gives up
  // the model's reference.
  void BecomeModelAdapter();
  // Forgets the model (record, pointer) and marks the adapter deleted.
  void ForgetModel();
  // Gives up the reference that the model holds, once.
  void ReleaseModelReference();

  ZYLMetaClass* _meta;
  bool _modelHoldsReference = false;
};

#endif
