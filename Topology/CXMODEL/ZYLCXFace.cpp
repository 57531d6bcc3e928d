// The face's own services: its domains, its bounding cells with their
// geometry, its surface and orientation, its shells by side, its boxes
// (kept by its subdivision face), normal, centre and area.
#include <memory>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXIterators.h"
#include "ZYLCXScanner.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoTypes.h"
#include "ZYLKRNError.h"
#include "ZYLMathError.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const FaceSource = ZYLCX_SOURCE("Face");

[[noreturn]] void NullPointer(int line) {
  ZYLThrowOnNullPointer(FaceSource, line);
  // The platform's report may return: the caller gets the missing-object
  // error then.
  ZYLTopObjInternalRaise(ZYLTopErrMissingObject, FaceSource, line);
}

// A null geometry passes through as null, so callers test the object once and treat no geometry
// like geometry of another kind.
ZYLKRNObject* KRN(ZYLGeometry* geometry) { return geometry ? ZYLKRNObject::FromInterface(geometry) : nullptr; }

}  // namespace

// Two kinds of domain are taken, both bounding something of dimension 2: a loop (low dimension 1)
// and a vertex in face. Everything is checked before AddDomainImpl links the domain, and a domain
// that is neither kind raises at the end.
void ZYLCXFace::AddDomain(ZYLDomain* domain) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "FaceAddDomain", 1);
  if (!domain) NullPointer(556);
  auto* impl = dynamic_cast<ZYLCXDomain*>(domain->GetImpl());
  if (!impl) NullPointer(558);
  if (impl->GetHighDimension() != 2) ZYLTopObjInternalRaise(0x20003, FaceSource, 561);
  if (impl->GetLocation() == 3) ZYLTopObjInternalRaise(ZYLTopErrImpossible, FaceSource, 567);
  if (impl->GetLowDimension() == 1) {
    auto* loop = static_cast<ZYLCXEdgeDomain*>(impl);
    const short orientation = loop->GetOriVsFace();
    if (orientation != 1 && orientation != -1) ZYLTopObjInternalRaise(ZYLTopErrUnavailable, FaceSource, 575);
    // Location 1 makes the outer loop, any other an inner one.
    const short location = impl->GetLocation() == 1 ? short{1} : short{-1};
    // The location is written only when it differs: a loop that comes with location 2 becomes -1,
    // and one that comes with 1 keeps it.
    if (impl->GetLocation() != location) impl->SetLocation(location);
    AddDomainImpl(impl);
    return;
  }
  if (impl->GetType() == ZYLCXVertexInFace::TypeNumber) {
    // Unlike a loop, whose location is corrected above, a vertex in face must already carry
    // location 2.
    if (impl->GetLocation() != 2) ZYLTopObjInternalRaise(ZYLTopErrImpossible, FaceSource, 586);
    // The located domains live in the subdivision face.
    if (!_subdFace) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 590);
    AddDomainImpl(impl);
    return;
  }
  ZYLTopObjInternalRaise(ZYLTopErrImpossible, FaceSource, 596);
}

void ZYLCXFace::RemoveDomain(ZYLDomain* domain) {
  if (!domain) NullPointer(605);
  auto* impl = dynamic_cast<ZYLCXDomain*>(domain->GetImpl());
  if (!impl) NullPointer(607);
  RemoveDomainImpl(impl);
}

