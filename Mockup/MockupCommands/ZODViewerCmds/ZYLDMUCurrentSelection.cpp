// The current-selection viewer and its panel.
#include "ZYLDMUCurrentSelection.h"

#include "ZYLGraphContainer.h"
#include "ZYLIDMURelatedObjects.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLISearchObject.h"
#include "ZYLMetaClass.h"
#include "ZYLMockupBase.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLSettingRepository.h"

#include <memory>
#include <vector>

// Runs a single-instance command that shows the current selection in a panel with its own tree and
// 3D viewer. Selection changes and the "Link" and "Freeze" buttons all lead to action, which
// gathers the elements, rebuilds the tree roots and hands a new list to the view model before the
// 3D viewer is refreshed. For one linked object action passes through Refresh, which centres the
// tree on it and highlights it. The static flag _single admits one running command, and _owner and
// _holding tell each instance what it may undo. The panel reads its rectangle from the settings
// when made and writes it back when destroyed.
ZYLImplementClassNoCreate(ZYLDMUCurrentSelectionView, ZYLFrmDialog, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLDMUCurrentSelection, ZYLCommand, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");

ZYLCommand* fctCreateZYLDMUCurrentSelection() { return new ZYLDMUCurrentSelection(); }
ZYLRegisterCreator(ZYLDMUCurrentSelection);
// The header's argument is the mode text.
static ZYLFillDictionary zylCreatorWithArgument_ZYLDMUCurrentSelection(
    "ZYLDMUCurrentSelection",
    +[](void* iArgument) -> ZYLBaseUnknown* { return new ZYLDMUCurrentSelection(static_cast<const char*>(iArgument)); });

// Shared by all instances: set by the constructor that gets past the check, cleared by exit or by
// the destructor, whichever comes first.
int ZYLDMUCurrentSelection::_single = 0;

namespace {

constexpr ZYLDlgStyle ZYLDMUCurrentSelectionPanelStyle = 0x4000;
constexpr ZYLDlgStyle ZYLDMUCurrentSelectionChkStyle = 0x80000;
constexpr int ZYLDMUCurrentSelectionFrameTree = 2;
constexpr int ZYLDMUCurrentSelectionFrameViewer = 0;
constexpr int ZYLDMUCurrentSelectionLinkedDepth = 3;
constexpr int ZYLDMUCurrentSelectionPlainDepth = 1;
constexpr const char* ZYLDMUCurrentSelectionRepository = "HYXNavigator";
const char* const ZYLDMUCurrentSelectionKeys[4] = {"CurSelPosX", "CurSelPosY", "CurSelPosDX", "CurSelPosDY"};

// Gives an empty handle when the panel, its box or the graph container is absent, so callers test
// the result and can still fill the 3D list without a tree.
ZYLINavigContainer_var ZYLDMUCurrentSelectionContainer(ZYLDMUCurrentSelectionView* iPanel) {
  ZYLNavigBox* box = iPanel ? iPanel->GetGraphViewer() : nullptr;
  if (!box || !box->GetGraphContainer()) return ZYLINavigContainer_var();
  return ZYLINavigContainer_var(static_cast<ZYLBaseUnknown*>(box->GetGraphContainer()));
}

// What the selection element stands for that answers the interface; a
// handler on it, empty when none.
ZYLBaseUnknown_var ZYLDMUCurrentSelectionSearch(const ZYLISearchObject_var& iSearch, const IID& iIID) {
  void* found = nullptr;
  if (FAILED(iSearch->SearchObject(iIID, &found)) || !found) return ZYLBaseUnknown_var();
  // SearchObject hands over a reference; adopting it lets the handle release it without counting
  // it a second time.
  return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(found), ZYLAdopt);
}

}  // namespace

// --- panel ----------------------------------------------------------------------

