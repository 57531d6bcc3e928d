// The viewer's floating 3D message: while the message mode is on, a 3D text
// follows the mouse in the current window's viewer and shows, next to the
// point under the cursor, the name of the object there (mode 1), the
// coordinates of the point (mode 2) or both, name first (mode 3). A click
// turns a non-empty text into a 3D text marker of the document at that
// point; in a mock-up window the marker joins the window's view model,
// elsewhere the marker's creation event is sent.
//
// The command is started and stopped by the message header
// ("ZYLNavigMessage"): it reads the mode from the header when activated and
// sets the header's two items back (InitHeader: its mode when it starts, 0
// when it is cancelled by the frame). It follows the activated viewer while
// its active flag is 1 (the flag flips at each editor deactivation), and a
// new window ends the message mode (items cleared, command stopped).
//
// Set-up on a window: a manipulator "ManipulateurMessage" is put on the path
// of the window's root object (a mock-up window's view model, else the root
// product of the document) through the root object's model events; its
// preactivation and move notifications update the text, its activation
// (click) makes the marker.
//
// Lifetime: the command lives under the frame (the header stops it there);
// Cancel tears everything down and asks for the command's delayed
// destruction. It owns the text representation, the manipulator and the
// path. Failures: without a layout, a window, a root object or a document
// answering ZYLIPersistent3DMarker, the step concerned does nothing.
#ifndef ZYLMessageTextCmd_h
#define ZYLMessageTextCmd_h

#include "ZYLApplicationFrame.h"
#include "ZYLCommand.h"
#include "ZYLIModelEvents.h"
#include "ZYLMarkers.h"
#include "ZYLPathElement.h"
#include "ZYLUnicodeString.h"
#include "ZYLViewer.h"

class ZYLMessageTextCmd : public ZYLCommand {
  ZYLDeclareClass;

 public:
  // The value word the text representation is made with.
  static constexpr int kTextRepValue = 246;
  static constexpr const char* kManipulatorName = "ManipulateurMessage";
  ZYLMessageTextCmd();
  ~ZYLMessageTextCmd() override;
  ZYLMessageTextCmd(const ZYLMessageTextCmd&) = delete;
  ZYLMessageTextCmd& operator=(const ZYLMessageTextCmd&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLCommand::Activate;
  using ZYLCommand::Cancel;
  using ZYLCommand::Desactivate;

  // What the command runs with (read back by the frame and by tests).
  int GetMessageMode() const { return _mode; }
  int GetActiveFlag() const { return _active; }
  int IsMockupWindow() const { return _mockupWindow; }
  float GetSize() const { return _size; }
  const ZYLUnicodeString& GetText() const { return _text; }
  const ZYLMathPointf& GetPickedPoint() const { return _point; }
  ZYLBaseUnknown* GetRootObject() const { return _root.Get(); }
  // The text representation (null once cancelled) and the viewer showing it.
  ZYLMarker3DTextRep* GetTextRep() const { return _rep.Get(); }
  ZYL3DViewer* GetViewer() const { return _viewer.Get(); }
  ZYL3DManipulator* GetManipulator() const { return _manipulator.Get(); }

 private:
  void ViewerActivated(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                       ZYLCallback iCookie);
  void EditorDeactivated(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                         ZYLCallback iCookie);
  void WindowCreated(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                     ZYLCallback iCookie);
  void UpdateMessage(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void CreateMarker(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SetUpOnCurrentWindow();
  void TearDownManipulator();
  void RemoveRepFromViewer();
  void RemoveLayoutSubscriptions();
  void HideRep();

  int _mode = 0;
  int _active = 1;
  int _mockupWindow = 0;
  float _size = 1.0f;
  ZYLBaseUnknown_var _root;
  ZYLIModelEvents_var _modelEvents;
  ZYLHandler<ZYLPathElement> _path;
  ZYLMathPointf _point;
  ZYLUnicodeString _text;
  ZYLHandler<ZYL3DManipulator> _manipulator;
  ZYLHandler<ZYLMarker3DTextRep> _rep;
  ZYLHandler<ZYL3DViewer> _viewer;
  ZYLHandler<ZYLFrmLayout> _layout;
  ZYLCallback _viewerActivatedCB = 0;
  ZYLCallback _editorDeactivatedCB = 0;
  ZYLCallback _windowCreatedCB = 0;
  ZYLCallback _preactivateCB = 0;
  ZYLCallback _moveCB = 0;
  ZYLCallback _activateCB = 0;
};

// Creates the command (registered under "ZYLMessageTextCmd").
ZYLCommand* fctCreateZYLMessageTextCmd();

#endif