// Links a cell into one of the face's domains, and first gives the domain to the face through
// AddDomain if it is not there yet. An edge goes into a loop and may bring its p-curve; a vertex
// goes into a vertex in face and may bring its point on surface. Geometry of another kind is
// ignored and the cell is linked without it.
void ZYLCXFace::AddBoundingCellImpl(ZYLCXCell* cell, short orientation, ZYLCXDomain* domain, ZYLGeometry* geometry) {
  if (!cell) NullPointer(320);
  if (!domain) NullPointer(321);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "FaceAddBoundingCell", 1);
  const short dimension = cell->GetLowDimension();
  if (dimension != 0 && dimension != 1) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, FaceSource, 330);
  if (domain->GetHighDimension() != 2) ZYLTopObjInternalRaise(0x20003, FaceSource, 332);
  if (dimension != domain->GetLowDimension()) ZYLTopObjInternalRaise(0x20003, FaceSource, 336);
  // The bodies are compared only when the face is active in one; a face with no active body takes
  // a domain from elsewhere.
  if (GetActiveBody() && domain->GetActiveBody() != GetActiveBody())
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, FaceSource, 339);
  if (dimension == 1) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(cell);
    auto* loop = domain->GetType() == ZYLCXLoop::TypeNumber ? static_cast<ZYLCXEdgeDomain*>(domain) : nullptr;
    if (!edge || !loop) return;
    ZYLKRNObject* object = KRN(geometry);
    auto* pcurve = object && object->IsATypeOf(ZYLGeoCode::PCurve) ? dynamic_cast<ZYLPCurve*>(object) : nullptr;
    // Every check of the p-curve before the edge is linked: a refusal
    // leaves the loop as it was.
    short s = 1;
    if (pcurve) {
      ZYLSurface* surface = GetSurface(nullptr);
      // The p-curve must lie on the very surface object of the face, as pointers are compared. A
      // face that has no support yet skips this test.
      if (surface && pcurve->GetSurface() != surface) ZYLTopObjInternalRaise(ZYLTopErrInvalid, FaceSource, 362);
      short curveOrientation = 2;
      ZYLEdgeCurve* curve = edge->GetCurve(&curveOrientation);
      // s tells whether the p-curve runs with the edge's curve. Only an answer of 1 gives 1; an
      // edge without a curve gives -1, like an opposed one.
      s = (curve && curve->GetOrientation(pcurve) == 1) ? short{1} : short{-1};
    }
    // The loop takes the domain when it is not yet the face's.
    if (GetDomainsOrNone()[domain] < 0) AddDomain(domain->GetDomainInterface());
    ZYLSubdEdgeCurve* use = loop->AddEdgeImpl(edge, orientation);
    if (!pcurve || !use) return;
    use->SetSupportCurve(pcurve);
    const short c = use->GetOriVsClass();
    // The use's orientation against its edge is combined with that of the p-curve against the
    // edge's curve. With c = -1 and s = -1 the product is 1 and the use stays; with c = 1 and s =
    // -1 it is -1 and the use is inverted. The unknown value 2 is kept out of the product, since 2
    // times -1 would give -2, and it raises below.
    const short r = c == 2 ? short{2} : static_cast<short>(c * s);
    if (r == -1)
      ZYLCXEdge::InvertSubdEdge(use);
    else if (r != 1)
      ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, FaceSource, 380);
    return;
  }
  // A vertex has no direction along a face, so only orientation 0 is accepted here.
  if (orientation != 0) ZYLTopObjInternalRaise(ZYLTopErrUnknownOrientation, FaceSource, 393);
  auto* vertex = dynamic_cast<ZYLCXVertex*>(cell);
  auto* vif = dynamic_cast<ZYLCXVertexInFace*>(domain);
  if (!vertex || !vif) return;
  ZYLKRNObject* object = KRN(geometry);
  auto* point = object && object->IsATypeOf(ZYLGeoCode::PointOnSurface) ? dynamic_cast<ZYLPointOnSurface*>(object)
                                                                        : nullptr;
  // GetGeometry is used because it answers null where GetSurface would raise. A face without a
  // support therefore refuses a point that names a surface, while the edge branch lets a p-curve
  // through in that case.
  if (point && static_cast<ZYLGeometry*>(point->GetSurface()) != GetGeometry(nullptr)) {
    // The error is built by hand because it carries two text parameters, which the usual raise
    // call with its id, source and line has no place for.
    auto* error = new ZYLTopObjInternalError(ZYLTopErrInvalid);
    const char* const parameters[] = {"AddBoundingCell", "ZYLCXFace"};
    error->SetNLSParameters(2, parameters);
    ZYLTopRaise(error, FaceSource, 406);
  }
  if (GetDomainsOrNone()[domain] < 0) AddDomain(domain->GetDomainInterface());
  // A vertex already held by the domain stays; the point on surface is set in either case.
  if (!vif->GetVertex()) vif->AddCellImpl(vertex, 1);
  if (point) vif->SetPointOnSurface(point);
}

