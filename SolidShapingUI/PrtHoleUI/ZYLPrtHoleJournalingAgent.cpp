/*
 * Turns the change events of an edited hole and of its limit into calls in the macro being
 * recorded. SetHole moves the subscriptions to the given hole; from then on each event reaches a
 * callback that reads the new state from the hole or limit itself and ignores the notification's
 * arguments. Most callbacks ask Begin for a record, fill in its arguments and insert it, and give
 * up quietly when no record comes back. The dragged depth is the exception, as the parameter
 * editor's own macro saving handles it.
 */
#include "ZYLPrtHoleJournalingAgent.h"

#include "ZYLCkeParamFrame.h"
#include "ZYLExecLog.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtHoleUIServices.h"
#include "ZYLPrtHoleUITrace.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtHoleJournalingAgent, ZYLDialogAgent, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr const char* kClass = "ZYLPrtHoleJournalingAgent";

// A record of a call without result on the object's scripting interface;
// empty while no macro is recorded.
ZYLICallTrac2_var Begin(const char* iMethod, const char* iInterface, ZYLBaseUnknown* iObject) {
  // The handle adopts the record, so a callback that returns before InsertLogItem simply lets it
  // go and nothing enters the macro.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return record;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(iObject, iInterface).Get());
  return record;
}

// Shared by the hole properties that are written as one integer. Argument positions count from 1.
void LogInteger(ZYLINewHole* iHole, const char* iMethod, int iValue) {
  ZYLICallTrac2_var record = Begin(iMethod, ZYLMOHoleName, iHole);
  if (!record) return;
  record->SetIntegerArgument(iValue, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

}  // namespace

ZYLPrtHoleJournalingAgent::ZYLPrtHoleJournalingAgent() = default;

ZYLPrtHoleJournalingAgent::~ZYLPrtHoleJournalingAgent() { Unsubscribe(); }

// The old hole's callbacks are removed before _hole changes, so its events are no longer recorded.
// Null only unsubscribes.
void ZYLPrtHoleJournalingAgent::SetHole(ZYLINewHole* iHole) {
  ZYLPrtHoleTrace("SetHole", kClass);
  Unsubscribe();
  _hole = iHole;
  if (_hole) Subscribe();
}

void ZYLPrtHoleJournalingAgent::Subscribe() {
  // Subscribing twice would record each change twice, so a filled list ends the call.
  if (!_subscriptions.IsEmpty() || !_hole) return;
  ZYLBaseUnknown* hole = _hole.Get();
  _subscriptions.Add(*this, hole, ZYLPrtModifyTypeNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleJournalingAgent::TypeModified));
  _subscriptions.Add(*this, hole, ZYLPrtModifyAnchorTypeNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleJournalingAgent::AnchorModified));
  _subscriptions.Add(*this, hole, ZYLPrtModifyBottomTypeNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleJournalingAgent::BottomModified));
  _subscriptions.Add(*this, hole, ZYLPrtModifyThreadingNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleJournalingAgent::ThreadingModified));
  // The switch is read here only; changing it later takes effect at the next SetHole. Both thread
  // events share one callback, since it records the hole's resulting threading state.
  if (ZYLPrtUIGetSwitches()._holeThread)
    _subscriptions.Add(*this, hole, ZYLPrtInitThreadNotification::ClassName(),
                       ZYLMethod(&ZYLPrtHoleJournalingAgent::ThreadingModified));
  _subscriptions.Add(*this, hole, ZYLPrtModifyRevNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleJournalingAgent::Reversed));
  _subscriptions.Add(*this, hole, ZYLPrtModifyDirectionNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleJournalingAgent::DirectionModified));
  _subscriptions.Add(*this, hole, ZYLPrtModifyManipNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleJournalingAgent::DepthManipulated));
  // Without a limit these two subscriptions are left out and the rest still works.
  if (ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(_hole.Get())) {
    // The same notification class as for the hole's own type. The publisher decides which callback
    // runs: the hole leads to TypeModified, the limit to LimitTypeModified.
    _subscriptions.Add(*this, limit.Get(), ZYLPrtModifyTypeNotification::ClassName(),
                       ZYLMethod(&ZYLPrtHoleJournalingAgent::LimitTypeModified));
    _subscriptions.Add(*this, limit.Get(), ZYLPrtModifyInitNotification::ClassName(),
                       ZYLMethod(&ZYLPrtHoleJournalingAgent::LimitElementModified));
  }
  // Listing the sketch's points is no user action: nothing of it is
  // journaled.
  ZYLIExecLogEnv::LogForbidden();
  // The answer is kept in a variable so that logging is authorized again before anything depends
  // on it. An early return between the two calls would leave the journal shut.
  const int positioned = ZYLPrtHoleHasPositioningPoint(_hole.Get());
  ZYLIExecLogEnv::LogAuthorized();
  // Decided once, at subscription: a positioning point added later is not followed until SetHole
  // runs again.
  if (positioned)
    _subscriptions.Add(*this, hole, ZYLPrtModifyOriginNotification::ClassName(),
                       ZYLMethod(&ZYLPrtHoleJournalingAgent::OriginModified));
}

