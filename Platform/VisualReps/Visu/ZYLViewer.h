// The headless viewer side: viewpoints, a 3D viewer with its redraw count
// and scripted picks, the visualisation manager that keeps the rep tree of
// each attached root, and manipulators dragged by a transformation.
//
// Viewpoint: origin, sight and up directions, focus, zoom, view angle (in
// degrees, 30 by default), projection. Each
// change publishes "VIEWPOINT_MODIFIED" (through the viewpoint's callback
// manager), except inside a BeginModification / EndModification bracket,
// where one event goes at the end of the outermost bracket when anything
// changed.
//
// Viewer: Draw counts redraws; picks, grabbed images and graphic sizes are
// scripted by tests (QueuePick, SetGrabbedImage, SetGraphicSize): Pick
// answers the next queued pick, or an empty one.
//
// Visualisation manager: AttachTo(path, viewpoint) builds the rep tree of the
// path's leaf object (ZYLI3DGeoVisu) in a bag for that viewpoint and listens
// to the object's model events: ZYLCreate adds the new object's rep under
// its parent's, ZYLModify rebuilds the object's rep (ModifyRep), ZYLDelete
// removes it. DetachFrom drops the tree and the listening. AttachHSOTo and
// AttachPSOTo give a viewpoint the highlighted and preselected sets it shows
// (one of each per viewpoint; attaching another replaces it; the manager
// holds a reference on each): an object shown under the viewpoint is drawn
// highlighted (preselected) while a path of the set ends at it.
//
// Manipulator: a command publishing, on Drag(transformation), its begin,
// manipulate (carrying a ZYLTransformationNotification) and end notifications.
// MoveMouse(x, y, kind) puts the mouse at a viewer position and publishes a
// preactivation, move or activation (click) notification; those three carry
// the mouse event (ZYLMouseEvent) once the mouse has been placed.
//
// Lifetime: counted objects; the manager holds the bags it builds and the
// reps they hold; a viewer holds its main viewpoint.
#ifndef ZYLViewer_h
#define ZYLViewer_h

#include "ZYLCommand.h"
#include "ZYLIModelEvents.h"
#include "ZYLMathAxis.h"
#include "ZYLMathTransformation.h"
#include "ZYLNotification.h"
#include "ZYLPathElement.h"
#include "ZYLPixelImage.h"
#include "ZYLReps.h"
#include "ZYLSO.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

class ZYL3DViewpoint : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  static constexpr const char* kModifiedEvent = "VIEWPOINT_MODIFIED";
  enum Projection { Conic = 0, Cylindric = 1 };
  static constexpr double kDefaultViewAngle = 30.0;
  ZYL3DViewpoint();
  ~ZYL3DViewpoint() override;

  void SetOrigin(const ZYLMathPoint& iOrigin);
  const ZYLMathPoint& GetOrigin() const { return _origin; }
  void SetSightDirection(const ZYLMathVector& iSight);
  const ZYLMathVector& GetSightDirection() const { return _sight; }
  void SetUpDirection(const ZYLMathVector& iUp);
  const ZYLMathVector& GetUpDirection() const { return _up; }
  void SetFocusDistance(double iFocus);
  double GetFocusDistance() const { return _focus; }
  // The point the eye looks at: origin + focus x sight (normalised).
  ZYLMathPoint GetTarget() const;
  // Aims the sight at the point and makes the focus its distance; a target
  // on the origin changes nothing.
  void SetTarget(const ZYLMathPoint& iTarget);
  void SetZoom(double iZoom);
  double GetZoom() const { return _zoom; }
  void SetViewAngle(double iDegrees);
  double GetViewAngle() const { return _angle; }
  void SetProjectionType(Projection iProjection);
  Projection GetProjectionType() const { return _projection; }
  void BeginModification();
  void EndModification();
  // The same, keeping the caller's end mode (read back by GetLastEndMode).
  void EndModification(int iMode);
  int GetLastEndMode() const { return _endMode; }
  int GetModifiedEventCount() const { return _events; }

 private:
  void Changed();
  ZYLMathPoint _origin;
  ZYLMathVector _sight{0.0, 0.0, -1.0};
  ZYLMathVector _up{0.0, 1.0, 0.0};
  double _focus = 1.0;
  double _zoom = 1.0;
  double _angle = kDefaultViewAngle;
  Projection _projection = Conic;
  int _bracket = 0;
  bool _dirty = false;
  int _events = 0;
  int _endMode = 0;
};