ZYLDMUCurrentSelectionView::ZYLDMUCurrentSelectionView(ZYLCommand* iFather)
    : ZYLFrmDialog(iFather, ZYLString("ObjectCentricView"), ZYLDMUCurrentSelectionPanelStyle) {
  _frame = ZYLMake<ZYLDMUViewerFrame>(this, ZYLString("SelectionFrame"), ZYLDMUCurrentSelectionFrameTree,
                                      ZYLDMUCurrentSelectionFrameViewer);
  // The controller may be absent, in which case the tree keeps its own defaults.
  if (ZYLNavigController* controller = _frame->GetNavigBox()->GetController()) {
    controller->SetDepth(ZYLDMUCurrentSelectionLinkedDepth);
    controller->SetNoDuplicate();
    // The tree shows the objects as the object-centric view sees them.
    controller->SetNavigateIID(IID_ZYLIDMUObjectCentric);
  }
  _frameChk = ZYLMake<ZYLDlgFrame>(this, ZYLString("FrameChk"), ZYLDMUCurrentSelectionChkStyle);
  _reframe = ZYLMake<ZYLDlgCheckButton>(_frameChk.Get(), ZYLString("Reframe"), 0);
  _freeze = ZYLMake<ZYLDlgCheckButton>(_frameChk.Get(), ZYLString("Freeze"), 0);
  _link = ZYLMake<ZYLDlgCheckButton>(_frameChk.Get(), ZYLString("Link"), 0);
  int column = 0;
  for (ZYLDlgCheckButton* check : {_reframe.Get(), _freeze.Get(), _link.Get()})
    _frameChk->SetGridConstraints(check, 0, column++, 1, 1, 0);
  // Each value that cannot be read goes back to kUnplaced, so an incomplete rectangle is refused
  // as a whole. With 100, 50 and 400 stored but no "CurSelPosDY", the last value stays -1, the
  // test below fails and the panel remains unplaced.
  int values[4] = {kUnplaced, kUnplaced, kUnplaced, kUnplaced};
  if (const ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(ZYLDMUCurrentSelectionRepository))
    for (int i = 0; i < 4; ++i)
      if (repository->ReadSetting(ZYLDMUCurrentSelectionKeys[i], &values[i]) != 1) values[i] = kUnplaced;
  // A remembered rectangle needs a position and real sizes.
  if (values[0] >= 0 && values[1] >= 0 && values[2] > 0 && values[3] > 0)
    SetRectangle(values[0], values[1], values[2], values[3]);
}

// Writes the four values even when unplaced; the -1 values are then refused by the next
// constructor, which again leaves the placing to the frame.
ZYLDMUCurrentSelectionView::~ZYLDMUCurrentSelectionView() {
  if (ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(ZYLDMUCurrentSelectionRepository)) {
    for (int i = 0; i < 4; ++i) repository->WriteSetting(ZYLDMUCurrentSelectionKeys[i], &_rectangle[i]);
    repository->SaveRepository();
  }
}

ZYLString ZYLDMUCurrentSelectionView::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? ZYLString("ZYLDMUCurrentSelectionView") : ZYLString();
}

ZYLNavigBox* ZYLDMUCurrentSelectionView::GetGraphViewer() const { return _frame->GetNavigBox(); }
ZYLDMUViewer* ZYLDMUCurrentSelectionView::Get3DViewer() const { return _frame->Get3DViewer(); }
void ZYLDMUCurrentSelectionView::DeconnectPHSOFrom() { _frame->DeconnectPHSOFrom(); }

void ZYLDMUCurrentSelectionView::SetModel(ZYLIDMUViewModel* iModel) {
  // A null model is ignored and the one already set stays in use.
  if (!iModel) return;
  _model = iModel;
  _frame->SetModel(iModel);
}

// The order left, top, width, height must match ZYLDMUCurrentSelectionKeys, since the constructor
// and destructor pair values and keys by index.
void ZYLDMUCurrentSelectionView::SetRectangle(int iX, int iY, int iWidth, int iHeight) {
  _rectangle[0] = iX;
  _rectangle[1] = iY;
  _rectangle[2] = iWidth;
  _rectangle[3] = iHeight;
}

void ZYLDMUCurrentSelectionView::GetRectangle(int& oX, int& oY, int& oWidth, int& oHeight) const {
  oX = _rectangle[0];
  oY = _rectangle[1];
  oWidth = _rectangle[2];
  oHeight = _rectangle[3];
}

// --- command ----------------------------------------------------------------------

