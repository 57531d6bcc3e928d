// The chamfer modify command: the chamfer panel, the reference-face arrow
// and the picks of edges and faces in one panel state "NulState". A pick
// toggles the element among the chamfer's objects (a sharp edge, or a face
// with a sharp limiting edge, is added; one already held is withdrawn); a
// refused element aborts its whole pass (nothing of it added or removed,
// the object list rebuilt from the chamfer) and the next pick is taken.
// Each pass, mode, propagation and Flip change (and an arrow click, which
// toggles Flip) writes the chamfer at once, journals it while a macro is
// recorded, and rebuilds dimensions, arrow, highlights and preview. OK
// stores the mode, first length and second length or angle as the next
// chamfers' defaults.
//
// Reopened (BuildGraph), a chamfer whose elements no longer resolve (or
// are sick in its update error) loses them: shown, the others listed,
// "PrtFilletInp8" reported. Without a chamfer the chart ends at once.
//
// Lifetime: the command owns its panel, agents and arrow.
#ifndef ZYLPrtModifyChamferCommand_h
#define ZYLPrtModifyChamferCommand_h

#include <vector>

#include "ZYLDialogAgent.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtChamferAxis.h"
#include "ZYLPrtCreateChamferPanel.h"
#include "ZYLPrtModifyDressupFeatureCmd.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtModifyChamferCommand : public ZYLPrtModifyDressupFeatureCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyChamferCommand(int iMode);
  ~ZYLPrtModifyChamferCommand() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(_chamfer.Get()); }
  ZYLBoolean OkAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetChamfer(ZYLISpecObject_var iChamfer);
  unsigned char IsSharp(ZYLIRSur* iFace);

  ZYLPrtCreateChamferPanel* GetPanel() const { return _panel; }
  ZYLPrtChamferAxis* GetArrow() const { return _arrow; }
  ZYLPathElementAgent* GetObjectAgent() const { return _object; }

 private:
  ZYLBoolean CondBidon(void*);
  ZYLBoolean ActReadCSO(void*);
  ZYLBoolean ActMode(void*);
  ZYLBoolean ActPropagation(void*);
  ZYLBoolean ActFlip(void*);
  ZYLBoolean ActReverse(void*);
  ZYLBoolean ActObject(void*);
  ZYLBoolean ActCreateChamfer(void*);
  ZYLBoolean ActCreateDimensions(void*);
  void PropagateChamfer();
  void UpdateParm(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void SetPropagation(int iCode);
  void SetMode(int iCode);
  void SetReferenceFace(int iFlag);
  void ReleasePending();
  void RefillObjectList();
  void Rebuild();

  ZYLIChamfer_var _chamfer;
  ZYLDialogAgent* _objectField;
  ZYLDialogAgent* _mode;
  ZYLDialogAgent* _propagation;
  ZYLDialogAgent* _reference;
  ZYLDialogAgent* _reverse;
  ZYLPrtCreateChamferPanel* _panel;
  ZYLPathElementAgent* _object;
  ZYLPrtChamferAxis* _arrow;
  std::vector<ZYLPathElement*> _pending;
  ZYLPrtSubscriptions _parameterCallbacks;
  bool _propagated = false;
  bool _graphBuilt = false;
};

#endif
