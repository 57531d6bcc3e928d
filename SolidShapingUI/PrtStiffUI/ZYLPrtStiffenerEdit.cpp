/*
 * Connects the "Stiffener" data type to its editing. Activate builds an edit command on the
 * extended object, and that command creates a modify command in mode 0 and shares it with its base
 * class. A second extension answers the component query with the sketches of the stiffener's
 * profile.
 */
#include "ZYLPrtStiffenerEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtRevolEdit.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditStiffenerCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtStiffenerEditExt, ZYLExtIEdit, ZYLDataExtension, "Stiffener", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtStiffenerEditExt);
ZYLImplementClass(ZYLPrtStiffenerEditComp, ZYLBaseUnknown, ZYLDataExtension, "Stiffener", "SolidShapingUI");
ZYLBindInterface(ZYLIEditComponent, ZYLPrtStiffenerEditComp);

namespace {
constexpr int kEditMode = 0;
}  // namespace

// Delegates to the private constructor so that the modify command is created once and then reaches
// both the base class and _modify.
ZYLPrtEditStiffenerCom::ZYLPrtEditStiffenerCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditStiffenerCom(iFeature, new ZYLPrtStiffenerModifyCmd(ZYLIStiffener_var(iFeature.Get()), kEditMode)) {}

ZYLPrtEditStiffenerCom::ZYLPrtEditStiffenerCom(const ZYLISpecObject_var& iFeature, ZYLPrtStiffenerModifyCmd* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  // The edit command's handle holds the modify command from here on.
  if (_modify) _modify->Release();
}

// The constructor gave up its reference, so _modify is only cleared here; a Release would be one
// too many.
ZYLPrtEditStiffenerCom::~ZYLPrtEditStiffenerCom() { _modify = nullptr; }

ZYLPrtStiffenerEditExt::ZYLPrtStiffenerEditExt() = default;
ZYLPrtStiffenerEditExt::~ZYLPrtStiffenerEditExt() = default;
ZYLCommand* ZYLPrtStiffenerEditExt::Activate(ZYLPathElement*) {
  return new ZYLPrtEditStiffenerCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtStiffenerEditComp::ZYLPrtStiffenerEditComp() = default;
ZYLPrtStiffenerEditComp::~ZYLPrtStiffenerEditComp() = default;

ZYLListValZYLBaseUnknown_var* ZYLPrtStiffenerEditComp::GetComponent() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerEditComp::GetComponent");
  // If the object gives no stiffener interface, a null profile is passed on instead of being read
  // through a null handle.
  ZYLIStiffener_var stiffener(GetImpl(0));
  return ZYLPrtProfileSketches(stiffener ? stiffener->GetProfile() : ZYLISpecObject_var());
}
