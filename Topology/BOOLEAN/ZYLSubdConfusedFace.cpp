/*
 * Keeps one of two linked faces that lie on each other, and carries that overlap through
 * relimitation, cutting, positioning and export. IsSeparatedByFaceSurface copies the loops of a
 * face surface: a complete face takes them whole as its boundary, any other face trims them
 * against its own loops and then disconnects. Whatever results on one side is mirrored on the
 * partner by ReportConfusedFace, so the pieces stay in pairs. The _container pointer and the
 * _lyingOn flag record what the face hangs on, and Isolate, UnsetCutting or Destroy must undo
 * those links before the face is deleted. IsPositionnedByFaceSurface then files the face inside a
 * surface or leaves it out, and ExportFaceSurface turns it into a face of a body.
 */
#include "ZYLSubdConfusedFace.h"

#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLPCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedFaceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedFace";

// Never returns, so callers go on to use a pointer right after its null test, and functions such
// as operator= need no return statement.
[[noreturn]] void ZYLSubdConfusedFaceRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedFaceSource, line);
}

// The raise for an object that the export expects and does not get; the other checks go through
// ZYLSubdConfusedFaceRaise.
[[noreturn]] void ZYLSubdConfusedFaceMissing(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLSubdConfusedFaceSource, line);
}

// The garbage and colour a positioned face is drawn in under the scar
// switch.
constexpr int ZYLSubdConfusedFaceScarGarbage = 1;
// A loop carrying either bit may not be destroyed.
constexpr uint32_t ZYLSubdConfusedFaceFrozenBits = ZYLKRNObject::FlagFrozen | ZYLKRNObject::FlagPermanentFrozen;

uint32_t ZYLSubdConfusedFaceTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

// The confused loop of loop; a plain loop raises 0x2000d.
ZYLSubdConfusedLoop* ZYLSubdConfusedFaceConfused(ZYLCXLoop* loop, int line) {
  // A null loop is refused in the same way as a plain one, so callers can use the result without a
  // test.
  ZYLSubdConfusedLoop* confused = loop ? loop->GetConfusedLoop() : nullptr;
  if (!confused) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, line);
  return confused;
}

// The face's loops; a face without located domains raises 0x2000d.
std::vector<ZYLCXLoop*> ZYLSubdConfusedFaceRequiredLoops(ZYLSubdFace* face, int line) {
  // For steps that make no sense without a boundary. Methods that must accept a face already
  // stripped of its loops, such as Isolate, call ZYLSubdFaceSurfaceLoops directly.
  if (!face || face->GetDomains().Size() == 0) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, line);
  return ZYLSubdFaceSurfaceLoops(face->GetDomains());
}

// loop joins face as its external (location 1) or internal (-1) loop;
// another location raises 0x20007.
void ZYLSubdConfusedFaceLinkLoop(ZYLSubdFace* face, ZYLCXLoop* loop, short location, ZYLSubdBoolean orientation,
                                 int line) {
  if (location == 1)
    face->LinkExternalLoop(loop, orientation);
  else if (location == -1)
    face->LinkInternalLoop(loop, orientation);
  else
    ZYLSubdConfusedFaceRaise(ZYLSubdErrInvalidLocation, line);
}

// The same rule as in ZYLSubdConfusedFaceLinkLoop but without linking, so a caller can refuse a
// bad location before it has built or changed anything.
void ZYLSubdConfusedFaceCheckLocation(short location, int line) {
  if (location != 1 && location != -1) ZYLSubdConfusedFaceRaise(ZYLSubdErrInvalidLocation, line);
}

// The concrete face being exported and the loops made for it: given back
// to their container unless the export went through. Never raises.
class ZYLSubdConfusedFaceExport {
 public:
  // The face may be null: GiveBack skips it, which lets the export set up this guard before it
  // tests what it was given.
  explicit ZYLSubdConfusedFaceExport(ZYLKRNObject* face) : _face(face) {}
  ~ZYLSubdConfusedFaceExport() {
    if (_kept) return;
    // The loops go in the reverse order of their making, and the face they were added to goes
    // last.
    for (auto it = _loops.rbegin(); it != _loops.rend(); ++it) GiveBack(*it);
    GiveBack(_face);
  }
  // A copy would give the same objects back a second time.
  ZYLSubdConfusedFaceExport(const ZYLSubdConfusedFaceExport&) = delete;
  ZYLSubdConfusedFaceExport& operator=(const ZYLSubdConfusedFaceExport&) = delete;
  void AddLoop(ZYLKRNObject* loop) { _loops.push_back(loop); }
  void Keep() { _kept = true; }

 private:
  static void GiveBack(ZYLKRNObject* object) noexcept {
    if (!object || object->IsDeleted()) return;
    try {
      if (ZYLKRNContainer* container = object->GetContainer()) container->Remove(object);
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Flush();
    } catch (...) {
      // The container keeps what it cannot let go.
    }
  }
  ZYLKRNObject* _face;
  std::vector<ZYLKRNObject*> _loops;
  bool _kept = false;
};

