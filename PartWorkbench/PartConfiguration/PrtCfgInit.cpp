/*
 * Gives the edited part a usable in-work object when the workbench starts. Initialize finds the
 * part and its current body through the helpers of PrtCfgPart and decides whether a change is due.
 * SetInWorkObject then carries it out: it gets the feature from ChooseInWorkObject, makes it
 * current, records the change if a log is active and refreshes the command headers. Nothing is
 * kept between calls; the state lives in the part.
 */
#include "PrtCfgInit.h"

#include "PrtCfg.h"
#include "PrtCfgPart.h"
#include "ZYLApplicationFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIMMUICmdHeaderManager.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIWorkbench.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"

#include <unordered_set>

ZYLImplementClass(PrtCfgInit, ZYLBaseUnknown, ZYLDataExtension, "PrtCfg_init", "PartConfiguration");
ZYLBindInterface(ZYLIWorkbenchInitialization, PrtCfgInit);

namespace {
// The journal's call: a property put, no returned value.
constexpr const char* kPutInWorkObject = "put_InWorkObject";
constexpr int kNoResult = 0;
constexpr int kArgumentIn = 1;
constexpr int kFirstArgument = 1;
constexpr const char* kMOBase = "ZYLMOBase";

ZYLBaseUnknown* Object(ZYLSpecObject* iFeature) { return static_cast<ZYLBaseUnknown*>(iFeature); }

// One object's identity across its handlers and forwarders.
const void* Identity(ZYLBaseUnknown* iObject) {
  // Compares implementations, since two handlers on one object may hold different pointers.
  // Without an implementation the pointer itself serves, and null stays null.
  ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
  return impl ? impl : iObject;
}
}  // namespace

PrtCfgInit::PrtCfgInit() = default;
PrtCfgInit::~PrtCfgInit() = default;

void PrtCfgInit::Initialize() {
  if (PrtCfgOpenFeatureDefined()) return;
  ZYLISpecObject_var part = PrtCfgEditedPart();
  ZYLIPrtPart_var prtPart(part.Get());
  if (!prtPart) return;
  ZYLSpecObject* current = prtPart->GetCurrentFeature();
  ZYLIShapeFeatureBody_var shapeFeature(current ? Object(current) : nullptr);
  ZYLIMechanicalTool_var currentBody = PrtCfgCurrentBody(prtPart.Get());
  if (!shapeFeature && !currentBody) {
    SetInWorkObject(part);
    return;
  }
  // A current body exists here although the current feature is no shape feature, so the part keeps
  // what it has.
  if (!shapeFeature) return;
  ZYLIMechanicalFeature_var mechanical(shapeFeature.Get());
  if (!mechanical) return;
  ZYLSpecObject* owner = mechanical->GetMechanicalFather();
  if (!ZYLIMechanicalTool_var(owner ? Object(owner) : nullptr)) SetInWorkObject(part);
}

ZYLISpecObject_var PrtCfgInit::ChooseInWorkObject(ZYLIMechanicalTool* iMainBody) {
  if (!iMainBody) return ZYLISpecObject_var();
  ZYLSpecObject* last = iMainBody->GetLastFeature();
  // The bodies already descended into: a tool body met again (a chain of
  // booleans that loops) ends the descent where it is.
  std::unordered_set<const void*> visited{Identity(Object(iMainBody->GetFeature()))};
  // If the main body ends with a boolean whose tool body ends with a pad, `last` goes from the
  // boolean to the pad; the next turn finds no boolean and the pad is chosen.
  for (ZYLSpecObject* step = last; step;) {
    ZYLIPrtBooleanOperation_var boolean(Object(step));
    if (!boolean) break;
    ZYLISpecObject_var tool = boolean->GetTool();
    ZYLIMechanicalTool_var body(tool.Get());
    if (!body || !visited.insert(Identity(body.Get())).second) break;
    step = body->GetLastFeature();
    // Moves on only when the tool body has a feature; otherwise the loop ends with `last` still on
    // the boolean.
    if (step) last = step;
  }
  return ZYLISpecObject_var(last ? Object(last) : Object(iMainBody->GetFeature()));
}

void PrtCfgInit::SetInWorkObject(const ZYLISpecObject_var& iPart) {
  ZYLIPrtPart_var prtPart(iPart.Get());
  if (!prtPart) return;
  ZYLIMechanicalTool_var mainBody = prtPart->GetMainTool();
  if (!mainBody) return;
  ZYLISpecObject_var inWork = ChooseInWorkObject(mainBody.Get());
  ZYLIPrtManagement_var management(iPart.Get());
  if (!management) return;
  management->SetCurrentFeature(inWork);
  if (inWork) {
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      record->SetMethod(kPutInWorkObject, kNoResult);
      record->SetInterfaceName(ZYLMOPartName);
      record->SetCalledObject(ZYLMOJournalObject(iPart.Get(), ZYLMOPartName).Get());
      record->SetInputObject(ZYLMOJournalObject(inWork.Get(), kMOBase).Get(), kArgumentIn, kFirstArgument);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
  }
  if (ZYLMMUICmdHeaderManager* headers = ZYLMMUICmdHeaderManager::Of(ZYLFrmEditor::GetCurrentEditor()))
    headers->UpdateCmdHeaders(iPart.Get());
}
