// The commands that create a trim between bodies and a remove lump.
//
// Remove lump (ZYLPrtCreateRemLumpCom): the user picks a body (a consumed
// body stands for its top-level body) whose result has more than one lump;
// a trim with that body as its only operand is made, journaled
// ("AddNewTrim" on the part's ZYLMOShapeFactory) and handed to the trim
// modify command, where the faces are picked.
// Trim (ZYLPrtCreateTrimCom): the user picks the body to trim; with
// exactly two top-level bodies the trim goes after the main body's last
// feature at once ("put_InWorkObject" then "AddNewTrim" journaled), with
// more the trim panel shows while the user picks the target body.
//
// Refusals show the warning box (catalog of the command's class name:
// "WarningTitle", "WarningMessage", "ImposibleAfter"); nothing is made and
// the command stays in its state. A command that ends without a trim (the
// warning's OK, Cancel, the panel's Cancel, an interruption) sets back the
// part's current feature it found when it began. Without a part in the editor's active path "PrtInt3"
// is shown and the command ends cancelled. An interruption undoes what the
// command made.
//
// Lifetime: the engine owns the command; it owns its agents, modify
// command, warning box and panel.
#ifndef ZYLPrtCreateTrimCom_h
#define ZYLPrtCreateTrimCom_h

#include "ZYLError.h"
#include "ZYLFrmNotify.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateTrimPanel.h"
#include "ZYLPrtModifyTrimCom.h"
#include "ZYLStateCommand.h"

// What both commands share: the body agent, the warning box and agent, the
// modify command and the creation.
class ZYLPrtTrimFamilyCom : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtTrimFamilyCom(const char* iName, int iType);
  ~ZYLPrtTrimFamilyCom() override;
  ZYLPrtTrimFamilyCom(const ZYLPrtTrimFamilyCom&) = delete;
  ZYLPrtTrimFamilyCom& operator=(const ZYLPrtTrimFamilyCom&) = delete;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Cancel;

  ZYLBoolean CondCancel(void* iData);
  ZYLBoolean ActCancel(void* iData);
  ZYLBoolean HideWarning(void* iData);
  // The current feature found at the start made current again, unless a
  // trim was made that stays.
  void RestoreCurrentFeature();
  void GetFatherTool(ZYLPathElementAgent* iAgent);
  void ChangeCurrentFeature(const ZYLISpecObject_var& iFeature);
  bool CheckReference(const ZYLISpecObject_var& iA, const ZYLISpecObject_var& iB);
  void ShowWarning(const ZYLUnicodeString& iName, const char* iKey);
  void ShowPlacementWarning(const ZYLUnicodeString& iName1, const ZYLUnicodeString& iName2, const char* iKey);

  // Observation.
  ZYLFrmNotify* GetWarningPanel() const { return _warning; }
  ZYLPrtModifyTrimCom* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetTrim() const { return _trim; }

 protected:
  // The part of the editor's active path, looked up afresh.
  ZYLIPrtPart_var Part() const;
  // Makes the trim (first, second operand), journals it, hands it over and
  // updates it; false when nothing was made.
  ZYLBoolean Create(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond, bool iWorkObject);
  // The no-part end ("PrtInt3" shown).
  ZYLBoolean CondNoPart(void* iData);
  void ShowError(ZYLErrorException& iError, const char* iOperation);
  // Holds the part and its current feature (once, at the start).
  void HoldCurrentFeature();
  const char* _catalog;
  int _noPart = 0;
  ZYLPathElementAgent* _reoToolAgent = nullptr;
  ZYLPathElementAgent* _speedLocat = nullptr;
  ZYLDialogAgent* _warningAgent = nullptr;
  ZYLFrmNotify* _warning = nullptr;
  ZYLPrtModifyTrimCom* _modify = nullptr;
  ZYLISpecObject_var _trim;
  ZYLISpecObject_var _reoFeat;
  ZYLIPrtPart_var _heldPart;
  ZYLISpecObject_var _initialCurrent;
  bool _held = false;
};

class ZYLPrtCreateRemLumpCom : public ZYLPrtTrimFamilyCom {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateRemLumpCom();
  void BuildGraph() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLBoolean CondCreateRemLump(void* iData);
  ZYLBoolean ActCreateRemLump(void* iData);
};

class ZYLPrtCreateTrimCom : public ZYLPrtTrimFamilyCom {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateTrimCom();
  ~ZYLPrtCreateTrimCom() override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Cancel;
  void BuildGraph() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLBoolean CondCreateTrim(void* iData);
  // The accepted body: the main body as the location at once (two
  // top-level bodies), else the panel while the target is picked.
  ZYLBoolean ActBodyTaken(void* iData);
  ZYLBoolean ActLocFeat(void* iData);
  ZYLBoolean ActCreateTrim(void* iData);

  ZYLPrtCreateTrimPanel* GetPanel() const { return _panel; }
  ZYLPathElementAgent* GetLocationAgent() const { return _localisation; }

 private:
  ZYLPrtCreateTrimPanel* _panel = nullptr;
  ZYLPathElementAgent* _localisation = nullptr;
  // The panel's Cancel and window close while the target is picked.
  ZYLDialogAgent* _panelCancel = nullptr;
  ZYLISpecObject_var _locFeat;
  bool _atOnce = false;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateRemLumpCom(void* iArgument);
ZYLBaseUnknown* fctCreateZYLPrtCreateTrimCom(void* iArgument);

#endif
