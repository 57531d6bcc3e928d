// Base of every run-time object of the SDAI stand-in (sessions,
// repositories, models, definitions, instances, aggregates): its kind names
// for IsKindOf, and the event callbacks registered on it.
//
// Events are synchronous: Dispatch calls the callbacks registered on the
// object for that event, in registration order, on the caller's thread. A
// callback removed during a dispatch is skipped; one added during it waits
// for the next dispatch. Events reach callbacks only while event logging is
// on (SdaiSession::StartEventLogging).
//
// The error channel: run-time faults (bad index, wrong element type, unknown
// name ...) go to the installed error handler with an error number and a
// text. The default handler records the error for ErrorQuery and writes it
// on the trace channel "SdaiErrors"; it never throws or exits, and the
// operation that raised the error returns its empty result unchanged.
#ifndef SdaiObject_h
#define SdaiObject_h

#include "SdaiInlineList.h"
#include "ZYLFreeList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class SdaiObject;
class SdaiEntityInstance;

enum SdaiEventType : int32_t {
  EvtCreate = 1,
  EvtClose = 2,
  EvtDelete = 3,
  EvtModifyAttribute = 4,
  EvtCreateAggrAttribute = 5,
  EvtAddMember = 6,
  EvtRemoveMember = 7,
  EvtChangeElem = 8
};

// What an event is about: the element (the created instance, the closed
// model, the deleted object ...).
class SdaiEventDesc {
 public:
  SdaiEventDesc(SdaiEventType iType, SdaiObject* iElement) : _type(iType), _element(iElement) {}
  virtual ~SdaiEventDesc() = default;
  SdaiEventType Type() const { return _type; }
  SdaiObject* Element() const { return _element; }

 private:
  SdaiEventType _type;
  SdaiObject* _element;
};

// An event about one attribute of an instance.
class SdaiAttrEventDesc : public SdaiEventDesc {
 public:
  SdaiAttrEventDesc(SdaiEventType iType, SdaiObject* iElement, const char* iAttrName)
      : SdaiEventDesc(iType, iElement), _attrName(iAttrName ? iAttrName : "") {}
  const char* AttrName() const { return _attrName.c_str(); }

 private:
  std::string _attrName;
};

// Publisher, receiver given at registration, description.
using SdaiCallback = void (*)(SdaiObject* iPublisher, void* iReceiver, const SdaiEventDesc* iDesc);

class SdaiObject {
 public:
  SdaiObject() = default;
  virtual ~SdaiObject();
  SdaiObject(const SdaiObject&) = delete;
  SdaiObject& operator=(const SdaiObject&) = delete;

  // The kind names of the object ("Model", "AppInstance", an entity name ...).
  virtual bool IsKindOf(const char* iName) const = 0;
  virtual const char* GetTypeName() const = 0;
  const char* GetInstanceTypeName() const { return GetTypeName(); }

  // Adds a callback (several registrations of one pair are kept apart).
  void AddCallback(SdaiEventType iEvent, SdaiCallback iFunction, void* iReceiver = nullptr);
  // Removes every registration of that function and receiver for the event;
  // false when there was none. The table goes with the last registration
  // (outside a dispatch).
  bool RemoveCallback(SdaiEventType iEvent, SdaiCallback iFunction, void* iReceiver = nullptr);
  bool HasCallbacks() const { return _callbacks && !_callbacks->entries.empty(); }
  // Calls the callbacks of that event (nothing while logging is off).
  void Dispatch(const SdaiEventDesc& iDesc);

 private:
  struct Entry {
    SdaiEventType event;
    SdaiCallback function;
    void* receiver;
    uint64_t id;
    bool removed;
  };
  // Most objects that have callbacks have one (an instance's adapter
  // watching its deletion): it sits in the table's own block.
  static constexpr uint32_t kCallbacksInPlace = 1;
  // Tables come and go with an object's registrations (an adapter bound in
  // turn to each instance of a model, or to all of them at once): they are
  // blocks of slabs, as the adapters themselves are (ZYLFreeList.h).
  struct Table {
    SdaiInlineList<Entry, kCallbacksInPlace> entries;
    int32_t dispatching = 0;
    static void* operator new(size_t iSize) { return ZYLSlabList<Table>::Take(iSize); }
    static void operator delete(void* iBlock, size_t iSize) noexcept { ZYLSlabList<Table>::Give(iBlock, iSize); }
  };
  std::unique_ptr<Table> _callbacks;
};

// A token that expires when the object holding it is destroyed, however
// that happens, for holders of a pointer to that object that must not rely
// on its deletion event (events reach no one while logging is off). The
// shared state is made on the first request only.
class SdaiLiveness {
 public:
  std::weak_ptr<const void> Token() const {
    if (!_state) _state = std::make_shared<const int>(0);
    return _state;
  }

 private:
  mutable std::shared_ptr<const void> _state;
};

// Event logging of the running session (process-wide; off at start).
bool SdaiEventLoggingOn();
void SdaiSetEventLogging(bool iOn);

// Error numbers (ours, but for the cast error, whose number callers know).
enum SdaiErrorCode : int32_t {
  SdaiNoError = 0,
  SdaiErrSessionClosed = 10,
  SdaiErrRepoUnknown = 11,
  SdaiErrModelNameTaken = 12,
  SdaiErrSchemaUnknown = 13,
  SdaiErrEntityUnknown = 14,
  SdaiErrAttrUnknown = 15,
  SdaiErrValueType = 16,
  SdaiErrIndex = 17,
  SdaiErrNotAggregate = 18,
  SdaiErrAbstract = 19,
  SdaiErrReadOnly = 20,
  SdaiErrBadTable = 21,
  SdaiErrDeleted = 22,
  SdaiErrFile = 23,
  SdaiErrUnwrittenRef = 24,
  SdaiErrCastdown = 27
};

using SdaiErrorHandler = void (*)(int32_t iErrorId, const char* iText);

class SdaiErrorEvent {
 public:
  // Installs the handler (null restores the default one).
  static void SetErrorHandler(SdaiErrorHandler iHandler);
  static SdaiErrorHandler GetErrorHandler();
  // Records the error for ErrorQuery and traces it; returns normally.
  static void DefaultErrorHandler(int32_t iErrorId, const char* iText);
  // Hands the error to the installed handler.
  static void Raise(int32_t iErrorId, const std::string& iText);
  // The last error recorded by the default handler (0 none), then clears it.
  static int32_t ErrorQuery();
  // The text of the last recorded error ("" none).
  static const std::string& LastErrorText();
  // Fixture reset: default handler, no recorded error.
  static void Reset();
};

// Raises the cast error (SdaiErrCastdown) for an instance of the type
// iInstanceType taken as an iTargetType; the text has no length limit.
void SdaiRaiseCastdown(const char* iInstanceType, const char* iTargetType, bool iConst);

#endif
