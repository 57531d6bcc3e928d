/*
 * Creates a rectangular, circular or user pattern from one picked item and passes it to a modify
 * command for editing. The base class owns the state graph and the shared steps: factory, journal
 * record, design intent and hand-over. Each subclass sets up _itemAgent, makes its own _modify and
 * overrides ActCreatePattern. _pattern links the two halves: it is filled by a successful
 * creation, and the graph tests it to choose between editing and a new pick.
 */
#include "ZYLPrtCreatePatternCommand.h"

#include <new>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIShape.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtModifyCircularPatternCommand.h"
#include "ZYLPrtModifyRectangularPatternCommand.h"
#include "ZYLPrtModifyUserPatternCommand.h"
#include "ZYLIRevol.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"

ZYLImplementClassNoCreate(ZYLPrtCreatePatternCommand, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLImplementClass(ZYLPrtCreateRectangularPatternCommand, ZYLPrtCreatePatternCommand, ZYLImplementation, "ZYLNull",
                  "SolidShapingUI");

// With std::nothrow a failed allocation gives the caller a null pointer instead of an exception.
ZYLBaseUnknown* fctCreateZYLPrtCreateRectangularPatternCommand() {
  return new (std::nothrow) ZYLPrtCreateRectangularPatternCommand;
}
ZYLImplementClass(ZYLPrtCreateCircularPatternCommand, ZYLPrtCreatePatternCommand, ZYLImplementation, "ZYLNull",
                  "SolidShapingUI");
ZYLBaseUnknown* fctCreateZYLPrtCreateCircularPatternCommand() {
  return new (std::nothrow) ZYLPrtCreateCircularPatternCommand;
}
ZYLRegisterCreator(ZYLPrtCreateRectangularPatternCommand);
ZYLRegisterCreator(ZYLPrtCreateCircularPatternCommand);
ZYLImplementClass(ZYLPrtCreateUserPatternCommand, ZYLPrtCreatePatternCommand, ZYLImplementation, "ZYLNull",
                  "SolidShapingUI");
ZYLBaseUnknown* fctCreateZYLPrtCreateUserPatternCommand() { return new (std::nothrow) ZYLPrtCreateUserPatternCommand; }
ZYLRegisterCreator(ZYLPrtCreateUserPatternCommand);

namespace {
constexpr int kCreation = 1;
constexpr ZYLDlgEngBehavior kItemBehavior = 0x800804;
}  // namespace

ZYLPrtCreatePatternCommand::ZYLPrtCreatePatternCommand()
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "CreatePattern", 0), _itemAgent(new ZYLPathElementAgent("Item")) {
  ZYLPrtUITraceEntry("ZYLPrtCreatePatternCommand::ZYLPrtCreatePatternCommand");
  SetRepeatMode(0);
}

// The agent is released at once, while the modify command is only asked to go and may outlive this
// object for a moment. Both pointers are cleared so that nothing uses them afterwards.
ZYLPrtCreatePatternCommand::~ZYLPrtCreatePatternCommand() {
  ZYLPrtUITraceEntry("ZYLPrtCreatePatternCommand::~ZYLPrtCreatePatternCommand");
  if (_itemAgent) _itemAgent->Release();
  _itemAgent = nullptr;
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
}

int ZYLPrtCreatePatternCommand::Activate(ZYLCommand*, ZYLNotification*) { return 0; }
int ZYLPrtCreatePatternCommand::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

int ZYLPrtCreatePatternCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreatePatternCommand::Cancel");
  // A null notification, or one of another class, makes the cast null and goes to the base without
  // an undo. For type 1 the undo is requested before the base's Cancel runs, while the command is
  // still active.
  auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iNotification);
  if (cancel && cancel->GetType() == 1) {
    ZYLPrtUITraceEntry("Interrupt");
    ExecuteUndoAtEnd();
  }
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

