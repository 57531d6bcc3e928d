// The split's and the sew surface's panel (kind 0 split, 1 sewing): one
// selector showing the splitting element ("ObjectFrameSplit" or
// "ObjectFrameSewing"); a selection in its list sends
// ZYLPrtSelectElementNotification; OK, Cancel, Help and the window's close
// reach the command. Title "Split Plane Definition" ("SplitTitle") or
// "SewSurface Definition" ("SewingTitle"), the resource value first.
//
// Lifetime: the command owns the panel; the layout is built by the
// constructor.
#ifndef ZYLPrtCreateSplitPanel_h
#define ZYLPrtCreateSplitPanel_h

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateSplitPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateSplitPanel(const ZYLString& iName, int iKind);
  ~ZYLPrtCreateSplitPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  virtual void Initialize();
  virtual void SelectElement(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void SetObjectList(ZYLISpecObject_var iElement);
  virtual void SetSplit(ZYLISuSplit_var iFeature) { _feature = iFeature; }
  // The selector of the panel's kind (null for another kind).
  ZYLPrtSelector* GetSelector() const { return _kind == 1 ? _sewing : _split; }
  int GetKind() const { return _kind; }

 private:
  void BuildLayout();
  ZYLDlgFrame* _main;
  ZYLPrtSelector* _split = nullptr;
  ZYLPrtSelector* _sewing = nullptr;
  ZYLISuSplit_var _feature;
  int _kind;
};

#endif
