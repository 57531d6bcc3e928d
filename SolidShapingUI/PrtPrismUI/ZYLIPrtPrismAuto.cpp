/*
 * Writes a pad's or pocket's current settings into the active macro log as scripting calls. Begin
 * prepares a record with method, interface and called object; each operation then adds its
 * argument and inserts the record. The values are read from the feature at the time of the call,
 * so an operation has to be called after the change it records. The end and start limits share
 * LogType, LogInit and LogOffset, which select the side by a flag.
 */
#include "ZYLIPrtPrismAuto.h"

#include "ZYLCkeParamFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLDefineInterface(ZYLIPrtPrismAuto, {0x3c8d27e1, 0x6a4f, 0x4b92, {0x8e, 0x15, 0xd7, 0x20, 0x4a, 0x9b, 0x63, 0xf0}});
// The class extends the late type "Prism", so Feature() is the pad or pocket that was asked for
// the interface.
ZYLImplementClass(ZYLPrtPrismAuto, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingUI");
ZYLBindInterface(ZYLIPrtPrismAuto, ZYLPrtPrismAuto);

namespace {

// One call without result: method, kind 0, interface, object.
ZYLICallTrac2_var Begin(const char* iMethod, const char* iInterface, ZYLBaseUnknown* iObject) {
  // The record is null when there is no active log, and callers must test it before use. A record
  // that is begun but not inserted leaves no call in the macro.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return record;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(iObject, iInterface).Get());
  return record;
}

// The element goes in as a reference object, as argument 1; both calls that use this take a single
// argument.
void AddReference(ZYLICallTrac2& iRecord, const ZYLISpecObject_var& iElement) {
  ZYLMOReference_var reference;
  GetReferenceFromSpec(iElement.Get(), reference);
  iRecord.SetInputObject(reference.Get(), 1, 1);
}

}  // namespace

ZYLPrtPrismAuto::ZYLPrtPrismAuto() = default;
ZYLPrtPrismAuto::~ZYLPrtPrismAuto() = default;

const char* ZYLPrtPrismAuto::InterfaceName() {
  // Whatever does not answer as a pad is taken for a pocket. The name is kept after the first
  // query, so later calls do not ask again.
  if (!_interface) _interface = ZYLIPad_var(Feature()) ? ZYLMOPadName : ZYLMOPocketName;
  return _interface;
}

void ZYLPrtPrismAuto::LogModifySym() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifySym");
  ZYLIPrism_var prism(Feature());
  ZYLICallTrac2_var record = Begin("put_IsSymmetric", InterfaceName(), Feature());
  if (!record || !prism) return;
  record->SetBooleanArgument(prism->GetSym() != 0, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

// The call carries no state, so it has to be logged once per reversal; logging it twice replays as
// two reversals.
void ZYLPrtPrismAuto::LogModifyInnerSide() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyInnerSide");
  ZYLICallTrac2_var record = Begin("ReverseInnerSide", InterfaceName(), Feature());
  if (record) ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtPrismAuto::LogModifyDirectionOrientation() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyDirectionOrientation");
  ZYLIPrism_var prism(Feature());
  ZYLICallTrac2_var record = Begin("put_DirectionOrientation", InterfaceName(), Feature());
  if (!record || !prism) return;
  // Reduces the flag to 1 for a reversed direction and 0 otherwise.
  record->SetIntegerArgument(prism->IsDirectionReversed() ? 1 : 0, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtPrismAuto::LogModifyDirectionType() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyDirectionType");
  ZYLICallTrac2_var record = Begin("put_DirectionType", InterfaceName(), Feature());
  if (!record) return;
  record->SetIntegerArgument(0, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtPrismAuto::LogModifyDirectionReference() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyDirectionReference");
  ZYLIPrism_var prism(Feature());
  ZYLICallTrac2_var record = Begin("SetDirection", InterfaceName(), Feature());
  if (!record || !prism) return;
  AddReference(*record, prism->GetReferenceDir());
  ZYLIExecLogEnv::InsertLogItem(record);
}

namespace {

// The mode is read from the prism, but the call is made on the limit object, so a missing limit
// writes nothing.
void LogType(ZYLIPrism* iPrism, bool iEnd) {
  if (!iPrism) return;
  ZYLISpecObject_var limit = iEnd ? iPrism->GetEndLimit() : iPrism->GetStartLimit();
  ZYLICallTrac2_var record = Begin("put_LimitMode", ZYLMOLimitName, limit.Get());
  if (!record || !limit) return;
  record->SetIntegerArgument(iEnd ? iPrism->GetEndType() : iPrism->GetStartType(), 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

void LogInit(ZYLIPrism* iPrism, bool iEnd) {
  if (!iPrism) return;
  ZYLISpecObject_var element = iEnd ? iPrism->GetEndInit() : iPrism->GetStartInit();
  // A side without a limiting element has nothing to refer to and writes no call.
  if (!element) return;
  ZYLISpecObject_var limit = iEnd ? iPrism->GetEndLimit() : iPrism->GetStartLimit();
  ZYLICallTrac2_var record = Begin("put_LimitingElement", ZYLMOLimitName, limit.Get());
  if (!record || !limit) return;
  AddReference(*record, element);
  ZYLIExecLogEnv::InsertLogItem(record);
}

// Prepares no record of its own: the limit's offset parameter goes to ZYLCkeParamFrame, which does
// the recording. A side without a limit is passed over.
void LogOffset(ZYLIPrism* iPrism, bool iEnd) {
  if (!iPrism) return;
  ZYLIPrtLimit_var limit((iEnd ? iPrism->GetEndLimit() : iPrism->GetStartLimit()).Get());
  if (limit) ZYLCkeParamFrame::SaveInMacro(limit->GetOffsetParm());
}

}  // namespace

void ZYLPrtPrismAuto::LogModifyEndType() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyEndType");
  // The temporary handle lives until the end of the statement, so the raw pointer stays valid
  // throughout LogType. The five operations below rely on the same.
  LogType(ZYLIPrism_var(Feature()).Get(), true);
}
void ZYLPrtPrismAuto::LogModifyEndOffset() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyEndOffset");
  LogOffset(ZYLIPrism_var(Feature()).Get(), true);
}
void ZYLPrtPrismAuto::LogModifyEndInit() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyEndInit");
  LogInit(ZYLIPrism_var(Feature()).Get(), true);
}
void ZYLPrtPrismAuto::LogModifyStartType() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyStartType");
  LogType(ZYLIPrism_var(Feature()).Get(), false);
}
void ZYLPrtPrismAuto::LogModifyStartOffset() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyStartOffset");
  LogOffset(ZYLIPrism_var(Feature()).Get(), false);
}
void ZYLPrtPrismAuto::LogModifyStartInit() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAuto::LogModifyStartInit");
  LogInit(ZYLIPrism_var(Feature()).Get(), false);
}
