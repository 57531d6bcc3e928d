// The thickness modify command: the panel of the thickness value and the
// picks of its faces to thicken. A pick toggles the face among the faces
// to thicken (ZYLPrtOpenings); a face off the thickness's body, or one the
// part can no longer name (a body a removal left stale), is refused
// ("PrtFilletInp7"), leaving the highlighted set. The faces are
// highlighted, the boundary of what smooth propagation reaches from them
// preselected; OK is sensitive while a face is listed. Faces preselected
// on the body are added at once. OK stores the value as the next
// thicknesses' default ("Thickness").
//
// Reopened, a thickness whose faces no longer resolve says so once
// ("PrtThicknessInp2"); the faces stay.
//
// Mode: 1 under the create command, 0 editing. Lifetime: the command owns
// its panel and agents.
#ifndef ZYLPrtModifyThickCom_h
#define ZYLPrtModifyThickCom_h

#include <memory>

#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateThickPanel.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtOpenings.h"

class ZYLPrtModifyThickCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyThickCom(int iMode);
  ~ZYLPrtModifyThickCom() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _thickness; }
  ZYLBoolean OkAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetThickness(ZYLISpecObject_var iThickness);
  void ActOK();
  void AddOpening(ZYLPathElement* iPath);
  void PropagateThick(ZYLIRSur* iFace);

  ZYLPrtCreateThickPanel* GetPanel() const { return _panel; }

 private:
  // AddOpening for a pick: false (nothing changed) when the part cannot
  // name the face.
  bool AddPickedOpening(ZYLPathElement* iPath);
  ZYLBoolean CondBidon(void*);
  ZYLBoolean ActReadCSO(void*);
  ZYLBoolean ActRsur1(void*);
  ZYLBoolean ActRsurn(void*);
  void Pick(ZYLPathElementAgent* iAgent);
  void Sensitivity();

  ZYLPrtCreateThickPanel* _panel;
  ZYLPathElementAgent* _first;
  ZYLPathElementAgent* _next;
  std::unique_ptr<ZYLPrtOpenings> _faces;
  ZYLISpecObject_var _thickness;
};

#endif
