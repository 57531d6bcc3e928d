/*
 * Drives the creation of a draft through a small state graph. The first transition runs
 * ActCreateDraft, which builds the draft from stored defaults, journals it and hands it to the
 * modify command, which then runs as the agent of the single state. The variants create that
 * modify command in their constructors, so it must be set before BuildGraph wires it in.
 * ActCreateDraft reports a missing part through _noPart, which a condition of the next state reads
 * to end the command.
 */
#include "ZYLPrtDraftCreateCom.h"

#include <algorithm>
#include <new>

#include "ZYLExecLog.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLLine.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPrtDraftExt.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"

// The base gets no creator: it leaves the modify command null, and the two variants supply it.
ZYLImplementClassNoCreate(ZYLPrtDraftCreateCom, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtDraftStandardCreateCom, ZYLPrtDraftCreateCom, ZYLImplementation, "ZYLNull",
                  "SolidShapingUI");
ZYLImplementClass(ZYLPrtDraftReflectCreateCom, ZYLPrtDraftCreateCom, ZYLImplementation, "ZYLNull",
                  "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtDraftStandardCreateCom() { return new (std::nothrow) ZYLPrtDraftStandardCreateCom; }
ZYLBaseUnknown* fctCreateZYLPrtDraftReflectCreateCom() { return new (std::nothrow) ZYLPrtDraftReflectCreateCom; }
ZYLRegisterCreator(ZYLPrtDraftStandardCreateCom);
ZYLRegisterCreator(ZYLPrtDraftReflectCreateCom);

namespace {

constexpr int kCreation = 1;

// The object a handler stands for (its implementation), for comparisons.
const void* Identity(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  return impl ? impl : iObject;
}

void AddNullReference(ZYLICallTrac2& ioRecord, int iPosition) {
  ioRecord.SetInputObject(GetNullReference().Get(), 1, iPosition);
}

// Starts a journal call on the draft as a domain, or returns an empty handle when no log is
// active, which lets callers test it in their if. The caller adds the arguments and inserts the
// record.
ZYLICallTrac2_var DomainRecord(const char* iMethod, const ZYLISpecObject_var& iDraft) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return record;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(ZYLMODraftDomainName);
  // The draft is its own single domain.
  record->SetCalledObject(ZYLMOJournalObject(iDraft.Get(), ZYLMODraftDomainName).Get());
  return record;
}

// The position of a feature in its tool (-1 when not there).
int PositionIn(const ZYLIMechanicalTool_var& iTool, ZYLBaseUnknown* iFeature) {
  // Positions count from 0, so only -1 means missing, be it a null tool, a null feature or one the
  // tool does not list.
  if (!iTool || !iFeature) return -1;
  const std::vector<ZYLSpecObject*>& features = iTool->GetFeatures();
  const void* wanted = Identity(iFeature);
  for (size_t i = 0; i < features.size(); ++i)
    if (Identity(static_cast<ZYLBaseUnknown*>(features[i])) == wanted) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The element's place is that of the feature holding it. With the holder at 2 and the draft at 5
// the answer is 1; with the two swapped, or the draft missing (-1), it is 0. The draft must
// therefore already be in the tool when this is asked.
int ZYLPrtDraftElementPrecedes(const ZYLIMechanicalTool_var& iTool, const ZYLISpecObject_var& iElement,
                               ZYLBaseUnknown* iDraft) {
  ZYLISpecObject_var support = iElement ? ZYLMfBRepHolder(iElement.Get()) : ZYLISpecObject_var();
  const int pF = PositionIn(iTool, support.Get());
  const int pD = PositionIn(iTool, iDraft);
  return pF >= 0 && pD > pF ? 1 : 0;
}

namespace {

bool HasGeometry(const ZYLISpecObject_var& iElement) {
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> geometry(iElement->GetImplementationValue("ZYLGeometry"));
  return geometry && geometry->Size() > 0;
}

bool IsPlaneOrLine(const ZYLISpecObject_var& iElement) {
  return iElement->IsAKindOf("ZYLPlane") || iElement->IsAKindOf("ZYLLine");
}

}  // namespace

ZYLPrtDraftCreateCom::ZYLPrtDraftCreateCom() : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "CreateDraft", 0) {
  ZYLPrtUITraceEntry("ZYLPrtDraftCreateCom::ZYLPrtDraftCreateCom");
  SetRepeatMode(0);
}

ZYLPrtDraftCreateCom::~ZYLPrtDraftCreateCom() {
  ZYLPrtUITraceEntry("ZYLPrtDraftCreateCom::~ZYLPrtDraftCreateCom");
  ReleaseModifyCommand();
}

// Clearing the pointer makes a second call do nothing, which is needed because a variant's
// destructor and then the base's both call this.
void ZYLPrtDraftCreateCom::ReleaseModifyCommand() {
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
}

int ZYLPrtDraftCreateCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftCreateCom::Activate");
  return 0;
}

int ZYLPrtDraftCreateCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftCreateCom::Desactivate");
  return 0;
}

// Unlike Activate and Desactivate, this one does call the base, whose Cancel carries the undo; its
// result is replaced by 0.
int ZYLPrtDraftCreateCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtDraftCreateCom::Cancel");
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

// Each class adds one level of names: level 1 here becomes level 0 counted from ZYLPrtCreateCmd,
// while the variants put this name at their level 1 and so pass iLevel - 2.
const char* ZYLPrtDraftCreateCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtDraftCreateCom";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtDraftCreateCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtDraftCreateCom::BuildGraph");
  ZYLDialogState* initial = GetInitialState("");
  ZYLDialogState* modification = AddDialogState("ModificationState");
  if (_modify) modification->AddDialogAgent(_modify);
  AddTransition(initial, modification, nullptr, Action(&ZYLPrtDraftCreateCom::ActCreateDraft));
  // Nothing to work on: the command ends cancelled.
  AddTransition(modification, GetCancelState(), Condition(&ZYLPrtDraftCreateCom::CondNoPart));
  AddTransition(modification, GetCancelState(), Condition(&ZYLPrtDraftCreateCom::CondCancel),
                Action(&ZYLPrtDraftCreateCom::ActCancel));
  // The null target state ends the command normally once the modify command has set its output.
  if (_modify) AddTransition(modification, nullptr, IsOutputSetCondition(_modify));
}

ZYLBoolean ZYLPrtDraftCreateCom::CondNoPart(void*) { return _noPart; }

ZYLBoolean ZYLPrtDraftCreateCom::CondCancel(void*) {
  ZYLNotification* last = GetLastNotification();
  // Having no last notification counts as a cancel; otherwise only an end notification of the
  // cancel type does.
  if (!last) return 1;
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
  return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
}

ZYLBoolean ZYLPrtDraftCreateCom::ActCancel(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftCreateCom::ActCancel");
  try {
    if (_modify) _modify->SetDraft(ZYLISpecObject_var());
  } catch (ZYLErrorException& e) {
    // An error here is dropped so that the transition to the cancel state still completes.
    ZYLPrtUITraceError("ZYLPrtDraftCreateCom::ActCancel");
    e.Take()->Release();
  }
  return 1;
}