// A relimitation's duplicated loop: unless the relimitation goes through,
// the limits it made (and what hangs on them) go with the loop's Destroy,
// before its temporary face deletes the loop itself. Never raises.
class ZYLSubdConfusedFaceDuplicated {
 public:
  explicit ZYLSubdConfusedFaceDuplicated(ZYLSubdConfusedLoop* loop) : _loop(loop) {}
  ~ZYLSubdConfusedFaceDuplicated() {
    if (!_loop) return;
    try {
      _loop->Destroy(nullptr);
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Flush();
    } catch (...) {
      // What the loop cannot let go stays with its limits.
    }
  }
  ZYLSubdConfusedFaceDuplicated(const ZYLSubdConfusedFaceDuplicated&) = delete;
  ZYLSubdConfusedFaceDuplicated& operator=(const ZYLSubdConfusedFaceDuplicated&) = delete;
  // Forgetting the loop is enough: the destructor does nothing on null, and the temporary face
  // still deletes the loop itself.
  void Keep() { _loop = nullptr; }

 private:
  ZYLSubdConfusedLoop* _loop;
};

}  // namespace

ZYLCGAMEM_DEFINE_POOL(ZYLSubdConfusedFace, 100)

ZYLSubdConfusedFace::ZYLSubdConfusedFace() = default;

ZYLSubdConfusedFace::ZYLSubdConfusedFace(ZYLSurface* surface) : ZYLSubdFace(surface) {}

// A face that went through Isolate arrives here with a null _container; otherwise the link is
// undone now, after the loops and the hold on the support have gone.
ZYLSubdConfusedFace::~ZYLSubdConfusedFace() {
  GetDomains().SubdDelete();
  _lyingOnHeld.Drop();
  LeaveContainer(_container, 0);
  _container = nullptr;
}

// Copying is refused at run time, since the links to loops, partner and container cannot be shared
// by two faces. CloneSelf is the way to get a second face.
ZYLSubdConfusedFace::ZYLSubdConfusedFace(const ZYLSubdConfusedFace&) : ZYLSubdFace() {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}

ZYLSubdConfusedFace& ZYLSubdConfusedFace::operator=(const ZYLSubdConfusedFace&) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}

// --- data

void ZYLSubdConfusedFace::SetTransfo2D(const ZYLMathTransformation2D& transformation) {
  // The transformation can be set once only; a second call raises and leaves the first one in
  // place.
  if (_transfo2D) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  _transfo2D = std::make_unique<ZYLMathTransformation2D>(transformation);
}

// The face keeps ownership. The result is null as long as no transformation was set.
ZYLMathTransformation2D* ZYLSubdConfusedFace::RetrieveTransfo2D() { return _transfo2D.get(); }

void ZYLSubdConfusedFace::SetClass(ZYLCXCell* cell) { ZYLSubdFace::SetClass(cell); }

void ZYLSubdConfusedFace::SetContainer(ZYLSubdOccurence* container) {
  // Null is accepted and clears the link. Only the pointer is stored here: entering or leaving the
  // container's content lists is done by the Link and Unlink calls of the container.
  if (container == this) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  // A container already given back to its pool is refused, nothing stored.
  if (container && !ZYLCGAMEMCheck(container)) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  _container = container;
}

ZYLSubdOccurence* ZYLSubdConfusedFace::GetContainer() {
  // A container released while this face still names it is a broken link.
  if (_container && !ZYLCGAMEMCheck(_container)) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  return _container;
}

void ZYLSubdConfusedFace::SetContainerDimension(int32_t dimension) {
  if (dimension != 0 && dimension != -1) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
}

void ZYLSubdConfusedFace::SetLyingOn(ZYLSubdBoolean value) {
  // An unchanged value returns before any check, so clearing a flag that is already false is
  // allowed even without a container.
  if (value == _lyingOn) return;
  if (value != ZYLSubdTrue && value != ZYLSubdFalse) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXTopology* lain = RetrieveCXLyingOn();
  if (value == ZYLSubdTrue) {
    if (!lain) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
    // The hold is taken before the flag changes, so a raise in Hold leaves the face marked as not
    // lying on anything.
    _lyingOnHeld.Hold(lain);
    _lyingOn = value;
    return;
  }
  // The support's class may already be gone while the hold still remembers it, so either of the
  // two is enough to clear the flag.
  if (!lain && !_lyingOnHeld.Get()) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  _lyingOn = value;
  _lyingOnHeld.Drop();  // a removed support takes the container with it
}

// The support is not stored separately: it is the class of the container, and null when there is
// no container or the container has no class yet.
ZYLCXTopology* ZYLSubdConfusedFace::RetrieveCXLyingOn() { return _container ? _container->GetClass() : nullptr; }

ZYLSubdOccurence* ZYLSubdConfusedFace::RetrieveIntersector() { return GetConfusedFace(); }

// Without a container there is nothing to compare with, and the orientation counts as direct.
ZYLSubdBoolean ZYLSubdConfusedFace::RetrieveOriVsMaterial() {
  return _container ? _container->RetrieveOriVsMaterial() : ZYLSubdTrue;
}

