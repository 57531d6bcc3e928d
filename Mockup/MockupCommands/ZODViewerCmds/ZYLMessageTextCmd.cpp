// The viewer's floating 3D message and the markers it leaves.
#include "ZYLMessageTextCmd.h"

#include "ZYLDocument.h"
#include "ZYLIDMUElemWindow.h"
#include "ZYLIGraphicDisplay.h"
#include "ZYLILinkableObject.h"
#include "ZYLIProduct.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIVisu.h"
#include "ZYLDMUViewModel.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLNavigMessageHeader.h"
#include "ZYLProductServices.h"

#include <cstdio>

ZYLImplementClassNoCreate(ZYLMessageTextCmd, ZYLCommand, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");

ZYLCommand* fctCreateZYLMessageTextCmd() { return new ZYLMessageTextCmd(); }
ZYLRegisterCreator(ZYLMessageTextCmd);

namespace {

// The class name of the mock-up windows.
constexpr const char* ZYLMessageTextCmdMockupWindow = "ZYLDMUWindow";
constexpr const char* ZYLMessageTextCmdName = "ZYLMessageTextCmd";
constexpr const char* ZYLMessageTextCmdLineicProperty = "LineicVisuAttr";

// The document of the current editor, or null.
ZYLBaseUnknown* ZYLMessageTextCmdDocument() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? editor->GetDocument() : nullptr;
}

// Asks the current document for its 3D-marker container (made on first
// query, then kept by the document) and answers the frame, the command's father.
ZYLCommand* ZYLMessageTextCmdPrepare() {
  { ZYLIPersistent3DMarker_var markers(ZYLMessageTextCmdDocument()); }
  return ZYLApplicationFrame::GetFrame();
}

ZYLNavigMessageHeader* ZYLMessageTextCmdHeader() {
  // The header is looked up by its identifier on each use and not kept, so callers must expect
  // null when it is absent or of another class.
  return dynamic_cast<ZYLNavigMessageHeader*>(
      ZYLCommandHeader::GetHeaderFromList(ZYLString(ZYLNavigMessageHeader::kHeaderId)));
}

ZYLUnicodeString ZYLMessageTextCmdNumber(float iValue) {
  char text[32];
  // "%g" keeps six significant digits and switches to an exponent for large values: 1234.5678
  // gives "1234.57" and 1234567 gives "1.23457e+06". The longest such text for a float fits well
  // within the 32 characters.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(iValue));
  return ZYLUnicodeString(text);
}

}  // namespace

// ZYLMessageTextCmdPrepare is evaluated as an argument of the base constructor, so the document
// has been asked for its marker container before any part of the command exists.
ZYLMessageTextCmd::ZYLMessageTextCmd() : ZYLCommand(ZYLMessageTextCmdPrepare(), ZYLMessageTextCmdName) {
  _layout = ZYLFrmLayout::GetCurrentLayout();
  if (_layout) {
    _viewerActivatedCB = AddCallback(_layout.Get(), ZYLFrmLayout::kViewerActivated,
                                     ZYLMethod(&ZYLMessageTextCmd::ViewerActivated), nullptr);
    _editorDeactivatedCB = AddCallback(_layout.Get(), ZYLFrmLayout::kEditorDeactivated,
                                       ZYLMethod(&ZYLMessageTextCmd::EditorDeactivated), nullptr);
    _windowCreatedCB = AddCallback(_layout.Get(), ZYLFrmLayout::kWindowCreated,
                                   ZYLMethod(&ZYLMessageTextCmd::WindowCreated), nullptr);
  }
  // The representation starts with no text and hidden. UpdateMessage shows it once the mouse is
  // over something it can describe.
  _rep = ZYLMake<ZYLMarker3DTextRep>(ZYLUnicodeString(), ZYLMathPointf(0.0f, 0.0f, 0.0f), kTextRepValue);
  HideRep();
}

ZYLMessageTextCmd::~ZYLMessageTextCmd() {
  _rep = nullptr;
  RemoveLayoutSubscriptions();
  TearDownManipulator();
}

void ZYLMessageTextCmd::HideRep() {
  // The hidden bit is added to the current attribute so that the other graphic attributes survive.
  // UpdateMessage clears the same bit to show the text again.
  if (_rep) _rep->SetGraphicAttribute(_rep->GetGraphicAttribute() | ZYLMarker3DTextRep::kHiddenBit);
}

