// The draft modify command: defines or redefines a draft through its panel
// (ZYLPrtDraftPanel), its axis (ZYLPrtDraftAxis), nine pick agents and
// eleven agents of the panel's and axis's events, in five panel states:
// "SupportToDraft" (faces to draft are picked; a pick of a face already
// drafted takes it out), "PullingDirection", "NeutralElement" and
// "PartingElement" (that element is picked) and "PanelOption" (waiting).
// Every gesture is written into the draft at once (ZYLIDraft) and, while a
// macro is recorded, journaled on the draft (ZYLMODraft) or its first draft
// domain (ZYLMODraftDomain).
//
// While it runs the faces to draft are coloured (200, 100, 100), the faces
// they propagate to in standard mode (200, 140, 140), the neutral element
// and its smooth propagation (120, 120, 255); the draft's angle dimension
// is registered with the part's dimension provider; a reflect-line
// representation (ZYLPrtDraftReflectLine) is kept in the interactive set
// while the OK rule holds. OK stores the angle, the pulling-direction
// element and vector as the part's draft defaults; OK and Cancel take the
// colours off.
//
// Creation flag 1: under a create command (the reflect-line flag is then
// the DRAFT_REFLECTLINE switch); 0: editing (the flag as given, the
// draft's mode). Without a draft the chart goes straight to its cancel
// state.
//
// Lifetime: the command owns its panel, axis, agents, the paths picked as
// faces and the reflect-line representation; it holds the draft, and one
// subscription to the draft angle's change events while a draft is set.
#ifndef ZYLPrtDraftModifyCom_h
#define ZYLPrtDraftModifyCom_h

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ZYLError.h"
#include "ZYLFeatureImportAgent.h"
#include "ZYLIDraft.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfDimensions.h"
#include "ZYLPrtDraftAxis.h"
#include "ZYLPrtDraftPanel.h"
#include "ZYLPrtDraftReflectLine.h"
#include "ZYLPrtEditStamps.h"
#include "ZYLPrtModifyCmd.h"

class ZYLICallTrac2;

class ZYLPrtDraftModifyCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtDraftModifyCom(int iCreation, int iReflectLine);
  ~ZYLPrtDraftModifyCom() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _draft; }
  ZYLBoolean OkAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetDraft(ZYLISpecObject_var iDraft);

  // The OK rule and the button it drives.
  ZYLBoolean CondToCreate(void* iData = nullptr);
  void PushButtonOK();

  // Feedback (display only).
  void HighlightSupport();
  void ResetColorSupport();
  void PropagateSupport();
  void ResetColorPropagateSupport();
  void ColorizeNeutral();
  void ResetColorizeNeutral();
  void PropagateNeutral();
  void ResetColorPropagateNeutral();
  void DimensionVizualisation();
  void ReflectLineVizualisation();
  ZYLBoolean ResetHighlightList(void* iData = nullptr);

  // For the tests and the commands around it.
  ZYLPrtDraftPanel* GetPanel() const { return _panel; }
  ZYLPrtDraftAxis* GetAxis() const { return _axis; }
  ZYLPrtDraftReflectLine* GetReflectLine() const { return _reflect; }
  int GetReflectLineFlag() const { return _reflectFlag; }
  int GetCreationFlag() const { return _creation; }
  int GetSelectedPathCount() const { return static_cast<int>(_selectedPaths.size()); }
  const ZYLMathVector& GetPullingDirection() const { return _pullDir; }
  const ZYLMathPoint& GetOrigin() const { return _origin; }
  ZYLISpecObject_var GetPullingDirectionElement() const { return _pullElement; }
  // The face to draft that designates the picked surface's faces (empty
  // when none does): through an index of the draft's faces by face, read
  // again whenever the part changed since (ZYLPrtEditStamps) and kept up to
  // date by the command's own additions and withdrawals.
  ZYLISpecObject_var SupportOfFace(ZYLIRSur* iSurface);
  // The provider the dimensions were last registered with (null before).
  std::shared_ptr<ZYLIDimProvider> GetDimensionProvider() const { return _provider; }

 private:
  ZYLIDraft_var Draft() const { return ZYLIDraft_var(_draft.Get()); }
  // Journal records (none while no macro is recorded).
  void JournalOnDomain(const char* iMethod, const std::function<void(ZYLICallTrac2&)>& iArguments);
  void JournalOnDraft(const char* iMethod, const std::function<void(ZYLICallTrac2&)>& iArguments);
  void JournalPullingDirection();
  // Shared steps.
  ZYLISpecObject_var DatumFromPath(ZYLPathElement* iPath, const char* iType);
  // The filter of the agents that take a picked point: the point lies on
  // an element the agent takes (a pick ending with a point on an edge is
  // left to the edge agent).
  ZYLBoolean PickUnderPoint(ZYLDialogAgent* iAgent, void* iData);
  void DisplayFirstError(ZYLErrorException& iError, const char* iOperation);

  // Chart actions and conditions (faces to draft, selection mode).
  ZYLBoolean CondRsurSupport(void* iData = nullptr);
  ZYLBoolean CondRsurNeutral(void* iData = nullptr);
  ZYLBoolean CondAddSupport(void* iData);
  ZYLBoolean CondToSelect(void* iData);
  ZYLBoolean CondToSelectNeutral(void* iData);
  ZYLBoolean ActDraftElement(void* iData);
  ZYLBoolean ActDeleteDraftElement(void* iData);
  ZYLBoolean ActReadCSO(void* iData);
  ZYLBoolean ActSelectionMode(void* iData);
  int IsNeutral();
  int IsDrafted(const ZYLISpecObject_var& iFace);
  // Neutral, pulling direction, parting, options.
  ZYLBoolean ActNeutralRSur(void* iData);
  ZYLBoolean ActNeutralBiDim(void* iData);
  ZYLBoolean ActPullDirRSur(void* iData);
  ZYLBoolean ActPullDirBiDim(void* iData);
  ZYLBoolean ActPullDirMonoDim(void* iData);
  ZYLBoolean ActPullDirREdge(void* iData);
  ZYLBoolean ActPartingRSur(void* iData);
  ZYLBoolean ActPartingBiDim(void* iData);
  ZYLBoolean ActNeutral(ZYLFeatureImportAgent* iAgent, const char* iType);
  ZYLBoolean ActPullDir(ZYLFeatureImportAgent* iAgent, const char* iType);
  ZYLBoolean ActParting(ZYLFeatureImportAgent* iAgent, const char* iType);
  ZYLBoolean ActPullDirReverse(void* iData);
  ZYLBoolean ActPullDirAssociativity(void* iData);
  ZYLBoolean ActPartingOption(void* iData);
  ZYLBoolean ActNeutralPropagation(void* iData);
  ZYLBoolean ActMode(void* iData);
  int IsNeutralOK();
  // State enter and leave actions.
  ZYLBoolean SetHighlightSupport(void* iData = nullptr);
  ZYLBoolean ResetSupportPanelAcq(void* iData);
  ZYLBoolean ResetPullDirPanelAcq(void* iData);
  ZYLBoolean ResetNeutralPanelAcq(void* iData);
  ZYLBoolean ResetPartingPanelAcq(void* iData);
  void FillPanel();
  void UpdateAngleParm(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void RemoveAngleCallback();
  // The reference surfaces of the neutral's faces after propagation.
  std::vector<ZYLIRSur_var> PropagatedFrom(const std::vector<ZYLIRSur_var>& iSurfaces, int iOnlyReached);
  void ColorSurfaces(const std::vector<ZYLIRSur_var>& iSurfaces, int iRed, int iGreen, int iBlue);
  void ResetSurfaces(const std::vector<ZYLIRSur_var>& iSurfaces);

  ZYLBaseUnknown* _csoElement = nullptr;
  ZYLPrtDraftPanel* _panel;
  ZYLCallback _angleCookie = 0;
  ZYLBaseUnknown_var _anglePublisher;
  ZYLDialogAgent* _mode;
  ZYLDialogAgent* _neutralPropagation;
  ZYLDialogAgent* _pullDirField;
  ZYLDialogAgent* _neutralField;
  ZYLDialogAgent* _partingField;
  ZYLDialogAgent* _supportField;
  ZYLDialogAgent* _axisReverse;
  ZYLDialogAgent* _associativity;
  ZYLDialogAgent* _selectionByNeutral;
  ZYLDialogAgent* _partingNo;
  ZYLDialogAgent* _partingYes;
  ZYLIRSur_var _pickedSurface;
  ZYLFeatureImportAgent* _pullBiDim;
  ZYLFeatureImportAgent* _pullMonoDim;
  ZYLFeatureImportAgent* _pullRSur;
  ZYLFeatureImportAgent* _pullREdge;
  ZYLPathElementAgent* _rsurSupport;
  ZYLFeatureImportAgent* _rsurNeutral;
  ZYLFeatureImportAgent* _biDimNeutral;
  ZYLFeatureImportAgent* _biDimParting;
  ZYLFeatureImportAgent* _rsurParting;
  ZYLPrtDraftAxis* _axis;
  std::vector<ZYLHandler<ZYLPathElement>> _selectedPaths;
  ZYLMathPoint _origin{0.0, 0.0, 0.0};
  ZYLMathVector _pullDir{0.0, 0.0, 0.0};
  ZYLISpecObject_var _pullElement;
  ZYLISpecObject_var _draft;
  ZYLISpecObject_var _faceToRemove;
  ZYLPrtDraftReflectLine* _reflect = nullptr;
  int _reflectFlag;
  int _creation;
  std::vector<ZYLIRSur_var> _coloredSupports;
  std::vector<ZYLIRSur_var> _neutralNeighbours;
  std::shared_ptr<ZYLIDimProvider> _provider;
  // The faces to draft by the faces they designate.
  struct SupportIndex {
    std::unordered_map<const ZYLCell*, ZYLISpecObject_var> byFace;
    ZYLPrtEditStamps stamps;
    bool current = false;
  };
  void IndexSupports();
  void IndexChanged(const ZYLISpecObject_var& iSupport, bool iAdded, bool iWasCurrent);
  bool IndexCurrent() const { return _index.current && _index.stamps == ZYLPrtEditStamps::Now(); }
  SupportIndex _index;
};

#endif
