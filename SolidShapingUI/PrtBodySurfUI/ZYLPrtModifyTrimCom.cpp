/*
 * Drives face picking for a trim with a chart that rests in an intermediate state and enters a
 * picking state when one of the two panel lists is clicked. A pick runs AddFace, which has
 * CheckSelectedFace resolve it, withdraws it from a list that holds it or else stores it, and then
 * values the clicked list again so that the chart returns to the same picks. SetTrim has to come
 * before BuildGraph, which builds panel and chart and lets Initialize put the trim into its union
 * form. ActOK and Cancel both end that form, and _validated keeps Cancel from repeating what ActOK
 * did.
 */
#include "ZYLPrtModifyTrimCom.h"

#include "PrtBooleanNames.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtBodyPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtTrimLists.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLSO.h"

ZYLImplementClassNoCreate(ZYLPrtModifyTrimCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr ZYLDlgEngBehavior kFaceBehavior = 0x800800;
constexpr int kCreation = 1;
// The side travels to the actions inside their void* data, so the remove side arrives as a null
// pointer; there null is a value, not a missing argument.
constexpr int kRemoveSide = 0;
constexpr int kKeepSide = 1;
constexpr int kEditedWithoutSecond = 2;

}  // namespace

ZYLPrtModifyTrimCom::ZYLPrtModifyTrimCom(int iComType, int iType)
    : ZYLPrtModifyCmd("ModifyTrim", iComType), _type(iType), _comType(iComType) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::ZYLPrtModifyTrimCom");
  SetRepeatMode(0);
  _removeFace = new ZYLPathElementAgent("RemoveFace", "ZYLIRSur", kFaceBehavior);
  _keepFace = new ZYLPathElementAgent("KeepFace", "ZYLIRSur", kFaceBehavior);
  _reference1 = new ZYLDialogAgent();
  _reference2 = new ZYLDialogAgent();
}

ZYLPrtModifyTrimCom::~ZYLPrtModifyTrimCom() {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::~ZYLPrtModifyTrimCom");
  EmptyISO();
  for (ZYLCommand** owned :
       {reinterpret_cast<ZYLCommand**>(&_panel), reinterpret_cast<ZYLCommand**>(&_removeFace),
        reinterpret_cast<ZYLCommand**>(&_keepFace), reinterpret_cast<ZYLCommand**>(&_reference1),
        reinterpret_cast<ZYLCommand**>(&_reference2)}) {
    if (*owned) (*owned)->RequestDelayedDestruction();
    *owned = nullptr;
  }
}

const char* ZYLPrtModifyTrimCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyTrimCom";
  return ZYLPrtModifyCmd::GetResourceFilename(iLevel - 1);
}

void ZYLPrtModifyTrimCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::BuildGraph");
  try {
    // 1.-3. The panel, the list agents, the trim made current.
    _panel = new ZYLPrtCreateTrimPanel("TrimPanel");
    _panel->SetFatherCommand(this);
    _reference1->AcceptOnNotify(_panel, ZYLPrtReference1Notification::ClassName());
    _reference2->AcceptOnNotify(_panel, ZYLPrtReference2Notification::ClassName());
    if (_trim) {
      _panel->SetTrim(_trim);
      ZYLPrtChangeCurrentFeature(ZYLIPrtPart_var(ZYLPrtActivePart().Get()), _trim);
    }
    // 4. The base's states, then the chart.
    ZYLPrtPanelStateCmd::BuildGraph();
    // The first state waits for nothing (it holds no agent, so the engine
    // moves on at once); the panel is shown by its layout.
    ZYLDialogState* initial = GetInitialState("InitialState");
    ZYLDialogState* intermediate = AddPanelState("IntermediateState");
    intermediate->AddDialogAgent(_reference1);
    intermediate->AddDialogAgent(_reference2);
    ZYLDialogState* second = AddPanelState("SecondState");
    second->AddDialogAgent(_removeFace);
    second->AddDialogAgent(_reference2);
    ZYLDialogState* third = AddPanelState("ThirdState");
    third->AddDialogAgent(_keepFace);
    third->AddDialogAgent(_reference1);
    AddTransition(initial, intermediate, Condition(&ZYLPrtModifyTrimCom::CondBidon));
    // A round on the remove side: _reference1 is valued, the chart enters SecondState, a pick
    // values _removeFace, AddFace handles the face and values _reference1 again, and the
    // intermediate state passes on to SecondState. Clicking the other list there runs Select
    // instead, which leaves _reference2 valued and so leads to ThirdState.
    AddTransition(intermediate, second, IsOutputSetCondition(_reference1));
    AddTransition(second, intermediate, IsOutputSetCondition(_removeFace),
                  Action(&ZYLPrtModifyTrimCom::AddFace, reinterpret_cast<void*>(kRemoveSide)));
    AddTransition(intermediate, third, IsOutputSetCondition(_reference2));
    AddTransition(third, intermediate, IsOutputSetCondition(_keepFace),
                  Action(&ZYLPrtModifyTrimCom::AddFace, reinterpret_cast<void*>(kKeepSide)));
    AddTransition(second, intermediate, IsOutputSetCondition(_reference2),
                  Action(&ZYLPrtModifyTrimCom::Select, reinterpret_cast<void*>(kRemoveSide)));
    AddTransition(third, intermediate, IsOutputSetCondition(_reference1),
                  Action(&ZYLPrtModifyTrimCom::Select, reinterpret_cast<void*>(kKeepSide)));
    // 5. The union, the lost faces, the colours.
    Initialize();
    // 6. A feature edited without second operand shows the remove-lump form.
    ZYLIPrtBooleanOperation_var operation(_trim.Get());
    // Has to precede the panel's layout, which is chosen by _type. Editing with iType 0 and no
    // second operand gives type 2; under a creation command, where _comType is 1, the type stays
    // as it was passed.
    if (operation && !operation->GetSpecSecondOperand() && _comType != kCreation) _type = kEditedWithoutSecond;
    // 7.-8. The panel laid out, the sets emptied.
    _panel->Initialize(_type);
    GetHSO()->Empty();
    GetPSO()->Empty();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::BuildGraph");
    DisplayError(e.Take());
  }
}

int ZYLPrtModifyTrimCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::Activate");
  // Drops what the agents acquired earlier, since an agent still valued would satisfy its
  // transition without a new click or pick.
  for (ZYLDialogAgent* agent : {static_cast<ZYLDialogAgent*>(_reference1), static_cast<ZYLDialogAgent*>(_reference2),
                                static_cast<ZYLDialogAgent*>(_removeFace), static_cast<ZYLDialogAgent*>(_keepFace)})
    agent->InitializeAcquisition();
  return 0;
}

void ZYLPrtModifyTrimCom::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::Initialize");
  try {
    ZYLIPrtPart_var part(ZYLPrtActivePart().Get());
    ZYLITrim_var trim(_trim.Get());
    if (!trim) return;
    trim->Union();
    trim->ChangeAttributeQuality(0);
    ZYLPrtTellPartChanged(part);
    // Entries that no operand holds are withdrawn before the colouring, so that ColorizeFace works
    // on the lists that remain.
    InactivateLostSpecifications();
    SetSelectableFaces(1);
    ColorizeFace(1);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::Initialize");
    DisplayError(e.Take());
  }
}

// True at once: it gives the first transition a condition that cannot hold the chart back.
ZYLBoolean ZYLPrtModifyTrimCom::CondBidon(void*) { return 1; }

ZYLBoolean ZYLPrtModifyTrimCom::Select(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::Select");
  // The list being left and its picking agent are both cleared. Were _reference1 still valued
  // after a switch to the keep list, its transition to SecondState would hold as well and could
  // take the chart back to the remove picks.
  if (reinterpret_cast<intptr_t>(iData) == kRemoveSide) {
    _reference1->InitializeAcquisition();
    _removeFace->InitializeAcquisition();
  } else {
    _reference2->InitializeAcquisition();
    _keepFace->InitializeAcquisition();
  }
  // The clicked list valued again: the chart goes on through the
  // intermediate state to that list's picks.
  (reinterpret_cast<intptr_t>(iData) == kRemoveSide ? _reference2 : _reference1)->SetValuation();
  return 1;
}

// Method name and arguments must agree: a "...2" name goes with the face as argument 1 and the
// neighbour as argument 2, a plain name with the face alone. The caller picks the name, while here
// the presence of iNeighbour decides whether a second argument is written.
void ZYLPrtModifyTrimCom::Journal(const char* iMethod, const ZYLISpecObject_var& iFace,
                                  const ZYLISpecObject_var& iNeighbour) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(ZYLMOTrimName);
  record->SetCalledObject(ZYLMOJournalObject(_trim.Get(), ZYLMOTrimName).Get());
  ZYLMOReference_var face;
  GetReferenceFromSpec(iFace.Get(), face);
  record->SetInputObject(face ? face.Get() : GetNullReference().Get(), 1, 1);
  if (iNeighbour) {
    ZYLMOReference_var neighbour;
    GetReferenceFromSpec(iNeighbour.Get(), neighbour);
    record->SetInputObject(neighbour ? neighbour.Get() : GetNullReference().Get(), 1, 2);
  }
  ZYLIExecLogEnv::InsertLogItem(record);
}

