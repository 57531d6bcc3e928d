// The panel of the tritangent fillet: the support faces counted as "Face"
// lines and the face to remove as one "RemoveFace" line; started on a
// shape ("SHAPE") also the reference element (shown, never chosen) and the
// boundary relimitation combo (lines connect, UV, maximum, minimum for the
// modes 2, 1, 3, 4).
//
// The panel never changes the fillet: a click in a list, the reference
// element or the combo is an event sent to its father command, which reads
// the combo through GetCurrentBoundaryRelimitation and keeps the lists in
// step.
//
// Lifetime: SetFillet before Initialize (built once); widgets released
// with the panel.
#ifndef ZYLPrtCreateTriFilletPanel_h
#define ZYLPrtCreateTriFilletPanel_h

#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateTriFilletPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateTriFilletPanel(const ZYLString& iName, const ZYLString* iArgument);
  ~ZYLPrtCreateTriFilletPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  virtual void Initialize();
  virtual void SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectRemove(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SetObjectList(const ZYLString& iKind);
  virtual void SetRemoveList(const ZYLString& iKind);
  virtual void DeleteRemoveList();
  virtual void SetFillet(ZYLISpecObject_var iFillet);
  virtual void DelElemObjectList(const ZYLString& iKind);
  virtual void SetSelectFaceList();
  virtual void ClearSelectFaceList();
  virtual void SetSelectRemoveFaceList();
  virtual void ClearSelectRemoveFaceList();
  virtual void SelectReferenceElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectBoundaryCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual int GetCurrentBoundaryRelimitation();
  virtual void SetSelectReferenceElementList();
  virtual void ClearSelectReferenceElementList();
  virtual void SetReferenceElementList(ZYLISpecObject_var iFeature);

  int GetKind() const { return _kind; }
  ZYLDlgCombo* GetBoundaryCombo() const { return _boundary; }
  ZYLPrtSelectObject* GetFaceList() const { return _faces; }
  ZYLPrtSelectObject* GetRemoveList() const { return _remove; }
  ZYLPrtSelector* GetReferenceSelector() const { return _reference; }

 private:
  ZYLString Text(const char* iKey, const char* iDefault) const;
  int _kind = 0;
  ZYLPrtSelectObject* _faces = nullptr;
  ZYLPrtSelectObject* _remove = nullptr;
  ZYLDlgLabel* _facesLabel = nullptr;
  ZYLDlgLabel* _removeLabel = nullptr;
  ZYLDlgLabel* _boundaryLabel = nullptr;
  ZYLDlgLabel* _referenceLabel = nullptr;
  ZYLDlgCombo* _boundary = nullptr;
  ZYLPrtSelector* _reference = nullptr;
  ZYLITritangentFillet_var _fillet;
};

#endif
