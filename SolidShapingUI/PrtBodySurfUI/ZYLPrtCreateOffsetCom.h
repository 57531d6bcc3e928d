// The thick surface's creation command: the user picks (or preselected) a
// surface result ("_Skin") or a face of the part's current body ("_Rsur");
// a wireframe plane or a body of a single planar face is refused
// ("PrtOffsetInp1"), a face of another body too ("PrtFilletInp7"), each
// shown in the error panel with the pick taken out of the highlighted set
// and another awaited. An accepted pick makes the thick surface through the
// part factory (side 0, offsets 1.0 and 0.0; a picked face imported and
// put under the new feature), journaled as "AddNewThickSurface" while a
// macro is recorded, applies the offsets the last confirmed thick surface
// of the part left (each applied one recorded in the macro after the
// creation), and runs the thick-surface modify command on it. The command
// ends with the modify command: done after OK, cancelled after Cancel; a
// cancelled end undoes back to the command's start.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform) and its two agents.
#ifndef ZYLPrtCreateOffsetCom_h
#define ZYLPrtCreateOffsetCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyOffsetCom.h"

class ZYLPrtCreateOffsetCom : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateOffsetCom();
  ~ZYLPrtCreateOffsetCom() override;
  ZYLPrtCreateOffsetCom(const ZYLPrtCreateOffsetCom&) = delete;
  ZYLPrtCreateOffsetCom& operator=(const ZYLPrtCreateOffsetCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLPrtModifyOffsetCom* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFeature() const { return _feature; }
  ZYLFeatureImportAgent* GetSkinAgent() const { return _skin; }
  ZYLFeatureImportAgent* GetRsurAgent() const { return _rsur; }

 private:
  ZYLBoolean IsaWFSPlane(void* iData);
  ZYLBoolean CondBodyEnCo(void* iData);
  ZYLBoolean ActDecSkin(void* iData);
  ZYLBoolean ActDecRsur(void* iData);
  ZYLBoolean EndCondition(void* iData);
  ZYLBoolean ActCreateOffset(ZYLFeatureImportAgent* iAgent);
  ZYLPrtModifyOffsetCom* _modify;
  ZYLISpecObject_var _feature;
  ZYLFeatureImportAgent* _skin;
  ZYLFeatureImportAgent* _rsur;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateOffsetCom();

#endif
