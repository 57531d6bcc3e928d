/*
 * Supplies the agents that collect face picks and panel events, and handles the faces and display
 * of the fillets that use them. Stored faces are tested with ZYLPrtReferenceResolves, and those
 * that fail are cleared through a callback the caller puts in each slot. Display changes come in
 * pairs: ZYLPrtSwapShown called with true shows the input for editing, and the call with false
 * brings the fillet back. No state is kept here, so the caller has to make that second call.
 */
#include "ZYLPrtFacePicks.h"

#include "ZYLDialogAgent.h"
#include "ZYLError.h"
#include "ZYLPathElementAgent.h"
#include "ZYLICutAndPastable.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIMMNotifier.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLExecLog.h"
#include "ZYLMOScripting.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

ZYLDialogAgent* ZYLPrtEventAgent(const char* iName, std::initializer_list<const char*> iEvents) {
  // The agent is returned as a bare new object, so the caller takes charge of its lifetime.
  auto* agent = new ZYLDialogAgent(iName);
  agent->SetRepeatMode(1);
  for (const char* event : iEvents) agent->AcceptOnNotify(nullptr, event);
  return agent;
}

ZYLPathElementAgent* ZYLPrtFaceAgent(bool iUserDriven) {
  constexpr ZYLDlgEngBehavior kUserDriven = 0x00800804;
  auto* agent = new ZYLPathElementAgent("Face");
  // This is the interface ZYLPrtPickedFace looks for, so a path accepted here can be read there.
  agent->AddElementType("ZYLIRSur");
  if (iUserDriven) agent->SetBehavior(kUserDriven);
  return agent;
}

void ZYLPrtJournalFace(const char* iMethod, const char* iInterface, const ZYLISpecObject_var& iReceiver,
                       const ZYLISpecObject_var& iFace) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(iReceiver.Get(), iInterface).Get());
  ZYLMOReference_var reference;
  // An emptied property is still recorded, with the null reference as its argument, where
  // ZYLPrtJournalReference expects an object.
  if (iFace)
    GetReferenceFromSpec(iFace.Get(), reference);
  else
    reference = GetNullReference();
  record->SetInputObject(reference.Get(), 1, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

// The exchange is its own inverse: 3 gives 4 and 4 gives 3, while 2 stays 2. The same function
// therefore converts in both directions.
int ZYLPrtBoundaryCode(int iMode) { return iMode == 3 ? 4 : iMode == 4 ? 3 : iMode; }

int ZYLPrtRepairFaces(ZYLPrtModifyCmd& iCommand, const ZYLISpecObject_var& iFillet,
                      const std::vector<ZYLPrtFaceSlot>& iSlots) {
  ZYLIUpdateError_var holder(iFillet.Get());
  ZYLMfErrUpdate* error = holder ? holder->GetUpdateError() : nullptr;
  std::vector<ZYLISpecObject_var> sick;
  if (error) sick = error->GetSickFeatures();
  int lost = 0;
  for (const ZYLPrtFaceSlot& slot : iSlots) {
    // A slot without a face is merely unset and does not count as lost.
    if (!slot.face || ZYLPrtReferenceResolves(slot.face)) continue;
    ++lost;
    iCommand.DisplayInISO(slot.face);
    slot.clear();
  }
  // Sick features are taken out of the error but not counted, so the result can be 0 even when
  // there were some. Unlike ZYLPrtRepairObjects, this function raises no input error and leaves
  // the message to the caller.
  for (const ZYLISpecObject_var& feature : sick) error->RemoveSickFeature(feature);
  return lost;
}

void ZYLPrtHighlightFaces(ZYLMMUIStateCommand& iCommand, const std::vector<ZYLISpecObject_var>& iFaces) {
  for (const ZYLISpecObject_var& face : iFaces) {
    if (!face) continue;
    try {
      // The returned path is not needed, so the reference that came with it is given back at once.
      if (ZYLPathElement* path = iCommand.AddInHSO(face.Get())) path->Release();
    } catch (ZYLErrorException& e) {
      // An internal report skips this face and the loop goes on; any other error ends the
      // highlighting and reaches the caller.
      if (!e.Peek() || !e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
      e.Take()->Release();
    }
  }
}

namespace {
// The feature's father in the mechanical structure (its spec father when
// it answers none).
ZYLISpecObject_var FatherOf(const ZYLISpecObject_var& iFeature) {
  if (ZYLIMechanicalFeature_var mechanical{iFeature.Get()})
    if (ZYLSpecObject* father = mechanical->GetMechanicalFather())
      return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(father));
  // Adopting takes over the reference GetFather returns, whereas the mechanical father above is
  // wrapped without adopting.
  return ZYLISpecObject_var(iFeature->GetFather(), ZYLAdopt);
}
}  // namespace

int ZYLPrtInsideABody(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return 0;
  ZYLISpecObject_var father = FatherOf(iFeature);
  // A result stands for the feature that made it.
  if (ZYLIShapeInOutAccess_var inOut{father.Get()}; inOut && !ZYLIMechanicalTool_var(father.Get())) {
    ZYLISpecObject_var result;
    inOut->GetResultOUT(result);
    // If the father's result is this very feature, the test moves one level up. For a result under
    // a fillet under a body, the father becomes the body and the answer is 1.
    if (result && result->GetSpecObject() == iFeature->GetSpecObject()) father = FatherOf(father);
  }
  return father && ZYLIMechanicalTool_var(father.Get()) ? 1 : 0;
}

void ZYLPrtSetShown(const ZYLISpecObject_var& iObject, int iShow) {
  if (ZYLIGraphicProperties_var graphic{iObject.Get()}) graphic->SetShowAttr(iShow);
  // The attribute is set first, so the display is notified when the new value is in place.
  if (ZYLIMMNotifier_var notifier{iObject.Get()}) notifier->NotifyDisplay();
}

void ZYLPrtSwapShown(const ZYLISpecObject_var& iFillet, bool iEditing) {
  ZYLISpecObject_var input = ZYLPrtInputShapeOf(iFillet);
  ZYLPrtSetShown(iEditing ? iFillet : input, 0);
  ZYLPrtSetShown(iEditing ? input : iFillet, 1);
}

// Removal is asked of the active part's container, not of the feature's own, so that part must
// still be the one the feature was made in.
void ZYLPrtRemoveFeature(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return;
  ZYLICutAndPastable_var container(ZYLPrtUIContainer().Get());
  ZYLListValZYLBaseUnknown_var objects;
  objects.Append(ZYLBaseUnknown_var(iFeature.Get()));
  // A container without a removal format (0) leaves the feature: it is
  // then taken out of the body's features and deleted.
  if (!container || !container->Remove(objects, nullptr)) {
    // The feature leaves the procedural view before it is deleted, while its spec object can still
    // be used.
    ZYLMfRemoveFromProceduralView(iFeature->GetSpecObject());
    if (LifeCycleObject_var life{iFeature.Get()}) life->remove(0);
  }
}