void ZYLSubdConfusedFace::SubdDump() { ZYLKRNOutput::GetStandardOutput() << " C "; }

ZYLSubdOccurence* ZYLSubdConfusedFace::CloneSelf() {
  // Checked before the clone exists, because PlaceCloneAsContent is given this flag to decide how
  // the clone hangs on the container.
  if (_container && _lyingOn != ZYLSubdTrue && _lyingOn != ZYLSubdFalse)
    ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  auto clone = std::make_unique<ZYLSubdConfusedFace>(GetSupportSurface());
  // The clone gets the surface, orientation, completeness and transformation, but neither loops
  // nor a partner: ReportConfusedFace adds both afterwards.
  clone->SetOriVsClass(GetOriVsClass());
  clone->_complete = _complete;
  if (_transfo2D) clone->SetTransfo2D(*_transfo2D);
  // The clone is still owned by the unique pointer here, so it is freed if the container refuses
  // it.
  if (_container) _container->PlaceCloneAsContent(clone.get(), _lyingOn);
  return clone.release();
}

// An empty loop of the confused kind, which is what lets ReportConfusedFace use its
// GetConfusedLoop without a null test.
ZYLCXLoop* ZYLSubdConfusedFace::CloneBoundary() { return new ZYLSubdConfusedLoop(); }

// --- life

namespace {

// Unlinks face from its container as iso-dimension (1) or lower-dimension
// (-1) content; another answer raises 0x2000d.
void ZYLSubdConfusedFaceLeave(ZYLSubdConfusedFace* face, ZYLSubdOccurence* container) {
  const ZYLSubdBoolean iso = face->GetIsoDimContainer();
  if (iso == ZYLSubdTrue)
    container->UnlinkIsoDimContent(face);
  else if (iso == ZYLSubdFalse)
    container->UnlinkLowerDimContent(face);
  else
    ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
}

}  // namespace

// A face cut into pieces has handed its loops to them (the pieces reuse
// the loops their regions follow whole): it isolates without loops.
void ZYLSubdConfusedFace::Isolate() {
  ZYLSubdFace::Isolate();
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains())) loop->Isolate();
  if (!_container) return;
  // A face lying on its container leaves by dropping the hold, not by an unlink from the content
  // lists. The container may disappear with the hold, so the pointer below is cleared without
  // being read again.
  if (_lyingOn != ZYLSubdFalse)
    SetLyingOn(ZYLSubdFalse);
  else
    ZYLSubdConfusedFaceLeave(this, _container);
  _container = nullptr;
}

void ZYLSubdConfusedFace::UnsetCutting() {
  // Differs from Isolate in three ways: the loops must still be there, they undo their cutting
  // instead of isolating, and the container is left as content whatever _lyingOn says.
  ZYLSubdFace::Isolate();
  for (ZYLCXLoop* loop : ZYLSubdConfusedFaceRequiredLoops(this, __LINE__))
    ZYLSubdConfusedFaceConfused(loop, __LINE__)->UnsetCutting();
  if (!_container) return;
  ZYLSubdConfusedFaceLeave(this, _container);
  _container = nullptr;
}

void ZYLSubdConfusedFace::Destroy(ZYLSubdArrayOccurenceP* results) {
  if (ZYLSubdFace* partner = GetConfusedFace()) {
    // Tested first, so a partner that may not be changed stops the call while both faces are still
    // whole.
    if (partner->IsModifiable() != ZYLSubdTrue) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
    // The link is cut before the partner is destroyed; otherwise the partner's own Destroy would
    // find this face as its partner and come back here.
    LinkConfusedFace(nullptr);
    partner->Destroy(results);
    delete partner;
  }
  const std::vector<ZYLCXLoop*> loops = ZYLSubdConfusedFaceRequiredLoops(this, __LINE__);
  // A frozen loop refuses before any loop goes.
  for (ZYLCXLoop* loop : loops)
    if (loop->GetFlags() & ZYLSubdConfusedFaceFrozenBits) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  // The loops go through a list taken beforehand, so what Destroy does to the domains does not
  // disturb the walk.
  for (ZYLCXLoop* loop : loops) loop->Destroy(results);
  // Isolate leaves the object itself alive; deleting it is up to the caller, as is done above for
  // the partner.
  Isolate();
}

void ZYLSubdConfusedFace::CleanTouched() {
  // The marks cleared are those on the loops of the two containers, where IsSeparatedByFaceSurface
  // sets them, and not those on this face's own loops. Both lists are gathered before the first
  // mark is cleared, so a missing container or loop changes nothing.
  ZYLSubdFace* partner = GetConfusedFace();
  auto* container = dynamic_cast<ZYLSubdFace*>(_container);
  auto* partnerContainer = partner ? dynamic_cast<ZYLSubdFace*>(partner->GetContainer()) : nullptr;
  if (!container || !partnerContainer) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  const std::vector<ZYLCXLoop*> mine = ZYLSubdConfusedFaceRequiredLoops(container, __LINE__);
  const std::vector<ZYLCXLoop*> its = ZYLSubdConfusedFaceRequiredLoops(partnerContainer, __LINE__);
  for (ZYLCXLoop* loop : mine) loop->SetTouched(0);
  for (ZYLCXLoop* loop : its) loop->SetTouched(0);
}