// Takes out one use of an edge: the first found, going through the loops in domain order and
// through the edge's occurrences within each. An edge used twice by the face, such as a seam,
// needs two calls. A null cell, a vertex or an edge foreign to the face changes nothing.
void ZYLCXFace::RemoveBoundingCellImpl(ZYLCXCell* cell, short) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "FaceRemoveBoundingCell", 1);
  auto* edge = dynamic_cast<ZYLCXEdge*>(cell);
  if (!edge) return;
  // The uses of the edge in the loops of this face.
  const ZYLCXLocatedDomains& domains = GetDomainsOrNone();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    if (!domain || domain->GetType() != ZYLCXLoop::TypeNumber) continue;
    auto* loop = static_cast<ZYLCXEdgeDomain*>(domain);
    for (int32_t k = 0; k < edge->GetNbOccurences(); ++k) {
      auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(edge->GetOccurence(k));
      if (use && use->RetrieveEdgeDomain() == loop) {
        loop->RemoveUse(use);
        // Leaving at once means that neither index is used again after the removal has changed
        // what the two loops walk over.
        return;
      }
    }
  }
}

// Without a subdivision face this answers null and leaves orientation unwritten, where GetSurface
// raises. Callers that only want to compare or probe use this one.
ZYLGeometry* ZYLCXFace::GetGeometry(short* orientation) const {
  if (!_subdFace) return nullptr;
  if (orientation) *orientation = _orientation;
  return _subdFace->GetSupportSurface();
}

ZYLSurface* ZYLCXFace::GetSurface(short* orientation) const {
  if (!_subdFace) NullPointer(633);
  if (orientation) *orientation = _orientation;
  return _subdFace->GetSupportSurface();
}

void ZYLCXFace::SetGeometry(ZYLGeometry* geometry, short orientation) {
  ZYLKRNObject* object = KRN(geometry);
  auto* surface = object && object->IsATypeOf(ZYLGeoCode::Surface) ? dynamic_cast<ZYLSurface*>(object) : nullptr;
  // A null geometry ends here too, so this method cannot be used to take the support away.
  if (!surface) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, FaceSource, 733);
  SetSurface(surface, orientation);
}

void ZYLCXFace::SetSurface(ZYLSurface* surface, short orientation) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "FaceSetSurface", 1);
  if (!_subdFace) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 759);
  ZYLSurface* current = _subdFace->GetSupportSurface();
  if (surface != current) {
    // Checked before the surface is attached, so that a bad orientation cannot leave the new
    // surface paired with the old orientation. When the surface is unchanged,
    // SetGeometryOrientation makes the same check.
    if (orientation != 1 && orientation != -1) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 665);
    // The new support is held before the old one goes: a refusal leaves
    // the face as it was.
    _subdFace->AttachSurface(surface);
  }
  if (orientation != _orientation) SetGeometryOrientation(orientation);
}

// A change of sign turns the loops and the shell records along with the stored value, so that they
// keep their meaning against the face. Setting 1 on a face that already has 1 skips the turning
// and only performs the last two steps.
void ZYLCXFace::SetGeometryOrientation(short orientation) {
  if (!_subdFace) NullPointer(657);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "FaceSetGeometryOrientation", 1);
  if (orientation != 1 && orientation != -1) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 665);
  if (orientation == -_orientation) {
    const ZYLCXLocatedDomains& domains = GetDomainsOrNone();
    for (int32_t i = 0; i < domains.Size(); ++i) {
      ZYLCXDomain* domain = nullptr;
      short location = 0;
      domains.Access(i, domain, location);
      if (domain && domain->GetType() == ZYLCXLoop::TypeNumber) static_cast<ZYLCXEdgeDomain*>(domain)->Invert();
    }
    // This goes together with the new value of _orientation. A shell on the left at orientation 1
    // stands on the right once the sides have turned, and GetShell(1) at orientation -1 looks on
    // the right, so it still finds the same shell.
    InvertShell();
  }
  // The generation is raised with each write of _orientation, here as in
  // SetGeometryOrientationFrom; a new place that writes the field needs the same pair.
  ZYLCXLinkGeneration::Raise();
  _orientation = orientation;
}