// The 2D viewpoint of a layer laid over a viewer (for instance a strip of
// icons): where it is anchored in the viewer's window.
class ZYL2DViewpoint : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYL2DViewpoint();
  ~ZYL2DViewpoint() override;
  void SetAnchor(int iAnchor) { _anchor = iAnchor; }
  int GetAnchor() const { return _anchor; }

 private:
  int _anchor = 0;
};

// The interfaces by which a path is attached to a viewpoint, in the order
// they are asked of the path's leaf.
using ZYLListOfIID = std::vector<IID>;

// The user's background colour of the viewers (components 0..255); ours:
// process-wide, (0, 0, 0) until set.
void ZYLGetBackgroundRGB(int& oRed, int& oGreen, int& oBlue);
void ZYLSetBackgroundRGB(int iRed, int iGreen, int iBlue);

// A picked path, the point picked on it and the viewpoint it was picked in
// (identity only; null: the viewer's main 3D viewpoint).
struct ZYLPickPath {
  ZYLHandler<ZYLPathElement> _path;
  ZYLMathPoint _point;
  const void* _viewpoint = nullptr;
  bool IsEmpty() const { return !_path || _path->GetSize() == 0; }
};

class ZYL3DViewer : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  explicit ZYL3DViewer(const char* iName = "Viewer");
  ~ZYL3DViewer() override;
  const char* GetName() const { return _name.c_str(); }
  ZYL3DViewpoint& GetMain3DViewpoint() { return *_viewpoint; }
  void Draw() { ++_redraws; }
  int GetRedrawCount() const { return _redraws; }
  void QueuePick(const ZYLPickPath& iPick) { _picks.push_back(iPick); }
  ZYLPickPath Pick(int iX, int iY);
  // The 2D viewpoints laid over the viewer, each once (held), with their
  // placement; AddViewpoint answers 0 for null or present, RemoveViewpoint
  // 0 when absent.
  int AddViewpoint(ZYL2DViewpoint* iViewpoint, int iPlacement);
  int RemoveViewpoint(ZYL2DViewpoint* iViewpoint);
  int HasViewpoint(const ZYL2DViewpoint* iViewpoint) const;
  int GetViewpointCount() const { return static_cast<int>(_overlays.size()); }
  // The background colour (components 0..1) and the last mode given.
  void SetBackgroundColor(float iRed, float iGreen, float iBlue, int iMode = 1);
  void GetBackgroundColor(float& oRed, float& oGreen, float& oBlue) const;
  // The image the next GrabPixelImage answers a copy of (held; null: none).
  void SetGrabbedImage(ZYLPixelImage* iImage) { _grabbed = iImage; }
  // A new copy of the scripted image (the caller releases it), or null.
  ZYLPixelImage* GrabPixelImage() const;
  void SetGraphicSize(int iWidth, int iHeight) {
    _width = iWidth;
    _height = iHeight;
  }
  void GetGraphicSize(int& oWidth, int& oHeight) const {
    oWidth = _width;
    oHeight = _height;
  }
  // The north and vertical directions of the scene shown, (1,0,0) and
  // (0,0,1) unless set; the standard views are taken from them.
  void SetNorthDirection(const ZYLMathVector& iNorth) { _north = iNorth; }
  const ZYLMathVector& GetNorthDirection() const { return _north; }
  void SetVerticalDirection(const ZYLMathVector& iVertical) { _vertical = iVertical; }
  const ZYLMathVector& GetVerticalDirection() const { return _vertical; }
  // Reframes asked by ZYLReframeOn, and the members of the last set framed.
  int GetReframeCount() const { return _reframes; }
  const std::vector<ZYLBaseUnknown_var>& GetLastReframed() const { return _reframed; }

 private:
  friend void ZYLReframeOn(ZYL3DViewer* iViewer, const ZYLSO& iSet);
  int _reframes = 0;
  std::vector<ZYLBaseUnknown_var> _reframed;
  std::string _name;
  ZYLHandler<ZYL3DViewpoint> _viewpoint;
  int _redraws = 0;
  std::deque<ZYLPickPath> _picks;
  ZYLHandler<ZYLPixelImage> _grabbed;
  int _width = 0;
  int _height = 0;
  std::vector<std::pair<ZYLHandler<ZYL2DViewpoint>, int>> _overlays;
  float _background[3] = {0.0f, 0.0f, 0.0f};
  ZYLMathVector _north{1.0, 0.0, 0.0};
  ZYLMathVector _vertical{0.0, 0.0, 1.0};
};