void ZYLSubdConfusedFace::UnlinkFlattened() {
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains())) {
    for (ZYLSubdConfusionLimitEdge* edge : ZYLSubdConfusedFaceConfused(loop, __LINE__)->RetrieveLimitEdges()) {
      ZYLSubdConfusionLimitEdge* flattened = edge->GetFlattened();
      if (!flattened) continue;
      // The link must be mutual, and both ends are cleared together. If the other edge also
      // belongs to this face, the walk meets it later with a null link and passes over it.
      if (flattened->GetFlattened() != edge) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
      flattened->SetFlattened(nullptr);
      edge->SetFlattened(nullptr);
    }
  }
}

// --- relimitation, positioning and cutting

ZYLSubdStatus ZYLSubdConfusedFace::IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* results) {
  // The cast also gives null for a null argument, so that case raises too.
  auto* surface = dynamic_cast<ZYLSubdFace*>(by);
  if (!surface) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  if (GetSubdDebug()->GetInter())
    ZYLKRNOutput::GetDebugOutput() << " >   Relimitation de la Confusion par la Face["
                                   << ZYLSubdConfusedFaceTag(surface->GetClass()) << "] :" << "\n";
  const ZYLSubdBoolean relative = RetrieveConfusionRelativeOri();
  const std::vector<ZYLCXLoop*> loops = ZYLSubdConfusedFaceRequiredLoops(surface, __LINE__);
  // Settled before any loop is duplicated, since the value picks the branch for every loop and
  // again after the loop.
  if (_complete != ZYLSubdTrue && _complete != ZYLSubdFalse) ZYLSubdConfusedFaceRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  for (ZYLCXLoop* loop : loops) {
    const short location = loop->GetLocation();
    const auto orientation = static_cast<ZYLSubdBoolean>(loop->GetOriVsFace());
    ZYLSubdConfusedFaceCheckLocation(location, __LINE__);
    std::unique_ptr<ZYLSubdConfusedLoop> duplicate(loop->Duplicate(relative));
    if (!duplicate) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
    if (_complete == ZYLSubdTrue) {
      // A complete face has no boundary to trim against, so the whole duplicate counts as inside
      // and no position has to be computed.
      for (ZYLSubdConfusionLimitEdge* edge : duplicate->RetrieveLimitEdges())
        edge->SetPropagatedPositionVs2DDisconnector(ZYLSubdPosIn);
      ZYLSubdConfusedFaceLinkLoop(this, duplicate.get(), location, orientation, __LINE__);
      // Let go only after the link has succeeded: until then a raise frees the duplicate,
      // afterwards the face owns it.
      duplicate.release();
      continue;
    }
    // The temporary face holds the duplicate and goes with it on every
    // exit.
    const auto temporary = std::make_unique<ZYLSubdConfusedFace>(GetSupportSurface());
    ZYLSubdConfusedFaceLinkLoop(temporary.get(), duplicate.get(), location, orientation, __LINE__);
    ZYLSubdConfusedLoop* held = duplicate.release();
    // Must be declared after the temporary face. Locals are destroyed in reverse order, so on a
    // raise the loop's limits go while the loop still exists.
    ZYLSubdConfusedFaceDuplicated made(held);
    RelimitConfusedLoop(held);
    // On success SelectConfusedLoop has taken the kept edges out of the loop, so the temporary
    // face can delete the empty loop at the end of this pass without touching them.
    made.Keep();
    loop->UpdateTouched();
    // A touch on the surface's loop is passed to the first loop of the partner's container. A
    // partner without a container is passed over; a container that is not a face, or has no loop,
    // raises.
    if (loop->GetFlags() & ZYLKRNObject::FlagTouched) {
      ZYLSubdFace* partner = GetConfusedFace();
      if (!partner) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
      if (ZYLSubdOccurence* container = partner->GetContainer()) {
        auto* face = dynamic_cast<ZYLSubdFace*>(container);
        ZYLCXLoop* first = face ? face->GetFirstLoop() : nullptr;
        if (!first) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
        first->SetTouched(1);
      }
    }
  }
  // Comes once, after the last surface loop: RelimitConfusedLoop hermetises this face's own loops
  // on each pass and does not open them again.
  Dishermetise();
  if (_complete == ZYLSubdTrue) {
    auto* partner = dynamic_cast<ZYLSubdConfusedFace*>(GetConfusedFace());
    if (!partner) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
    // The new boundary is mirrored on the partner before this face is listed as a result, so
    // whoever reads the results finds a pair that matches.
    partner->ReportConfusedFace(this);
    if (results) results->Add(this);
    // The face now has loops of its own, so the next surface must trim against them instead of
    // adding its loops whole.
    _complete = ZYLSubdFalse;
    return ZYLSubdStatusKept;
  }
  HomogenizeCuttings();
  // Has to come before Disconnect, while the limit edges can still be reached through this face's
  // loops.
  if (IsTouched() == ZYLSubdFalse) UnlinkFlattened();
  return Disconnect(results);
}

