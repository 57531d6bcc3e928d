/*
 * Implements the viewer side without drawing anything: viewpoints that announce their changes, a
 * viewer that counts redraws and replays scripted picks, a manager that mirrors model objects as
 * nested bags of reps, and manipulators that publish mouse and drag events. Attaching a path to a
 * 3D viewpoint builds a tree for its leaf and subscribes to the leaf's model events, which then
 * add, refresh or remove nodes in that tree. Objects are keyed by what GetImpl(0) answers, and
 * viewpoints by address alone. Highlighting is not stored in the trees: it is worked out on
 * request from the attached sets and the nodes. A subscription carries a raw pointer to its tree,
 * so it has to be removed before the tree is destroyed.
 */
#include "ZYLViewer.h"

#include "ZYLIVisu.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"

#include <algorithm>

ZYLImplementClass(ZYL3DViewpoint, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DViewer, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL2DViewpoint, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLVisManager, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLTransformationNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLContext, ZYLNotification, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLEndContext, ZYLNotification, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLMouseEvent, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLManipulator, ZYLCommand, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DManipulator, ZYLManipulator, ZYLImplementation, "ZYLNull", "VisualReps");

namespace {

// One notification class per manipulator event, so that agents and analyse
// callbacks can tell them apart by class name.
#define ZYLManipulatorEvent(Cls)            \
  class Cls : public ZYLNotification {     \
   public:                                 \
    Cls() : ZYLNotification(0) {}          \
    const char* IsA() const override { return #Cls; } \
  }
ZYLManipulatorEvent(ZYLManipPreactivateNotification);
ZYLManipulatorEvent(ZYLManipEndPreactivateNotification);
ZYLManipulatorEvent(ZYLManipActivateNotification);
ZYLManipulatorEvent(ZYLManipBeginManipulateNotification);
ZYLManipulatorEvent(ZYLManipManipulateNotification);
ZYLManipulatorEvent(ZYLManipEndManipulateNotification);
ZYLManipulatorEvent(ZYLManipContextNotification);
ZYLManipulatorEvent(ZYLManipEndContextNotification);
ZYLManipulatorEvent(ZYLManipEditNotification);
ZYLManipulatorEvent(ZYLManipEndEditNotification);
ZYLManipulatorEvent(ZYLManipMoveNotification);
#undef ZYLManipulatorEvent

}  // namespace

// --- viewpoint ----------------------------------------------------------------

ZYL3DViewpoint::ZYL3DViewpoint() = default;
ZYL3DViewpoint::~ZYL3DViewpoint() = default;

// Every setter that alters the view ends here. Inside a bracket the change is only remembered;
// outside, it is counted and dispatched at once. The new value is already stored by then, so a
// callback that reads the viewpoint sees it.
void ZYL3DViewpoint::Changed() {
  if (_bracket > 0) {
    _dirty = true;
    return;
  }
  ++_events;
  GetCallbackManager()->DispatchCallbacks(kModifiedEvent, nullptr, this);
}

void ZYL3DViewpoint::SetOrigin(const ZYLMathPoint& iOrigin) {
  _origin = iOrigin;
  Changed();
}
void ZYL3DViewpoint::SetSightDirection(const ZYLMathVector& iSight) {
  _sight = iSight;
  Changed();
}
void ZYL3DViewpoint::SetUpDirection(const ZYLMathVector& iUp) {
  _up = iUp;
  Changed();
}
void ZYL3DViewpoint::SetFocusDistance(double iFocus) {
  _focus = iFocus;
  Changed();
}
// The sight need not have unit length, because it is divided by its norm here. With origin
// (0,0,0), sight (0,0,-2) and focus 10 the factor is 10/2 = 5 and the target is (0,0,-10).
ZYLMathPoint ZYL3DViewpoint::GetTarget() const {
  const double length = _sight.Norm();
  // A null sight has no direction, and dividing by its length would give a meaningless point.
  if (length == 0.0) return _origin;
  return _origin + _sight * (_focus / length);
}
// From origin (0,0,0), the target (3,4,0) gives distance 5, sight (0.6,0.8,0) and focus 5, so
// GetTarget then answers the same point up to rounding.
void ZYL3DViewpoint::SetTarget(const ZYLMathPoint& iTarget) {
  const ZYLMathVector sight = iTarget - _origin;
  const double distance = sight.Norm();
  if (distance == 0.0) return;
  // The bracket merges the two setters into one event, so that no listener sees the new sight with
  // the old focus. Within a caller's own bracket the event waits for that one to close.
  BeginModification();
  SetSightDirection(sight / distance);
  SetFocusDistance(distance);
  EndModification();
}
void ZYL3DViewpoint::SetZoom(double iZoom) {
  _zoom = iZoom;
  Changed();
}
void ZYL3DViewpoint::SetViewAngle(double iDegrees) {
  _angle = iDegrees;
  Changed();
}
void ZYL3DViewpoint::SetProjectionType(Projection iProjection) {
  _projection = iProjection;
  Changed();
}

void ZYL3DViewpoint::BeginModification() { ++_bracket; }

void ZYL3DViewpoint::EndModification() {
  // An end without a begin is ignored, which keeps the depth from going negative and later
  // brackets balanced.
  if (_bracket == 0) return;
  // Only the outermost end publishes. Begin, Begin, SetZoom, End, End takes the depth through 1,
  // 2, 1, 0 and sends one event at the last step; a bracket without changes sends none.
  if (--_bracket == 0 && _dirty) {
    // Cleared before publishing, so that a callback opening its own bracket starts with no change
    // pending.
    _dirty = false;
    Changed();
  }
}

void ZYL3DViewpoint::EndModification(int iMode) {
  // Stored before the bracket closes, so that a callback run by the closing event already reads
  // this mode from GetLastEndMode.
  _endMode = iMode;
  EndModification();
}

// --- viewer -------------------------------------------------------------------

namespace {
// The user's background colour.
int& ViewerBackgroundRGB(int iIndex) {
  // One array for the whole process, built on first use. The index is not checked and must be 0, 1
  // or 2.
  static int rgb[3] = {0, 0, 0};
  return rgb[iIndex];
}
}  // namespace

// A null name becomes an empty string, since a std::string cannot be built from a null pointer.
// The main viewpoint is created with the viewer, so GetMain3DViewpoint can dereference it.
ZYL3DViewer::ZYL3DViewer(const char* iName) : _name(iName ? iName : ""), _viewpoint(ZYLMake<ZYL3DViewpoint>()) {}
ZYL3DViewer::~ZYL3DViewer() = default;

int ZYL3DViewer::AddViewpoint(ZYL2DViewpoint* iViewpoint, int iPlacement) {
  // Adding a viewpoint that is already present leaves its first placement unchanged; to change the
  // placement, remove it and add it again.
  if (!iViewpoint || HasViewpoint(iViewpoint)) return 0;
  _overlays.emplace_back(ZYLHandler<ZYL2DViewpoint>(iViewpoint), iPlacement);
  return 1;
}

int ZYL3DViewer::RemoveViewpoint(ZYL2DViewpoint* iViewpoint) {
  for (auto it = _overlays.begin(); it != _overlays.end(); ++it)
    if (it->first.Get() == iViewpoint) {
      // Erasing invalidates the iterator, so the loop must be left at once. Nothing is missed,
      // because AddViewpoint lets each viewpoint in only once.
      _overlays.erase(it);
      return 1;
    }
  return 0;
}

int ZYL3DViewer::HasViewpoint(const ZYL2DViewpoint* iViewpoint) const {
  for (const auto& overlay : _overlays)
    if (overlay.first.Get() == iViewpoint) return 1;
  return 0;
}

void ZYL3DViewer::SetBackgroundColor(float iRed, float iGreen, float iBlue, int) {
  _background[0] = iRed;
  _background[1] = iGreen;
  _background[2] = iBlue;
}

void ZYL3DViewer::GetBackgroundColor(float& oRed, float& oGreen, float& oBlue) const {
  oRed = _background[0];
  oGreen = _background[1];
  oBlue = _background[2];
}

void ZYLGetBackgroundRGB(int& oRed, int& oGreen, int& oBlue) {
  oRed = ViewerBackgroundRGB(0);
  oGreen = ViewerBackgroundRGB(1);
  oBlue = ViewerBackgroundRGB(2);
}

// These integer components are separate from the float background that each viewer keeps; setting
// them changes no viewer's own colour.
void ZYLSetBackgroundRGB(int iRed, int iGreen, int iBlue) {
  ViewerBackgroundRGB(0) = iRed;
  ViewerBackgroundRGB(1) = iGreen;
  ViewerBackgroundRGB(2) = iBlue;
}

ZYL2DViewpoint::ZYL2DViewpoint() = default;
ZYL2DViewpoint::~ZYL2DViewpoint() = default;

ZYLPixelImage* ZYL3DViewer::GrabPixelImage() const {
  if (!_grabbed) return nullptr;
  return new ZYLPixelImage(_grabbed->GetWidth(), _grabbed->GetHeight(), _grabbed->GetFormat(),
                           _grabbed->GetPixels().data());
}

// The mouse position plays no part: picks come out in the order they were queued, each one once.
ZYLPickPath ZYL3DViewer::Pick(int, int) {
  if (_picks.empty()) return {};
  // Copied before the pop, which destroys the queue's front element.
  ZYLPickPath pick = _picks.front();
  _picks.pop_front();
  return pick;
}

// --- visualisation manager ------------------------------------------------------

struct ZYLVisManager::Tree {
  ZYL3DViewpoint* _viewpoint;  // identity only
  ZYLListOfIID _interfaces;    // empty: ZYLI3DGeoVisu
  ZYLBaseUnknown_var _root;
  // The top bag of the tree. It holds the root's node, and also the nodes of created objects whose
  // parent is not in the tree.
  ZYLHandler<ZYL3DBagRep> _bag;
  std::map<ZYLBaseUnknown*, ZYLHandler<ZYL3DBagRep>> _nodes;  // by implementation: a bag per object
  // Kept so that the callback can be removed from the same dispatcher it was added to.
  ZYLModelDispatcher* _dispatcher = nullptr;
  // Zero means that no subscription was made, because the root answered no model events.
  ZYLCallback _cookie = 0;
};

namespace {

// The object's visualisation by the first of the interfaces it answers
// (ZYLI3DGeoVisu for none given).
ZYLHandler<ZYLI3DGeoVisu> ViewerVisuFor(ZYLBaseUnknown* iObject, const ZYLListOfIID& iInterfaces) {
  if (!iObject) return ZYLHandler<ZYLI3DGeoVisu>();
  if (iInterfaces.empty()) return ZYLHandler<ZYLI3DGeoVisu>(ZYLI3DGeoVisu_var(iObject).Get());
  for (const IID& iid : iInterfaces) {
    void* found = nullptr;
    // The reference handed out by QueryInterface is adopted, not counted a second time. The void
    // pointer is cast straight to ZYLI3DGeoVisu, so each interface in the list must have it as its
    // leading base.
    if (SUCCEEDED(iObject->QueryInterface(iid, &found)) && found)
      return ZYLHandler<ZYLI3DGeoVisu>(static_cast<ZYLI3DGeoVisu*>(found), ZYLAdopt);
  }
  return ZYLHandler<ZYLI3DGeoVisu>();
}

// The bag is made even when the object has no visualisation or no rep, so that its children have a
// place to go and a later modification can still add a rep.
ZYLHandler<ZYL3DBagRep> NodeFor(ZYLBaseUnknown* iObject, const ZYLListOfIID& iInterfaces = {}) {
  auto node = ZYLMake<ZYL3DBagRep>();
  node->SetOwner(iObject);
  if (ZYLHandler<ZYLI3DGeoVisu> visu = ViewerVisuFor(iObject, iInterfaces); visu)
    if (ZYLRep* rep = visu->GetRep()) node->AddChild(rep);
  return node;
}


// Answers a reference to the static pointer, so that GetVisManager can fill it and Reset can clear
// it.
ZYLVisManager*& TheManager() {
  static ZYLVisManager* manager = nullptr;
  return manager;
}

}  // namespace

ZYLVisManager* ZYLVisManager::GetVisManager() {
  if (!TheManager()) TheManager() = new ZYLVisManager;
  return TheManager();
}

// The next GetVisManager creates a new manager with no attachments, so a pointer obtained earlier
// must not be used after this unless the caller holds its own reference.
void ZYLVisManager::Reset() {
  if (TheManager()) {
    TheManager()->Release();
    TheManager() = nullptr;
  }
}

// Constructor and destructor are defined here, after Tree, because the header only declares Tree
// and destroying a unique_ptr needs the complete type.
ZYLVisManager::ZYLVisManager() = default;

// The trees are destroyed with the members, after this body. Their subscriptions go first, since
// each names this manager as receiver and a tree as client data.
ZYLVisManager::~ZYLVisManager() {
  for (auto& tree : _trees)
    if (tree->_cookie) RemoveCallback(tree->_dispatcher, tree->_cookie);
}

int ZYLVisManager::AttachTo(ZYLPathElement* iPath, ZYL3DViewpoint* iViewpoint) {
  return AttachTo(iPath, iViewpoint, ZYLListOfIID(), nullptr);
}

// There is one tree per pair of viewpoint and root, so a viewpoint can show several roots, each in
// its own bag. The interfaces are kept with the tree because objects created or modified later are
// visualised through the same list.
int ZYLVisManager::AttachTo(ZYLPathElement* iPath, ZYL3DViewpoint* iViewpoint, const ZYLListOfIID& iInterfaces,
                            ZYLCommand*, int, int, int) {
  if (!iPath || !iViewpoint || !iPath->GetLeaf()) return 0;
  ZYLBaseUnknown* root = iPath->GetLeaf()->GetImpl(0);
  // Drops an earlier tree for the same pair, so that attaching twice replaces it instead of
  // showing and updating the root twice.
  DetachFrom(iPath, iViewpoint);
  auto tree = std::make_unique<Tree>();
  tree->_viewpoint = iViewpoint;
  tree->_interfaces = iInterfaces;
  tree->_root = root;
  tree->_bag = ZYLMake<ZYL3DBagRep>();
  ZYLHandler<ZYL3DBagRep> node = NodeFor(root, iInterfaces);
  tree->_bag->AddChild(node);
  // The root is entered like any other node, so that objects created under it find their parent by
  // the same lookup.
  tree->_nodes[root] = node;
  ZYLIModelEvents_var events(root);
  if (events) {
    tree->_dispatcher = events->GetDispatcher();
    // The tree itself is the client data, which lets OnModelEvent know which tree to update. Its
    // address stays good when the unique_ptr is moved into the list below, since only the
    // ownership moves.
    tree->_cookie = AddCallback(tree->_dispatcher, tree->_dispatcher->GetConnexion(),
                                ZYLMethod(&ZYLVisManager::OnModelEvent), tree.get());
  }
  _trees.push_back(std::move(tree));
  return 1;
}

int ZYLVisManager::DetachFrom(ZYLPathElement* iPath, ZYL3DViewpoint* iViewpoint) {
  if (!iPath || !iPath->GetLeaf()) return 0;
  ZYLBaseUnknown* root = iPath->GetLeaf()->GetImpl(0);
  auto it = std::find_if(_trees.begin(), _trees.end(), [&](const std::unique_ptr<Tree>& t) {
    return t->_viewpoint == iViewpoint && t->_root.Get() == root;
  });
  if (it == _trees.end()) return 0;
  // Must come before the erase, or an event could reach a tree that no longer exists.
  if ((*it)->_cookie) RemoveCallback((*it)->_dispatcher, (*it)->_cookie);
  _trees.erase(it);
  return 1;
}

// Only records the attachment: no rep is built and no model event is listened to. Attaching the
// same leaf again moves it to the end of the order given by GetAttachedObjects.
int ZYLVisManager::AttachTo(ZYLPathElement* iPath, ZYL2DViewpoint* iViewpoint, const ZYLListOfIID& iInterfaces,
                            ZYLCommand*, int, int, int) {
  if (!iPath || !iViewpoint || !iPath->GetLeaf()) return 0;
  DetachFrom(iPath, iViewpoint);
  _overlays.push_back({iViewpoint, ZYLBaseUnknown_var(iPath->GetLeaf()->GetImpl(0)), iInterfaces});
  return 1;
}

int ZYLVisManager::DetachFrom(ZYLPathElement* iPath, ZYL2DViewpoint* iViewpoint) {
  if (!iPath || !iPath->GetLeaf()) return 0;
  ZYLBaseUnknown* root = iPath->GetLeaf()->GetImpl(0);
  auto it = std::find_if(_overlays.begin(), _overlays.end(), [&](const Overlay& o) {
    return o._viewpoint == iViewpoint && o._root.Get() == root;
  });
  if (it == _overlays.end()) return 0;
  _overlays.erase(it);
  return 1;
}

std::vector<ZYLBaseUnknown*> ZYLVisManager::GetAttachedObjects(const ZYL2DViewpoint* iViewpoint) const {
  std::vector<ZYLBaseUnknown*> objects;
  for (const Overlay& o : _overlays)
    if (o._viewpoint == iViewpoint) objects.push_back(o._root.Get());
  return objects;
}

// An empty list has two meanings: no such tree, or a tree attached without interfaces, which uses
// ZYLI3DGeoVisu.
ZYLListOfIID ZYLVisManager::GetAttachInterfaces(ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iRoot) const {
  ZYLBaseUnknown* root = iRoot ? iRoot->GetImpl(0) : nullptr;
  for (const auto& t : _trees)
    if (t->_viewpoint == iViewpoint && t->_root.Get() == root) return t->_interfaces;
  return {};
}

ZYLRep* ZYLVisManager::BuildRep(ZYLBaseUnknown* iObject) {
  ZYLI3DGeoVisu_var visu(iObject);
  return visu ? visu->BuildRep() : nullptr;
}

// When several roots are attached to the viewpoint, this is the bag of the one that comes first in
// attachment order.
ZYL3DBagRep* ZYLVisManager::GetRootRep(ZYL3DViewpoint* iViewpoint) const {
  for (const auto& t : _trees)
    if (t->_viewpoint == iViewpoint) return t->_bag.Get();
  return nullptr;
}

// The search ends at the first tree of the viewpoint that knows the object, even if the object's
// bag there is empty and the answer is null.
ZYLRep* ZYLVisManager::GetRepOf(ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iObject) const {
  if (!iObject) return nullptr;
  for (const auto& t : _trees) {
    if (t->_viewpoint != iViewpoint) continue;
    auto found = t->_nodes.find(iObject->GetImpl(0));
    if (found != t->_nodes.end()) return found->second->GetChildCount() ? found->second->GetChild(0) : nullptr;
  }
  return nullptr;
}

int ZYLVisManager::AttachSet(SetKind iKind, ZYLSO* iSet, const void* iViewpoint) {
  if (!iSet || !iViewpoint) return 0;
  // The key pairs the kind with the viewpoint's address, so a viewpoint can have a highlighted and
  // a preselected set side by side, and 2D and 3D viewpoints share one map.
  _sets[{iKind, iViewpoint}] = iSet;
  return 1;
}

int ZYLVisManager::DetachSet(SetKind iKind, const void* iViewpoint) {
  return _sets.erase({iKind, iViewpoint}) ? 1 : 0;
}

ZYLSO* ZYLVisManager::SetOf(SetKind iKind, const void* iViewpoint) const {
  auto found = _sets.find({iKind, iViewpoint});
  return found != _sets.end() ? found->second.Get() : nullptr;
}

// Two conditions must hold: the object has a node in a tree of this viewpoint, and a member of the
// set designates it. For a path A, B, C only the leaf C counts, not A or B. The members are walked
// one by one, so the cost grows with the set.
int ZYLVisManager::IsShownIn(SetKind iKind, ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iObject) const {
  ZYLSO* set = SetOf(iKind, iViewpoint);
  if (!set || !iObject) return 0;
  ZYLBaseUnknown* object = iObject->GetImpl(0);
  const bool shown = std::any_of(_trees.begin(), _trees.end(), [&](const std::unique_ptr<Tree>& t) {
    return t->_viewpoint == iViewpoint && t->_nodes.count(object);
  });
  if (!shown) return 0;
  for (ZYLBaseUnknown* member : set->GetMembers()) {
    auto* path = dynamic_cast<ZYLPathElement*>(member);
    // A member that is not a path stands for itself.
    ZYLBaseUnknown* leaf = path ? path->GetLeaf() : member;
    if (leaf && leaf->GetImpl(0) == object) return 1;
  }
  return 0;
}

int ZYLVisManager::AttachHSOTo(ZYLHSO* iSet, ZYL3DViewpoint* iViewpoint) {
  return AttachSet(SetKind::Highlighted, iSet, iViewpoint);
}
int ZYLVisManager::AttachPSOTo(ZYLPSO* iSet, ZYL3DViewpoint* iViewpoint) {
  return AttachSet(SetKind::Preselected, iSet, iViewpoint);
}
int ZYLVisManager::AttachHSOTo(ZYLHSO* iSet, ZYL2DViewpoint* iViewpoint) {
  return AttachSet(SetKind::Highlighted, iSet, iViewpoint);
}
int ZYLVisManager::AttachPSOTo(ZYLPSO* iSet, ZYL2DViewpoint* iViewpoint) {
  return AttachSet(SetKind::Preselected, iSet, iViewpoint);
}
int ZYLVisManager::DetachHSOFrom(ZYL3DViewpoint* iViewpoint) { return DetachSet(SetKind::Highlighted, iViewpoint); }
int ZYLVisManager::DetachPSOFrom(ZYL3DViewpoint* iViewpoint) { return DetachSet(SetKind::Preselected, iViewpoint); }
ZYLHSO* ZYLVisManager::GetHSOOf(ZYL3DViewpoint* iViewpoint) const {
  // The downcast holds because AttachHSOTo is the only way a set is stored under Highlighted, and
  // it accepts only a ZYLHSO. GetPSOOf relies on the same rule for Preselected.
  return static_cast<ZYLHSO*>(SetOf(SetKind::Highlighted, iViewpoint));
}
ZYLPSO* ZYLVisManager::GetPSOOf(ZYL3DViewpoint* iViewpoint) const {
  return static_cast<ZYLPSO*>(SetOf(SetKind::Preselected, iViewpoint));
}
int ZYLVisManager::IsHighlighted(ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iObject) const {
  return IsShownIn(SetKind::Highlighted, iViewpoint, iObject);
}
int ZYLVisManager::IsPreselected(ZYL3DViewpoint* iViewpoint, ZYLBaseUnknown* iObject) const {
  return IsShownIn(SetKind::Preselected, iViewpoint, iObject);
}

// Runs for each event from a root's dispatcher and updates only the tree given as client data.
// Notifications that are not about a model object are ignored.
void ZYLVisManager::OnModelEvent(const char*, void*, ZYLNotification* iNotification, void* iClientData, ZYLCallback) {
  auto* tree = static_cast<Tree*>(iClientData);
  auto* model = dynamic_cast<ZYLModelNotification*>(iNotification);
  if (!model || !model->GetObject()) return;
  ZYLBaseUnknown* object = model->GetObject()->GetImpl(0);
  if (auto* create = dynamic_cast<ZYLCreate*>(model)) {
    ZYLBaseUnknown* parent = create->GetParent() ? create->GetParent()->GetImpl(0) : nullptr;
    auto parentNode = parent ? tree->_nodes.find(parent) : tree->_nodes.end();
    // An object whose parent is null or has no node here goes directly under the top bag.
    ZYL3DBagRep* under = parentNode != tree->_nodes.end() ? parentNode->second.Get() : tree->_bag.Get();
    // A repeated creation is ignored, so that an object never gets two nodes in one tree.
    if (tree->_nodes.count(object)) return;
    ZYLHandler<ZYL3DBagRep> node = NodeFor(object, tree->_interfaces);
    under->AddChild(node);
    tree->_nodes[object] = node;
  } else if (dynamic_cast<ZYLDelete*>(model)) {
    auto found = tree->_nodes.find(object);
    // The root's node stays even when its deletion is announced; only DetachFrom, a new attachment
    // or the manager's end drops it.
    if (found == tree->_nodes.end() || object == tree->_root.Get()) return;
    // This handle keeps the bag alive once its map entry is erased, as it is still needed for the
    // removal below.
    ZYLHandler<ZYL3DBagRep> node = found->second;
    tree->_nodes.erase(found);
    // Remove it from whichever bag holds it.
    std::vector<ZYL3DBagRep*> bags{tree->_bag.Get()};
    for (auto& entry : tree->_nodes) bags.push_back(entry.second.Get());
    // The tree does not record which bag is a node's parent, so each remaining bag is asked to let
    // it go.
    for (ZYL3DBagRep* bag : bags) bag->RemoveChild(node);
  } else if (dynamic_cast<ZYLModify*>(model)) {
    auto found = tree->_nodes.find(object);
    if (found == tree->_nodes.end()) return;
    ZYL3DBagRep* node = found->second.Get();
    // Child objects are bags inside this one. The type test keeps an object without a rep of its
    // own from losing a child's whole branch here.
    if (node->GetChildCount() && !dynamic_cast<ZYL3DBagRep*>(node->GetChild(0))) node->RemoveChild(node->GetChild(0));
    ZYLHandler<ZYLI3DGeoVisu> visu = ViewerVisuFor(object, tree->_interfaces);
    // The rep is read again after ModifyRep has succeeded; on failure, or without a visualisation,
    // nothing is added.
    if (visu && SUCCEEDED(visu->ModifyRep()))
      if (ZYLRep* rep = visu->GetRep()) node->AddChild(rep);
  }
}

// --- manipulators -----------------------------------------------------------------

ZYLManipulator::ZYLManipulator(ZYLCommand* iFather, const char* iName)
    : ZYLCommand(iFather, iName),
      _events{new ZYLManipPreactivateNotification, new ZYLManipEndPreactivateNotification,
              new ZYLManipActivateNotification,    new ZYLManipBeginManipulateNotification,
              new ZYLManipManipulateNotification,  new ZYLManipEndManipulateNotification,
              new ZYLManipContextNotification,     new ZYLManipEndContextNotification,
              new ZYLManipEditNotification,        new ZYLManipEndEditNotification,
              new ZYLManipMoveNotification},
      _transformation(ZYLMake<ZYLTransformationNotification>()) {}

// The notifications are plain pointers created by the constructor, so the reference each was born
// with is given back here.
ZYLManipulator::~ZYLManipulator() {
  for (ZYLNotification* n : _events) n->Release();
}

// An event is recognised by its address among this manipulator's own notifications, so one of the
// same class from another manipulator gets null. The constructor fills the array by position,
// hence its list must follow the order of the Notification enum. The object answered is not
// counted for the caller.
ZYLBaseUnknown* ZYLManipulator::SendCommandSpecificObject(const char* iClassName, ZYLNotification* iEvent) {
  if (!iClassName || !iEvent) return nullptr;
  if (iEvent == _events[PreactivateEvent] || iEvent == _events[MoveEvent] || iEvent == _events[ActivateEvent])
    return _mouse && _mouse->IsAKindOf(iClassName) ? _mouse.Get() : nullptr;
  // The begin and end events carry the transformation too, not only the manipulate event.
  if (iEvent != _events[ManipulateEvent] && iEvent != _events[EndManipulateEvent] &&
      iEvent != _events[BeginManipulateEvent])
    return nullptr;
  return _transformation->IsAKindOf(iClassName) ? _transformation.Get() : nullptr;
}

int ZYLManipulator::MoveMouse(int iX, int iY, Notification iKind) {
  if (iKind != PreactivateEvent && iKind != MoveEvent && iKind != ActivateEvent) return 0;
  // One mouse event is created on first use and then reused, so a listener that keeps the pointer
  // will see later positions in it.
  if (!_mouse) _mouse = ZYLMake<ZYLMouseEvent>();
  _mouse->SetPosition(iX, iY);
  // A listener may release the last outside reference while the event is being published; this one
  // keeps the manipulator alive until the method returns.
  ZYLBaseUnknown_var keep(this);
  Publish(iKind);
  return 1;
}

void ZYLManipulator::Publish(Notification iKind) {
  // NotificationCount is the size of the array and not an event, so it is refused along with other
  // values out of range.
  if (iKind >= 0 && iKind < NotificationCount) PublishNotification(_events[iKind]);
}

int ZYLManipulator::Drag(const ZYLMathTransformation& iMove) {
  if (!_rep) return 0;
  ZYLBaseUnknown_var keep(this);
  // Set before the first event, so that a listener asking during begin already gets this drag's
  // transformation. It stays in place until the next drag.
  _transformation->SetTransformation(iMove);
  Publish(BeginManipulateEvent);
  Publish(ManipulateEvent);
  Publish(EndManipulateEvent);
  return 1;
}

ZYL3DManipulator::ZYL3DManipulator(ZYLCommand* iFather, const char* iName, ManipulationStyle iFirst,
                                   ManipulationStyle iSecond)
    : ZYLManipulator(iFather, iName), _first(iFirst), _second(iSecond) {}

// Each reframe replaces the members kept from the previous one, and the viewer holds them until
// the next reframe or its own end. An empty set leaves the earlier members and the count as they
// were.
void ZYLReframeOn(ZYL3DViewer* iViewer, const ZYLSO& iSet) {
  if (!iViewer || iSet.GetSize() == 0) return;
  ++iViewer->_reframes;
  iViewer->_reframed.clear();
  for (ZYLBaseUnknown* member : iSet.GetMembers()) iViewer->_reframed.emplace_back(member);
  iViewer->Draw();
}