void ZYLPrtHoleJournalingAgent::Unsubscribe() { _subscriptions.RemoveAll(*this); }

// The event comes after the change, so GetType already answers the value to replay. The anchor and
// bottom callbacks work the same way.
void ZYLPrtHoleJournalingAgent::TypeModified(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (_hole) LogInteger(_hole.Get(), "put_Type", _hole->GetType());
}

void ZYLPrtHoleJournalingAgent::AnchorModified(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (_hole) LogInteger(_hole.Get(), "put_AnchorMode", _hole->GetAnchorType());
}

void ZYLPrtHoleJournalingAgent::BottomModified(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (_hole) LogInteger(_hole.Get(), "put_BottomType", _hole->GetBottomType());
}

// The scripting enumeration: 0 threaded, 1 not threaded.
void ZYLPrtHoleJournalingAgent::ThreadingModified(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // The values run opposite to a usual flag: a thread type of 1, being non-zero, is written as 0,
  // and a thread type of 0 is written as 1.
  if (_hole) LogInteger(_hole.Get(), "put_ThreadingMode", _hole->GetThreadType() != 0 ? 0 : 1);
}

void ZYLPrtHoleJournalingAgent::Reversed(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_hole) return;
  // Reverse has no argument, so each event has to give exactly one record: a doubled one would
  // turn the hole back on replay.
  if (ZYLICallTrac2_var record = Begin("Reverse", ZYLMOHoleName, _hole.Get())) ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtHoleJournalingAgent::DirectionModified(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_hole) return;
  ZYLICallTrac2_var record = Begin("SetDirection", ZYLMOHoleName, _hole.Get());
  if (!record) return;
  ZYLISpecObject_var direction;
  _hole->GetDirection(direction);
  ZYLMOReference_var reference;
  // A hole without a direction element is still recorded, with a null reference, so that replay
  // also covers the return to no element. LimitElementModified, by contrast, drops its record.
  if (direction)
    GetReferenceFromSpec(direction.Get(), reference);
  else
    reference = GetNullReference();
  record->SetInputObject(reference.Get(), 1, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

// The bottom handle sends this event at the end of a drag, so the depth is saved once and not at
// each pointer move. The limit's offset parameter holds that depth.
void ZYLPrtHoleJournalingAgent::DepthManipulated(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(_hole.Get())) ZYLCkeParamFrame::SaveInMacro(limit->GetOffsetParm());
}

void ZYLPrtHoleJournalingAgent::LimitTypeModified(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // The limit is asked for again at each event instead of being kept from Subscribe.
  ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(_hole.Get());
  if (!limit) return;
  // The called object is the limit, under its own scripting interface, not the hole.
  ZYLICallTrac2_var record = Begin("put_LimitMode", ZYLMOLimitName, limit.Get());
  if (!record) return;
  record->SetIntegerArgument(limit->GetExtentType(), 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtHoleJournalingAgent::LimitElementModified(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(_hole.Get());
  if (!limit) return;
  ZYLICallTrac2_var record = Begin("put_LimitingElement", ZYLMOLimitName, limit.Get());
  if (!record) return;
  // A limit left without element: the record goes back unused (a call
  // without its argument would not replay).
  ZYLISpecObject_var element = limit->GetInit();
  if (!element) return;
  ZYLMOReference_var reference;
  GetReferenceFromSpec(element.Get(), reference);
  record->SetInputObject(reference.Get(), 1, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtHoleJournalingAgent::OriginModified(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_hole) return;
  ZYLICallTrac2_var record = Begin("SetOrigin", ZYLMOHoleName, _hole.Get());
  if (!record) return;
  ZYLMathPoint origin;
  ZYLMathVector direction;
  // The service answers origin and direction together; only the origin is recorded. An origin at
  // (10, 20, 5) gives argument 1 = 10, argument 2 = 20 and argument 3 = 5.
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  record->SetDoubleArgument(origin.GetX(), 1);
  record->SetDoubleArgument(origin.GetY(), 2);
  record->SetDoubleArgument(origin.GetZ(), 3);
  ZYLIExecLogEnv::InsertLogItem(record);
}