ZYLBoolean ZYLPrtDraftCreateCom::ActCreateDraft(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftCreateCom::ActCreateDraft");
  try {
    // 1. The part and its feature container.
    ZYLISpecObject_var part = ZYLPrtDraftEditorPart();
    ZYLBaseUnknown_var containerObject = part ? part->GetFeatContainer() : ZYLBaseUnknown_var();
    ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(containerObject);
    if (!part || !factory) {
      // Set before the raise because the catch below still lets the transition complete;
      // CondNoPart then finds the flag and cancels the command.
      _noPart = 1;
      ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    }
    // 2. The creation record, opened before the draft exists.
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      // The call has 11 positions: 1 to 8 are filled here with nulls, zeros and the direction (0,
      // 0, 1), 9 to 11 once the draft exists. The direction really used goes out in a
      // SetPullingDirection record of its own. An error raised in between leaves this record
      // uninserted.
      record->SetMethod("AddNewDraft", 11);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(containerObject.Get(), ZYLMOShapeFactoryName).Get());
      AddNullReference(*record, 1);
      AddNullReference(*record, 2);
      record->SetIntegerArgument(0, 3);
      AddNullReference(*record, 4);
      record->SetDoubleArgument(0.0, 5);
      record->SetDoubleArgument(0.0, 6);
      record->SetDoubleArgument(1.0, 7);
      record->SetIntegerArgument(0, 8);
    }
    // 3, 4. The draft, at the stored angle.
    _draft = factory->CreateDraft();
    ZYLIDraft_var draft(_draft.Get());
    ZYLIPrtDraft_var defaults(_draft.Get());
    if (!_draft || !draft || !defaults)
      ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    draft->ModifyAngle(defaults->GetDefaultAngle());
    // 5, 6. The stored direction and, when usable, its element.
    const ZYLMathDirection vector = defaults->GetDefaultPullingDirectionVector();
    ZYLISpecObject_var stored = defaults->GetDefaultPullingDirection();
    ZYLISpecObject_var element;
    if (stored) {
      ZYLISpecObject* father = stored->GetFather();
      if (father) {
        ZYLISpecObject* grandFather = father->GetFather();
        ZYLISpecObject* draftFather = _draft->GetFather();
        // The stored element is considered only when its grandfather is the draft's own father,
        // that is, when it hangs two levels below the same parent.
        if (grandFather && draftFather && Identity(grandFather) == Identity(draftFather)) {
          std::unique_ptr<ZYLListValZYLBaseUnknown_var> geometry(stored->GetImplementationValue("ZYLGeometry"));
          if (geometry && geometry->Size() > 0) {
            // The list counts from 1, so this looks at the first value. Geometry that is not a
            // cell is accepted only from a plane or a line; a cell needs the order check below.
            if (!dynamic_cast<ZYLCell*>((*geometry)[1].Get())) {
              if (IsPlaneOrLine(stored)) element = stored;
            } else {
              // The draft placed before the feature its element lies on
              // (a face, an edge or a vertex) would make an update cycle;
              // an element whose feature is not found is not used either.
              if (ZYLPrtDraftElementPrecedes(ZYLIMechanicalTool_var(draftFather), stored, _draft.Get()))
                if (ZYLIFeaturize_var featurize{stored.Get()})
                  element = ZYLISpecObject_var(ZYLIMfBRep_var(featurize->Featurize(MfDuplicateFeature).Get()));
            }
            // The call is made even when no element qualified, the handle then being empty; the
            // vector set afterwards applies in both cases.
            draft->ModifyPullingDirection(element);
          }
        }
      } else if (HasGeometry(stored) && IsPlaneOrLine(stored)) {
        // A plane or line without a father gives its direction only: element stays empty, so no
        // put_PullingDirectionElement is journaled for it.
        draft->ModifyPullingDirection(ZYLISpecObject_var());
      }
    }
    // 7. The vector, always.
    draft->ModifyPullingDirection(vector.GetX(), vector.GetY(), vector.GetZ());
    // 8. The creation record closed.
    if (record) {
      record->SetDoubleArgument(draft->GetAngle(), 9);
      record->SetIntegerArgument(0, 10);
      record->SetOutputObject(ZYLMOJournalObject(_draft.Get(), ZYLMODraftName).Get(), 0, 11);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    // 9, 10. The direction and its element on the first draft domain.
    if (ZYLICallTrac2_var direction = DomainRecord("SetPullingDirection", _draft)) {
      const ZYLMathDirection pull = draft->GetPullingDirection();
      direction->SetDoubleArgument(pull.GetX(), 1);
      direction->SetDoubleArgument(pull.GetY(), 2);
      direction->SetDoubleArgument(pull.GetZ(), 3);
      ZYLIExecLogEnv::InsertLogItem(direction);
    }
    if (element)
      if (ZYLICallTrac2_var put = DomainRecord("put_PullingDirectionElement", _draft)) {
        ZYLMOReference_var reference;
        GetReferenceFromSpec(element.Get(), reference);
        put->SetInputObject(reference.Get(), 1, 1);
        ZYLIExecLogEnv::InsertLogItem(put);
      }
    // 11. Handed over.
    if (_modify) _modify->SetDraft(_draft);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtDraftCreateCom::ActCreateDraft");
    ZYLError* error = e.Take();
    if (_modify)
      _modify->DisplayError(error);
    else
      error->Release();
  }
  // Success is answered after an error too, so the graph still moves on to ModificationState,
  // where CondNoPart can act.
  return 1;
}

// --- the two variants ---------------------------------------------------------

ZYLPrtDraftStandardCreateCom::ZYLPrtDraftStandardCreateCom() {
  // The second argument is the reflect-line flag, 0 here and 1 in the other variant. If the
  // allocation fails the modify command stays null, which the base tests before each use.
  SetModifyCommand(new (std::nothrow) ZYLPrtDraftModifyCom(kCreation, 0));
}
ZYLPrtDraftStandardCreateCom::~ZYLPrtDraftStandardCreateCom() { ReleaseModifyCommand(); }
const char* ZYLPrtDraftStandardCreateCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtDraftStandardCreateCom";
  if (iLevel == 1) return "ZYLPrtDraftCreateCom";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 2);
}

ZYLPrtDraftReflectCreateCom::ZYLPrtDraftReflectCreateCom() {
  SetModifyCommand(new (std::nothrow) ZYLPrtDraftModifyCom(kCreation, 1));
}
ZYLPrtDraftReflectCreateCom::~ZYLPrtDraftReflectCreateCom() { ReleaseModifyCommand(); }
const char* ZYLPrtDraftReflectCreateCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtDraftReflectCreateCom";
  if (iLevel == 1) return "ZYLPrtDraftCreateCom";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 2);
}
