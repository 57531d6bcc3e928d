// The chamfer panel: the mode combo (line 0 length and angle, line 1 two
// lengths), the first length and either the second length or the angle as
// parameter editors (row 2 shows the pair that fits the mode), the counted
// objects, the propagation combo and the Flip check box (the reference
// face). The panel never changes the chamfer: each gesture is an event sent
// to the father command, which reads the current values back.
//
// Lifetime: SetChamfer before Initialize; widgets released with the panel.
#ifndef ZYLPrtCreateChamferPanel_h
#define ZYLPrtCreateChamferPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLIChamfer.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateChamferPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateChamferPanel(const ZYLString& iName);
  ~ZYLPrtCreateChamferPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  virtual void Initialize();
  virtual void ModifyMode(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectPropagCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void PushFlipButton(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual int GetCurrentPropagation();
  virtual int GetCurrentMode();
  virtual int GetCurrentReferenceFace();
  virtual double GetCurrentValue2();
  virtual double GetCurrentValue3();
  virtual void SetObjectList(const ZYLString& iKind);
  virtual void DelElemObjectList(const ZYLString& iKind);
  virtual void DeleteObjectList();
  virtual void SetChamfer(ZYLISpecObject_var iChamfer);
  virtual void SetMode(int iMode);
  virtual void SetCurrentReferenceFace(int iFlag);
  virtual void SetSelectObjectList();
  virtual void ClearSelectObjectList();

  ZYLDlgCombo* GetModeCombo() const { return _modeCombo; }
  ZYLDlgCombo* GetPropagationCombo() const { return _propagation; }
  ZYLDlgCheckButton* GetFlip() const { return _flip; }
  ZYLPrtSelectObject* GetObjectList() const { return _objects; }
  ZYLCkeParamFrame* GetLength2Editor() const { return _length2; }
  ZYLCkeParamFrame* GetAngleEditor() const { return _angle; }
  // How many times row 2 was rebuilt.
  int GetRowChanges() const { return _rowChanges; }

 private:
  ZYLString Text(const char* iKey, const char* iDefault) const;
  void PlaceRow2(ZYLDialog* iLabel, ZYLDialog* iEditor);
  ZYLCkeParamFrame* _length1 = nullptr;
  ZYLCkeParamFrame* _length2 = nullptr;
  ZYLCkeParamFrame* _angle = nullptr;
  ZYLPrtSelectObject* _objects = nullptr;
  ZYLDlgCheckButton* _flip = nullptr;
  ZYLDlgLabel* _modeLabel = nullptr;
  ZYLDlgLabel* _objectLabel = nullptr;
  ZYLDlgLabel* _propagationLabel = nullptr;
  ZYLDlgLabel* _length1Label = nullptr;
  ZYLDlgLabel* _length2Label = nullptr;
  ZYLDlgLabel* _angleLabel = nullptr;
  ZYLDlgCombo* _modeCombo = nullptr;
  ZYLDlgCombo* _propagation = nullptr;
  ZYLIChamfer_var _chamfer;
  bool _built = false;
  int _rowChanges = 0;
};

#endif
