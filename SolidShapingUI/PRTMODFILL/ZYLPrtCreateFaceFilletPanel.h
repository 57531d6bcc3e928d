// The panel of the face-face fillet: the radius editor bound to the
// fillet's radius parameter and the faces to fillet counted as "Face"
// lines; started on a shape ("SHAPE") also the reference element (shown,
// never chosen) and the boundary relimitation combo (lines connect, UV,
// maximum, minimum for the modes 2, 1, 3, 4).
//
// The panel never changes the fillet but through the radius editor: a
// click in the face list, the reference element or the combo is an event
// sent to its father command, which reads the combo through
// GetCurrentBoundaryRelimitation and keeps the face list in step.
//
// Lifetime: SetFillet before Initialize (built once, later calls only
// show the fillet's mode); widgets released with the panel.
#ifndef ZYLPrtCreateFaceFilletPanel_h
#define ZYLPrtCreateFaceFilletPanel_h

#include <functional>

#include "ZYLCkeParamFrame.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateFaceFilletPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateFaceFilletPanel(const ZYLString& iName, const ZYLString* iArgument);
  ~ZYLPrtCreateFaceFilletPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  virtual void Initialize();
  virtual void ModifyRadius(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual double GetCurrentValue();
  virtual void SetObjectList(const ZYLString& iKind);
  virtual void SetFillet(ZYLISpecObject_var iFillet);
  virtual void DelElemObjectList(const ZYLString& iKind);
  virtual void SetSelectFaceList();
  virtual void ClearSelectFaceList();
  virtual void SelectReferenceElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectBoundaryCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual int GetCurrentBoundaryRelimitation();
  virtual void SetSelectReferenceElementList();
  virtual void ClearSelectReferenceElementList();
  virtual void SetReferenceElementList(ZYLISpecObject_var iFeature);

  int GetKind() const { return _kind; }
  ZYLDlgCombo* GetBoundaryCombo() const { return _boundary; }
  ZYLPrtSelectObject* GetFaceList() const { return _faces; }
  ZYLPrtSelector* GetReferenceSelector() const { return _reference; }
  ZYLCkeParamFrame* GetRadiusEditor() const { return _radius; }

 private:
  ZYLString Text(const char* iKey, const char* iDefault) const;
  int _kind = 0;
  ZYLCkeParamFrame* _radius = nullptr;
  ZYLPrtSelectObject* _faces = nullptr;
  ZYLDlgLabel* _radiusLabel = nullptr;
  ZYLDlgLabel* _facesLabel = nullptr;
  ZYLDlgLabel* _boundaryLabel = nullptr;
  ZYLDlgLabel* _referenceLabel = nullptr;
  ZYLDlgCombo* _boundary = nullptr;
  ZYLPrtSelector* _reference = nullptr;
  ZYLIFaceFillet_var _fillet;
};

// The boundary combo shared by the face-face and tritangent panels: line
// of a fillet's mode (2, 1, 3, 4 to 0..3; -1 for another), the mode of a
// line (0 for none), and the event a line sends (null for none).
int ZYLPrtBoundaryLineOfMode(int iMode);
int ZYLPrtBoundaryModeOfLine(int iLine);
ZYLNotification* ZYLPrtBoundaryEventOfLine(int iLine);
// Fills the combo with the four lines, texts read through iText.
void ZYLPrtFillBoundaryCombo(ZYLDlgCombo* iCombo, const std::function<ZYLString(const char*, const char*)>& iText);

#endif
