// The user pattern's panel: the item field "FraItem" and
// "CheckDesignIntent" in "RefItemFrame"; in "RefDefinitionFrame" the list
// of locating features "FraRefPos" under its caption "Pos", and the
// pattern's instance count as the editor "Number" (spinner
// "NumberSpinner") labelled "CkeLabel". It computes nothing: selecting or
// activating a line of "FraItem" or "FraRefPos" sends the item or position
// request, a change of the count (by its editor or anyone) sends
// ZYLPrtNumber1Notification. The step element has no widget
// (SetStepEltName changes nothing); the count's editor is sensitive while
// the command gives the count access 3. Texts from the resource file named
// after the class.
//
// Lifetime: the modify command owns it; the count's subscription goes with
// the pattern (SetUserPattern with none) or the panel.
#ifndef ZYLPrtCreateUserPatternPanel_h
#define ZYLPrtCreateUserPatternPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLIPrtPattern.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateUserPatternPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateUserPatternPanel(const ZYLString& iName);
  ~ZYLPrtCreateUserPatternPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void Initialize() { SetVisibility(ZYLDlgShow); }
  void SetUserPattern(ZYLISpecObject_var iPattern);
  void SetItemName(ZYLISpecObject_var iItem) { _item->SetFeature(iItem); }
  void SetPosEltName(ZYLISpecObject_var iFeature) { _positions->SetFeature(iFeature); }
  void UnsetPosEltName(ZYLISpecObject_var iFeature) { _positions->UnsetFeature(iFeature); }
  void ClearListPosElt() { _positions->ClearSelectList(); }
  void SetStepEltName(ZYLISpecObject_var) {}
  void SetSelectionModeSensitivity(unsigned int iCode) { _designIntent->SetSensitivity(static_cast<int>(iCode)); }
  int GetNotifItem();
  int GetNotifPosition();
  int GetNotifStep();
  // The count's change: the event to the command.
  void ModifyNbPos(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                   ZYLCallback iCookie);
  // The design-intent flag from "CheckDesignIntent".
  int CheckDesignIntent();
  // The count's access as the command gives it: 3 typed by the user, 1
  // computed (from a sketch, or while the command runs): the editor is
  // sensitive only at 3.
  void SetCountAccess(int iAccess);
  int GetCountAccess() const { return _countAccess; }
  void GetInPanelEdition();
  void DisplayInPanel();

  ZYLISpecObject_var GetItemShown() const { return _item->GetFeature(); }
  ZYLPrtSelectorList* GetPositionList() const { return _positions; }
  ZYLCkeParamFrame* GetCountEditor() const { return _number; }
  unsigned int GetSelectionModeSensitivity() const { return _designIntent->GetSensitivity(); }

 private:
  void OnItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnPosition(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnDesignIntent(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void Unsubscribe();
  ZYLIUserPatt_var _pattern;
  ZYLDlgFrame* _itemFrame;
  ZYLPrtSelector* _item;
  ZYLDlgCheckButton* _designIntent;
  ZYLDlgFrame* _definitionFrame;
  ZYLDlgLabel* _caption;
  ZYLPrtSelectorList* _positions;
  ZYLCkeParamFrame* _number = nullptr;
  ZYLDlgLabel* _numberLabel = nullptr;
  ZYLBaseUnknown_var _countPublisher;
  ZYLCallback _countCookie = 0;
  int _countAccess = 3;
};

#endif