ZYLDMUCurrentSelection::ZYLDMUCurrentSelection(const char* iArgument)
    : ZYLCommand(ZYLApplicationFrame::GetFrame() ? ZYLApplicationFrame::GetFrame()->GetMainWindow() : nullptr,
                 "ZODCurrentSelection") {
  // A second instance leaves before it sets _owner or makes a panel. Its destructor then returns
  // at once, so it cannot clear the flag of the command that is running.
  if (_single) {
    RequestDelayedDestruction();
    return;
  }
  _single = 1;
  _owner = true;
  _holding = true;
  // Any non-empty text selects the related mode; the text itself is not compared.
  _related = iArgument && *iArgument ? 1 : 0;
  _model = ZYLMake<ZYLDMUViewModel>();
  _panel = ZYLMake<ZYLDMUCurrentSelectionView>(nullptr);
  ZYLIDMUViewModel_var model(_model.Get());
  _panel->SetModel(model.Get());
  _panel->SetVisibility(ZYLDlgShow);
  // The panel is made without a father and attached here; the destructor detaches it before
  // letting it go.
  _panel->SetFather(this);
  // Done before the callbacks are hooked, so setting the button cannot start action early; the
  // call at the end makes the first fill.
  if (_related) _panel->GetDlgLink()->SetState(ZYLDlgCheck);
  AddAnalyseNotificationCB(_panel.Get(), _panel->GetWindCloseNotification(),
                           ZYLCommandMethodOf(&ZYLDMUCurrentSelection::exit), nullptr);
  AddAnalyseNotificationCB(_panel.Get(), _panel->GetDiaOKNotification(),
                           ZYLCommandMethodOf(&ZYLDMUCurrentSelection::exit), nullptr);
  // "Reframe" has a callback of its own because it only moves the view, while "Link" and "Freeze"
  // need the content worked out again.
  AddAnalyseNotificationCB(_panel->GetDlgReframe(), _panel->GetDlgReframe()->GetChkBModifyNotification(),
                           ZYLCommandMethodOf(&ZYLDMUCurrentSelection::ReframeCB), nullptr);
  for (ZYLDlgCheckButton* check : {_panel->GetDlgLink(), _panel->GetDlgFreeze()})
    AddAnalyseNotificationCB(check, check->GetChkBModifyNotification(),
                             ZYLCommandMethodOf(&ZYLDMUCurrentSelection::CSOCB), nullptr);
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    // The handle is kept so that the destructor removes the callback from the same set it was
    // added to.
    _cso = editor->GetCSO();
    _csoCB = AddCallback(_cso.Get(), ZYLCSOChangeNotification::ClassName(),
                         ZYLMethod(&ZYLDMUCurrentSelection::CSOCBEvent), nullptr);
  }
  action(0);
}

ZYLDMUCurrentSelection::~ZYLDMUCurrentSelection() {
  if (!_owner) return;
  if (_panel) _panel->SetFather(nullptr);
  _panel = nullptr;
  _model = nullptr;
  // Removed so that a later selection change cannot call into a destroyed command.
  if (_cso && _csoCB) RemoveCallback(_cso.Get(), _csoCB);
  // A command ended without its panel being closed frees the place too.
  if (_holding) _single = 0;
}

void ZYLDMUCurrentSelection::ReframeCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Acts only when the button is switched on; switching it off leaves the view where it is.
  if (_panel && _panel->GetReframe()) ReframeAllCSO();
}

void ZYLDMUCurrentSelection::CSOCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) { action(0); }

void ZYLDMUCurrentSelection::CSOCBEvent(const char*, void*, ZYLNotification*, void*, ZYLCallback) { action(0); }

void ZYLDMUCurrentSelection::Reframe(const ZYLIDMUObjectCentric_var& iObject) { ReframeOnObject(iObject.Get()); }

void ZYLDMUCurrentSelection::exit(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The flag is freed here, not at the delayed destruction, so a new command can start straight
  // away. Clearing _holding then matters: the old command's destructor may run while the new one
  // is active, and would otherwise reset the new one's flag.
  if (_holding) _single = 0;
  _holding = false;
  if (_panel) {
    _panel->SetVisibility(ZYLDlgHide);
    _panel->DeconnectPHSOFrom();
  }
  RequestDelayedDestruction();
}

