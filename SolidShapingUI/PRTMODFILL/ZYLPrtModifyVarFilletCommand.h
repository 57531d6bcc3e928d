// The variable-radius edge fillet modify command: the panel of a variable
// edge fillet, the picks of edges (toggled among the fillet's edges; an
// added edge gets the panel's radius at both ends), of points to impose a
// radius at (point and plane features, a point of a fillet edge, a vertex
// of the part: ZYLPrtModifyVarFilletPoints.cpp), of radius dimensions and
// of edges to keep, and one radius point (ZYLPrtVarFilletPoint) per
// imposed vertex, active while the panel's point list is current (a click
// then withdraws that radius). Propagation, variation and, in shape mode,
// boundary relimitation go to the fillet at once; every change is journaled
// while a macro is recorded; the reached edges are highlighted, the
// preview rebuilt and OK made sensitive once an edge is reached and a
// radius imposed.
//
// States: "SelEdge" (edge picks), "KeepEdgeState" (edges to keep, reached
// through the panel's keep-edge list), "SelVertexPoint" (points to impose,
// reached through the point list; the edge list leads back).
//
// Reopened (BuildGraph), a fillet whose edges, edges to keep or imposed
// vertices no longer resolve loses them: they are shown, the others listed,
// "PrtFilletInp16" reported with the counts of lost edges and vertices.
//
// OK stores the edited radius as the next fillets' default (a cancelled
// command stores nothing). Mode: 1 under the create command, 0 editing.
// Kind: 1 for "SHAPE", else 0. Without a fillet the chart ends at once.
//
// Lifetime: the command owns its panel, agents and radius points (each
// released by the platform's delayed destruction); the pending picks hold
// one reference each until the pass that uses them ends.
#ifndef ZYLPrtModifyVarFilletCommand_h
#define ZYLPrtModifyVarFilletCommand_h

#include <memory>
#include <vector>

#include "ZYLDialogAgent.h"
#include "ZYLFeatureImportAgent.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMathVector.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateVarFilletPanel.h"
#include "ZYLPrtModifyDressupFeatureCmd.h"
#include "ZYLPrtVarFilletCommon.h"
#include "ZYLPrtVarFilletPoint.h"

class ZYLIREdge;

class ZYLPrtModifyVarFilletCommand : public ZYLPrtModifyDressupFeatureCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyVarFilletCommand(int iMode, const ZYLString* iArgument);
  ~ZYLPrtModifyVarFilletCommand() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(_fillet.Get()); }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }
  ZYLBoolean OkAction(void* iData) override;

  void SetFillet(ZYLISpecObject_var iFillet);

  // Actions (always true).
  ZYLBoolean CondByPass(void*);
  ZYLBoolean ActReadCSO(void*);
  ZYLBoolean ActEdgen(void*);
  ZYLBoolean ActDim(void*);
  ZYLBoolean ActPropagation(void*);
  ZYLBoolean ActVariation(void*);
  ZYLBoolean ActBoundary(void*);
  ZYLBoolean ActPoint(void*);
  ZYLBoolean ActSelectKeepEdge(void*);
  ZYLBoolean ActKeepEdge(void*);
  ZYLBoolean ActEdge(void*);
  ZYLBoolean ActPointn(void*);
  ZYLBoolean ActRemovePoint(void*);
  ZYLBoolean ActCreateVarFillet(void*);
  ZYLBoolean ActCreateDimensions(void*);
  ZYLBoolean ActDeletePanelLitterals(void*);
  ZYLBoolean ActRad(void*);

  void PropagateFillet();
  ZYLPrtVarFilletPoint* CreateVarFilletPoint(const ZYLMathPoint& iPoint, const ZYLICkeParm_var& iParm,
                                             const ZYLISpecObject_var& iVertex);
  void UpdateRadiusParm(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateParmDimensions(const ZYLICkeParm_var& iParm);
  void SetPropagation(int iPropagation);
  void SetVariation(int iVariation);
  void SetBoundary(int iMode);
  void SetFilletRadius(const ZYLISpecObject_var& iVertex, double iRadius);
  // The fillet's reference edge that contains the edge (null when none).
  ZYLISpecObject_var GetFilletRibbonEdge(ZYLIREdge* iEdge);
  // 1 when an element of the preselected set is one of the edge's cells.
  int GetPSOEdge(ZYLIREdge* iEdge);

  // 0: the preview is neither built nor refreshed (a caller that times the
  // command's own work); 1, the default: it is.
  void SetPreview(int iOn) { _preview = iOn != 0; }

  ZYLPrtCreateVarFilletPanel* GetPanel() const { return _panel; }
  const ZYLPrtVarFilletPoints& GetRadiusPoints() const { return _points; }
  ZYLPathElement* GetHighlightedDimension() const { return _dimension; }
  ZYLPathElementAgent* GetEdgeAgent() const { return _edge; }
  ZYLFeatureImportAgent* GetVertexAgent() const { return _vertex; }
  ZYLPathElementAgent* GetDimensionAgent() const { return _dimensionAgent; }
  ZYLPathElementAgent* GetKeepEdgeAgent() const { return _keepEdge; }

 private:
  ZYLIPrtContainer_var Container() const;
  // The position of a vertex (a point, a point on an edge, a plane's
  // origin), starting from (0, 0, 0); the internal errors of a point on an
  // edge fall back on the fillet's support edge where the rule allows.
  ZYLMathPoint VertexPosition(const ZYLISpecObject_var& iVertex, bool iWithFrame);
  // The panel kind of an imposed vertex ("Vertex", "Point", "Plane").
  static const char* PointKind(const ZYLISpecObject_var& iVertex);
  void RefillPointList();
  void RefillEdgeList();
  void ReleasePending();
  void DropDimension();
  void HighlightDimension(const ZYLICkeParm_var& iParm);
  void DeleteExtraLiterals();
  void DismissPoints();
  void ReadFillet();
  void RefreshPreview();
  void BuildPreview(const ZYLISpecObject_var& iFeature);
  ZYLBaseUnknown_var DimensionOf(const ZYLICkeParm_var& iParm);

  ZYLIEdgeFillet_var _fillet;
  ZYLDialogAgent* _radius;
  ZYLDialogAgent* _propagation;
  ZYLDialogAgent* _variation;
  ZYLDialogAgent* _object;
  ZYLDialogAgent* _pointManipulator;
  ZYLDialogAgent* _selectElement;
  ZYLDialogAgent* _position;
  std::vector<ZYLPathElement*> _pending;
  ZYLPrtVarFilletPoints _points;
  ZYLPathElementAgent* _edge;
  ZYLFeatureImportAgent* _vertex;
  ZYLPathElementAgent* _dimensionAgent;
  ZYLPathElement* _dimension = nullptr;
  ZYLPathElementAgent* _keepEdge;
  ZYLPrtCreateVarFilletPanel* _panel;
  ZYLDialogAgent* _relimitation;
  bool _graphBuilt = false;
  bool _justBuilt = false;
  bool _preview = true;
  // The fillet's edges by cell, kept while the fillet holds the same edges
  // on the same body (GetFilletRibbonEdge finds a picked edge at once).
  struct RibbonEdges {
    std::vector<const void*> edges;
    const void* body = nullptr;
    std::unique_ptr<ZYLVarFilletEdgeIndex> index;
  };
  RibbonEdges _ribbonEdges;
};

#endif