void ZYLMessageTextCmd::RemoveLayoutSubscriptions() {
  if (!_layout) return;
  // Clearing the cookies makes a second call do nothing, which is needed because both Cancel and
  // the destructor come through here.
  for (ZYLCallback* cookie : {&_viewerActivatedCB, &_editorDeactivatedCB, &_windowCreatedCB}) {
    if (*cookie) RemoveCallback(_layout.Get(), *cookie);
    *cookie = 0;
  }
}

void ZYLMessageTextCmd::RemoveRepFromViewer() {
  if (!_viewer) return;
  _viewer->Draw();
  _viewer = nullptr;
}

int ZYLMessageTextCmd::Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLCommand::Activate(iFromClient, iNotification);
  ZYLNavigMessageHeader* header = ZYLMessageTextCmdHeader();
  // The mode is read before the set-up. Without a header the previous mode stays, 0 at first, and
  // in that mode UpdateMessage produces an empty text from which CreateMarker makes nothing.
  if (header) _mode = header->GetMessageMode();
  SetUpOnCurrentWindow();
  if ((header = ZYLMessageTextCmdHeader())) header->InitHeader(_mode);
  return 0;
}

// Unlike Cancel, this keeps _rep and the layout subscriptions, so a later Activate can set the
// command up again on the current window.
int ZYLMessageTextCmd::Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLCommand::Desactivate(iFromClient, iNotification);
  RemoveRepFromViewer();
  TearDownManipulator();
  return 0;
}

int ZYLMessageTextCmd::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  // A command already cancelled returns at once, so the teardown and the destruction request are
  // not repeated.
  if (GetState() == Cancelled) return 0;
  // Holds a reference on the command until the method returns, since the steps below still use its
  // members after the base class has handled the cancellation.
  ZYLBaseUnknown_var keep(this);
  ZYLCommand::Cancel(iFromClient, iNotification);
  RemoveLayoutSubscriptions();
  RemoveRepFromViewer();
  _rep = nullptr;
  TearDownManipulator();
  // The header's items are reset when a client or a notification caused the cancellation. A plain
  // Cancel with two null arguments leaves the header alone.
  if (iFromClient || iNotification)
    if (ZYLNavigMessageHeader* header = ZYLMessageTextCmdHeader()) header->InitHeader(0);
  RequestDelayedDestruction();
  return 0;
}

void ZYLMessageTextCmd::ViewerActivated(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (_active != 1) return;
  // The manipulator must leave the old root's path before Activate sets up the new window, because
  // the set-up replaces the root, the path and the model events.
  TearDownManipulator();
  RemoveRepFromViewer();
  Activate();
}

void ZYLMessageTextCmd::EditorDeactivated(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  _active = 1 - _active;
}

void ZYLMessageTextCmd::WindowCreated(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // StopCommand can end this very command, so a reference is held until the handler returns.
  ZYLBaseUnknown_var keep(this);
  if (ZYLNavigMessageHeader* header = ZYLMessageTextCmdHeader()) {
    header->InitHeader(0);
    header->StopCommand();
  }
}

