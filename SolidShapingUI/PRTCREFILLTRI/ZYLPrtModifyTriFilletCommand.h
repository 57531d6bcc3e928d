// The tritangent fillet modify command: the panel of the fillet tangent to
// two support faces that replaces a third, and the picks of those faces.
// In "ObjectState" a pick toggles a support face (a face already held is
// withdrawn, the first held entry first; a new face fills the first empty
// slot; a third is ignored); once both are set the chart moves by itself
// to "RemoveState", where a pick sets the face to remove (coloured
// 200, 100, 100 while it is shown), and then to "SelectState" with OK
// sensitive. Clicking the face list goes back to the support faces, the
// remove list to the face to remove. A face off the fillet's body is
// refused ("PrtFilletInp7"), leaving the highlighted set. Started on a
// shape ("SHAPE"), each pick applies the panel's boundary relimitation.
// Every change is journaled while a macro is recorded.
//
// Preselection: a selection of 1 to 3 faces gives the first, second face
// and the face to remove, in order; a larger one is not used.
//
// Reopened (BuildGraph), a fillet whose faces no longer resolve loses
// them: they are shown, cleared, "PrtFilletInp8" (0, count) reported.
//
// Mode: 1 under the create command, 0 editing. Without a fillet the chart
// ends at once, cancelled.
//
// Lifetime: the command owns its panel and agents.
#ifndef ZYLPrtModifyTriFilletCommand_h
#define ZYLPrtModifyTriFilletCommand_h

#include "ZYLDialogAgent.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateTriFilletPanel.h"
#include "ZYLPrtModifyDressupFeatureCmd.h"

class ZYLPrtModifyTriFilletCommand : public ZYLPrtModifyDressupFeatureCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyTriFilletCommand(int iMode, const ZYLString* iArgument);
  ~ZYLPrtModifyTriFilletCommand() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(_fillet.Get()); }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }
  // Takes the preview out before the base's update.
  ZYLBoolean OkAction(void* iData) override;

  void SetFillet(ZYLISpecObject_var iFillet);
  // Journal records only: the fillet is changed by the caller.
  void SetFace1(const ZYLISpecObject_var& iFace);
  void SetFace2(const ZYLISpecObject_var& iFace);
  void SetRemoveFace(const ZYLISpecObject_var& iFace);
  void SetBoundary(int iMode);
  void ColorizeRemove();
  void ResetColorizeRemove();

  ZYLPrtCreateTriFilletPanel* GetPanel() const { return _panel; }

 private:
  ZYLBoolean CondByPass(void*);
  ZYLBoolean ActReadCSO(void*);
  ZYLBoolean ActRsur(void*);
  ZYLBoolean ActRemove(void*);
  ZYLBoolean ActBoundary(void*);
  ZYLBoolean ActSelectObject(void*);
  ZYLBoolean ActRemoveObject(void*);
  void PropagateFillet();
  void SelectionLook();
  // A face reference of the picked face (null when none can be made).
  ZYLISpecObject_var FaceOf(ZYLIRSur* iFace);
  bool AddSupport(ZYLIRSur* iFace);
  void ApplyBoundary();

  ZYLITritangentFillet_var _fillet;
  ZYLPathElementAgent* _face1;
  ZYLPathElementAgent* _remove;
  ZYLPathElementAgent* _toRemoveState;
  ZYLPathElementAgent* _complete;
  ZYLDialogAgent* _object;
  ZYLDialogAgent* _selectElement;
  ZYLPrtCreateTriFilletPanel* _panel;
  ZYLDialogAgent* _boundary;
  // The face coloured as the face to remove (its cells, one access each).
  std::vector<ZYLBaseUnknown_var> _coloured;
};

#endif
