/*
 * Connects shaft and groove features to their edit commands and lists the sketches they are built
 * on. Activating the edit extension of a feature creates an edit command, which makes a modify
 * command in editing mode with the matching type and works through it on that same feature. The
 * component extension reads the profile of the revolution and keeps those of its elements that are
 * sketches.
 */
#include "ZYLPrtRevolEdit.h"

#include "ZYLIPrtProfile.h"
#include "ZYLIRevol.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSketchFeature.h"

ZYLImplementClassNoCreate(ZYLPrtEditRevolCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtEditShaftCom, ZYLPrtEditRevolCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtEditGrooveCom, ZYLPrtEditRevolCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtShaftEdit, ZYLExtIEdit, ZYLDataExtension, "Shaft", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtShaftEdit);
ZYLImplementClass(ZYLPrtGrooveEdit, ZYLExtIEdit, ZYLDataExtension, "Groove", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtGrooveEdit);
ZYLImplementClass(ZYLPrtRevolEditComp, ZYLBaseUnknown, ZYLDataExtension, "Revol", "SolidShapingUI");
ZYLBindInterface(ZYLIEditComponent, ZYLPrtRevolEditComp);

namespace {
// These values go to the constructor of ZYLPrtModifyRevolCom and must agree with the modes and
// types it expects.
constexpr int kEditMode = 0;
constexpr int kShaft = 5;
constexpr int kGroove = 6;
}  // namespace

ZYLListValZYLBaseUnknown_var* ZYLPrtProfileSketches(const ZYLISpecObject_var& iProfile) {
  // The list is allocated here and handed to the caller. It is never null: without a profile it
  // comes back empty.
  auto* components = new ZYLListValZYLBaseUnknown_var;
  ZYLIPrtProfile_var profile(iProfile.Get());
  if (!profile) return components;
  // Elements are numbered from 1, so the count itself is the last valid index.
  for (int i = 1; i <= profile->GetElementCount(); ++i) {
    ZYLISpecObject_var element;
    profile->GetElement(i, element);
    // A profile can hold elements other than sketches; these and empty ones are left out.
    if (element && ZYLISketch_var(element.Get())) components->Append(ZYLBaseUnknown_var(element.Get()));
  }
  return components;
}

ZYLPrtEditRevolCom::ZYLPrtEditRevolCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifyRevolCom* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  // The edit command's handle holds the modify command from here on.
  if (_modify) _modify->Release();
}

ZYLPrtEditRevolCom::~ZYLPrtEditRevolCom() {
  ZYLPrtUITraceEntry("ZYLPrtEditRevolCom::~ZYLPrtEditRevolCom");
  // Only the pointer is cleared. The constructor already gave up its own reference, so releasing
  // here would be one time too many.
  _modify = nullptr;
}

// The feature goes to both commands, so the edit command and the modify command it runs work on
// the same object.
ZYLPrtEditShaftCom::ZYLPrtEditShaftCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditRevolCom(iFeature, new ZYLPrtModifyRevolCom(kEditMode, kShaft, iFeature)) {}
ZYLPrtEditShaftCom::~ZYLPrtEditShaftCom() = default;

ZYLPrtEditGrooveCom::ZYLPrtEditGrooveCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditRevolCom(iFeature, new ZYLPrtModifyRevolCom(kEditMode, kGroove, iFeature)) {}
ZYLPrtEditGrooveCom::~ZYLPrtEditGrooveCom() = default;

ZYLPrtShaftEdit::ZYLPrtShaftEdit() = default;
ZYLPrtShaftEdit::~ZYLPrtShaftEdit() = default;
ZYLCommand* ZYLPrtShaftEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtShaftEdit::Activate");
  // The path is not used: the feature to edit is the object this extension is attached to.
  return new ZYLPrtEditShaftCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtGrooveEdit::ZYLPrtGrooveEdit() = default;
ZYLPrtGrooveEdit::~ZYLPrtGrooveEdit() = default;
ZYLCommand* ZYLPrtGrooveEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtGrooveEdit::Activate");
  return new ZYLPrtEditGrooveCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtRevolEditComp::ZYLPrtRevolEditComp() = default;
ZYLPrtRevolEditComp::~ZYLPrtRevolEditComp() = default;

ZYLListValZYLBaseUnknown_var* ZYLPrtRevolEditComp::GetComponent() {
  ZYLPrtUITraceEntry("ZYLPrtRevolEditComp::GetComponent");
  ZYLIRevol_var revol(GetImpl(0));
  // An object that is not a revolution passes an empty profile on and so gets an empty list.
  return ZYLPrtProfileSketches(revol ? revol->GetProfile() : ZYLISpecObject_var());
}
