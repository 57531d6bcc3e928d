#include "ZYLPrtFilletEdit.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIMMNotifier.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtModifyFilletCommand.h"
#include "ZYLPrtModifyVarFilletCommand.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtEditFilletCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtFilletEdit, ZYLExtIEdit, ZYLDataExtension, "EdgeFillet", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtFilletEdit);

namespace {
constexpr int kEditMode = 0;
constexpr int kConstant = 0;
constexpr int kVariable = 1;

// A fillet of a body: its father is the body, or (features of a body
// here keep no father) the part's main body lists it.
bool InsideABody(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return false;
  ZYLISpecObject_var father(iFeature->GetFather(), ZYLAdopt);
  if (father && ZYLIMechanicalTool_var(father.Get())) return true;
  ZYLBaseUnknown_var container = iFeature->GetFeatContainer();
  ZYLIPrtContainer_var parts(container.Get());
  ZYLIPrtPart_var part = parts ? parts->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var tool = part ? part->GetMainTool() : ZYLIMechanicalTool_var();
  if (!tool) return false;
  for (ZYLSpecObject* feature : tool->GetFeatures())
    if (feature == iFeature->GetSpecObject()) return true;
  return false;
}

void Show(const ZYLISpecObject_var& iFeature, int iShow) {
  if (ZYLIGraphicProperties_var graphic{iFeature.Get()}) graphic->SetShowAttr(iShow);
  if (ZYLIMMNotifier_var notifier{iFeature.Get()}) notifier->NotifyDisplay();
}

// The modify command of the fillet's type, its display swapped for a
// fillet made on a shape.
ZYLStateCommand* ModifyCommandFor(const ZYLISpecObject_var& iFillet) {
  const bool part = InsideABody(iFillet);
  const ZYLString kind(part ? "PART" : "SHAPE");
  if (!part && iFillet) {
    Show(iFillet, 0);
    Show(ZYLPrtInputShapeOf(iFillet), 1);
  }
  ZYLIEdgeFillet_var fillet(iFillet.Get());
  const int type = fillet ? fillet->GetFilletType() : -1;
  if (type == kConstant) {
    ZYLPrtUITraceEntry("Type CONSTANT");
    auto* modify = new ZYLPrtModifyFilletCommand(kEditMode, &kind);
    modify->SetFillet(iFillet);
    return modify;
  }
  if (type == kVariable) {
    ZYLPrtUITraceEntry("Type VARIABLE");
    auto* modify = new ZYLPrtModifyVarFilletCommand(kEditMode, &kind);
    modify->SetFillet(iFillet);
    return modify;
  }
  return nullptr;
}
}  // namespace

ZYLPrtEditFilletCommand::ZYLPrtEditFilletCommand(const ZYLISpecObject_var& iFeature, const ZYLString*)
    : ZYLPrtEditFilletCommand(iFeature, ModifyCommandFor(iFeature)) {}

ZYLPrtEditFilletCommand::ZYLPrtEditFilletCommand(const ZYLISpecObject_var& iFeature, ZYLStateCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _fillet(iFeature), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtEditFilletCommand::ZYLPrtEditFilletCommand");
  SetRepeatMode(0);
  // The base's handle holds the modify command from here on.
  if (_modify) _modify->Release();
}

ZYLPrtEditFilletCommand::~ZYLPrtEditFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtEditFilletCommand::~ZYLPrtEditFilletCommand");
  if (_fillet && !InsideABody(_fillet)) {
    Show(ZYLPrtInputShapeOf(_fillet), 0);
    Show(_fillet, 1);
  }
  _modify = nullptr;
  _fillet = ZYLISpecObject_var();
}

const char* ZYLPrtEditFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtFilletEdit::ZYLPrtFilletEdit() = default;
ZYLPrtFilletEdit::~ZYLPrtFilletEdit() = default;

ZYLCommand* ZYLPrtFilletEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtFilletEdit::Activate");
  return new ZYLPrtEditFilletCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtFilletEdit::GetInPanelEditor() {
  ZYLPrtUITraceEntry("ZYLPrtFilletEdit::GetInPanelEditor");
  return nullptr;
}
