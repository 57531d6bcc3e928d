// The zone command: the user chooses a zone type in the panel
// ZYLPCBWindowsTechno; on OK the edited product (a product document) or
// the document's root product (a part document) becomes a zone through the
// board factory, its "ElecSubType" takes the type, and it is named after
// the type (the part "<name>_<type>", or the instance's name and alias).
//
// Chart: one state "Selection2" holding "OKBOX" (the panel's OK),
// "CLOSEBOX" (CANCEL) and "ExitBOX" (window close); each ends the command.
// OK without a selected line creates nothing, as CANCEL.
//
// Failures: a target that is already a board or zone is skipped without
// message; an error the factory raises is traced and shown as the board
// command shows it; other errors go through.
//
// Lifetime: the command holds its panel, its three agents and its last
// message box; its destructor lets them go and sets the current board
// context.
#ifndef ZYLPCBCreateTechnoObjCmd_h
#define ZYLPCBCreateTechnoObjCmd_h

#include "ZYLPCBCommandSupport.h"
#include "ZYLPCBWindowsTechno.h"
#include "ZYLStateCommand.h"

class ZYLPCBCreateTechnoObjCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPCBCreateTechnoObjCmd();
  ~ZYLPCBCreateTechnoObjCmd() override;
  ZYLPCBCreateTechnoObjCmd(const ZYLPCBCreateTechnoObjCmd&) = delete;
  ZYLPCBCreateTechnoObjCmd& operator=(const ZYLPCBCreateTechnoObjCmd&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean APPLYButton(void* iData);
  ZYLBoolean CLOSEButton(void* iData);
  ZYLBoolean CreateZone(void* iData);

  ZYLPCBWindowsTechno* GetPanel() const { return _panel; }
  const ZYLUnicodeString& GetZoneType() const { return _zoneType; }

 private:
  void MakeZone();

  ZYLPCBWindowsTechno* _panel = nullptr;
  ZYLDialogAgent* _okAgent = nullptr;
  ZYLDialogAgent* _closeAgent = nullptr;
  ZYLDialogAgent* _exitAgent = nullptr;
  ZYLDlgNotify* _messageBox = nullptr;
  ZYLUnicodeString _zoneType;
};

// The exported creation function, entered in the dictionary under the class name.
ZYLBaseUnknown* fctCreateZYLPCBCreateTechnoObjCmd();

#endif
