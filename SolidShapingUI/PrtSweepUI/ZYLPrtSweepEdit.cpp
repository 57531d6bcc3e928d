/*
 * Opens existing ribs and slots for editing. The "Rib" and "Slot" extensions each build their own
 * edit command on the extended object, and both commands rest on a common base that holds a sweep
 * modify command in mode 0. They differ in the kind number passed to it and in their resource
 * names. A further extension, on "Sweep", lists the sketches a sweep is built from.
 */
#include "ZYLPrtSweepEdit.h"

#include "ZYLIPrtAxis1.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtRevolEdit.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSketchFeature.h"

ZYLImplementClassNoCreate(ZYLPrtSweepEditCmd, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtRibEditCmd, ZYLPrtSweepEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtSlotEditCmd, ZYLPrtSweepEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtRibEdit, ZYLExtIEdit, ZYLDataExtension, "Rib", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtRibEdit);
ZYLImplementClass(ZYLPrtSlotEdit, ZYLExtIEdit, ZYLDataExtension, "Slot", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtSlotEdit);
ZYLImplementClass(ZYLPrtSweepEditComp, ZYLBaseUnknown, ZYLDataExtension, "Sweep", "SolidShapingUI");
ZYLBindInterface(ZYLIEditComponent, ZYLPrtSweepEditComp);

namespace {
constexpr int kEditMode = 0;
// These kind numbers go to the same ZYLPrtSweepModifyCmd constructor as those of the creation
// commands, so the two sets must agree.
constexpr int kRib = 3;
constexpr int kSlot = 4;
}  // namespace

// iModify arrives with its creator's reference. The base class is constructed first and takes its
// own hold, and only then does the body give that reference up; the other order could destroy the
// command too early.
ZYLPrtSweepEditCmd::ZYLPrtSweepEditCmd(const ZYLISpecObject_var& iFeature, ZYLPrtSweepModifyCmd* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtSweepEditCmd::ZYLPrtSweepEditCmd");
  // The edit command's handle holds the modify command from here on.
  if (_modify) _modify->Release();
}

ZYLPrtSweepEditCmd::~ZYLPrtSweepEditCmd() {
  ZYLPrtUITraceEntry("ZYLPrtSweepEditCmd::~ZYLPrtSweepEditCmd");
  // Only the plain pointer is cleared, because the base class's handle is what keeps the modify
  // command.
  _modify = nullptr;
}

ZYLPrtRibEditCmd::ZYLPrtRibEditCmd(const ZYLISpecObject_var& iFeature)
    : ZYLPrtSweepEditCmd(iFeature, new ZYLPrtSweepModifyCmd(kEditMode, kRib, iFeature)) {}
ZYLPrtRibEditCmd::~ZYLPrtRibEditCmd() = default;
// Level 0 is this class and higher levels count from the parent class: level 1 asks for 0 above
// ZYLPrtSweepEditCmd, level 3 for 2.
const char* ZYLPrtRibEditCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtRibEditCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtSweepEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtSlotEditCmd::ZYLPrtSlotEditCmd(const ZYLISpecObject_var& iFeature)
    : ZYLPrtSweepEditCmd(iFeature, new ZYLPrtSweepModifyCmd(kEditMode, kSlot, iFeature)) {}
ZYLPrtSlotEditCmd::~ZYLPrtSlotEditCmd() = default;
const char* ZYLPrtSlotEditCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtSlotEditCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtSweepEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtRibEdit::ZYLPrtRibEdit() = default;
ZYLPrtRibEdit::~ZYLPrtRibEdit() = default;
ZYLCommand* ZYLPrtRibEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtRibEdit::Activate");
  // GetImpl gives the object this extension belongs to, which becomes the edited feature.
  return new ZYLPrtRibEditCmd(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtSlotEdit::ZYLPrtSlotEdit() = default;
ZYLPrtSlotEdit::~ZYLPrtSlotEdit() = default;
ZYLCommand* ZYLPrtSlotEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtSlotEdit::Activate");
  return new ZYLPrtSlotEditCmd(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtSweepEditComp::ZYLPrtSweepEditComp() = default;
ZYLPrtSweepEditComp::~ZYLPrtSweepEditComp() = default;

ZYLListValZYLBaseUnknown_var* ZYLPrtSweepEditComp::GetComponent() {
  ZYLPrtUITraceEntry("ZYLPrtSweepEditComp::GetComponent");
  ZYLISweep_var sweep(GetImpl(0));
  // The list starts with the profile's sketches, and a missing sweep is passed on as a null
  // profile.
  ZYLListValZYLBaseUnknown_var* components =
      ZYLPrtProfileSketches(sweep ? sweep->GetProfile() : ZYLISpecObject_var());
  ZYLISpecObject_var center = ZYLPrtSweepCenterElement(sweep);
  // The center element is added only if it is a sketch; any other kind of center curve is left out
  // of the list.
  if (center && ZYLISketch_var(center.Get())) components->Append(ZYLBaseUnknown_var(center.Get()));
  return components;
}