// Three states: pick, check, edit. The check state has no agent and its two transitions test
// opposite conditions, so it waits for no input and is left one way or the other. CallCreate runs
// on the transition into it, before _pattern is tested.
void ZYLPrtCreatePatternCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreatePatternCommand::BuildGraph");
  AddCSOClient(_itemAgent);
  ZYLDialogState* select = GetInitialState("SelSupportState");
  select->AddDialogAgent(_itemAgent);
  ZYLDialogState* modify = AddDialogState("ModState");
  // _modify is null when its allocation failed, so its agent and the transition that waits for its
  // output are added only if it exists.
  if (_modify) modify->AddDialogAgent(_modify);
  ZYLDialogState* check = AddDialogState("");
  AddTransition(select, check, IsOutputSetCondition(_itemAgent), Action(&ZYLPrtCreatePatternCommand::CallCreate));
  AddTransition(check, modify, Condition(&ZYLPrtCreatePatternCommand::_OkItemCondition));
  AddTransition(check, select, NotCondition(Condition(&ZYLPrtCreatePatternCommand::_OkItemCondition)));
  AddTransition(modify, GetCancelState(), Condition(&ZYLPrtCreatePatternCommand::_EndCondition));
  if (_modify) AddTransition(modify, nullptr, IsOutputSetCondition(_modify));
}

// The base creates nothing and leaves _pattern as it is; the three concrete commands put their
// creation here.
ZYLBoolean ZYLPrtCreatePatternCommand::ActCreatePattern(void*) { return 0; }

// An empty _pattern stands for each way a creation can fail: no item, no factory, no feature
// returned or an error thrown before one was. The graph needs no separate error state for them.
ZYLBoolean ZYLPrtCreatePatternCommand::_OkItemCondition(void*) { return _pattern ? 1 : 0; }

// No notification, or any end but OK, counts as a cancellation.
ZYLBoolean ZYLPrtCreatePatternCommand::_EndCondition(void*) {
  ZYLNotification* last = GetLastNotification();
  if (!last) return 1;
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
  // A notification that is no agent end gives 0, and editing goes on.
  return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
}

// --- rectangular -----------------------------------------------------------------

void ZYLPrtCreatePatternCommand::ConfigureSolidItemAgent() {
  _itemAgent->SetBehavior(kItemBehavior);
  _itemAgent->SetElementType("ZYLIGeometricalElement");
  _itemAgent->AddElementType("ZYLIShape");
  _itemAgent->AddElementType("ZYLIMechanicalTool");
  _itemAgent->SetFilter(Filter(&ZYLPrtCreatePatternCommand::ItemFilter));
}

ZYLBaseUnknown_var ZYLPrtCreatePatternCommand::Container() {
  ZYLISpecObject_var part = ZYLPrtDraftEditorPart();
  return part ? part->GetFeatContainer() : ZYLBaseUnknown_var();
}

// The container is handed out along with the factory because the journal record names it as the
// called object.
ZYLIPrtFactory_var ZYLPrtCreatePatternCommand::Factory(ZYLBaseUnknown_var& oContainer) {
  oContainer = Container();
  ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(oContainer);
  return factory;
}

// Starts the journal record of a creation, with the item as argument 1. The caller fills the
// positions from 2 up to iCount - 1, and AdoptPattern puts the new pattern at the last one. The
// result is empty when there is no active log, so callers test it before adding arguments.
ZYLICallTrac2_var ZYLPrtCreatePatternCommand::OpenCreationRecord(const char* iMethod, int iCount,
                                                                 const ZYLBaseUnknown_var& iContainer,
                                                                 const ZYLISpecObject_var& iItem) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (record) {
    record->SetMethod(iMethod, iCount);
    record->SetInterfaceName(ZYLMOShapeFactoryName);
    record->SetCalledObject(ZYLMOJournalObject(iContainer.Get(), ZYLMOShapeFactoryName).Get());
    record->SetInputObject(ZYLMOJournalObject(iItem.Get(), "ZYLMOBase").Get(), 1, 1);
  }
  return record;
}

// Last step of a successful creation; _pattern and _modify must both be set. The design intent is
// settled before the modify command receives the pattern. The record enters the log only here, so
// a creation that throws earlier leaves no entry.
void ZYLPrtCreatePatternCommand::AdoptPattern(ZYLICallTrac2_var& ioRecord, const char* iInterface, int iPosition) {
  ApplyDesignIntent();
  if (ioRecord) {
    ioRecord->SetOutputObject(ZYLMOJournalObject(_pattern.Get(), iInterface).Get(), 0, iPosition);
    ZYLIExecLogEnv::InsertLogItem(ioRecord);
  }
  _modify->SetPattern(_pattern);
}

