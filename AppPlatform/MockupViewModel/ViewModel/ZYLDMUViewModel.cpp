/*
 * Keeps a list of objects in a view model and lets a frame's 3D viewer take a snapshot of that
 * list. Changing the model redraws nothing by itself: SetModel, SetList and AddObject only store,
 * and ShowContent has to be called afterwards. The frame also ties its viewpoint to the editor's
 * two selection sets until it is disconnected or destroyed.
 */
#include "ZYLDMUViewModel.h"

#include "ZYLApplicationFrame.h"
#include "ZYLExtIModelEvents.h"
#include "ZYLIDMUElemWindow.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigBox.h"

ZYLDefineInterface(ZYLIDMUViewModel, {0x82a78461, 0xabfe, 0x0000, {0x02, 0x80, 0x02, 0x0c, 0xc2, 0x00, 0x00, 0x02}});
ZYLImplementClass(ZYLDMUViewModel, ZYLEventSubscriber, ZYLImplementation, "ZYLDMUViewModel", "MockupViewModel");

// The model events of a view model: what is made in its viewer is announced
// through them.
class ZYLDMUViewModelEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLDMUViewModelEvents, ZYLExtIModelEvents, ZYLDataExtension, "ZYLDMUViewModel", "MockupViewModel");
ZYLBindInterface(ZYLIModelEvents, ZYLDMUViewModelEvents);
ZYLBindInterface(ZYLIDMUViewModel, ZYLDMUViewModel);
ZYLImplementClassNoCreate(ZYLDMUViewer, ZYL3DViewer, ZYLImplementation, "ZYLNull", "MockupViewModel");
ZYLImplementClassNoCreate(ZYLDMUWindow, ZYLFrmWindow, ZYLImplementation, "ZYLNull", "MockupViewModel");
ZYLBindInterface(ZYLIDMUElemWindow, ZYLDMUWindow);
ZYLImplementClassNoCreate(ZYLDMUViewerFrame, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "MockupViewModel");

ZYLDMUViewModel::ZYLDMUViewModel() : _list(std::make_unique<ZYLListValZYLBaseUnknown_var>()) {}
ZYLDMUViewModel::~ZYLDMUViewModel() = default;

void ZYLDMUViewModel::SetList(ZYLListValZYLBaseUnknown_var* iList) {
  // Null becomes a new empty list, which keeps _list non-null for AddObject and GetList. The list
  // given must come from new and must not be the one already held, since reset would delete it.
  _list.reset(iList ? iList : new ZYLListValZYLBaseUnknown_var());
}

void ZYLDMUViewModel::AddObject(ZYLBaseUnknown* iObject) {
  if (iObject) _list->Append(ZYLBaseUnknown_var(iObject));
}

ZYLDMUViewer::ZYLDMUViewer(const char* iName) : ZYL3DViewer(iName) {}
ZYLDMUViewer::~ZYLDMUViewer() = default;

void ZYLDMUViewer::ShowContent() {
  // Cleared first, so a viewer without a model ends up with nothing shown. The list counts from 1:
  // three objects are read at 1, 2 and 3.
  _shown.clear();
  if (_model)
    if (const ZYLListValZYLBaseUnknown_var* list = _model->GetList())
      for (int i = 1; i <= list->Size(); ++i) _shown.push_back((*list)[i].Get());
  ++_shows;
  Draw();
}

ZYLDMUViewerFrame::ZYLDMUViewerFrame(ZYLCommand* iFather, const ZYLString& iName, int iTreeMode, int iViewerMode)
    : ZYLDlgFrame(iFather, iName),
      _box(std::make_unique<ZYLNavigBox>(this, (std::string(iName.CastToCharPtr()) + "Tree").c_str())),
      _viewer(ZYLMake<ZYLDMUViewer>((std::string(iName.CastToCharPtr()) + "Viewer").c_str())),
      _treeMode(iTreeMode),
      _viewerMode(iViewerMode) {
  // Without a current editor nothing is attached and _connected stays false, so a later
  // DeconnectPHSOFrom does nothing.
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    ZYLVisManager* manager = ZYLVisManager::GetVisManager();
    manager->AttachHSOTo(editor->GetHSO(), &_viewer->GetMain3DViewpoint());
    manager->AttachPSOTo(editor->GetPSO(), &_viewer->GetMain3DViewpoint());
    _connected = true;
  }
}

// The viewpoint belongs to _viewer, so the sets are detached here, before the members are
// destroyed.
ZYLDMUViewerFrame::~ZYLDMUViewerFrame() { DeconnectPHSOFrom(); }

void ZYLDMUViewerFrame::SetModel(ZYLIDMUViewModel* iModel) {
  // A model once set can be replaced but not removed.
  if (!iModel) return;
  _model = iModel;
  _viewer->SetModel(iModel);
}

void ZYLDMUViewerFrame::DeconnectPHSOFrom() {
  if (!_connected) return;
  ZYLVisManager* manager = ZYLVisManager::GetVisManager();
  manager->DetachHSOFrom(&_viewer->GetMain3DViewpoint());
  manager->DetachPSOFrom(&_viewer->GetMain3DViewpoint());
  _connected = false;
}

ZYLDMUWindow::ZYLDMUWindow(const char* iName, ZYLBaseUnknown* iDocument, ZYLCommand* iFather)
    : ZYLFrmWindow(iName, iDocument, iFather), _model(ZYLMake<ZYLDMUViewModel>()) {}
ZYLDMUWindow::~ZYLDMUWindow() = default;