// Builds the chain that feeds UpdateMessage: current window, viewer, root object, path,
// manipulator, notifications. It can stop early at a missing root or an empty path, leaving no
// manipulator, in which case UpdateMessage returns without touching the text.
void ZYLMessageTextCmd::SetUpOnCurrentWindow() {
  HideRep();
  TearDownManipulator();
  // The text moves from the previous viewer to the current window's.
  ZYLFrmWindow* window = _layout ? _layout->GetCurrentWindow() : nullptr;
  _viewer = window ? window->GetViewer() : nullptr;
  _root = NULL_var;
  _mockupWindow = 0;
  if (window && window->IsAKindOf(ZYLMessageTextCmdMockupWindow)) {
    _mockupWindow = 1;
    ZYLIDMUElemWindow_var element(window);
    if (element) _root = element->GetRootObject();
  } else if (auto* document = dynamic_cast<ZYLDocument*>(ZYLMessageTextCmdDocument())) {
    // ZYLAdopt lets the handle take over the reference that came with the root product instead of
    // adding another, so it is released with the handle.
    ZYLIProduct_var product(PrdGiveDocRootProduct(document), ZYLAdopt);
    ZYLIProductInSession_var inSession(product);
    if (inSession) _root = inSession->GetImpl(0);
  }
  if (!_root) return;
  _path = ZYLMake<ZYLPathElement>(_root.Get());
  if (_path->GetSize() == 0) {
    _path = nullptr;
    return;
  }
  _manipulator = ZYLMake<ZYL3DManipulator>(this, kManipulatorName, ZYL3DManipulator::DirectionTranslation,
                                           ZYL3DManipulator::DirectionTranslation);
  // The model events are kept in a member because TearDownManipulator must dispatch the removal
  // through the same object that received the addition.
  _modelEvents = ZYLIModelEvents_var(_root.Get());
  if (_modelEvents) {
    ZYLAddManipulatorOnPath add(_path.Get(), _manipulator.Get(), ZYLI3DGeoVisu::ClassId());
    _modelEvents->Dispatch(add);
  }
  const ZYLCommandMethod update = ZYLCommandMethodOf(&ZYLMessageTextCmd::UpdateMessage);
  // The cookies of these three subscriptions are stored so that TearDownManipulator can remove
  // them before the manipulator is released.
  _preactivateCB = AddAnalyseNotificationCB(
      _manipulator.Get(), _manipulator->GetNotification(ZYLManipulator::PreactivateEvent), update, nullptr);
  _moveCB = AddAnalyseNotificationCB(_manipulator.Get(), _manipulator->GetNotification(ZYLManipulator::MoveEvent),
                                     update, nullptr);
  _activateCB = AddAnalyseNotificationCB(_manipulator.Get(),
                                         _manipulator->GetNotification(ZYLManipulator::ActivateEvent),
                                         ZYLCommandMethodOf(&ZYLMessageTextCmd::CreateMarker), nullptr);
}

// Undoes SetUpOnCurrentWindow in reverse: subscriptions first, then the manipulator's place on the
// path, and the handles last, because the removal event still needs the path and the manipulator.
// With everything already empty it does nothing, so repeated calls are harmless.
void ZYLMessageTextCmd::TearDownManipulator() {
  for (ZYLCallback* cookie : {&_preactivateCB, &_moveCB, &_activateCB}) {
    if (*cookie) RemoveAnalyseNotificationCB(*cookie);
    *cookie = 0;
  }
  if (_modelEvents && _path) {
    ZYLRemoveManipulatorOnPath remove(_path.Get(), _manipulator.Get(), ZYLI3DGeoVisu::ClassId());
    _modelEvents->Dispatch(remove);
  }
  _modelEvents = NULL_var;
  _manipulator = nullptr;
  _path = nullptr;
}

