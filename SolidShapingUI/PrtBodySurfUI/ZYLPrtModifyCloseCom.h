// The close surface's modify command: the panel with the close element,
// the element in the highlighted set, and in one panel state a new pick of
// a surface result that replaces the close element (journaled
// "put_Surface" on the feature's ZYLMOCloseSurface). A single planar face
// is refused by the pick's filter. OK and Cancel are the panel state's.
//
// Mode: 1 under the creation command, 0 editing. Without a feature the
// chart ends at once, cancelled.
//
// Lifetime: the command owns its panel and agent; it holds the feature.
#ifndef ZYLPrtModifyCloseCom_h
#define ZYLPrtModifyCloseCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtClosePanel.h"
#include "ZYLPrtModifyCmd.h"

class ZYLPrtModifyCloseCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyCloseCom(int iMode, ZYLISpecObject_var iFeature);
  ~ZYLPrtModifyCloseCom() override;
  ZYLPrtModifyCloseCom(const ZYLPrtModifyCloseCom&) = delete;
  ZYLPrtModifyCloseCom& operator=(const ZYLPrtModifyCloseCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _feature; }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetClose(ZYLISpecObject_var iFeature);
  ZYLPrtClosePanel* GetPanel() const { return _panel; }
  ZYLFeatureImportAgent* GetSkinAgent() const { return _skin; }

 private:
  void Initialize();
  ZYLBoolean ActCloseElement(void* iData);
  ZYLBoolean IsNotAPlane(ZYLDialogAgent* iAgent, void* iData);
  ZYLISpecObject_var _feature;
  ZYLPrtClosePanel* _panel;
  ZYLFeatureImportAgent* _skin;
  ZYLHandler<ZYLPathElement> _elementPath;
};

// The close commands' filter of a pick: false for an empty element or a
// single planar face.
ZYLBoolean ZYLPrtCloseAccepts(ZYLDialogAgent* iAgent);

#endif
