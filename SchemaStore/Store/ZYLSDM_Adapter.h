// Base of the schema store's adapters: one object of the object modeler
// around one SDAI object of the run time (a repository, a model ...).
//
// Lifetime: the adapter does not own its SDAI object; once that object is
// deleted through the adapter or by the run time the adapter is marked
// deleted and answers as empty (IsNull 1, GetReference null).
// Failures: none thrown; operations on an empty adapter give empty results.
#ifndef ZYLSDM_Adapter_h
#define ZYLSDM_Adapter_h

#include "ZYLImplementationAdapter.h"
#include "ZYLSequence.h"

#include <cstdint>

class SdaiObject;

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
  void SetSdaiReference(SdaiObject* iObject) { _object = iObject; }
  void MarkDeleted() { _deleted = 1; }
  // Whether the callback manager has been asked for (events are on).
  bool HasCallbackManager() const { return _eventsRequested; }

 private:
  SdaiObject* _object;
  uint8_t _deleted = 0;
  bool _eventsRequested = false;
};

#endif
