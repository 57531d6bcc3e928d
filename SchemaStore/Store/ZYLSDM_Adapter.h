// Base of the schema store's adapters: one object of the object modeler
// around one SDAI object of the run time (a repository, a model ...).
//
// Lifetime: the adapter does not own its SDAI object; once that object is
// deleted through the adapter or by the run time the adapter is marked
// deleted and answers as empty (IsNull 1, GetReference null).
// Failures: none thrown; operations on an empty adapter give empty results.
#ifndef ZYLSDM_Adapter_h
#define ZYLSDM_Adapter_h

#include "CORBAAny.h"
#include "ZYLImplementationAdapter.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSequence.h"

#include <cstdint>
#include <memory>
#include <utility>

class SdaiObject;
class SdaiAppInstance;
class SdaiAttr;

class ZYLSDM_Adapter : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  explicit ZYLSDM_Adapter(SdaiObject* iObject = nullptr);
  ~ZYLSDM_Adapter() override;

  // Locator type of the store's objects ("ZYLSDMN", 7 bytes) and its text.
  static const _SEQUENCE_octet& Type();
  static const char* StringType();
  // Names of the notifications the adapters send.
  static const char* OnCreate();
  static const char* OnDelete();
  static const char* OnDataModify();

  // LifeCycleObject; the base does nothing.
  virtual void remove(int iFlag);
  // Subscribes to, or unsubscribes from, the SDAI events of the object;
  // the base does nothing.
  virtual void ActivateEvents();
  virtual void DesactivateEvents();
  virtual const char* GetCreateNotification();
  virtual const char* GetModifyNotification();
  virtual const char* GetDeleteNotification();

  // The callback manager, made on the first request, which also turns the
  // SDAI events on (ActivateEvents).
  ZYLCallbackManager* GetCallbackManager() override;
  // A copy of Type().
  _SEQUENCE_octet GetLocatorType() override;

  // SDM_EntityInstance, answered from the SDAI application instance (empty
  // results for other SDAI objects): the attribute's value converted, an
  // empty value without instance.
  virtual CORBAAny GetAttr(SDM_Attr* iAttr);
  virtual CORBAAny GetAttr(const char* iName);
  // 1 when the attribute is set, else 0.
  virtual SDM_Boolean TestAttr(SDM_Attr* iAttr);
  virtual SDM_Boolean TestAttr(const char* iName);
  // 1 or 0 as the instance answers; 2 without instance.
  virtual SDM_Boolean IsInstanceOf(SDM_Entity* iEntity);
  virtual SDM_Boolean IsInstanceOf(const char* iName);
  virtual SDM_Boolean IsKindOf(SDM_Entity* iEntity);
  virtual SDM_Boolean IsKindOf(const char* iName);
  // A copy of the SDAI object's type name (free it), or null.
  virtual char* GetInstanceTypeName();
  // The SDM_Entity of the instance's entity (counted), or null.
  virtual ZYLBaseUnknown* GetInstanceType();
  // 3 without instance; 0 when the run time answers false, else 1.
  virtual SDM_Logical IsSame(SDM_EntityInstance* iOther);
  // The aggregate value's SDM_AggrInstance as an object value, else empty.
  CORBAAny GetAggrAttr(SDM_Attr* iAttr);
  CORBAAny GetAggrAttr(const char* iName);

  // 1 when there is no SDAI object or the adapter is deleted.
  int IsNull() const override;
  // ZYLImplementationSDM: the SDAI object, null when none or deleted.
  SdaiObject* GetReference();
  bool IsDeleted() const { return _deleted != 0; }

 protected:
  // Copies take the SDAI object and the deleted flag.
  ZYLSDM_Adapter(const ZYLSDM_Adapter& iOther);
  ZYLSDM_Adapter& operator=(const ZYLSDM_Adapter& iOther);

  SdaiObject* SdaiReference() const { return _object; }
  void SetSdaiReference(SdaiObject* iObject);
  void MarkDeleted() { _deleted = 1; }
  // The SDAI application instance, null when the object is none or gone.
  SdaiAppInstance* LiveInstance() const;
  // The SDAI attribute behind an SDM_Attr, or null.
  static const SdaiAttr* AttrOf(SDM_Attr* iAttr);
  // Whether the callback manager has been asked for (events are on).
  bool HasCallbackManager() const { return _eventsRequested; }

 private:
  SdaiObject* _object;
  // _object as an application instance (null for other objects), found
  // once when the object is set rather than at every question.
  SdaiAppInstance* _instance;
  uint8_t _deleted = 0;
  bool _eventsRequested = false;
};

#endif
