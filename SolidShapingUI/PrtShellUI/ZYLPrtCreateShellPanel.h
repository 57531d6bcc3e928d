// The panel of the shell: the editors of the inner and outer thickness
// parameters (they write the parameters themselves) and the faces to
// remove counted as "Face" lines. The panel watches the two parameters:
// at each change it warns ("PrtShellInp2", through its father command)
// when the thicknesses add up to no more than the model tolerance, the
// values left as they are, and shows the shell's dimensions again.
//
// Lifetime: SetShell before Initialize (the widgets built once, with a
// shell); SetShell with null drops the subscriptions; widgets released
// with the panel.
#ifndef ZYLPrtCreateShellPanel_h
#define ZYLPrtCreateShellPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"
#include "ZYLPrtSubscriptions.h"

class ZYLISpecAttrAccess;
class ZYLISpecAttrKey;

class ZYLPrtCreateShellPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateShellPanel(const ZYLString& iName);
  ~ZYLPrtCreateShellPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void Initialize();
  void SetShell(ZYLISpecObject_var iShell);
  // One "Face" line more or fewer, then the dimensions shown again unless
  // iShow is false (a run of changes shows them once, at its end).
  void SetObjectList(const ZYLString& iKind, bool iShow = true);
  void DelElemObjectList(const ZYLString& iKind, bool iShow = true);
  void ManageModelCB(int iOn);
  void UpdateOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateDim();
  void TestInputValidity();

  ZYLPrtSelectObject* GetFaceList() const { return _faces; }
  ZYLCkeParamFrame* GetInternalEditor() const { return _internal; }
  ZYLCkeParamFrame* GetExternalEditor() const { return _external; }

 private:
  void BuildLayout();
  ZYLString Text(const char* iKey, const char* iDefault) const;
  ZYLCkeParamFrame* _internal = nullptr;
  ZYLCkeParamFrame* _external = nullptr;
  ZYLDlgLabel* _internalLabel = nullptr;
  ZYLDlgLabel* _externalLabel = nullptr;
  ZYLDlgLabel* _facesLabel = nullptr;
  ZYLPrtSelectObject* _faces = nullptr;
  ZYLISpecObject_var _shell;
  ZYLPrtSubscriptions _subscriptions;
};

// The knowledge parameter an attribute of the feature holds (null none).
ZYLICkeParm_var ZYLPrtParmOfKey(const ZYLISpecObject_var& iFeature, ZYLISpecAttrKey* (*iKey)(ZYLISpecAttrAccess*));
// The publisher the parameter editors of a feature's panel use: its part.
ZYLBaseUnknown_var ZYLPrtPublisherOf(const ZYLISpecObject_var& iFeature);

#endif