void ZYLMessageTextCmd::UpdateMessage(ZYLCommand*, ZYLNotification* iNotification, ZYLCommandClientData) {
  if (!_manipulator || !_viewer || !_rep) return;
  // The notification comes from the manipulator, which is asked for the mouse event behind it.
  // Without one there is no position to pick at, and the current text stays as it is.
  auto* mouse = dynamic_cast<ZYLMouseEvent*>(
      _manipulator->SendCommandSpecificObject(ZYLMouseEvent::ClassName(), iNotification));
  if (!mouse) return;
  // A pick of 4 x 4 pixels around the mouse, picking style 0 (the viewer's own).
  const ZYLPickPath pick = _viewer->Pick(mouse->GetX(), mouse->GetY());
  // The old text is dropped before the pick is examined. A click after the mouse has moved off the
  // geometry then finds an empty text, and CreateMarker makes no marker.
  _text = ZYLUnicodeString();
  ZYL3DViewpoint* main = &_viewer->GetMain3DViewpoint();
  bool found = false;
  // A pick in a viewpoint other than the main one is ignored, since the representations below are
  // looked up in the main viewpoint. A pick that names no viewpoint is accepted.
  if (!pick.IsEmpty() && (!pick._viewpoint || pick._viewpoint == main)) {
    _point = ZYLMathPointf(pick._point);
    if (_mode == ZYLNavigMessageHeader::Coordinate || _mode == ZYLNavigMessageHeader::NameAndCoordinate)
      _text = ZYLUnicodeString(" -  X: ") + ZYLMessageTextCmdNumber(_point.GetX()) + ZYLUnicodeString(" -  Y: ") +
              ZYLMessageTextCmdNumber(_point.GetY()) + ZYLUnicodeString(" -  Z: ") +
              ZYLMessageTextCmdNumber(_point.GetZ());
    ZYLVisManager* manager = ZYLVisManager::GetVisManager();
    ZYLRep* last = nullptr;
    if (_mode == ZYLNavigMessageHeader::Name || _mode == ZYLNavigMessageHeader::NameAndCoordinate) {
      // From the leaf up: the first object with a display text names the point.
      for (int position = pick._path->GetSize(); position >= 1; --position) {
        ZYLBaseUnknown* object = pick._path->GetElement(position);
        // Remembers the highest representation met so far on the way up, so the text size follows
        // the named object or, if that has no representation, the nearest one below it.
        if (ZYLRep* rep = manager->GetRepOf(main, object)) last = rep;
        ZYLIGraphicDisplay_var display(object);
        if (!display) continue;
        // The name goes in front of the coordinates already built, as in "Wheel -  X: 1 -  Y: 2 -
        // Z: 3". In name mode nothing follows it.
        _text = display->GetDisplayText() + _text;
        _rep->SetText(_text);
        _rep->SetPoint(_point);
        found = true;
        break;
      }
    } else {
      // The representation the leaf is drawn in.
      last = manager->GetRepOf(main, pick._path->GetLeaf());
      found = true;
    }
    if (found) {
      if (last) {
        const ZYL3DBoundingSphere sphere = last->GetBoundingElement();
        // An empty sphere, like a missing representation, leaves the size of the previous pick in
        // place, 1.0 at first. CreateMarker gives the marker this same size.
        if (!sphere.IsEmpty()) _size = sphere._radius;
      }
      _rep->SetBoundingElement(ZYL3DBoundingSphere(_point, _size));
      _rep->SetText(_text);
      _rep->SetPoint(_point);
      _rep->SetGraphicAttribute(_rep->GetGraphicAttribute() & ~ZYLMarker3DTextRep::kHiddenBit);
    }
  }
  if (!found) HideRep();
  _viewer->Draw();
}

void ZYLMessageTextCmd::CreateMarker(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The marker is made from what the last UpdateMessage stored in _text, _point and _size. The
  // click itself is not picked again.
  if (_text.GetLengthInChar() == 0) return;
  ZYLIPersistent3DMarker_var markers(ZYLMessageTextCmdDocument());
  if (!markers) return;
  ZYLHandler<ZYL3DTextMarker> marker(markers->Create3DTextMarker(), ZYLAdopt);
  if (!marker) return;
  marker->SetText(_text);
  marker->SetValue(0);
  ZYLRawColldouble point;
  // The marker takes its point as a collection of doubles in the order X, Y, Z, so the three float
  // coordinates are widened one by one.
  point.Append(_point.GetX());
  point.Append(_point.GetY());
  point.Append(_point.GetZ());
  marker->SetPoint(point);
  marker->SetSize(_size);
  ZYLIProperty_var properties(marker.Get());
  if (properties)
    properties->define_property(ZYLUnicodeString(ZYLMessageTextCmdLineicProperty),
                                CORBAAny(ZYLLineicGraphicAttribut().GetValue()));
  bool joined = false;
  // Joining needs a mock-up window, a root object and a root that answers ZYLIDMUViewModel. If one
  // of them is missing, joined stays false and the creation event below is sent instead.
  if (_mockupWindow && _root) {
    ZYLILinkableObject_var linkable(_root.Get());
    marker->SetLinkedObject(linkable.Get());
    ZYLIDMUViewModel_var model(_root.Get());
    if (model) {
      model->AddObject(marker.Get());
      if (ZYLIModelEvents_var events(_root.Get()); events) events->ConnectTo(marker.Get());
      joined = true;
    }
  }
  // A marker that joined no view model is announced by its creation event.
  if (!joined) ZYLMarkerCreateModelEvent(marker.Get(), nullptr);
  // Sent in both cases, after the text, point, size and links are set, so that listeners see the
  // finished marker.
  ZYLMarkerModifSpecEvent(marker.Get());
}
