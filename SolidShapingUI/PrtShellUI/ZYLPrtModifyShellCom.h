// The shell modify command: the panel of the shell's thicknesses and the
// picks of its faces to remove. A pick toggles the face among the faces to
// remove (ZYLPrtOpenings); a face off the shell's body is refused
// ("PrtFilletInp7"), leaving the highlighted set. The faces to remove are
// highlighted, the boundary of what smooth propagation reaches from them
// preselected. Faces preselected on the body become faces to remove at
// once. OK stores the thicknesses as the next shells' defaults.
//
// Reopened, a shell whose faces to remove no longer resolve on its input
// says so once ("PrtShellInp3"); the faces stay.
//
// Mode: 1 under the create command, 0 editing. Lifetime: the command owns
// its panel and agents.
#ifndef ZYLPrtModifyShellCom_h
#define ZYLPrtModifyShellCom_h

#include <memory>

#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateShellPanel.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtOpenings.h"

class ZYLPrtModifyShellCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyShellCom(int iMode);
  ~ZYLPrtModifyShellCom() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _shell; }
  ZYLBoolean OkAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetShell(ZYLISpecObject_var iShell);
  ZYLBoolean ActOK(void* iData);
  void AddOpening(ZYLPathElement* iPath);
  void PropagateShell(ZYLIRSur* iFace);

  ZYLPrtCreateShellPanel* GetPanel() const { return _panel; }

 private:
  // AddOpening for a pick: false (nothing changed) when the part cannot
  // name the face.
  bool AddPickedOpening(ZYLPathElement* iPath);
  ZYLBoolean CondBidon(void*);
  ZYLBoolean ActReadCSO(void*);
  ZYLBoolean ActRsur1(void*);
  ZYLBoolean ActRsurn(void*);
  void Pick(ZYLPathElementAgent* iAgent, const char* iTrace);

  ZYLPrtCreateShellPanel* _panel;
  ZYLPathElementAgent* _first;
  ZYLPathElementAgent* _next;
  std::unique_ptr<ZYLPrtOpenings> _openings;
  ZYLISpecObject_var _shell;
};

// The number of faces of the list that no longer resolve.
int ZYLPrtLostFaces(ZYLPrtFaceFeatures* iFaces);

#endif