void ZYLSubdConfusedFace::RelimitConfusedLoop(ZYLSubdConfusedLoop* loop) {
  // Only for a face with a boundary; a complete face takes the duplicates whole and never comes
  // here.
  if (_complete != ZYLSubdFalse) ZYLSubdConfusedFaceRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (!loop) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  // The order is fixed: both sides are hermetised, intersected, then the loop is opened, its
  // cuttings are evened out and it is cut. Only then is each edge wholly on one side of the
  // boundary, so that its position can be propagated and used for the selection.
  loop->Hermetise();
  for (ZYLCXLoop* own : ZYLSubdConfusedFaceRequiredLoops(this, __LINE__)) {
    own->Hermetise();
    own->IntersectTopology(loop);
  }
  loop->Dishermetise();
  loop->HomogenizeCuttings();
  loop->Disconnect();
  loop->PropagatePositionVs2DDisconnector();
  SelectConfusedLoop(loop);
}

void ZYLSubdConfusedFace::SelectConfusedLoop(ZYLSubdConfusedLoop* loop) {
  const std::vector<ZYLSubdConfusionLimitEdge*> edges = loop->RetrieveLimitEdges();
  for (ZYLSubdConfusionLimitEdge* edge : edges) {
    ZYLSubdPosition position = ZYLSubdPosUnset;
    // The value returned is dropped on purpose of the walk below, which reads the position that
    // the edge itself carries.
    Position(edge, position);
  }
  // Every position is known before any edge leaves the loop.
  for (ZYLSubdConfusionLimitEdge* edge : edges) {
    // In and boundary edges are kept, out edges are destroyed; an edge still without one of these
    // positions raises while the loop is intact.
    const ZYLSubdPosition position = edge->GetPropagatedPositionVs2DDisconnector();
    if (position != ZYLSubdPosIn && position != ZYLSubdPosBoundary && position != ZYLSubdPosOut)
      ZYLSubdConfusedFaceRaise(ZYLSubdErrInvalidPosition, __LINE__);
  }
  // The kept edges leave the ring (their limits hold them); the dropped
  // ones go, the first edge last. Should a destruction stop, the edges
  // already kept are in no ring the clean-up walks, and a limit never
  // frees its edges: they go with the stop.
  struct KeptEdges {
    std::vector<ZYLSubdConfusionLimitEdge*> edges;
    bool done = false;
    ~KeptEdges() {
      if (done) return;
      for (ZYLSubdConfusionLimitEdge* edge : edges) {
        // Isolate may raise, and this is a destructor, so the error is kept in and the edge is
        // still deleted.
        ZYLSubdQuietly([edge] { edge->Isolate(); });
        delete edge;
      }
    }
  } kept;
  ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
  // Counts down without going below zero in an unsigned type: with three edges the body sees i =
  // 2, 1, 0, and with none it does not run.
  for (size_t i = edges.size(); i-- > 0;) {
    ZYLSubdConfusionLimitEdge* edge = edges[i];
    loop->RemoveEdge(edge);
    if (edge->GetPropagatedPositionVs2DDisconnector() == ZYLSubdPosOut) {
      // Out of the ring nothing else frees it: it goes even when its
      // destruction stops.
      const std::unique_ptr<ZYLSubdConfusionLimitEdge> owned(edge);
      edge->Destroy(nullptr);
    } else {
      kept.edges.push_back(edge);
    }
  }
  // From here the limits hold the kept edges for good, and the clean-up above must leave them
  // alone.
  kept.done = true;
  // The first edge has left the ring and may have been deleted, so the loop must stop naming it.
  if (first) loop->SetFirstEdge(nullptr);
}

void ZYLSubdConfusedFace::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  // The other topology knows its own kind, so it is asked to position itself against this face and
  // the answer is handed back.
  position = other->IsPositionnedByConfusedFace(this);
}

ZYLSubdPosition ZYLSubdConfusedFace::IsPositionnedByFaceSurface(ZYLSubdOccurence* by) {
  auto* surface = dynamic_cast<ZYLSubdFaceSurface*>(by);
  if (!surface) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdPosition position = ZYLSubdPosUnset;
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains())) {
    const ZYLSubdPosition own = ZYLSubdConfusedFaceConfused(loop, __LINE__)->IsPositionnedByFaceSurface(surface);
    // The loops must agree, and an unknown answer gives way to a known one: unknown, in, unknown
    // gives in, while in followed by out raises.
    if (position == ZYLSubdPosUnset || position == ZYLSubdPosUnknown)
      position = own;
    else if (own != ZYLSubdPosUnknown && own != position)
      ZYLSubdConfusedFaceRaise(ZYLSubdErrInvalidPosition, __LINE__);
  }
  // Geometry is consulted only when no loop could tell. The list has a first element here, because
  // unknown can only have come from a loop; a face without loops stays unset and is refused below.
  if (position == ZYLSubdPosUnknown) {
    ZYLCXLoop* first = ZYLSubdFaceSurfaceLoops(GetDomains()).front();
    position = surface->MathematicalCalculatePosition(first);
  }
  // Only a face inside is filed as content of the surface, together with its boundary. For a face
  // outside, no link is made.
  if (position == ZYLSubdPosIn) {
    surface->LinkIsoDimContent(this);
    LinkBoundaryContainers(surface);
  } else if (position != ZYLSubdPosOut) {
    ZYLSubdConfusedFaceRaise(ZYLSubdErrInvalidPosition, __LINE__);
  }
  if (GetSubdDebug()->GetScar() && position == ZYLSubdPosIn) {
    const std::string label = "CF/" + std::to_string(ZYLSubdConfusedFaceTag(surface->GetClass()));
    VisuFace(label.c_str(), ZYLSubdConfusedFaceScarGarbage, 0, 0, 0);
  }
  return position;
}