ZYLBoolean ZYLPrtModifyTrimCom::AddFace(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::AddFace");
  const bool remove = reinterpret_cast<intptr_t>(iData) == kRemoveSide;
  ZYLPathElementAgent* picking = remove ? _removeFace : _keepFace;
  try {
    // 1. The picked surface.
    ZYLIRSur_var picked(picking->GetValue() ? picking->GetElementValue() : nullptr);
    ZYLITrim_var trim(_trim.Get());
    if (picked && trim) {
      // 2. The face to store.
      ZYLIRSur_var neighbour;
      ZYLISpecObject_var own, other;
      ZYLIRSur_var face = CheckSelectedFace(picked.Get(), neighbour, own, other);
      if (!face) {
        // A refused pick leaves the highlighted set as it was.
        picking->RemoveFromHSO();
        // The refusal comes before any change of colours or lists, so leaving here needs nothing
        // restored. This side's list agent is cleared and not valued again, so picking resumes
        // with a new click on a list.
        if (remove) {
          _reference1->InitializeAcquisition();
          _removeFace->InitializeAcquisition();
          if (_panel) _panel->DelHighlightRemove();
        } else {
          _reference2->InitializeAcquisition();
          _keepFace->InitializeAcquisition();
          if (_panel) _panel->DelHighlightKeep();
        }
        return 0;
      }
      // 3.-4. Colours off; out of any list that holds it.
      ColorizeFace(0);
      // Both lists of both sides are searched, and a match is withdrawn on the spot. The sums
      // serve just as found or not found: a face at position 2 of the plain keep list and in no
      // other gives r = 0 and k = 2, so a pick on the remove side takes it out of the keep list
      // and stores nothing. A second pick then puts it into the remove list.
      const int r = AlreadyDefinedFace(face.Get(), PrtRemoveByAdjacentFaces) + AlreadyDefinedFace(face.Get(), PrtRemoveFaces);
      const int k = AlreadyDefinedFace(face.Get(), PrtKeepByAdjacentFaces) + AlreadyDefinedFace(face.Get(), PrtKeepFaces);
      // 5. A face in no list goes into this side's.
      if (r == 0 && k == 0) {
        // The trim stores features, so the face is turned into one relative to the result of the
        // operand it belongs to (own); its neighbour is named relative to the other operand.
        ZYLIFeaturize_var featurize(face.Get());
        ZYLISpecObject_var stored = featurize ? featurize->Featurize(ZYLPrtTrimResultFeature(own), MfPermanentBody)
                                              : ZYLISpecObject_var();
        // The neighbour is named only for a named face; a face whose
        // neighbour cannot be named is not stored alone (a plain entry
        // would take every piece of the face).
        ZYLISpecObject_var storedNeighbour;
        if (stored && neighbour) {
          if (ZYLIFeaturize_var next{neighbour.Get()})
            storedNeighbour = next->Featurize(ZYLPrtTrimResultFeature(other), MfPermanentBody);
          if (!storedNeighbour) {
            // The face has already been made a feature by now, so it is removed again and not just
            // forgotten; the emptied handle then leads to the error branch below.
            if (ZYLSpecObject* orphan = stored->GetSpecObject()) orphan->remove();
            stored = ZYLISpecObject_var();
          }
        }
        if (!stored) {
          // A face that cannot be named is stored nowhere.
          DisplayError(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
        } else if (remove) {
          if (storedNeighbour)
            trim->AddFaceToRemove2(stored, storedNeighbour);
          else
            trim->AddFaceToRemove(stored);
          if (_panel) _panel->SetRemoveList("Face");
          Journal(storedNeighbour ? "AddFaceToRemove2" : "AddFaceToRemove", stored, storedNeighbour);
        } else {
          if (storedNeighbour)
            trim->AddFaceToKeep2(stored, storedNeighbour);
          else
            trim->AddFaceToKeep(stored);
          if (_panel) _panel->SetKeepList("Face");
          Journal(storedNeighbour ? "AddFaceToKeep2" : "AddFaceToKeep", stored, storedNeighbour);
        }
      }
      // 6. Colours back, the sets emptied.
      ColorizeFace(1);
      GetHSO()->Empty();
      GetPSO()->Empty();
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::AddFace");
    DisplayError(e.Take());
  }
  // 7. The picking agent re-armed; the list stays active: valued again,
  // it takes the chart back to its picks, so the next pick goes to the
  // same list (a refused face re-armed the list above).
  const bool refused = !(remove ? _reference1 : _reference2)->IsOutputSet();
  picking->InitializeAcquisition();
  if (!refused) (remove ? _reference1 : _reference2)->SetValuation();
  return 1;
}

// Looks iFace up in one list and withdraws it when found, so asking also changes the trim, the
// journal and the panel. The result is the position the entry had before the withdrawal, counted
// from 1, or 0 if the list does not hold the face.
int ZYLPrtModifyTrimCom::AlreadyDefinedFace(ZYLIRSur* iFace, const ZYLUnicodeString& iList) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::AlreadyDefinedFace");
  int position = 0;
  try {
    const ZYLPrtTrimList* list = ZYLPrtTrimListOf(iList);
    ZYLISpecAttrAccess_var access(_trim.Get());
    ZYLITrim_var trim(_trim.Get());
    if (!list || !access || !trim || !iFace) return 0;
    ZYLISpecAttrKey* key = list->_key(access.Get());
    ZYLISpecAttrKey* partnerKey = list->_partnerKey ? list->_partnerKey(access.Get()) : nullptr;
    const int size = key ? access->GetListSize(key) : 0;
    ZYLISpecObject_var stored, partner;
    for (int i = 1; i <= size && !position; ++i) {
      stored = access->GetSpecObject(key, i);
      ZYLIMfRsur_var rsur(stored.Get());
      if (rsur && rsur->IsSame(iFace)) {
        position = i;
        // Lists with a partner key run in parallel: the neighbour at position i belongs to the
        // face at position i, and both are needed to withdraw the pair.
        if (partnerKey && i <= access->GetListSize(partnerKey)) partner = access->GetSpecObject(partnerKey, i);
      }
    }
    if (!position) return 0;
    const bool removeSide = list->_remove;
    if (!partnerKey) {
      if (removeSide)
        trim->WithdrawFaceToRemove(stored);
      else
        trim->WithdrawFaceToKeep(stored);
      Journal(removeSide ? "WithdrawFaceToRemove" : "WithdrawFaceToKeep", stored, ZYLISpecObject_var());
    } else {
      if (removeSide)
        trim->WithdrawFaceToRemove2(stored, partner);
      else
        trim->WithdrawFaceToKeep2(stored, partner);
      Journal(removeSide ? "WithdrawFaceToRemove2" : "WithdrawFaceToKeep2", stored, partner);
    }
    if (_panel) {
      if (removeSide)
        _panel->DelRemoveList("Face");
      else
        _panel->DelKeepList("Face");
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTrimCom::AlreadyDefinedFace");
    // The error is released without being shown. A position found before it is still returned, so
    // AddFace does not store a face that a list already held.
    e.Take()->Release();
  }
  return position;
}

ZYLBoolean ZYLPrtModifyTrimCom::ActOK(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::ActOK");
  if (ZYLITrim_var trim{_trim.Get()}) trim->ChangeAttributeQuality(1);
  SetSelectableFaces(0);
  ColorizeFace(0);
  // From here on Cancel skips its own restoring of qualities, selection and colours.
  _validated = 1;
  return 1;
}

ZYLBoolean ZYLPrtModifyTrimCom::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::OkAction");
  // Runs before the base's action, so that the base works on a trim whose face lists are inputs
  // again.
  ActOK(iData);
  return ZYLPrtModifyCmd::OkAction(iData);
}

ZYLBoolean ZYLPrtModifyTrimCom::ApplyAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::ApplyAction");
  ActOK(iData);
  return ZYLPrtModifyCmd::ApplyAction(iData);
}

int ZYLPrtModifyTrimCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTrimCom::Cancel");
  if (!_validated && _trim) {
    SetSelectableFaces(0);
    ColorizeFace(0);
    if (ZYLITrim_var trim{_trim.Get()}) trim->ChangeAttributeQuality(1);
  }
  if (_panel) _panel->SetVisibility(ZYLDlgHide);
  // A cancelled end takes the part back to the mark of the outermost
  // command (the created trim goes, an edited one gets its lists back).
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  // Let go after the base's Cancel, because GiveMyFeature hands out this handle and would return
  // an empty one during it.
  _trim = ZYLISpecObject_var();
  return 0;
}