// Rebuilds the panel from the selected elements, or from the highlighted ones when nothing is
// selected. Without an editor, or while frozen, the content stays as it is and only the reframing
// at the end can still happen.
void ZYLDMUCurrentSelection::action(int iKeepHighlight) {
  if (!_panel) return;
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (editor && !_panel->GetFreeze()) {
    // Owned here until the model receives it, so the list is freed if the code leaves early.
    auto shown = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    const bool link = _panel->GetLink() != 0;
    // Refresh highlights the centre object, so the set is emptied before each linked rebuild.
    // Otherwise old centres would pile up and, with nothing selected, be read back below as if
    // they were the selection.
    if (link && iKeepHighlight == 0) editor->GetHSO()->Empty();
    ZYLINavigContainer_var container = ZYLDMUCurrentSelectionContainer(_panel.Get());
    std::vector<ZYLBaseUnknown*> elements = editor->GetCSO()->GetMembers();
    if (elements.empty()) elements = editor->GetHSO()->GetMembers();
    // Keep the elements alive while the sets change below.
    std::vector<ZYLBaseUnknown_var> held(elements.begin(), elements.end());
    const size_t n = held.size();
    // Linking needs a single centre. With two elements the button is greyed but keeps its state,
    // centred is false, and both are shown as plain roots at depth 1.
    _panel->GetDlgLink()->SetSensitivity(n <= 1 ? ZYLDlgSensitive : ZYLDlgInsensitive);
    const bool centred = link && n == 1;
    if (container) {
      // Old roots go first and the depth is set before new ones are added, here or in Refresh.
      container->RemoveAllRoots();
      if (ZYLNavigController* controller = _panel->GetGraphViewer()->GetController())
        controller->SetDepth(centred ? ZYLDMUCurrentSelectionLinkedDepth : ZYLDMUCurrentSelectionPlainDepth);
    }
    for (const ZYLBaseUnknown_var& element : held) {
      ZYLISearchObject_var search(element.Get());
      // Elements that cannot be searched are left out of both the tree and the 3D list.
      if (!search) continue;
      if (centred) {
        ZYLBaseUnknown_var found = ZYLDMUCurrentSelectionSearch(search, IID_ZYLIDMURelatedObjects);
        // With related objects, Refresh adds the tree roots, and the 3D list gets the centre and
        // its leaves. The continue then keeps the object from being added again through its alias.
        // Without related objects the element falls through to the alias path, still at the linked
        // depth.
        if (found) {
          ZYLIDMUObjectCentric_var centre(found.Get());
          Refresh(centre);
          if (centre) shown->Append(ZYLBaseUnknown_var(centre.Get()));
          ZYLIDMURelatedObjects_var related(found.Get());
          if (related)
            if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> leaves(related->GetLeaves()); leaves)
              for (const ZYLBaseUnknown_var& leaf : *leaves) shown->Append(leaf);
          continue;
        }
      }
      ZYLBaseUnknown_var alias = ZYLDMUCurrentSelectionSearch(search, IID_ZYLIAlias);
      if (!alias) continue;
      if (container) container->AddRoot(alias);
      shown->Append(alias);
    }
    if (container) {
      // The tree is updated once, after all roots are in, and reframed only then so that the view
      // covers the new content.
      container->UpdateAll();
      if (ZYLGraphContainer* graph = _panel->GetGraphViewer()->GetGraphContainer()) graph->GetViewer()->Reframe();
    }
    // The release passes the list on to the model, so it must not be used here afterwards. The
    // model has to hold the new list before ShowContent is called.
    _model->SetList(shown.release());
    _panel->Get3DViewer()->ShowContent();
  }
  // Outside the block above, so the main window is reframed even when the panel is frozen.
  if (_panel->GetReframe()) ReframeAllCSO();
}

// Adds roots without removing old ones or updating the tree; action does the first before calling
// and the second afterwards. A null object changes nothing.
void ZYLDMUCurrentSelection::Refresh(const ZYLIDMUObjectCentric_var& iObject) {
  if (!iObject || !_panel) return;
  ZYLINavigContainer_var container = ZYLDMUCurrentSelectionContainer(_panel.Get());
  iObject->SetObjectCentric(iObject);
  bool met = false;
  if (std::unique_ptr<ZYLListValZYLIDMUObjectCentric_var> roots(iObject->ListRoots()); roots) {
    for (const ZYLIDMUObjectCentric_var& root : *roots) {
      met = true;
      if (!root) continue;
      // Each root is told the centre before it enters the tree, so that it is added with the right
      // object in view.
      root->SetObjectCentric(iObject);
      if (container) container->AddRoot(ZYLBaseUnknown_var(root.Get()));
    }
  }
  // When there is no list of roots, or an empty one, the object becomes its own root and the tree
  // still shows it.
  if (!met) {
    iObject->SetObjectCentric(iObject);
    if (container) container->AddRoot(ZYLBaseUnknown_var(iObject.Get()));
  }
  if (ZYLPathElement* path = GetPathElement(iObject->GetImpl(0))) {
    if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) editor->GetHSO()->AddElement(path);
    // The path arrives with a reference that is released here whether or not an editor was there
    // to highlight it.
    path->Release();
  }
}