void ZYLSubdConfusedFace::LinkBoundaryContainers(ZYLSubdFaceSurface* surface) {
  for (ZYLCXLoop* loop : ZYLSubdConfusedFaceRequiredLoops(this, __LINE__))
    ZYLSubdConfusedFaceConfused(loop, __LINE__)->LinkBoundaryContainers(surface);
}

void ZYLSubdConfusedFace::HomogenizeCuttings() {
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains())) loop->HomogenizeCuttings();
}

void ZYLSubdConfusedFace::AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                               ZYLSubdArrayIntersectionVertexP* vertices) {
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains()))
    ZYLSubdConfusedFaceConfused(loop, __LINE__)->AddConnectorsAndBars(connectors, bars, vertices);
}

namespace {

void ZYLSubdConfusedFaceDumpPieces(const char* title, ZYLSubdArrayOccurenceP* pieces, int32_t from) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << title << "\n";
  for (int32_t i = from; pieces && i < pieces->GetCount(); ++i)
    if (ZYLSubdOccurence* piece = (*pieces)[i]) piece->SubdDump();
  out << "\n";
}

}  // namespace

ZYLSubdStatus ZYLSubdConfusedFace::DisconnectInterior(ZYLSubdArrayOccurenceP* results) {
  if (!results) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  // The array may already hold pieces of other faces. With 3 entries before and 2 pieces cut here,
  // the new ones are at 3 and 4, and only those are reported and dumped.
  const int32_t before = results->GetCount();
  const ZYLSubdStatus status = CutSelfOnEdges(results);
  const bool dump = GetSubdDebug()->GetDump() != 0;
  if (dump)
    ZYLSubdConfusedFaceDumpPieces("Resultats ZYLSubdConfusedFace::DisconnectInterior AVANT REPORT :", results, before);
  if (status == ZYLSubdStatusReplaced) {
    auto* partner = dynamic_cast<ZYLSubdConfusedFace*>(GetConfusedFace());
    if (!partner) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
    for (int32_t i = before; i < results->GetCount(); ++i) {
      auto* piece = dynamic_cast<ZYLSubdConfusedFace*>((*results)[i]);
      if (!piece) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
      // Each piece gets its own counterpart. An incomplete partner is cloned every time, so it
      // must stay alive and in its container until the last piece is done.
      partner->ReportConfusedFace(piece);
    }
    if (partner->IsModifiable() != ZYLSubdTrue) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
    // Its clones have taken its place, so the old partner leaves its links and is deleted; this
    // face is not deleted here.
    partner->Isolate();
    delete partner;
  } else if (status != ZYLSubdStatusKept) {
    ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  }
  if (dump)
    ZYLSubdConfusedFaceDumpPieces("Resultats ZYLSubdConfusedFace::DisconnectInterior APRES REPORT :", results, before);
  return status;
}

ZYLSubdStatus ZYLSubdConfusedFace::RedressGeomVsTopo(ZYLSubdOccurence* first, ZYLSubdOccurence* second) {
  const bool dump = GetSubdDebug()->GetDumpEdge() != 0;
  if (dump) ZYLKRNOutput::GetStandardOutput() << "CF Relimitee " << "\n";
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains())) {
    for (ZYLSubdConfusionLimitEdge* edge : ZYLSubdConfusedFaceConfused(loop, __LINE__)->RetrieveLimitEdges()) {
      if (dump) edge->SubdDumpEdge("");
      ZYLSubdIntersectionEdge* limit = edge->GetLimit();
      if (!limit) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
      limit->RedressGeomVsTopo(first, second);
    }
  }
  // Only the geometry of the limits is adjusted, and no face is cut or replaced, so the status is
  // the same for any input.
  return ZYLSubdStatusKept;
}

