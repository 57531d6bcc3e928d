// The application frame, headless.
//
// The frame (one per process, ZYLApplicationFrame::GetFrame, null until made)
// has a main window and opens windows on documents. Each window holds a 3D
// viewer, a navigation-tree box and an editor. The current layout
// (ZYLFrmLayout::GetCurrentLayout) exists while a window is open; window and
// editor events go through its callback manager under the names below, in
// this order: window created, editor activated, window activated (opening);
// window deleted (closing). The current editor (ZYLFrmEditor::
// GetCurrentEditor) is the current window's.
//
// An editor keeps its document, the UI-active path, and the sets: the
// current selection (ZYLCSO, which publishes ZYLCSOChangeNotification with
// the entered and left members at each change), the highlighted,
// preselected and interactive sets. Its decorator is the window's own
// dialog (named after the window, under the frame's main window): the father
// of the windows a command opens over the document.
//
// While a frame exists, the command-state engine's hooks take undo marks
// and undo through the current editor's document undo manager, and offer the
// current selection to a starting command's selection clients.
//
// A window's camera (GetCamera) is its main viewpoint seen as a camera.
//
// Lifetime: the frame owns its windows; a window owns its viewer, tree box
// and editor; CreateFrame makes the main application when there is none and
// DeleteFrame ends both.
#ifndef ZYLApplicationFrame_h
#define ZYLApplicationFrame_h

#include "ZYLCommand.h"
#include "ZYLDlgWidgets.h"
#include "ZYLSO.h"
#include "ZYLViewer.h"

#include <memory>
#include <string>
#include <vector>

class ZYLApplication;
class ZYLICamera;
class ZYLNavigBox;
class ZYLFrmWindow;
class ZYLFrmWorkshops;

// A change of the current selection: the members that entered and left.
class ZYLCSOChangeNotification : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLCSOChangeNotification() : ZYLNotification(0) {}
  std::vector<ZYLBaseUnknown_var> _entered;
  std::vector<ZYLBaseUnknown_var> _left;
};

class ZYLCSO : public ZYLSO {
  ZYLDeclareClass;

 public:
  ZYLCSO();
  ~ZYLCSO() override;
  int AddElement(ZYLBaseUnknown* iObject) override;
  int RemoveElement(ZYLBaseUnknown* iObject) override;
  void Empty() override;
  // Replaces the members by these, with one notification.
  void SetElements(const std::vector<ZYLBaseUnknown*>& iObjects);
  int GetChangeCount() const { return _changes; }

 private:
  // Counts a change; true when a callback may want its notification.
  bool CountChange();
  void Publish(std::vector<ZYLBaseUnknown_var> iEntered, std::vector<ZYLBaseUnknown_var> iLeft);
  int _changes = 0;
};

class ZYLFrmEditor : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  // iDecorator: the window's dialog (the editor holds a reference), null
  // for an editor without window.
  explicit ZYLFrmEditor(ZYLBaseUnknown* iDocument, ZYLDialog* iDecorator = nullptr);
  ~ZYLFrmEditor() override;
  ZYLDialog* GetDecorator() const { return _decorator.Get(); }
  // The editor of the current window, or null.
  static ZYLFrmEditor* GetCurrentEditor();
  ZYLBaseUnknown* GetDocument() const { return _document.Get(); }
  ZYLCSO* GetCSO() { return _cso.Get(); }
  ZYLHSO* GetHSO() { return _hso.Get(); }
  ZYLPSO* GetPSO() { return _pso.Get(); }
  ZYLISO* GetISO() { return _iso.Get(); }
  // The path of the object being edited (a copy is what callers keep).
  ZYLPathElement& GetUIActiveObject() { return *_active; }
  void SetUIActiveObject(const ZYLPathElement& iPath) { *_active = iPath; }

 private:
  ZYLBaseUnknown_var _document;
  ZYLHandler<ZYLCSO> _cso;
  ZYLHandler<ZYLHSO> _hso;
  ZYLHandler<ZYLPSO> _pso;
  ZYLHandler<ZYLISO> _iso;
  ZYLHandler<ZYLPathElement> _active;
  ZYLHandler<ZYLDialog> _decorator;
};

