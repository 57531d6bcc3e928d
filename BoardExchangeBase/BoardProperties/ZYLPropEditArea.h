// The property page of a board's zone (area): one parameter frame per zone
// attribute the user may see. The sub type "ElecSubType" is always shown,
// never editable; the heights "ElecHeightMin" and "ElecHeightMax" (a name
// containing the word counts) are shown for "PLACE_KEEPOUT" (both) and
// "OTHER_OUTLINE" (the maximum only), each editable only where the matching
// limit of the zone's pad (start for the minimum, end for the maximum) is
// of type 0.
//
// DoApply writes the frames (all slots for those two sub types, the first
// slot otherwise) and brings the profiles of the zone part's prisms up to
// date. When the two stored heights add up to zero ((min + max)^2 <=
// 1e-5), the frames write, then the maximum written is lifted by 0.001 for
// the rebuild and put back afterwards with the relations reading the
// heights inactive; the value and the relations' state are put back on
// every exit, also when the apply or the rebuild raises (the error then
// passes on). (Lifting before the frames write would refresh the maximum's
// frame and drop the user's edit of it.) Otherwise the relations reading the
// heights are made active first.
//
// Lifetime: a child of the editor's frame, released by the editor; its
// frame table is its own (ZYLPropFrameTable). Failures: a zone without
// attribute list gives no frame (traced) and DoApply then only runs the
// height logic; a height that does not read as a number counts as 0; what
// the parameters, frames and updates raise passes on.
#ifndef ZYLPropEditArea_h
#define ZYLPropEditArea_h

#include "ZYLDlgWidgets.h"
#include "ZYLIPcbObject.h"
#include "ZYLPropFrameTable.h"

#include <string>

class ZYLPropEditArea : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  ZYLPropEditArea(ZYLDialog* iParent, const ZYLString& iName, const ZYLBaseUnknown_var& iObject);
  ~ZYLPropEditArea() override;
  ZYLPropEditArea(const ZYLPropEditArea&) = delete;
  ZYLPropEditArea& operator=(const ZYLPropEditArea&) = delete;

  void DoApply();

  ZYLDialog* GetParentDialog() const { return _parent; }
  int GetFrameCount() const { return _frames.Size(); }
  ZYLCkeParamFrame* GetFrame(int iSlot) const { return _frames.At(iSlot); }
  int GetApplyCount() const { return _applyCount; }
  const std::string& GetSubType() const { return _subType; }

 private:
  void UpdatePadSketches();
  ZYLDialog* _parent;
  ZYLIPcbObject_var _area;
  std::string _subType;
  ZYLPropFrameTable _frames;
  int _applyCount = 0;
};

#endif
