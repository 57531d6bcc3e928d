// The view model of a mock-up viewer: the list of objects the viewer shows.
// SetList takes the list over (the previous one is deleted); AddObject
// appends one object (a marker made in the viewer joins it this way). A
// view model answers ZYLIModelEvents.
//
// ZYLDMUViewerFrame: a frame holding a navigation tree box and a 3D viewer
// of its own. It shows the objects of the view model attached to it: its
// 3D viewer's ShowContent redraws it with the model's list (headless: the
// objects shown are the model's list at that time, and the redraw is
// counted). At construction it attaches the current editor's highlighted
// and preselected sets to its viewer; DeconnectPHSOFrom detaches them.
//
// ZYLDMUWindow: a window of the frame showing a view model (its root
// object, ZYLIDMUElemWindow); the caller makes it and opens it with
// ZYLApplicationFrame::OpenWindow(window).
//
// Lifetime: counted objects; the frame holds a reference on its model and
// owns its tree box and viewer; a mock-up window holds its view model. Failures: none (null arguments do nothing).
#ifndef ZYLDMUViewModel_h
#define ZYLDMUViewModel_h

#include "ZYLApplicationFrame.h"
#include "ZYLDictionary.h"
#include "ZYLDlgWidgets.h"
#include "ZYLLists.h"
#include "ZYLViewer.h"

#include <memory>
#include <vector>

class ZYLNavigBox;

class ZYLIDMUViewModel : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDMUViewModel);

 public:
  // Takes the list over (null: an empty model).
  virtual void SetList(ZYLListValZYLBaseUnknown_var* iList) = 0;
  // The objects shown (not owned by the caller), never null.
  virtual const ZYLListValZYLBaseUnknown_var* GetList() = 0;
  virtual void AddObject(ZYLBaseUnknown* iObject) = 0;
};
ZYLDeclareHandler(ZYLIDMUViewModel);

template <class T>
class TIEZYLIDMUViewModel : public ZYLTie<ZYLIDMUViewModel, T> {
 public:
  using ZYLTie<ZYLIDMUViewModel, T>::ZYLTie;
  void SetList(ZYLListValZYLBaseUnknown_var* iList) override { this->Target()->SetList(iList); }
  const ZYLListValZYLBaseUnknown_var* GetList() override { return this->Target()->GetList(); }
  void AddObject(ZYLBaseUnknown* iObject) override { this->Target()->AddObject(iObject); }
};

class ZYLDMUViewModel : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLDMUViewModel();
  ~ZYLDMUViewModel() override;
  void SetList(ZYLListValZYLBaseUnknown_var* iList);
  const ZYLListValZYLBaseUnknown_var* GetList() { return _list.get(); }
  void AddObject(ZYLBaseUnknown* iObject);

 private:
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> _list;
};

// The 3D viewer of a viewer frame: shows its model's objects.
class ZYLDMUViewer : public ZYL3DViewer {
  ZYLDeclareClass;

 public:
  explicit ZYLDMUViewer(const char* iName);
  ~ZYLDMUViewer() override;
  void SetModel(ZYLIDMUViewModel* iModel) { _model = iModel; }
  // Shows the model's objects now (one redraw).
  void ShowContent();
  // The objects shown at the last ShowContent (not counted).
  const std::vector<ZYLBaseUnknown*>& GetShownObjects() const { return _shown; }
  int GetShowCount() const { return _shows; }

 private:
  ZYLIDMUViewModel_var _model;
  std::vector<ZYLBaseUnknown*> _shown;
  int _shows = 0;
};

class ZYLDMUViewerFrame : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  // iTreeMode, iViewerMode: how the tree and viewer are laid (stored).
  ZYLDMUViewerFrame(ZYLCommand* iFather, const ZYLString& iName, int iTreeMode, int iViewerMode);
  ~ZYLDMUViewerFrame() override;
  ZYLNavigBox* GetNavigBox() const { return _box.get(); }
  ZYLDMUViewer* Get3DViewer() const { return _viewer.Get(); }
  void SetModel(ZYLIDMUViewModel* iModel);
  ZYLIDMUViewModel* GetModel() const { return _model.Get(); }
  void DeconnectPHSOFrom();
  // 1 while the editor's sets are attached to the viewer.
  int IsConnectedToPHSO() const { return _connected ? 1 : 0; }
  int GetTreeMode() const { return _treeMode; }
  int GetViewerMode() const { return _viewerMode; }

 private:
  std::unique_ptr<ZYLNavigBox> _box;
  ZYLHandler<ZYLDMUViewer> _viewer;
  ZYLIDMUViewModel_var _model;
  bool _connected = false;
  int _treeMode;
  int _viewerMode;
};

class ZYLDMUWindow : public ZYLFrmWindow {
  ZYLDeclareClass;

 public:
  // A window on the document (iFather: the frame) with a new, empty view model.
  ZYLDMUWindow(const char* iName, ZYLBaseUnknown* iDocument, ZYLCommand* iFather);
  ~ZYLDMUWindow() override;
  // The view model shown (not counted for the caller).
  ZYLBaseUnknown* GetRootObject() { return _model.Get(); }
  ZYLDMUViewModel* GetViewModel() const { return _model.Get(); }

 private:
  ZYLHandler<ZYLDMUViewModel> _model;
};

#endif