class ZYLFrmWindow : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLFrmWindow(const char* iName, ZYLBaseUnknown* iDocument, ZYLCommand* iFather);
  ~ZYLFrmWindow() override;
  const char* GetName() const { return _name.c_str(); }
  ZYL3DViewer* GetViewer() const { return _viewer.Get(); }
  ZYLNavigBox* GetTreeBox() const { return _tree.get(); }
  ZYLFrmEditor* GetEditor() const { return _editor.Get(); }
  // A new camera over the viewer's main viewpoint (ZYLFrmWindowCamera; the
  // caller releases it).
  ZYLICamera* GetCamera() const;

 private:
  std::string _name;
  ZYLHandler<ZYL3DViewer> _viewer;
  std::unique_ptr<ZYLNavigBox> _tree;
  ZYLHandler<ZYLFrmEditor> _editor;
};

class ZYLFrmLayout : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  static constexpr const char* kWindowCreated = "ZYLFrmWindowCreated";
  static constexpr const char* kEditorActivated = "ZYLFrmEditorActivated";
  static constexpr const char* kWindowActivated = "ZYLFrmWindowActivated";
  static constexpr const char* kWindowDeleted = "ZYLFrmWindowDeleted";
  // Published with the window that stops being current, before the next
  // one is activated (opening or activating another window).
  static constexpr const char* kWindowDeactivated = "ZYLFrmWindowDeactivated";
  // Published with the viewer of the window that becomes current (after
  // kWindowActivated).
  static constexpr const char* kViewerActivated = "ZYLFrmViewerActivated";
  // The current editor lost the input to something outside the frame (its
  // owner publishes it with the editor; window switches do not).
  static constexpr const char* kEditorDeactivated = "ZYLFrmEditorDeactivated";
  // The layout while a window is open, else null.
  static ZYLFrmLayout* GetCurrentLayout();
  ZYLFrmLayout();
  ~ZYLFrmLayout() override;
  ZYLFrmWindow* GetCurrentWindow() const;
  const std::vector<ZYLHandler<ZYLFrmWindow>>& GetWindows() const { return _windows; }

 private:
  friend class ZYLApplicationFrame;
  std::vector<ZYLHandler<ZYLFrmWindow>> _windows;
  ZYLFrmWindow* _current = nullptr;
};

class ZYLApplicationFrame : public ZYLCommand {
  ZYLDeclareClass;

 public:
  static ZYLApplicationFrame* GetFrame();
  // Makes the frame (and the main application when there is none).
  static ZYLApplicationFrame* CreateFrame();
  // Closes every window, ends the frame and the application it made.
  static void DeleteFrame();

  ZYLDialog* GetMainWindow() const { return _mainWindow.Get(); }
  ZYLFrmLayout* GetLayout() const { return _layout.Get(); }
  // Opens a window on the document; it becomes the current window.
  ZYLFrmWindow* OpenWindow(ZYLBaseUnknown* iDocument, const char* iName = "Window");
  // The same with a window the caller made (a window class of its own, the
  // frame as its father); the frame takes a reference. Null is refused.
  ZYLFrmWindow* OpenWindow(ZYLFrmWindow* iWindow);
  // Makes an open window current (1), 0 when it is not one of the frame's.
  int ActivateWindow(ZYLFrmWindow* iWindow);
  void CloseWindow(ZYLFrmWindow* iWindow);
  void SetBusyCursor(int iBusy) { _busy = iBusy; }
  int GetBusyCursor() const { return _busy; }
  ZYLApplication* GetApplication() const;
  // The workshop and workbenches the frame is in (ZYLFrmWorkshops.h).
  ZYLFrmWorkshops* GetWorkshops() const { return _workshops.get(); }

 private:
  ZYLApplicationFrame();
  ~ZYLApplicationFrame() override;
  void InstallHooks();
  ZYLHandler<ZYLDlgDialog> _mainWindow;
  ZYLHandler<ZYLFrmLayout> _layout;
  ZYLApplication* _ownApplication = nullptr;
  int _busy = 0;
  std::unique_ptr<ZYLFrmWorkshops> _workshops;
};

#endif
