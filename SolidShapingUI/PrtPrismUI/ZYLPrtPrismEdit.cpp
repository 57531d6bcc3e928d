/*
 * Runs the edition of a pad or pocket and answers the sketches behind a prism's profile. The edit
 * extensions, bound to the Pad and Pocket types, answer Activate with a new command on the feature
 * they extend. That command's constructor makes the modify command, kind 0 for a pad and 1 for a
 * pocket, and hands it to the base edit command, which keeps it. The component extension, bound to
 * Prism, stands apart: it reads the profile's elements and starts no command.
 */
#include "ZYLPrtPrismEdit.h"

#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLSketchFeature.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditPrismCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtEditPadCom, ZYLPrtEditPrismCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtEditPocketCom, ZYLPrtEditPrismCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtPadEdit, ZYLExtIEdit, ZYLDataExtension, "Pad", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtPadEdit);
ZYLImplementClass(ZYLPrtPocketEdit, ZYLExtIEdit, ZYLDataExtension, "Pocket", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtPocketEdit);
ZYLImplementClass(ZYLPrtPrismEditComp, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingUI");
ZYLBindInterface(ZYLIEditComponent, ZYLPrtPrismEditComp);

namespace {
constexpr int kEditMode = 0;
}  // namespace

// Expects an iModify fresh from new. The release in the body gives up that first reference, so
// _modify is a plain pointer that stays valid as long as the base class holds the command.
ZYLPrtEditPrismCom::ZYLPrtEditPrismCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifyPrismCom* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  // The edit command's handle holds the modify command from here on.
  if (_modify) _modify->Release();
}

// Clears the pointer without a release: the reference belongs to the base class, whose destructor
// runs after this one.
ZYLPrtEditPrismCom::~ZYLPrtEditPrismCom() {
  ZYLPrtUITraceEntry("ZYLPrtEditPrismCom::~ZYLPrtEditPrismCom");
  _modify = nullptr;
}

ZYLPrtEditPadCom::ZYLPrtEditPadCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditPrismCom(iFeature, new ZYLPrtModifyPrismCom(kEditMode, 0, iFeature)) {}
ZYLPrtEditPadCom::~ZYLPrtEditPadCom() = default;
// From level 1 on the chain continues at ZYLPrtEditCmd, passing over ZYLPrtEditPrismCom: level 1
// asks for level 0 of ZYLPrtEditCmd.
const char* ZYLPrtEditPadCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditPadCom";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtEditPocketCom::ZYLPrtEditPocketCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditPrismCom(iFeature, new ZYLPrtModifyPrismCom(kEditMode, 1, iFeature)) {}
ZYLPrtEditPocketCom::~ZYLPrtEditPocketCom() = default;
const char* ZYLPrtEditPocketCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreatePocketCom";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtPadEdit::ZYLPrtPadEdit() = default;
ZYLPrtPadEdit::~ZYLPrtPadEdit() = default;
ZYLCommand* ZYLPrtPadEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtPadEdit::Activate");
  return new ZYLPrtEditPadCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtPocketEdit::ZYLPrtPocketEdit() = default;
ZYLPrtPocketEdit::~ZYLPrtPocketEdit() = default;
ZYLCommand* ZYLPrtPocketEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtPocketEdit::Activate");
  return new ZYLPrtEditPocketCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtPrismEditComp::ZYLPrtPrismEditComp() = default;
ZYLPrtPrismEditComp::~ZYLPrtPrismEditComp() = default;

// The list is new at each call and is left to the caller. Without a prism or a profile it is
// empty, not null.
ZYLListValZYLBaseUnknown_var* ZYLPrtPrismEditComp::GetComponent() {
  ZYLPrtUITraceEntry("ZYLPrtPrismEditComp::GetComponent");
  auto* components = new ZYLListValZYLBaseUnknown_var;
  ZYLIPrism_var prism(GetImpl(0));
  ZYLIPrtProfile_var profile(prism ? prism->GetProfile().Get() : nullptr);
  if (!profile) return components;
  // Profile elements are numbered from 1, hence the inclusive bound.
  for (int i = 1; i <= profile->GetElementCount(); ++i) {
    ZYLISpecObject_var element;
    profile->GetElement(i, element);
    // An element that is no sketch gives an empty ZYLISketch handle and is left out.
    if (element && ZYLISketch_var(element.Get())) components->Append(ZYLBaseUnknown_var(element.Get()));
  }
  return components;
}