// Copies the value alone. Loops and shells are not turned, as SetGeometryOrientation would do, so
// they must already agree with the orientation of other.
void ZYLCXFace::SetGeometryOrientationFrom(const ZYLCXFace* other) {
  if (!other) return;
  ZYLCXLinkGeneration::Raise();
  _orientation = other->_orientation;
}

void ZYLCXFace::InvertShell() {
  if (!_subdFace) ZYLSubdInternalRaise(ZYLSubdErrAbort, FaceSource, 697);
  // Every shell record of the face turns round; the shells' own stored
  // orientations follow, and so do the face's sides.
  ShellUses().InvertOrientations(this);
  // The orientation against a skin that shares the face turns too (an
  // unknown one stays unknown); the orientation against the face itself
  // does not change.
  if (_subdFace->GetShared()) {
    const ZYLSubdBoolean shared = _subdFace->GetOriVsShared();
    if (shared == ZYLSubdTrue || shared == ZYLSubdFalse)
      _subdFace->SetOriVsShared(shared == ZYLSubdTrue ? ZYLSubdFalse : ZYLSubdTrue);
  }
}

void ZYLCXFace::InvertShellUse(ZYLCXShell* shell, short orientation) { ShellUses().InvertOri(shell, orientation, 1); }

// The side is given against the face and the shells are kept by left and right, so _orientation
// translates: at -1, side -1 is the left shell and side 1 the right. Any other side raises, while
// a side without a shell gives whatever the subdivision face holds there.
ZYLCXShell* ZYLCXFace::GetShell(short side) const {
  if (!_subdFace) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 289);
  if (side == _orientation) return _subdFace->GetLeftShell();
  if (side == -_orientation) return _subdFace->GetRightShell();
  ZYLTopObjInternalRaise(ZYLTopErrInvalid, FaceSource, 300);
}

// Builds the union of the loops' parameter boxes. A false answer means that no loop gave a box or
// that some use has no p-curve; limits may then already hold part of the union, so it is to be
// read only after true.
bool ZYLCXFace::LoopsParameterBox(ZYLSurLimits& limits) const {
  bool any = false;
  const ZYLCXLocatedDomains& domains = GetDomainsOrNone();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    if (!domain || domain->GetType() != ZYLCXLoop::TypeNumber || !static_cast<ZYLCXEdgeDomain*>(domain)->GetFirstEdge())
      continue;
    // Without p-curves the loop has no parameter box: nor has the face.
    auto* loop = static_cast<ZYLCXEdgeDomain*>(domain);
    // One walk round the ring (a position asked walks from its start).
    ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
    ZYLSubdBoundingEdge* use = first;
    do {
      if (!use->RetrievePCurve()) return false;
      use = use->GetNextInEdgeDomain();
    } while (use && use != first);
    ZYLSubdBoundingBox* box = domain->CalculateBoxOnSupport();
    ZYLSubdBoundingBoxUV* loopUV = box ? box->GetUV() : nullptr;
    if (!loopUV) continue;
    ZYLSurParam low, high;
    loopUV->GetGeometricBox()->GetLow(low);
    loopUV->GetGeometricBox()->GetHigh(high);
    // The first loop seeds the union with its own low corner, so that whatever limits held on
    // entry does not count. A first box from (2, 3) to (5, 7) starts as the single point (2, 3)
    // and grows to u 2..5, v 3..7.
    if (!any) limits = ZYLSurLimits(low.GetParamU(), low.GetParamV(), low.GetParamU(), low.GetParamV());
    any = true;
    limits.AddInside(low);
    limits.AddInside(high);
  }
  return any;
}

