// The mirror panel ("MirrorPanel"): one selector "ObjectFrame" showing the
// mirroring plane. A click on the selector sends ZYLPrtObjectNotification
// to the panel's command; OK, Apply, Cancel, Help and the window's close go
// to the command as they come (close and Cancel alike). The panel never
// changes the mirror.
//
// Texts (resource file "ZYLPrtCreateMirrorPanel"): the title "MirrorTitle"
// ("Mirror Plane Definition"), the selector's label "Plane" ("Mirroring
// Plane") and its short help "ShortHelp" ("Select a Mirroring Plane").
#ifndef ZYLPrtCreateMirrorPanel_h
#define ZYLPrtCreateMirrorPanel_h

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateMirrorPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateMirrorPanel(const ZYLString& iName);
  ~ZYLPrtCreateMirrorPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  // Shows the mirror's plane, makes OK and Apply sensitive, shows the panel.
  virtual void Initialize();
  virtual void SelectElement(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void SelectMirroringObject(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                     ZYLCommandClientData iData);
  virtual void SetObjectList(ZYLISpecObject_var iFeature);
  virtual void SetItemList(ZYLISpecObject_var iFeature);
  virtual void PushHelp(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void SetMirror(ZYLIMirror_var iMirror);

  ZYLPrtSelector* GetSelector() const { return _selector; }
  ZYLDlgSelectorList* GetEditor() const { return _editor; }

 private:
  ZYLIMirror_var _mirror;
  ZYLPrtSelector* _selector;
  ZYLDlgLabel* _label;
  ZYLDlgSelectorList* _editor;
};

#endif