void ZYLPrtCreatePatternCommand::ApplyDesignIntent() {
  ZYLIPrtPattern_var pattern(_pattern.Get());
  if (!pattern) return;
  int stored = pattern->GetDesignIntent();  // made when missing
  // A pattern that has an item keeps the flag it carries; the default is meant for one without.
  if (pattern->GetItem()) return;
  // stored goes in with the present flag, so a pattern that offers no ZYLIShape gets its own value
  // written back. Circular and user patterns pass through here too and ask for the same default
  // name.
  if (ZYLIShape_var shape{_pattern.Get()}) shape->GetDefaultValue(ZYLUnicodeString("RectPattern_DesignIntent"), stored);
  pattern->SetDesignIntent(stored);
}

ZYLPrtCreateRectangularPatternCommand::ZYLPrtCreateRectangularPatternCommand() {
  ConfigureSolidItemAgent();
  // If the allocation fails _modify stays null: ItemFilter then refuses each pick and
  // ActCreatePattern returns before it creates anything.
  _modify = new (std::nothrow) ZYLPrtModifyRectangularPatternCommand(kCreation);
}

ZYLPrtCreateRectangularPatternCommand::~ZYLPrtCreateRectangularPatternCommand() = default;

// Level 0 is the command's own file; higher levels are counted from ZYLPrtCreatePatternCommand,
// with one level less.
const char* ZYLPrtCreateRectangularPatternCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateRectangularPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreatePatternCommand::MetaObject(), iLevel - 1);
}

// The modify command decides which items are valid, so creation and later editing apply the same
// test.
ZYLBoolean ZYLPrtCreatePatternCommand::ItemFilter(ZYLDialogAgent* iAgent, void* iData) {
  return _modify ? _modify->_IsASolidItem(iAgent, iData) : 0;
}

// Creates the pattern with fixed starting values that the user then edits. The result is 1 on each
// path, so it says nothing about success; _OkItemCondition reads that from _pattern.
ZYLBoolean ZYLPrtCreateRectangularPatternCommand::ActCreatePattern(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateRectangularPatternCommand::ActCreatePattern");
  if (!_modify) return 1;
  try {
    ZYLISpecObject_var item = _modify->ExtractItem(_itemAgent);
    // The item must be extracted before the agent is cleared. Clearing it matters after a failure:
    // the graph returns to the selection state, where an old pick would meet the output-set
    // condition again.
    _itemAgent->InitializeAcquisition();
    ZYLBaseUnknown_var container;
    ZYLIPrtFactory_var factory = Factory(container);
    if (!item || !factory) return 1;
    ZYLICallTrac2_var record = OpenCreationRecord("AddNewRectPattern", 13, container, item);
    if (record) {
      // These arguments repeat the values given to CreateRectPatt below and have to change with
      // them, or a replay would build another pattern. The order differs: the 2 and 1 stand at
      // positions 2 and 3 here, but behind two other integers in the factory call.
      record->SetIntegerArgument(2, 2);
      record->SetIntegerArgument(1, 3);
      record->SetDoubleArgument(20.0, 4);
      record->SetDoubleArgument(20.0, 5);
      record->SetIntegerArgument(1, 6);
      record->SetIntegerArgument(1, 7);
      // No direction is chosen yet: the null references at 8 and 9 match the two empty features
      // passed to the factory.
      record->SetInputObject(GetNullReference().Get(), 1, 8);
      record->SetInputObject(GetNullReference().Get(), 1, 9);
      record->SetIntegerArgument(1, 10);
      record->SetIntegerArgument(1, 11);
      record->SetDoubleArgument(0.0, 12);
    }
    _pattern = factory->CreateRectPatt(item, ZYLISpecObject_var(), ZYLISpecObject_var(), 1, 1, 2, 1, 20.0, 20.0,
                                       1, 1, 0.0);
    // A creation that gives no pattern journals nothing.
    if (!_pattern) return 1;
    AdoptPattern(record, ZYLMORectPatternName, 13);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateRectangularPatternCommand::ActCreatePattern");
    // Take passes the error on to DisplayError, and the method then ends normally so that the
    // graph can go on.
    _modify->DisplayError(e.Take());
  }
  return 1;
}

// --- circular ---------------------------------------------------------------------

ZYLPrtCreateCircularPatternCommand::ZYLPrtCreateCircularPatternCommand() {
  ConfigureSolidItemAgent();
  _modify = new (std::nothrow) ZYLPrtModifyCircularPatternCommand(kCreation);
}

ZYLPrtCreateCircularPatternCommand::~ZYLPrtCreateCircularPatternCommand() = default;

const char* ZYLPrtCreateCircularPatternCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateCircularPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreatePatternCommand::MetaObject(), iLevel - 1);
}