// Expects a subdivision face; both callers check for it first. Null means that there is no support
// or that the loops give no parameter box.
const ZYLSurLimits* ZYLCXFace::KeptParameterBox() const {
  ZYLSurface* surface = _subdFace->GetSupportSurface();
  if (!surface) return nullptr;
  ZYLSubdBoundingBox* kept = _subdFace->GetBox();
  // A box made from the edges (no p-curves) has no parameter part: nor
  // has the face.
  if (kept && dynamic_cast<ZYLSubdBoundingBoxXYZ*>(kept)) return nullptr;
  auto* uv = kept ? kept->GetUV() : nullptr;
  if (!uv) {
    // Kept by the subdivision face until the face changes.
    ZYLSurLimits limits;
    if (!LoopsParameterBox(limits)) return nullptr;
    uv = new ZYLSubdBoundingBoxUV(limits, surface);
    _subdFace->SetBox(uv);
  }
  return uv->GetGeometricBox();
}

const ZYLSurLimits* ZYLCXFace::Get2DBoundingBox() const {
  if (!_subdFace) NullPointer(188);
  // In a boolean, or once a boolean keeps a box: the kept one.
  if (_subdFace->GetBox() || GetParameters()->GetSubdSession() == ZYLSubdTrue) return KeptParameterBox();
  if (!_subdFace->GetSupportSurface()) return nullptr;
  ZYLSurLimits limits;
  if (!LoopsParameterBox(limits)) return nullptr;
  // One object is reused for every answer outside a boolean, so the next call overwrites the
  // values behind a pointer handed out earlier. A caller that needs them longer must copy them.
  if (!_looseParameterBox)
    _looseParameterBox = std::make_unique<ZYLSurLimits>(limits);
  else
    *_looseParameterBox = limits;
  return _looseParameterBox.get();
}

const ZYLMathBox* ZYLCXFace::Get3DBoundingBox() const {
  if (!_subdFace) NullPointer(208);
  // Called for its effect, not its answer: when a parameter box can be made, it is left on the
  // subdivision face, where the next line picks it up.
  KeptParameterBox();
  ZYLSubdBoundingBox* box = _subdFace->GetBox();
  if (!box) {
    // No parameter box: the union of the boundary edges' boxes, kept the
    // same way.
    ZYLMathBox edges;
    ZYLListPtrZYLCell cells;
    GetBoundingCells(cells, 1);
    for (int i = 1; i <= cells.Size(); ++i)
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(cells[i]->GetImpl())) {
        ZYLMathBox edgeBox;
        edge->GetBoundingBox(edgeBox);
        edges.SetToUnion(edgeBox);
      }
    if (edges.IsEmpty()) ZYLSubdInternalRaise(ZYLSubdErrAbort, FaceSource, 211);
    box = new ZYLSubdBoundingBoxXYZ(edges);
    // From here on KeptParameterBox recognises the box by its type and answers null, so the face
    // has no parameter box until this one is dropped.
    _subdFace->SetBox(box);
  }
  ZYLSubdBoundingBoxXYZ* xyz = box->GetXYZ();
  if (!xyz) ZYLSubdInternalRaise(ZYLSubdErrAbort, FaceSource, 214);
  const ZYLMathBox* math = xyz->GetMathBox();
  if (!math) ZYLSubdInternalRaise(ZYLSubdErrAbort, FaceSource, 217);
  return math;
}

