// The panel of the trim between bodies and of the remove lump: the body the
// trim lies in ("SelectBody1"), in the trim layout the body trimmed
// ("SelectBody2"), and the two face lists ("SelectFaceRemove",
// "SelectFaceKeep", one "Face" line per face). Clicking the first body
// field sends ZYLPrtSelectElementNotification, the faces-to-remove list
// ZYLPrtReference1Notification and the faces-to-keep list
// ZYLPrtReference2Notification to the father command (the callbacks are
// made only for a panel given its trim).
//
// Layout kinds (Initialize): 0 the trim layout, laid out once a trim is set;
// -1 the trim layout at once, without a trim; any other value the
// remove-lump layout. Texts come from the panel's resources, with defaults.
// Errors met reading the trim pass on to the caller of Initialize; the
// widgets made before stay.
//
// Lifetime: the command owns the panel; the widgets go with it.
#ifndef ZYLPrtCreateTrimPanel_h
#define ZYLPrtCreateTrimPanel_h

#include "ZYLISpecObject.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateTrimPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateTrimPanel(const ZYLString& iName);
  ~ZYLPrtCreateTrimPanel() override;
  ZYLPrtCreateTrimPanel(const ZYLPrtCreateTrimPanel&) = delete;
  ZYLPrtCreateTrimPanel& operator=(const ZYLPrtCreateTrimPanel&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void Initialize(int iKind);
  void SetTrim(const ZYLISpecObject_var& iTrim) { _trim = iTrim; }
  void BuildLayout();
  void SetRemoveList(const ZYLString& iText);
  void SetKeepList(const ZYLString& iText);
  void DelRemoveList(const ZYLString& iText);
  void DelKeepList(const ZYLString& iText);
  void DelHighlightKeep();
  void DelHighlightRemove();

  int GetKind() const { return _kind; }
  ZYLPrtSelector* GetBody1() const { return _body1; }
  ZYLPrtSelector* GetBody2() const { return _body2; }
  ZYLDlgLabel* GetBody1Label() const { return _body1Label; }
  ZYLDlgLabel* GetBody2Label() const { return _body2Label; }
  ZYLPrtSelectObject* GetRemoveList() const { return _remove; }
  ZYLPrtSelectObject* GetKeepList() const { return _keep; }
  int GetCallbackCount() const { return _callbackCount; }

 private:
  void ModifyBody1(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyRemove(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyKeep(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  std::string Text(const char* iKey, const char* iDefault) const;
  void Listen(ZYLDlgSelectorList* iEditor, ZYLCommandMethod iMethod);
  void FillFaces(ZYLPrtSelectObject* iList, const char* iListKey, const char* iAdjacentKey);

  int _kind = 0;
  ZYLISpecObject_var _trim;
  ZYLDlgFrame* _parent = nullptr;
  ZYLPrtSelector* _body1 = nullptr;
  ZYLDlgLabel* _body1Label = nullptr;
  ZYLPrtSelector* _body2 = nullptr;
  ZYLDlgLabel* _body2Label = nullptr;
  ZYLPrtSelectObject* _remove = nullptr;
  ZYLDlgLabel* _removeLabel = nullptr;
  ZYLPrtSelectObject* _keep = nullptr;
  ZYLDlgLabel* _keepLabel = nullptr;
  int _callbackCount = 0;
};

#endif
