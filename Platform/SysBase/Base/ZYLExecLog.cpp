/*
 * Keeps one process-wide journal of scripting calls and fills the records that go into it. Callers
 * obtain an empty record, set its method, object and arguments, then hand it back to be appended.
 * Recording state, forbid depth and stored records sit together in one state object that the
 * static functions of both classes read and change.
 */
#include "ZYLExecLog.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLICallTrac2, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

namespace {

struct JournalState {
  bool _recording = false;
  int _forbidden = 0;
  std::vector<ZYLICallTrac2_var> _records;
};

// Built on first use, so a call made during static initialisation of another source still finds it
// ready.
JournalState& Journal() {
  static JournalState state;
  return state;
}

// A new argument of that kind at the end of the list, its value left to set.
ZYLCallArgument& ZYLExecLogAppend(std::vector<ZYLCallArgument>& ioArguments, ZYLCallArgument::Kind iKind,
                                  int iDirection, int iPosition) {
  // The reference holds only until the next append may move the vector, so callers set the value
  // in the same expression.
  ZYLCallArgument& a = ioArguments.emplace_back();
  a._kind = iKind;
  a._direction = iDirection;
  a._position = iPosition;
  return a;
}

}  // namespace

ZYLICallTrac2::ZYLICallTrac2() = default;
ZYLICallTrac2::~ZYLICallTrac2() = default;

void ZYLICallTrac2::SetMethod(const char* iName, int iCount) {
  _method = iName ? iName : "";
  _count = iCount;
}

void ZYLICallTrac2::SetInterfaceName(const char* iName) { _interface = iName ? iName : ""; }

void ZYLICallTrac2::SetCalledObject(ZYLBaseUnknown* iDispatch) { _object = iDispatch; }

void ZYLICallTrac2::SetInputObject(ZYLBaseUnknown* iDispatch, int iFlag, int iPosition) {
  ZYLExecLogAppend(_arguments, ZYLCallArgument::Object, iFlag, iPosition)._object = iDispatch;
}

void ZYLICallTrac2::SetIntegerArgument(int64_t iValue, int iPosition) {
  ZYLExecLogAppend(_arguments, ZYLCallArgument::Integer, 1, iPosition)._integer = iValue;
}

void ZYLICallTrac2::SetDoubleArgument(double iValue, int iPosition) {
  ZYLExecLogAppend(_arguments, ZYLCallArgument::Real, 1, iPosition)._real = iValue;
}

void ZYLICallTrac2::SetBooleanArgument(bool iValue, int iPosition) {
  ZYLExecLogAppend(_arguments, ZYLCallArgument::Boolean, 1, iPosition)._boolean = iValue;
}

void ZYLICallTrac2::SetOutputObject(ZYLBaseUnknown* iDispatch, int iFlag, int iPosition) {
  // Starting from a fresh argument clears what an earlier result left; its default kind is already
  // Object.
  _result = ZYLCallArgument{};
  _result._object = iDispatch;
  _result._direction = iFlag;
  _result._position = iPosition;
  _hasResult = true;
}

const ZYLCallArgument* ZYLICallTrac2::GetArgument(int iIndex) const {
  // With 3 arguments, 1 to 3 are accepted and 3 reads element 2. The test comes before the cast,
  // where index 0 would wrap to a huge value.
  if (iIndex < 1 || iIndex > GetArgumentCount()) return nullptr;
  return &_arguments[static_cast<size_t>(iIndex - 1)];
}

ZYLICallTrac2* ZYLIExecLogEnv::QueryActiveLog2() {
  const JournalState& j = Journal();
  if (!j._recording || j._forbidden > 0) return nullptr;
  return new ZYLICallTrac2;
}

void ZYLIExecLogEnv::InsertLogItem(ZYLICallTrac2* iRecord) {
  if (!iRecord) return;
  // Adopted before the recording test, so a record that is not stored is released on return.
  ZYLICallTrac2_var record(iRecord, ZYLAdopt);
  JournalState& j = Journal();
  // The forbid depth is not tested here: a record obtained before LogForbidden is still appended.
  if (j._recording) j._records.push_back(std::move(record));
}

void ZYLIExecLogEnv::InsertLogItem(ZYLICallTrac2_var& ioRecord) {
  ZYLICallTrac2_var record;
  // The swap comes first, so the caller's handle is emptied even when nothing is recorded.
  record.Swap(ioRecord);
  JournalState& j = Journal();
  if (record && j._recording) j._records.push_back(std::move(record));
}

void ZYLIExecLogEnv::LogForbidden() { ++Journal()._forbidden; }

void ZYLIExecLogEnv::LogAuthorized() {
  JournalState& j = Journal();
  if (j._forbidden > 0) --j._forbidden;
}

// Earlier records are kept, so a second recording appends after the first unless Reset came
// between.
void ZYLExecLogJournal::StartRecording() { Journal()._recording = true; }
void ZYLExecLogJournal::StopRecording() { Journal()._recording = false; }
int ZYLExecLogJournal::IsRecording() { return Journal()._recording ? 1 : 0; }
int ZYLExecLogJournal::GetForbiddenDepth() { return Journal()._forbidden; }
const std::vector<ZYLICallTrac2_var>& ZYLExecLogJournal::GetRecords() { return Journal()._records; }

void ZYLExecLogJournal::Reset() {
  JournalState& j = Journal();
  j._records.clear();
  j._recording = false;
  j._forbidden = 0;
}