void ZYLCXFace::GetBoundingBox(ZYLMathBox& box) const {
  // A box asked outside a boolean is handed out, not kept: a subdivision
  // face holding a box is one a boolean is working on, and the next
  // boolean on this face makes its own.
  struct Forget {
    // Null when there is nothing to undo: a box was already kept, a boolean is running, or there
    // is no subdivision face. The choice is made before the box is computed, so an existing box is
    // never dropped here.
    ZYLSubdFaceSurface* face;
    ~Forget() {
      if (face) face->SetBox(nullptr);
    }
  } forget{_subdFace && !_subdFace->GetBox() && GetParameters()->GetSubdSession() != ZYLSubdTrue ? _subdFace.get()
                                                                                                   : nullptr};
  // The box is copied while the kept one still exists; the scope's destructor lets that one go
  // afterwards, and also when the computation raises.
  box = *Get3DBoundingBox();
}

void ZYLCXFace::ResetBoundingBox() {
  // The box in _looseParameterBox needs no reset, as Get2DBoundingBox computes it anew whenever it
  // answers with it.
  if (_subdFace) _subdFace->SetBox(nullptr);
}

// Adds up what the loops report. No sign is applied here for outer or inner loops, so it has to
// come with the loop's own area. Vertices in face are passed over, and a face without loops gives
// 0.
double ZYLCXFace::CalcArea() const {
  double area = 0.0;
  for (int32_t rank = 1; rank <= GetNbDomains(); ++rank) {
    ZYLDomain* domain = GetDomain(rank);
    auto* impl = domain ? dynamic_cast<ZYLCXEdgeDomain*>(domain->GetImpl()) : nullptr;
    if (impl && impl->GetLowDimension() == 1) area += impl->CalcArea();
  }
  return area;
}

unsigned char ZYLCXFace::EvalNormal(const ZYLSurParam& param, ZYLMathVector& normal, unsigned char) const {
  if (!_subdFace) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 834);
  ZYLSurface* surface = _subdFace->GetSupportSurface();
  if (!surface) ZYLTopObjInternalRaise(ZYLTopErrNullCell, FaceSource, 838);
  normal = surface->EvalNormal(param);
  // The surface knows nothing of the face's side: where the surface gives (0, 0, 1), a face with
  // orientation -1 answers (0, 0, -1).
  if (_orientation == -1) normal = -1.0 * normal;
  return 1;
}

// Takes the middle of the parameter box: for u 2..6 and v 0..1 that is (4, 0.5). It is the centre
// of the box, not of the area, so on a face with a hole or a concave outline it may lie off the
// face. A face without a parameter box raises.
void ZYLCXFace::EstimateCenterParam(ZYLSurParam& param) const {
  if (!_subdFace) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 873);
  if (!_subdFace->GetSupportSurface()) ZYLTopObjInternalRaise(ZYLTopErrNullCell, FaceSource, 877);
  const ZYLSurLimits* limits = Get2DBoundingBox();
  if (!limits) NullPointer(882);
  param.SetParam(0.5, 0.5, *limits);
}

void ZYLCXFace::EstimateCenter(ZYLMathPoint& center) const {
  if (!_subdFace) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 859);
  ZYLSurface* surface = _subdFace->GetSupportSurface();
  if (!surface) ZYLTopObjInternalRaise(ZYLTopErrNullCell, FaceSource, 863);
  ZYLSurParam param;
  EstimateCenterParam(param);
  center = surface->EvalPoint(param);
}