// Frames the viewer's main viewpoint on the set's members (headless: the
// reframe is counted, the members kept and the viewer redrawn). A null
// viewer or an empty set does nothing.
void ZYLReframeOn(ZYL3DViewer* iViewer, const ZYLSO& iSet);

// The 3D viewer of a window, as the navigation and colouring code names it.
using ZYLNavigation3DViewer = ZYL3DViewer;

class ZYLVisManager : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  static ZYLVisManager* GetVisManager();
  // Test fixtures: drops every attachment.
  static void Reset();
  ZYLVisManager();
  ~ZYLVisManager() override;

  // 1 when attached (the leaf answered a rep or model events), 0 otherwise.
  int AttachTo(ZYLPathElement* iPath, ZYL3DViewpoint* iViewpoint);
  // The same by the first of the interfaces (each derived from
  // ZYLI3DGeoVisu) that the leaf answers; none answered: no rep. The
  // command and the three flags are kept by the platform, not here.
  int AttachTo(ZYLPathElement* iPath, ZYL3DViewpoint* iViewpoint, const ZYLListOfIID& iInterfaces,
               ZYLCommand* iCommand, int iFlag1 = 0, int iFlag2 = 0, int iFlag3 = 0);
  // A path attached to a 2D viewpoint (its leaf held, by the interfaces
  // given); a second attachment of the same leaf replaces the first.
  int AttachTo(ZYLPathElement* iPath, ZYL2DViewpoint* iViewpoint, const ZYLListOfIID& iInterfaces,
               ZYLCommand* iCommand, int iFlag1 = 0, int iFlag2 = 0, int iFlag3 = 0);
  int DetachFrom(ZYLPathElement* iPath, ZYL2DViewpoint* iViewpoint);
  // The objects attached to a 2D viewpoint (not counted), in order.
  std::vector<ZYLBaseUnknown*> GetAttachedObjects(const ZYL2DViewpoint* iViewpoint) const;
  // The interfaces of the tree attached to that viewpoint with that root.
  ZYLListOfIID GetAttachInterfaces(ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iRoot) const;
  int DetachFrom(ZYLPathElement* iPath, ZYL3DViewpoint* iViewpoint);
  // A new representation of the object (count 1 for the caller), built by
  // its ZYLI3DGeoVisu; null when it has none.
  ZYLRep* BuildRep(ZYLBaseUnknown* iObject);
  // The bag holding the attached tree of that viewpoint (not counted), or null.
  ZYL3DBagRep* GetRootRep(ZYL3DViewpoint* iViewpoint) const;
  // The rep shown for an object under the viewpoint, or null.
  ZYLRep* GetRepOf(ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iObject) const;
  // 1 when attached; 0 for a null set or viewpoint.
  int AttachHSOTo(ZYLHSO* iSet, ZYL3DViewpoint* iViewpoint);
  int AttachPSOTo(ZYLPSO* iSet, ZYL3DViewpoint* iViewpoint);
  int AttachHSOTo(ZYLHSO* iSet, ZYL2DViewpoint* iViewpoint);
  int AttachPSOTo(ZYLPSO* iSet, ZYL2DViewpoint* iViewpoint);
  // 1 when a set was attached to the viewpoint.
  int DetachHSOFrom(ZYL3DViewpoint* iViewpoint);
  int DetachPSOFrom(ZYL3DViewpoint* iViewpoint);
  // The set attached to the viewpoint (not counted), or null.
  ZYLHSO* GetHSOOf(ZYL3DViewpoint* iViewpoint) const;
  ZYLPSO* GetPSOOf(ZYL3DViewpoint* iViewpoint) const;
  // 1 when the object is shown under the viewpoint and a path of the
  // attached set ends at it.
  int IsHighlighted(ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iObject) const;
  int IsPreselected(ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iObject) const;

 private:
  struct Tree;
  enum class SetKind { Highlighted, Preselected };
  int AttachSet(SetKind iKind, ZYLSO* iSet, const void* iViewpoint);
  int DetachSet(SetKind iKind, const void* iViewpoint);
  ZYLSO* SetOf(SetKind iKind, const void* iViewpoint) const;
  int IsShownIn(SetKind iKind, ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iObject) const;
  // Viewpoints by identity only.
  std::map<std::pair<SetKind, const void*>, ZYLHandler<ZYLSO>> _sets;
  struct Overlay {
    const ZYL2DViewpoint* _viewpoint;  // identity only
    ZYLBaseUnknown_var _root;
    ZYLListOfIID _interfaces;
  };
  std::vector<Overlay> _overlays;
  void OnModelEvent(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                    ZYLCallback iCallbackId);
  std::vector<std::unique_ptr<Tree>> _trees;
};

