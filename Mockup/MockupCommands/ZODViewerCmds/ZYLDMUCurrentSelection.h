// The current-selection viewer: a panel ("ObjectCentricView") with a small
// tree and a 3D viewer of its own (a mock-up viewer frame over a view model)
// that shows the objects selected in the current window (else those
// highlighted) and follows the selection. With "Link" set and one object
// selected that has related objects, the tree shows that object's web of
// relations centred on it (ZYLIDMUObjectCentric), its 3D viewer the object
// and its leaves, and the object is highlighted in the main window.
// "Freeze" keeps the content; "Reframe" reframes the main window on the
// selection.
//
// One command at a time: a second start ends at once without a panel. The
// header's argument (a C string) selects the mode: non-empty ("RELATED")
// starts with "Link" set.
//
// The panel remembers its rectangle in the repository "HYXNavigator"
// ("CurSelPosX", "CurSelPosY", "CurSelPosDX", "CurSelPosDY"); a stored
// rectangle applies only with a position of 0 or more and positive sizes,
// otherwise the frame places the panel.
//
// Lifetime: the command owns the panel and the view model; closing the
// panel (close or OK) ends the command (delayed destruction).
#ifndef ZYLDMUCurrentSelection_h
#define ZYLDMUCurrentSelection_h

#include "ZYLApplicationFrame.h"
#include "ZYLDMUObjectCentric.h"
#include "ZYLDMUViewModel.h"
#include "ZYLFrmDialog.h"

class ZYLNavigBox;

class ZYLDMUCurrentSelectionView : public ZYLFrmDialog {
  ZYLDeclareClass;

 public:
  // A rectangle that lets the frame place the panel.
  static constexpr int kUnplaced = -1;
  explicit ZYLDMUCurrentSelectionView(ZYLCommand* iFather);
  ~ZYLDMUCurrentSelectionView() override;
  // Level 0 or less: "ZYLDMUCurrentSelectionView"; above: the base dialog's (none).
  virtual ZYLString GetResourceFilename(int iLevel = 0) const;

  ZYLNavigBox* GetGraphViewer() const;
  ZYLDMUViewer* Get3DViewer() const;
  ZYLDMUViewerFrame* GetViewerFrame() const { return _frame.Get(); }
  int GetReframe() const { return _reframe->GetState() == ZYLDlgCheck ? 1 : 0; }
  int GetFreeze() const { return _freeze->GetState() == ZYLDlgCheck ? 1 : 0; }
  int GetLink() const { return _link->GetState() == ZYLDlgCheck ? 1 : 0; }
  ZYLDlgCheckButton* GetDlgReframe() const { return _reframe.Get(); }
  ZYLDlgCheckButton* GetDlgFreeze() const { return _freeze.Get(); }
  ZYLDlgCheckButton* GetDlgLink() const { return _link.Get(); }
  void DeconnectPHSOFrom();
  void SetModel(ZYLIDMUViewModel* iModel);

  // The panel's rectangle (left, top, width, height); kUnplaced values while
  // the frame places it.
  void SetRectangle(int iX, int iY, int iWidth, int iHeight);
  void GetRectangle(int& oX, int& oY, int& oWidth, int& oHeight) const;

 private:
  ZYLHandler<ZYLDlgFrame> _frameChk;
  ZYLHandler<ZYLDMUViewerFrame> _frame;
  ZYLIDMUViewModel_var _model;
  ZYLHandler<ZYLDlgCheckButton> _reframe, _freeze, _link;
  int _rectangle[4] = {kUnplaced, kUnplaced, kUnplaced, kUnplaced};
};

class ZYLDMUCurrentSelection : public ZYLCommand {
  ZYLDeclareClass;

 public:
  // iArgument: the header's argument (null or empty: plain mode).
  explicit ZYLDMUCurrentSelection(const char* iArgument = nullptr);
  ~ZYLDMUCurrentSelection() override;

  virtual void Reframe(const ZYLIDMUObjectCentric_var& iObject);
  virtual void ReframeCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void exit(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void CSOCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void CSOCBEvent(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                          ZYLCallback iId);
  // Shows the current selection (iKeepHighlight 0: "Link" empties the
  // highlighted set first).
  void action(int iKeepHighlight);
  // Shows the web of relations centred on iObject and highlights it.
  void Refresh(const ZYLIDMUObjectCentric_var& iObject);

  ZYLDMUCurrentSelectionView* GetPanel() const { return _panel.Get(); }
  ZYLDMUViewModel* GetViewModel() const { return _model.Get(); }
  int IsRelated() const { return _related; }
  // 1 while a command runs (its panel open).
  static int IsRunning() { return _single; }

 private:
  static int _single;
  bool _owner = false;    // past the single-instance check
  bool _holding = false;  // holds the single-instance flag
  ZYLCallback _csoCB = 0;
  ZYLHandler<ZYLCSO> _cso;
  ZYLHandler<ZYLDMUCurrentSelectionView> _panel;
  ZYLHandler<ZYLDMUViewModel> _model;
  int _related = 0;
};

ZYLCommand* fctCreateZYLDMUCurrentSelection();

#endif