// Appends to list what the two faces share. Mode 1 asks for common edges only, 0 only for what
// lies below the edges, and -1 for both; the lower level also needs a depth above 1. The list is
// not emptied first, so results add to what it holds.
void ZYLCXFace::GetCommonBorderCellsImpl(ZYLCXCell* other, short depth, ZYLListPtrZYLCell& list, short mode) {
  if (!other || other->GetLowDimension() != 2) NullPointer(922);
  if (depth < 1) return;
  ZYLListPtrZYLCell mine;
  GetBoundingCells(mine, 1);
  // A face shares its whole border with itself. The vertices are appended edge by edge without a
  // test for repeats: a loop of four edges makes eight calls, two for each corner.
  if (other == this) {
    if (mode == 1 || mode == -1)
      for (int i = 1; i <= mine.Size(); ++i) list.Append(mine[i]);
    if (depth > 1 && mode <= 0)
      for (int i = 1; i <= mine.Size(); ++i) {
        // The static cast relies on GetBoundingCells having been asked for dimension 1, so that
        // every cell in the list is an edge.
        auto* edge = static_cast<ZYLCXEdge*>(dynamic_cast<ZYLCXCell*>(mine[i]->GetImpl()));
        if (!edge) continue;
        if (ZYLCXVertex* v = edge->GetStartVertex()) list.Append(v->GetCellInterface());
        if (ZYLCXVertex* v = edge->GetEndVertex()) list.Append(v->GetCellInterface());
      }
    return;
  }
  ZYLListPtrZYLCell theirs;
  other->GetBoundingCells(theirs, 1);
  if (mode == 1 || mode == -1) {
    ZYLListPtrZYLCell common;
    ZYLListPtrZYLCell::Intersection(mine, theirs, common);
    for (int i = 1; i <= common.Size(); ++i) list.Append(common[i]);
  }
  // Each edge of one face is paired with each edge of the other and the question passed on one
  // level down: four edges against six make 24 calls. A vertex where several edges meet can thus
  // be reported by more than one pair.
  if (depth > 1 && mode <= 0)
    for (int i = 1; i <= mine.Size(); ++i)
      for (int j = 1; j <= theirs.Size(); ++j) {
        auto* e1 = dynamic_cast<ZYLCXCell*>(mine[i]->GetImpl());
        auto* e2 = dynamic_cast<ZYLCXCell*>(theirs[j]->GetImpl());
        if (e1 && e2) e1->GetCommonBorderCellsImpl(e2, static_cast<short>(depth - 1), list, mode);
      }
}

// Depth 2 with mode -1 counts a common edge as well as whatever two edges share below that, so
// touching at a corner can be enough. A null face raises in the call.
unsigned char ZYLCXFace::IsConnectedTo(ZYLCXFace* other) {
  ZYLListPtrZYLCell list;
  GetCommonBorderCellsImpl(other, 2, list, -1);
  return list.Size() > 0 ? 1 : 0;
}

unsigned char ZYLCXFace::CheckBoundarySelfIntersection() {
  if (!_subdFace) ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, FaceSource, 1006);
  // The engine's current factory is the face's container's for the check
  // and the saved one again on every exit.
  struct FactoryScope {
    // With no factory set on entry this is null, and the exit then sets null again.
    ZYLGeoFactory* saved = IsFactorySet() ? GetFactory() : nullptr;
    ~FactoryScope() { SetFactory(saved); }
  } scope;
  ZYLCXBody* body = GetActiveBody();
  SetFactory(body && body->GetBodyInterface() ? body->GetBodyInterface()->GetFactory() : nullptr);
  // Only a definite true gives 1; an unknown answer is reported as 0, like false.
  return _subdFace->CheckBoundarySelfIntersection() == ZYLSubdTrue ? 1 : 0;
}

// Merge, Destroy and RetrieveContainer are refused for a face whatever the arguments.
void ZYLCXFace::Merge(ZYLCXCell*) { ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, FaceSource, 990); }
void ZYLCXFace::Destroy() { ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, FaceSource, 993); }
ZYLCXCell* ZYLCXFace::RetrieveContainer(ZYLCXCell*, int*) {
  ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, FaceSource, 996);
}

void ZYLCXFace::Clear() {
  LeaveUsers();
  if (ZYLCXLocatedDomains* domains = MutableDomains()) domains->Clear();
  if (_subdFace) {
    // DetachSupport needs the surface, so it comes before the subdivision face forgets it on the
    // next line. A face already marked deleted skips the detaching but still drops the pointer.
    if (ZYLSurface* surface = _subdFace->GetSupportSurface(); surface && !IsDeleted()) DetachSupport(surface);
    _subdFace->SetSupportSurface(nullptr);
    _subdFace->SetShells(nullptr, nullptr);
    _subdFace->GetShellUses().Clear();
  }
  ClearZYLCXTopology();
}
