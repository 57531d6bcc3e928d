// The panel of the variable-radius edge fillet: the radius editor of the
// radius parameter being edited (an imposed radius, or the fillet's radius
// literal when none is chosen), the edges to fillet and the imposed points
// counted by kind ("Edge"; "Vertex", "Point", "Plane"), the propagation and
// variation combos and, started on a shape ("SHAPE"), the reference
// element (shown, never chosen) and the boundary relimitation combo. The
// "More" frame holds the edges to keep; its list toggles the command into
// its keep-edge state.
//
// Layout: two columns (labels on column tab 0, editors on column tabs 1
// and 2), one row tab per line: radius, edges, propagation, points,
// variation; in shape mode the reference element and boundary rows first.
//
// The panel never changes the fillet: every gesture is an event sent to its
// father command, which reads the current values back (GetCurrentValue:
// the stored value of the edited parameter; GetCurrentPropagation,
// GetCurrentVariation, GetCurrentBoundaryRelimitation) and keeps the lists
// in step. ModifyParm puts another parameter in the radius editor (the
// former editor is taken out of the layout and released).
//
// Lifetime: SetFillet and SetParm before Initialize; widgets released with
// the panel.
#ifndef ZYLPrtCreateVarFilletPanel_h
#define ZYLPrtCreateVarFilletPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateVarFilletPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateVarFilletPanel(const ZYLString& iName, const ZYLString* iArgument);
  ~ZYLPrtCreateVarFilletPanel() override;
  ZYLPrtCreateVarFilletPanel(const ZYLPrtCreateVarFilletPanel&) = delete;
  ZYLPrtCreateVarFilletPanel& operator=(const ZYLPrtCreateVarFilletPanel&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;

  virtual void Initialize();
  virtual void ModifyRadius();
  virtual void SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectKeepEdge(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectPoint(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectPropagCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void ModifyKeepEdge();
  virtual void SelectVariationCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual double GetCurrentValue();
  virtual int GetCurrentPropagation();
  virtual int GetCurrentVariation();
  virtual void SetObjectList(const ZYLString& iName);
  virtual void SetKeepEdgeList(const ZYLString& iName);
  virtual void DelElemObjectList(const ZYLString& iName);
  virtual void SetPointList(const ZYLString& iName);
  virtual void DeleteObjectList();
  virtual void DelKeepEdgeList(const ZYLString& iName);
  virtual void DeletePointList();
  virtual void SetFillet(ZYLISpecObject_var iFillet);
  virtual void SetParm(const ZYLICkeParm_var& iParm);
  virtual void SetCurrentValueParm(const ZYLICkeParm_var& iParm);
  virtual ZYLICkeParm_var GetCurrentValueParm();
  virtual void ModifyParm(const ZYLICkeParm_var& iParm);
  virtual void SetSelectEdgeList();
  virtual void ClearSelectEdgeList();
  virtual void SetSelectPointList();
  virtual void ClearSelectPointList();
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
  ZYLICkeParm_var GetParm() const { return _parm; }
  ZYLDlgCombo* GetPropagationCombo() const { return _propagation; }
  ZYLDlgCombo* GetVariationCombo() const { return _variation; }
  ZYLDlgCombo* GetBoundaryCombo() const { return _boundary; }
  ZYLPrtSelectObject* GetObjectList() const { return _objects; }
  ZYLPrtSelectObject* GetPointList() const { return _points; }
  ZYLPrtSelectObject* GetKeepEdgeList() const { return _keepEdges; }
  ZYLPrtSelector* GetReferenceSelector() const { return _reference; }
  ZYLCkeParamFrame* GetRadiusEditor() const { return _radius; }

 private:
  ZYLString Text(const char* iKey, const char* iDefault) const;
  ZYLCkeParamFrame* NewEditor(const ZYLICkeParm_var& iParm);
  void PlaceEditor(int iRow);
  int _mode = 0;
  ZYLCkeParamFrame* _radius = nullptr;
  ZYLDlgLabel* _radiusLabel = nullptr;
  ZYLDlgLabel* _objectLabel = nullptr;
  ZYLDlgLabel* _propagationLabel = nullptr;
  ZYLDlgLabel* _pointLabel = nullptr;
  ZYLDlgLabel* _variationLabel = nullptr;
  ZYLDlgLabel* _referenceLabel = nullptr;
  ZYLDlgLabel* _boundaryLabel = nullptr;
  ZYLDlgLabel* _keepEdgeLabel = nullptr;
  ZYLPrtSelectObject* _objects = nullptr;
  ZYLPrtSelectObject* _points = nullptr;
  ZYLPrtSelectObject* _keepEdges = nullptr;
  ZYLDlgCombo* _propagation = nullptr;
  ZYLDlgCombo* _variation = nullptr;
  ZYLDlgCombo* _boundary = nullptr;
  ZYLPrtSelector* _reference = nullptr;
  ZYLIEdgeFillet_var _fillet;
  ZYLICkeParm_var _parm;
  ZYLICkeParm_var _currentValue;
  bool _built = false;
};

#endif
