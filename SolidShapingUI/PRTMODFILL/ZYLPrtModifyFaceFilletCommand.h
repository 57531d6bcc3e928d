// The face-face fillet modify command: the panel of the fillet between two
// faces and the picks of those faces. A pick of a face already held
// withdraws it (the first held entry first); a new face fills the first
// empty slot, a third face is ignored; a face off the fillet's body is
// refused ("PrtFilletInp7"), leaving the highlighted set. Started on a
// shape ("SHAPE"), each pick applies the panel's boundary relimitation.
// After each change the set faces are highlighted, the preview rebuilt;
// with both faces set OK is sensitive and the chart rests in
// "SelectState" until the face list is clicked. Every change is journaled
// while a macro is recorded; OK stores the radius as the next face
// fillets' default.
//
// Reopened (BuildGraph), a fillet whose faces no longer resolve loses
// them: they are shown, cleared, "PrtFilletInp8" (0, count) reported.
//
// Mode: 1 under the create command, 0 editing. Without a fillet the chart
// ends at once, cancelled.
//
// Lifetime: the command owns its panel and agents.
#ifndef ZYLPrtModifyFaceFilletCommand_h
#define ZYLPrtModifyFaceFilletCommand_h

#include "ZYLDialogAgent.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateFaceFilletPanel.h"
#include "ZYLPrtModifyDressupFeatureCmd.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtModifyFaceFilletCommand : public ZYLPrtModifyDressupFeatureCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyFaceFilletCommand(int iMode, const ZYLString* iArgument);
  ~ZYLPrtModifyFaceFilletCommand() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(_fillet.Get()); }
  ZYLBoolean OkAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetFillet(ZYLISpecObject_var iFillet);
  // Journal records only: the fillet is changed by the caller.
  void SetFace1(const ZYLISpecObject_var& iFace);
  void SetFace2(const ZYLISpecObject_var& iFace);
  void SetBoundary(int iMode);

  ZYLPrtCreateFaceFilletPanel* GetPanel() const { return _panel; }

 private:
  ZYLBoolean CondByPass(void*);
  ZYLBoolean ActReadCSO(void*);
  ZYLBoolean ActSelectObject(void*);
  ZYLBoolean ActRsur(void*);
  ZYLBoolean ActBoundary(void*);
  ZYLBoolean ActCreateDimensions(void*);
  void PropagateFillet();
  void UpdateRadiusParm(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  // A face reference of the picked face on the fillet's input, stored in
  // the first empty slot, journaled and listed; false when both are set.
  bool AddFace(ZYLIRSur* iFace);
  void ApplyBoundary();
  void Subscribe();

  ZYLIFaceFillet_var _fillet;
  ZYLPathElementAgent* _face1;
  ZYLPathElementAgent* _face2;
  ZYLDialogAgent* _radius;
  ZYLDialogAgent* _object;
  ZYLPrtCreateFaceFilletPanel* _panel;
  ZYLPrtSubscriptions _radiusCallback;
  ZYLDialogAgent* _relimitation;
  bool _propagated = false;
  bool _graphBuilt = false;
};

#endif