class ZYLTransformationNotification : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLTransformationNotification() : ZYLNotification(0) {}
  void SetTransformation(const ZYLMathTransformation& iTransformation) { _transformation = iTransformation; }
  const ZYLMathTransformation& GetTransformation() const { return _transformation; }

 private:
  ZYLMathTransformation _transformation;
};

// A contextual-menu request on a path, and the end of the menu.
class ZYLContext : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLContext() : ZYLNotification(0) {}
};
class ZYLEndContext : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLEndContext() : ZYLNotification(0) {}
};

// The mouse as a manipulator sees it: the viewer position it is at.
class ZYLMouseEvent : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLMouseEvent() = default;
  void SetPosition(int iX, int iY) {
    _x = iX;
    _y = iY;
  }
  int GetX() const { return _x; }
  int GetY() const { return _y; }

 private:
  int _x = 0;
  int _y = 0;
};

class ZYLManipulator : public ZYLCommand {
  ZYLDeclareClass;

 public:
  enum Notification {
    PreactivateEvent,
    EndPreactivateEvent,
    ActivateEvent,
    BeginManipulateEvent,
    ManipulateEvent,
    EndManipulateEvent,
    ContextEvent,
    EndContextEvent,
    EditEvent,
    EndEditEvent,
    MoveEvent,
    NotificationCount
  };
  explicit ZYLManipulator(ZYLCommand* iFather = nullptr, const char* iName = nullptr);
  ~ZYLManipulator() override;
  ZYLNotification* GetNotification(Notification iKind) const { return _events[iKind]; }
  // The transformation notification carried by the manipulate event, or the
  // mouse event carried by the preactivation, move and activation events,
  // when asked for that class name with such an event; null otherwise.
  ZYLBaseUnknown* SendCommandSpecificObject(const char* iClassName, ZYLNotification* iEvent);
  // Places the mouse and publishes iKind (PreactivateEvent, MoveEvent or
  // ActivateEvent; others are refused: 0).
  int MoveMouse(int iX, int iY, Notification iKind);
  void AssociateToRep(ZYLRep* iRep) { _rep = iRep; }
  ZYLRep* GetAssociatedRep() const { return _rep.Get(); }
  // The user drags it by iMove: begin, manipulate, end. Refused (0) while
  // the manipulator has no rep.
  int Drag(const ZYLMathTransformation& iMove);
  // Publishes one notification (the driver's preactivation, context ...).
  void Publish(Notification iKind);

 private:
  ZYLNotification* _events[NotificationCount];
  ZYLHandler<ZYLTransformationNotification> _transformation;
  ZYLHandler<ZYLMouseEvent> _mouse;  // null until the mouse is placed
  ZYLHandler<ZYLRep> _rep;
};

class ZYL3DManipulator : public ZYLManipulator {
  ZYLDeclareClass;

 public:
  enum ManipulationStyle { DirectionTranslation = 0, PlaneTranslation = 1, Rotation = 2, Free = 3 };
  ZYL3DManipulator(ZYLCommand* iFather = nullptr, const char* iName = nullptr,
                   ManipulationStyle iFirst = DirectionTranslation, ManipulationStyle iSecond = DirectionTranslation);
  void SetTranslationDirection(const ZYLMathVector& iDirection) { _direction = iDirection; }
  const ZYLMathVector& GetTranslationDirection() const { return _direction; }
  void SetRotationAxis(const ZYLMathPoint& iOrigin, const ZYLMathVector& iAxis) {
    _rotationOrigin = iOrigin;
    _rotationAxis = iAxis;
  }
  const ZYLMathVector& GetRotationAxis() const { return _rotationAxis; }
  void SetPosition(const ZYLMathAxis& iPosition) { _position = iPosition; }
  const ZYLMathAxis& GetPosition() const { return _position; }
  ManipulationStyle GetFirstStyle() const { return _first; }
  ManipulationStyle GetSecondStyle() const { return _second; }

 private:
  ManipulationStyle _first, _second;
  ZYLMathVector _direction{0.0, 0.0, 1.0};
  ZYLMathPoint _rotationOrigin;
  ZYLMathVector _rotationAxis{0.0, 0.0, 1.0};
  ZYLMathAxis _position;
};

#endif
