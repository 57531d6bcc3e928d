// The command that combines two bodies of the active part ("ASSEMBLE",
// "ADD", "REMOVE" or "INTERSECT", from its header's argument): the user
// picks the body to operate (a body an earlier operation consumed stands
// for the top-level body it went into) and, when the part holds more than
// two top-level bodies, a location body in the merge panel; the operation
// is made after the location body's last feature (the body itself when it
// is empty), journaled ("put_InWorkObject", then "AddNewAssemble",
// "AddNewIntersect", "AddNewRemove" or "AddNewAdd"), made current and
// updated. With exactly two top-level bodies the main body is the location
// and the operation is made at once.
//
// Refusals show a warning box (catalog "ZYLBoolCom": "WarningTitle",
// "WarningMessage", "ImposibleAfter"); acknowledging it in the first state
// ends the command, after a location pick it returns to the location
// choice. A command that ends without making the operation (Cancel, a
// window close, an acknowledged warning, an engine cancel) sets the part's
// current feature back to the one current at activation. Without a part in
// the editor's active path "PrtInt3" is shown and the command ends with
// nothing changed.
//
// Lifetime: the engine owns the command; the command owns its agents and
// panels (delayed destruction for the agents and the merge panel).
#ifndef ZYLBoolCom_h
#define ZYLBoolCom_h

#include "ZYLFrmNotify.h"
#include "ZYLISpecObject.h"
#include "ZYLIPrtContainer.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtMergFeat.h"
#include "ZYLStateCommand.h"
#include "ZYLString.h"

class ZYLBoolCom : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  explicit ZYLBoolCom(const ZYLString* iArgument);
  ~ZYLBoolCom() override;
  ZYLBoolCom(const ZYLBoolCom&) = delete;
  ZYLBoolCom& operator=(const ZYLBoolCom&) = delete;

  void BuildGraph() override;
  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;

  // Chart actions.
  ZYLBoolean Init(void* iData);
  ZYLBoolean ActLocFeat(void* iData);
  ZYLBoolean Bool(void* iData);
  ZYLBoolean HideWarning(void* iData);
  // Services.
  void GetFatherTool(ZYLPathElementAgent* iAgent);
  // True when B refers to A, directly or through the bodies its boolean
  // operations consume.
  bool CheckReference(const ZYLISpecObject_var& iA, const ZYLISpecObject_var& iB);
  void ChangeCurrentFeature(const ZYLISpecObject_var& iFeature);
  void ShowWarning(const ZYLUnicodeString& iName, const char* iKey);
  void ShowPlacementWarning(const ZYLUnicodeString& iName1, const ZYLUnicodeString& iName2, const char* iKey);

  // Observation.
  ZYLPrtMergFeat* GetMergePanel() const { return _merge; }
  ZYLFrmNotify* GetWarningPanel() const { return _warning; }
  ZYLPathElementAgent* GetLocationAgent() const { return _localisation; }
  ZYLPathElementAgent* GetSpeedLocationAgent() const { return _speedLocat; }
  ZYLISpecObject_var GetBoolFeature() const { return _boolFeat; }
  ZYLISpecObject_var GetLocationFeature() const { return _locFeat; }

 private:
  ZYLBoolean EndWithoutCreation(void* iData);
  ZYLBoolean CondNoPart(void* iData);
  void RestoreCurrentFeature();
  ZYLHandler<ZYLPathElement> PathOf(const ZYLISpecObject_var& iBody) const;

  ZYLPrtMergFeat* _merge = nullptr;
  ZYLDialogAgent* _panAgentOK = nullptr;
  ZYLDialogAgent* _panAgentCancel = nullptr;
  ZYLDialogAgent* _warningAgent = nullptr;
  ZYLPathElementAgent* _reoToolAgent = nullptr;
  ZYLPathElementAgent* _localisation = nullptr;
  ZYLPathElementAgent* _speedLocat = nullptr;
  ZYLISpecObject_var _reoFeat;
  ZYLISpecObject_var _locFeat;
  ZYLISpecObject_var _boolFeat;
  ZYLFrmNotify* _warning = nullptr;
  ZYLIPrtPart_var _part;
  // The current feature at activation, set back when nothing is made.
  ZYLISpecObject_var _initialCurrent;
  bool _activated = false;
  int _noPart = 0;
};

ZYLBaseUnknown* fctCreateZYLBoolCom(ZYLString* iArgument);

#endif