// Follows the same steps as the rectangular creation, with one radial and two angular instances,
// 20 apart radially and 45 degrees apart.
ZYLBoolean ZYLPrtCreateCircularPatternCommand::ActCreatePattern(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateCircularPatternCommand::ActCreatePattern");
  if (!_modify) return 1;
  try {
    ZYLISpecObject_var item = _modify->ExtractItem(_itemAgent);
    _itemAgent->InitializeAcquisition();
    ZYLBaseUnknown_var container;
    ZYLIPrtFactory_var factory = Factory(container);
    if (!item || !factory) return 1;
    ZYLICallTrac2_var record = OpenCreationRecord("AddNewCircPattern", 13, container, item);
    if (record) {
      // Positions 2 to 12 repeat the factory's values, so both lists have to change together. The
      // final 0 of CreateCircPatt has no place in the record.
      record->SetIntegerArgument(1, 2);
      record->SetIntegerArgument(2, 3);
      record->SetDoubleArgument(20.0, 4);
      record->SetDoubleArgument(45.0, 5);
      record->SetIntegerArgument(1, 6);
      record->SetIntegerArgument(1, 7);
      record->SetInputObject(GetNullReference().Get(), 1, 8);
      record->SetInputObject(GetNullReference().Get(), 1, 9);
      record->SetIntegerArgument(1, 10);
      record->SetDoubleArgument(0.0, 11);
      record->SetIntegerArgument(1, 12);
    }
    _pattern = factory->CreateCircPatt(item, ZYLISpecObject_var(), ZYLISpecObject_var(), 1, 1, 2, 20.0, 45.0, 1, 1,
                                       0.0, 1, 0);
    if (!_pattern) return 1;
    AdoptPattern(record, ZYLMOCircPatternName, 13);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateCircularPatternCommand::ActCreatePattern");
    _modify->DisplayError(e.Take());
  }
  return 1;
}

// --- user ---------------------------------------------------------------------------

ZYLPrtCreateUserPatternCommand::ZYLPrtCreateUserPatternCommand() {
  // Unlike the two other commands, this one adds only ZYLIShape as an element type and does not
  // call ConfigureSolidItemAgent.
  _itemAgent->SetBehavior(kItemBehavior);
  _itemAgent->AddElementType("ZYLIShape");
  _itemAgent->SetFilter(Filter(&ZYLPrtCreatePatternCommand::ItemFilter));
  _modify = new (std::nothrow) ZYLPrtModifyUserPatternCommand(kCreation);
}

ZYLPrtCreateUserPatternCommand::~ZYLPrtCreateUserPatternCommand() = default;

const char* ZYLPrtCreateUserPatternCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateUserPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreatePatternCommand::MetaObject(), iLevel - 1);
}

ZYLBoolean ZYLPrtCreateUserPatternCommand::ActCreatePattern(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateUserPatternCommand::ActCreatePattern");
  if (!_modify) return 1;
  try {
    ZYLISpecObject_var item = _modify->ExtractItem(_itemAgent);
    // An item that offers ZYLIPrtToPattern may refuse a user pattern. The error is then shown and
    // the item emptied, so the test further down returns before a record is opened or a feature
    // made. An item without that interface is let through.
    if (item)
      if (ZYLIPrtToPattern_var toPattern{item.Get()}; toPattern && !toPattern->ValidForUserPattern()) {
        _modify->DisplayError(new ZYLPrtPatternInputError(0x20005, "PrtPattInp5", ZYLPrtErrorCatalog));
        item = ZYLISpecObject_var();
      }
    // Done for a refused item as well, so the next pick starts with an empty agent.
    _itemAgent->InitializeAcquisition();
    ZYLBaseUnknown_var container;
    ZYLIPrtFactory_var factory = Factory(container);
    if (!item || !factory) return 1;
    ZYLICallTrac2_var record = OpenCreationRecord("AddNewUserPattern", 3, container, item);
    if (record) record->SetIntegerArgument(1, 2);
    // The pattern starts with an empty feature list and an empty last argument. The record carries
    // neither: it holds the item, the 1 and, at position 3, the result.
    _pattern = factory->CreateUserPatt(item, 1, ZYLPrtFeatureList(), ZYLISpecObject_var());
    if (!_pattern) return 1;
    AdoptPattern(record, ZYLMOUserPatternName, 3);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateUserPatternCommand::ActCreatePattern");
    _modify->DisplayError(e.Take());
  }
  return 1;
}