void ZYLSubdConfusedFace::ReportConfusedFace(ZYLSubdConfusedFace* face) {
  const ZYLSubdBoolean relative = RetrieveConfusionRelativeOri();
  // Taken from the boundary as it is before the report adds loops to it. A face without domains
  // has no box, and the loops are then reported with null.
  ZYLSubdBoundingBox* box = GetDomains().Size() > 0 ? CalculateBoxOnSupport() : nullptr;
  const std::vector<ZYLCXLoop*> loops = ZYLSubdConfusedFaceRequiredLoops(face, __LINE__);
  // Every loop is checked before the flag is cleared or a clone is made, so a bad loop leaves this
  // face unchanged.
  for (ZYLCXLoop* loop : loops) {
    ZYLSubdConfusedFaceConfused(loop, __LINE__);
    ZYLSubdConfusedFaceCheckLocation(loop->GetLocation(), __LINE__);
  }
  ZYLSubdConfusedFace* target = this;
  if (_complete == ZYLSubdTrue) {
    // A complete face has no boundary yet and receives the loops itself. Clearing the flag makes
    // any later report go to a clone.
    _complete = ZYLSubdFalse;
  } else if (_complete == ZYLSubdFalse) {
    std::unique_ptr<ZYLSubdOccurence> clone(CloneSelf());
    target = static_cast<ZYLSubdConfusedFace*>(clone.get());
    try {
      face->LinkConfusedFace(target, relative);
    } catch (...) {
      // CloneSelf may already have placed the clone in the container, so it must be unlinked
      // before the unique pointer deletes it.
      target->Isolate();
      throw;
    }
    clone.release();
  } else {
    ZYLSubdConfusedFaceRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  for (ZYLCXLoop* loop : loops) {
    std::unique_ptr<ZYLCXLoop> made(target->CloneBoundary());
    auto* boundary = made->GetConfusedLoop();
    // The two faces may be turned against each other: a loop at -1 under a relative orientation of
    // -1 is linked at 1, and under 1 it stays at -1.
    const auto orientation = ZYLSubdOrientationProduct(loop->GetOriVsFace(), relative);
    ZYLSubdConfusedFaceLinkLoop(target, boundary, loop->GetLocation(), orientation, __LINE__);
    made.release();
    // Filled after the target owns it, so if the filling raises, the loop stays with its face.
    boundary->ReportConfusedLoop(loop->GetConfusedLoop(), box);
  }
}

void ZYLSubdConfusedFace::BuildCutEdges(ZYLSubdIntersectionEdge* edge, ZYLSubdBoundingEdge** left,
                                        ZYLSubdBoundingEdge** right) {
  // Turns an edge found inside this face into a cut through it: the edge gets two limits on the
  // same curve with the same ends, one for each side, and then moves from this face to its
  // container.
  if (!edge) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingVertex* start = edge->GetStart();
  ZYLSubdBoundingVertex* end = edge->GetEnd();
  ZYLCXCell* startClass = start ? start->GetClass() : nullptr;
  ZYLCXCell* endClass = end ? end->GetClass() : nullptr;
  if (!startClass || !endClass) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  // Every refusal before the first change.
  const short orientation = edge->GetOriVsClass();
  if (orientation != 1 && orientation != -1) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  // The edge must be content of this face, since it is unlinked from it further down.
  if (edge->GetContainer() != this) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdBoolean relative = RetrieveConfusionRelativeOri();
  // The right side is given the negated value, so only 1 and -1 make sense: 1 on the left gives -1
  // on the right.
  if (relative != ZYLSubdTrue && relative != ZYLSubdFalse) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  ZYLPointOnEdgeCurve* from = start->ReturnPOEC();
  ZYLPointOnEdgeCurve* to = end->ReturnPOEC();
  if (!from || !to) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  for (int type = 0; type < ZYLSubdIntersectionEdge::NbConfusionLimits; ++type) {
    const auto slot = static_cast<ZYLSubdConfusionLimitType>(type);
    // Limits left from an earlier step are removed from every slot first, so the new pair does not
    // replace them without freeing them.
    if (ZYLSubdConfusionLimitEdge* old = edge->GetConfusionLimitEdgeFromType(slot)) {
      old->Isolate();
      delete old;
    }
  }
  auto l = std::make_unique<ZYLSubdConfusionLimitEdge>(edge->GetSupportCurve(), from, to);
  auto r = std::make_unique<ZYLSubdConfusionLimitEdge>(edge->GetSupportCurve(), from, to);
  l->SetOriVsClass(orientation);
  r->SetOriVsClass(orientation);
  edge->LinkLeftConfusionLimit(l.get(), relative);
  edge->LinkRightConfusionLimit(r.get(), static_cast<ZYLSubdBoolean>(-relative));
  // Each limit has end vertices of its own, made from the same two points, so four occurrences are
  // registered with the two vertex classes.
  startClass->LinkOccurence(l->GetStart());
  startClass->LinkOccurence(r->GetStart());
  endClass->LinkOccurence(l->GetEnd());
  endClass->LinkOccurence(r->GetEnd());
  UnlinkLowerDimContent(edge);
  // The edge passes to the face's container; without one it is left on its own, with no container
  // and dimension 0.
  if (_container) {
    _container->LinkLowerDimContent(edge);
  } else {
    edge->SetContainer(nullptr);
    edge->SetContainerDimension(0);
  }
  // Either output may be null when the caller does not need that side.
  if (left) *left = l.get();
  if (right) *right = r.get();
  l.release();
  r.release();
}

void ZYLSubdConfusedFace::CloseBoundary() {
  // The partner's loops are closed first, and a face of the pair without loops raises.
  if (ZYLSubdFace* partner = GetConfusedFace())
    for (ZYLCXLoop* loop : ZYLSubdConfusedFaceRequiredLoops(partner, __LINE__)) loop->CloseBoundary();
  for (ZYLCXLoop* loop : ZYLSubdConfusedFaceRequiredLoops(this, __LINE__)) loop->CloseBoundary();
}

void ZYLSubdConfusedFace::VisuFace(const char* name, int colour, int red, int green, int blue) {
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(static_cast<short>(colour));
  Visu(red, green, blue);
  ZYLKRNActivateDebug debug(name);
  debug.CheckPoint(name);
  // The drawing is flushed after the checkpoint, so it is still there when the checkpoint is
  // reached.
  garbage->Flush();
}

// --- export

ZYLSubdFaceSurface* ZYLSubdConfusedFace::ExportFaceSurface(ZYLBody* body) {
  if (!body) ZYLSubdConfusedFaceMissing(__LINE__);
  ZYLFace* face = body->CreateFace();
  if (!face) ZYLSubdConfusedFaceMissing(__LINE__);
  auto* impl = dynamic_cast<ZYLCXFace*>(face->GetImpl());
  // A half-built face leaves the body on every exit but success.
  ZYLSubdConfusedFaceExport made(impl);
  if (!impl || !impl->GetSubdFace()) ZYLSubdConfusedFaceMissing(__LINE__);
  ZYLSurface* surface = GetSupportSurface();
  if (!surface) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  face->SetSurface(surface, 1);
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains())) {
    ZYLSubdConfusedLoop* confused = ZYLSubdConfusedFaceConfused(loop, __LINE__);
    const short e = loop->GetOriVsFace();
    ZYLLoop* made_loop = body->CreateLoop(loop->GetLocation());
    if (!made_loop) ZYLSubdConfusedFaceMissing(__LINE__);
    auto* loopImpl = dynamic_cast<ZYLCXLoop*>(made_loop->GetImpl());
    if (!loopImpl) ZYLSubdConfusedFaceMissing(__LINE__);
    // Registered as soon as it exists, so a raise while its edges are being added gives it back as
    // well.
    made.AddLoop(loopImpl);
    face->AddDomain(made_loop);
    for (ZYLSubdConfusionLimitEdge* edge : confused->RetrieveLimitEdges()) {
      auto* cell = dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass());
      ZYLCell* cellItf = cell ? cell->GetCellInterface() : nullptr;
      if (!cellItf) ZYLSubdConfusedFaceMissing(__LINE__);
      const short geometry = cell->GetGeometryOrientation();
      if (geometry != 1 && geometry != -1) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
      // The sign under which the edge bounds the loop is a product of four: edge against class,
      // geometry of the cell, edge in its domain, and loop against face. For example -1, 1, 1 and
      // -1 give 1.
      const int g = ZYLSubdOrientationProduct(
          ZYLSubdOrientationProduct(ZYLSubdOrientationProduct(edge->GetOriVsClass(), geometry),
                                    edge->GetOriVsEdgeDomain()),
          e);
      if (g != 1 && g != -1) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
      // The edge's own curve serves only when it lies on the very surface being exported;
      // otherwise it is looked up on the face that holds the limit.
      ZYLPCurve* pcurve = edge->ReturnSurface() == surface ? edge->ReturnPCurve() : nullptr;
      if (!pcurve) {
        auto* own = dynamic_cast<ZYLCXFace*>(_container ? _container->GetClass() : nullptr);
        if (!own || !own->GetCellInterface()) ZYLSubdConfusedFaceMissing(__LINE__);
        ZYLSubdIntersectionEdge* limit = edge->GetLimit();
        if (!limit) ZYLSubdConfusedFaceMissing(__LINE__);
        ZYLSubdOccurence* holder = limit->GetContainer();
        // A limit absorbed by a confused edge may have no container of its own, and then the
        // container of that confused edge is used.
        if (!holder && limit->GetConfusedEdge()) holder = limit->GetConfusedEdge()->GetContainer();
        auto* limitFace = dynamic_cast<ZYLCXFace*>(holder ? holder->GetClass() : nullptr);
        if (!limitFace || !limitFace->GetCellInterface()) ZYLSubdConfusedFaceMissing(__LINE__);
        pcurve = cell->GetGeometryOnFace(limitFace, 2, nullptr, nullptr, nullptr);
        // The surfaces are compared as objects: a curve on another surface of the same shape is
        // refused, because its parameters could differ.
        if (!pcurve || pcurve->GetSurface() != surface) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
      }
      // The cell is added to the loop first, and its curve is then attached under the same sign,
      // so topology and geometry agree.
      face->AddBoundingCell(cellItf, static_cast<short>(g), made_loop);
      cell->SetGeometryOnFace(impl, static_cast<short>(g), pcurve, nullptr, nullptr);
    }
    // Closed only when all the edges of the loop are in.
    loopImpl->Close();
  }
  // Reached only after every loop is closed; from here on the body keeps the face and its loops.
  made.Keep();
  return impl->GetSubdFace();
}
