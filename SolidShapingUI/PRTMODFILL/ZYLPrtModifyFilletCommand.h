// The edge fillet modify command: the panel of the constant-radius edge
// fillet and the picks of edges and faces. Each pick toggles the element
// among the fillet's objects (a sharp edge, or a face with a sharp limiting
// edge, is added; an element already held is withdrawn; anything else is
// refused with its input error, the pick leaving the highlighted set), the
// panel's propagation and boundary relimitation are applied, the dimensions
// and preview rebuilt and the edges the fillet will blend highlighted. The
// keep-edge state toggles the edges to keep. Every change is journaled
// while a macro is recorded. OK stores the radius as the next fillets'
// default.
//
// Reopened (BuildGraph), a fillet whose elements no longer resolve loses
// them: they are shown, the others listed, "PrtFilletInp8" reported.
//
// Mode: 1 under the create command, 0 editing. Kind: 1 for "SHAPE" (the
// reference element and boundary relimitation shown), else 0. Without a
// fillet the chart ends at once, cancelled.
//
// Lifetime: the command owns its panel and agents; the pending picks hold
// one reference each until the pass that uses them ends.
#ifndef ZYLPrtModifyFilletCommand_h
#define ZYLPrtModifyFilletCommand_h

#include <vector>

#include "ZYLDialogAgent.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateFilletPanel.h"
#include "ZYLPrtModifyDressupFeatureCmd.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtModifyFilletCommand : public ZYLPrtModifyDressupFeatureCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyFilletCommand(int iMode, const ZYLString* iArgument);
  ~ZYLPrtModifyFilletCommand() override;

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
  // 1 when the face has a sharp limiting edge on the shape.
  unsigned char IsSharp(ZYLIRSur* iFace, const ZYLISpecObject_var& iShape);

  ZYLPrtCreateFilletPanel* GetPanel() const { return _panel; }
  ZYLPathElementAgent* GetObjectAgent() const { return _object; }
  ZYLPathElementAgent* GetKeepEdgeAgent() const { return _keepEdge; }

 private:
  ZYLBoolean CondByPass(void*);
  ZYLBoolean ActReadCSO(void*);
  ZYLBoolean ActObject(void*);
  ZYLBoolean ActCreateFillet(void*);
  ZYLBoolean ActPropagation(void*);
  ZYLBoolean ActBoundary(void*);
  ZYLBoolean ActKeepEdge(void*);
  ZYLBoolean ActSelectObject(void*);
  ZYLBoolean ActSelectKeepEdge(void*);
  ZYLBoolean ActCreateDimensions(void*);
  void PropagateFillet();
  void UpdateRadiusParm(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void SetPropagation(int iPropagation);
  void SetBoundary(int iMode);
  void Repair();
  void RefillObjectList();
  void ReleasePending();
  void Subscribe();

  ZYLIEdgeFillet_var _fillet;
  ZYLDialogAgent* _radius;
  ZYLDialogAgent* _propagation;
  ZYLDialogAgent* _objectField;
  ZYLDialogAgent* _secondField;
  std::vector<ZYLPathElement*> _pending;
  ZYLPrtCreateFilletPanel* _panel;
  ZYLPathElementAgent* _object;
  ZYLPathElementAgent* _keepEdge;
  ZYLPrtSubscriptions _radiusCallback;
  ZYLDialogAgent* _boundary;
  bool _propagated = false;
  bool _graphBuilt = false;
};

#endif
