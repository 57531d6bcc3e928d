// The root of everything a feature container keeps: features, attributes.
// It counts the objects made in the process and carries the removed, loaded
// and active-update flags and the mark of a cut-and-paste boundary (in the
// bytes between the flags and the serial number, which a named object would
// otherwise leave as a hole). Every object answers ZYLISpecEvents: the names
// of its twelve events.
#ifndef ZYLSpecRoot_h
#define ZYLSpecRoot_h

#include "ZYLEventSubscriber.h"
#include "ZYLISpecEvents.h"
#include "ZYLUnicodeString.h"

class ZYLSpecTransaction;

class ZYLSpecRoot : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  explicit ZYLSpecRoot(int iLoaded = 1);
  ~ZYLSpecRoot() override;

  // Reported to the leak tracker when it asks for it (ZYLSpecLeakTracking.h).
  uint32_t AddRef() override;
  uint32_t Release() override;

  // A removed object answers null.
  int IsNull() const override { return _removed; }
  void SetRemoved(int iRemoved) { _removed = iRemoved ? 1 : 0; }
  int IsLoaded() const { return _loaded; }
  // Root flag bit 3: a local standard of its container (ZYLIStandard).
  int IsStandard() const { return _standard; }
  void SetStandard(int iStandard) { _standard = iStandard ? 1 : 0; }
  int32_t GetSerialNumber() const { return _serial; }
  // The mark of a cut-and-paste boundary: 0 at rest, set on the members of
  // a boundary while a container computes it.
  int16_t GetStateForBoundary() const { return _stateForBoundary; }
  void SetStateForBoundary(int16_t iState) { _stateForBoundary = iState; }

  virtual unsigned char ActiveUpdate() const { return _activeUpdate; }
  virtual int SetActiveUpdate(unsigned char iOn) {
    _activeUpdate = iOn ? 1 : 0;
    return 0;
  }
  virtual ZYLUnicodeString GetName() const { return ZYLUnicodeString(); }
  // The transaction into which changes of this object are recorded.
  virtual ZYLSpecTransaction* GetCurrentTransaction() const { return nullptr; }
  virtual int IsAnAttribute() const { return 0; }
  virtual int IsEarly() const { return 0; }
  virtual int IsASimple() const { return 0; }
  virtual int IsAFormula() const { return 0; }
  virtual int IsAList() const { return 0; }
  virtual int IsARelative() const { return 0; }

  // The names of the twelve events: the class names of the notification
  // classes of the same name.
#define ZYLSpecEventGetter(Name) virtual const char* Get##Name##Notification();
  ZYLSpecEventNames(ZYLSpecEventGetter)
#undef ZYLSpecEventGetter
  // Takes no action (subscriptions end with their subscriber).
  virtual void UnSubscribeToAllEventsFrom(const ZYLISpecEvents_var& iPublisher, int iFlag);
  // The handler by which the notifications of this object name it: its
  // ZYLISpecEvents while "ZYLSpecEventPropag" is on, else the object itself.
  ZYLBaseUnknown_var GetNotificationHandler();

  // Names of the update events.
  static const char* UpdateEvent() { return "ZYLSpecRootUpdateEventEvt"; }
  static const char* UpdateStampEvent() { return "ZYLSpecRootUpdateStampEventEvt"; }
  // Number of objects made so far in the process.
  static int32_t GetCreationCount();

 protected:
  ZYLSpecRoot(const ZYLSpecRoot& iOther);
  ZYLSpecRoot& operator=(const ZYLSpecRoot&) = delete;
  // The last step of a physical removal, the holder that asked for it
  // about to let the object go: traced on "SpecLife" with the count left
  // after that release; an object others still hold is traced on
  // "SpecPurify" and reported to the leak tracker.
  void EndPhysicalRemove();

 private:
  // The reference count, unchanged.
  uint32_t CurrentCount();

  uint8_t _removed : 1;
  uint8_t _activeUpdate : 1;
  uint8_t _loaded : 1;
  uint8_t _standard : 1 = 0;
  // Beside the flags, in the bytes before the serial number.
  int16_t _stateForBoundary = 0;
  int32_t _serial;
};

#endif
