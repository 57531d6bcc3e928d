// The property page of a component placed on a board: one parameter frame
// per component attribute (the package number shown only, the placement
// status "ElecStatus" with its allowed values, the others editable) and,
// under the status, the side of the board the component lies on: a combo
// "Top"/"Bottom" when the status reads "UNPLACED", else a text field.
//
// Building the page first asks the assembly (VerifyConstraints): whether
// the component's father product holds a board, on which side the
// component lies, whether it is in the assembly's last fix-together group
// ("FIXED") or held on a board face by a constrained coincidence
// ("PLACED"); the stored status is corrected to match (a "NOTES" package
// keeps its own) and the component is turned over when its side demands
// it. A component found both fixed and constrained loses the constraint.
//
// DoApply writes the frames and, when the status changed since the page
// was built or last applied, makes the assembly agree with it: "FIXED"
// deletes the component's external constraints and puts it in the last
// group (or a new group holding the board and the component); "PLACED"
// places it on the side chosen (the combo's; on a page built without combo,
// the side the page shows, else "Top"), publishes the board face
// (side + "Board") and the component's bottom face ("Bottom") as
// connectors and ties them with a constrained coincidence. DoCommit is
// DoApply and a trace line.
//
// Lifetime: a child of the editor's frame, released by the editor; the
// page holds its frame table and widgets. Failures: missing objects along
// the way are traced and their steps skipped; what the platform calls
// raise passes on.
#ifndef ZYLPropEditComponent_h
#define ZYLPropEditComponent_h

#include "ZYLDlgWidgets.h"
#include "ZYLIPcbObject.h"
#include "ZYLPropFrameTable.h"

class ZYLPropEditComponent : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  ZYLPropEditComponent(ZYLDialog* iParent, const ZYLString& iName, const ZYLBaseUnknown_var& iObject);
  ~ZYLPropEditComponent() override;
  ZYLPropEditComponent(const ZYLPropEditComponent&) = delete;
  ZYLPropEditComponent& operator=(const ZYLPropEditComponent&) = delete;

  ZYLUnicodeString VerifyConstraints();
  ZYLIProduct_var GetActiveProduct();
  void DoApply();
  void DoCommit();

  ZYLDialog* GetParentDialog() const { return _parent; }
  int GetFrameCount() const { return _frames.Size(); }
  ZYLCkeParamFrame* GetFrame(int iSlot) const { return _frames.At(iSlot); }
  ZYLDlgCombo* GetSideCombo() const { return _sideCombo; }
  ZYLDlgEditor* GetLocationField() const { return _locationField; }
  const ZYLUnicodeString& GetLocation() const { return _location; }
  const ZYLUnicodeString& GetSavedStatus() const { return _savedStatus; }
  int GetBoardFound() const { return _boardFound; }

 private:
  void BuildLocation(const std::string& iStatus);
  ZYLDialog* _parent;
  ZYLIPcbObject_var _component;
  ZYLIProduct_var _instance;
  ZYLUnicodeString _savedStatus;
  ZYLDlgCombo* _sideCombo = nullptr;
  ZYLDlgFrame* _locationFrame = nullptr;
  ZYLDlgLabel* _locationLabel = nullptr;
  // The location text field: not part of the page's state, kept so that
  // the page releases it.
  ZYLDlgEditor* _locationField = nullptr;
  ZYLUnicodeString _location;
  int _boardFound = 0;
  ZYLPropFrameTable _frames;
};

#endif
