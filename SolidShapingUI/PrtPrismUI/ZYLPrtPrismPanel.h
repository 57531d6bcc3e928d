// The definition panel of a pad or a pocket ("PrismPanel"): the first limit
// (type "CmbEnd", length editor, limiting element "FraEnd3"), the symmetry
// check "ChkSym" and the reverse button "PshRev" in the main frame; the
// second limit (the same widgets named Start) and the direction (normal
// check "ChkNormal", reference "FraDir2") in the More frame.
//
// The widgets change the feature at once (ZYLIPrism) and send the command
// the events of what the user asked; the panel follows the feature's own
// change events. Where an action needs the shape preview rebuilt it asks its
// command (the father command, else the current modify command) when that
// is a pad and pocket command, and a change the feature refuses is shown in
// that command's error panel. Checking or unchecking symmetry both rebuild
// it.
// OK, Apply, Cancel and the window's close are forwarded to the command.
//
// Lifetime: the widgets are the panel's; the panel holds the feature and
// its subscriptions until SetPrism with an empty handler or its end.
#ifndef ZYLPrtPrismPanel_h
#define ZYLPrtPrismPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLPrtDialog.h"
#include "ZYLPrtSelector.h"
#include "ZYLPrtSubscriptions.h"

#include <vector>

class ZYLPrtModifyCmd;

class ZYLPrtPrismPanel : public ZYLPrtDialog {
  ZYLDeclareClass;

 public:
  ZYLPrtPrismPanel(const ZYLString& iName, int iKind);
  ~ZYLPrtPrismPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void SetPrism(ZYLIPrism_var iFeature);
  void Initialize();
  int ManageModelCB(int iOn);
  void SetNormalState(int iState);
  int GetNormalState() const;
  void SetSymState(int iState);
  int GetSymState() const;
  void SetEndTypeSelect(int iType);
  int GetEndTypeSelect() const;
  void SetStartTypeSelect(int iType);
  int GetStartTypeSelect() const;
  void AdaptToEndType();
  void AdaptToStartType();

  // The widgets, for the command and tests (null before Initialize).
  ZYLDlgCombo* GetEndCombo() const { return _row[0]._combo; }
  ZYLDlgCombo* GetStartCombo() const { return _row[1]._combo; }
  ZYLCkeParamFrame* GetEndLengthEditor() const { return _row[0]._length; }
  ZYLCkeParamFrame* GetStartLengthEditor() const { return _row[1]._length; }
  ZYLPrtSelector* GetEndElement() const { return _row[0]._element; }
  ZYLPrtSelector* GetStartElement() const { return _row[1]._element; }
  ZYLPrtSelector* GetDirectionElement() const { return _direction; }
  ZYLDlgCheckButton* GetSymCheck() const { return _sym; }
  ZYLDlgCheckButton* GetNormalCheck() const { return _normal; }
  ZYLDlgLabel* GetEndValueLabel() const { return _row[0]._valueLabel; }
  int GetRowMode(int iLimit) const { return _row[iLimit == 2 ? 1 : 0]._rowMode; }

 private:
  // One limit's widgets (0 the first limit, 1 the second).
  struct Row {
    ZYLDlgFrame* _frame = nullptr;
    ZYLDlgLabel* _typeLabel = nullptr;
    ZYLDlgCombo* _combo = nullptr;
    ZYLDlgLabel* _valueLabel = nullptr;
    ZYLCkeParamFrame* _length = nullptr;
    ZYLDlgLabel* _limitLabel = nullptr;
    ZYLPrtSelector* _element = nullptr;
    ZYLDlgLabel* _offsetLabel = nullptr;
    ZYLCkeParamFrame* _offset = nullptr;
    int _rowMode = 0;
  };
  void BuildLayout();
  void BuildRow(int iIndex, ZYLDlgFrame* iParent, const ZYLIPrtLimit_var& iLimit, const std::string& iValueText);
  void BuildOffsetEditor(int iIndex);
  void Adapt(int iIndex);
  void InitializeLimit(int iIndex);
  ZYLIPrtLimit_var Limit(int iIndex) const;
  int LimitType(int iIndex) const;
  ZYLPrtModifyCmd* Command() const;
  void UpdateShape();
  void ChangeType(int iIndex);
  void UpdateTypeOf(int iIndex);
  void UpdateInitOf(int iIndex);

  void PushApply(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PushOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PushCancel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifySym(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PushReverse(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyNormal(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyDirSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyEndType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyEndSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyStartType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyStartSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void UpdateSym(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateDirection(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateEndType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateEndInit(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateEndOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartInit(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback);

  int _kind;
  ZYLIPrism_var _feature;
  ZYLBaseUnknown_var _publisher;
  Row _row[2];
  ZYLDlgFrame* _symFrame = nullptr;
  ZYLDlgCheckButton* _sym = nullptr;
  ZYLDlgFrame* _revFrame = nullptr;
  ZYLDlgPushButton* _reverse = nullptr;
  ZYLDlgFrame* _dirFrame = nullptr;
  ZYLDlgFrame* _dirFrame1 = nullptr;
  ZYLDlgCheckButton* _normal = nullptr;
  ZYLPrtSelector* _direction = nullptr;
  bool _built = false;
  ZYLPrtSubscriptions _subscriptions;
  std::vector<ZYLCallback> _widgetCallbacks;
};

#endif
