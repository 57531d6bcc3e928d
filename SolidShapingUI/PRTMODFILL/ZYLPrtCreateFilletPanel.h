// The panel of the constant-radius edge fillet: the radius editor bound to
// the fillet's radius parameter, the objects to fillet counted by kind, the
// propagation combo and, started on a shape ("SHAPE"), the reference
// element (shown, never chosen) and the boundary relimitation combo. The
// "More" frame holds the edges to keep, a list with the object list's
// conventions that toggles the command into its keep-edge state.
//
// The panel never changes the fillet but through the radius editor: every
// other gesture is an event sent to its father command, which reads the
// current values through GetCurrentPropagation and
// GetCurrentBoundaryRelimitation and keeps the lists in step.
//
// Lifetime: SetFillet before Initialize; widgets released with the panel.
#ifndef ZYLPrtCreateFilletPanel_h
#define ZYLPrtCreateFilletPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateFilletPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateFilletPanel(const ZYLString& iName, const ZYLString* iArgument);
  ~ZYLPrtCreateFilletPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  virtual void Initialize();
  virtual void ModifyRadius();
  virtual void SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectKeepEdge(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectPropagCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void ModifyKeepEdge();
  virtual double GetCurrentValue();
  virtual int GetCurrentPropagation();
  virtual void SetObjectList(const ZYLString& iKind);
  virtual void SetKeepEdgeList(const ZYLString& iKind);
  virtual void SetFillet(ZYLISpecObject_var iFillet);
  virtual void DelElemObjectList(const ZYLString& iKind);
  virtual void DeleteObjectList();
  virtual void DelKeepEdgeList(const ZYLString& iKind);
  virtual void SetSelectObjectList();
  virtual void ClearSelectObjectList();
  virtual void SetSelectKeepEdgeList();
  virtual void ClearSelectKeepEdgeList();
  virtual void SelectReferenceElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectBoundaryCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual int GetCurrentBoundaryRelimitation();
  virtual void SetSelectReferenceElementList();
  virtual void ClearSelectReferenceElementList();
  virtual void SetReferenceElementList(ZYLISpecObject_var iFeature);
  // Empties the keep-edge list.
  void DeleteKeepEdgeList();

  int GetKind() const { return _mode; }
  ZYLDlgCombo* GetPropagationCombo() const { return _propagation; }
  ZYLDlgCombo* GetBoundaryCombo() const { return _boundary; }
  ZYLPrtSelectObject* GetObjectList() const { return _objects; }
  ZYLPrtSelectObject* GetKeepEdgeList() const { return _keepEdges; }
  ZYLPrtSelector* GetReferenceSelector() const { return _reference; }
  ZYLCkeParamFrame* GetRadiusEditor() const { return _radius; }

 private:
  ZYLString Text(const char* iKey, const char* iDefault) const;
  int _mode = 0;
  ZYLCkeParamFrame* _radius = nullptr;
  ZYLDlgLabel* _objectLabel = nullptr;
  ZYLDlgLabel* _propagationLabel = nullptr;
  ZYLDlgLabel* _radiusLabel = nullptr;
  ZYLDlgLabel* _boundaryLabel = nullptr;
  ZYLDlgLabel* _referenceLabel = nullptr;
  ZYLDlgCombo* _propagation = nullptr;
  ZYLDlgCombo* _boundary = nullptr;
  ZYLPrtSelectObject* _objects = nullptr;
  ZYLPrtSelector* _reference = nullptr;
  ZYLPrtSelectObject* _keepEdges = nullptr;
  ZYLDlgLabel* _keepEdgeLabel = nullptr;
  ZYLIEdgeFillet_var _fillet;
  bool _built = false;
};

#endif
