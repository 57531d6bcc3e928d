#include "ZYLSubdEdgeCurve.h"

#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLBaseUnknown.h"
#include "ZYLCurve.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdGarbage.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLPoint.h"
#include "ZYLKRNJournal.h"
#include "ZYLCell.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeCurveSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdgeCurve";

[[noreturn]] void ZYLSubdEdgeCurveRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeCurveSource, line);
}

// The scar display: its garbage, and the position drawn in red.
constexpr short ZYLSubdEdgeCurveScarGarbage = 3;
constexpr int ZYLSubdEdgeCurveScarPosition5 = 5;

// The check kind's "FaceOrientationIncoherence".
constexpr uint32_t ZYLSubdEdgeCurveFaceOrientationIncoherence = 0x20009;

[[noreturn]] void ZYLSubdEdgeCurveBadShell(int line) {
  ZYLTopRaise(new ZYLSubdCheckIntError(ZYLSubdEdgeCurveFaceOrientationIncoherence), ZYLSubdEdgeCurveSource, line);
}

// Puts the session's active shell back on every exit.
class ZYLSubdEdgeCurveActiveShellScope {
 public:
  explicit ZYLSubdEdgeCurveActiveShellScope(ZYLCXShell* shell)
      : _parameters(GetParameters()), _previous(_parameters->GetActiveShell()) {
    _parameters->SetActiveShell(shell);
  }
  ~ZYLSubdEdgeCurveActiveShellScope() { _parameters->SetActiveShell(_previous); }
  ZYLSubdEdgeCurveActiveShellScope(const ZYLSubdEdgeCurveActiveShellScope&) = delete;
  ZYLSubdEdgeCurveActiveShellScope& operator=(const ZYLSubdEdgeCurveActiveShellScope&) = delete;

 private:
  ZYLSubdParameters* _parameters;
  ZYLCXShell* _previous;
};

// With the check switch on: found's loop must have a face of shell.
void ZYLSubdEdgeCurveCheckAdjacent(ZYLSubdEdgeCurve* found, ZYLCXShell* shell) {
  if (!GetSubdDebug()->GetCheck()) return;
  ZYLCXEdgeDomain* domain = found->RetrieveEdgeDomain();
  ZYLCXLoop* loop = domain ? domain->CastToLoop() : nullptr;
  if (!loop) ZYLSubdEdgeCurveBadShell(40);
  ZYLSubdFace* face = domain->RetrieveFace();
  if (!face || !face->GetClass()) ZYLSubdEdgeCurveBadShell(42);
  if (shell->GetCellRank(face->GetClass()->GetCellInterface()) <= 0) {
    ZYLKRNOutput::GetStandardOutput() << " WRONG Adjacent Links (Bad Shell)" << "\n";
    ZYLSubdEdgeCurveBadShell(45);
  }
}

// The face of the loop that holds curve (null in a wire or alone).
ZYLSubdFace* ZYLSubdEdgeCurveLoopFace(const ZYLSubdEdgeCurve* curve) {
  ZYLCXEdgeDomain* loop = curve->ReturnLoop();
  return loop ? loop->RetrieveFace() : nullptr;
}

// The edge curves on the concrete edge of curve (none without class).
std::vector<ZYLSubdEdgeCurve*> ZYLSubdEdgeCurveSiblings(ZYLSubdEdgeCurve* curve) {
  std::vector<ZYLSubdEdgeCurve*> siblings;
  ZYLCXCell* edge = curve->GetClass();
  if (!edge) return siblings;
  std::vector<ZYLSubdOccurence*> occurrences;
  edge->GetCopySubdEdges(occurrences);
  for (ZYLSubdOccurence* occurrence : occurrences)
    if (auto* sibling = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence)) siblings.push_back(sibling);
  return siblings;
}

// The skin a twin edge curve is shared with (null for a plain one).
ZYLSubdIntersectionSkin* ZYLSubdEdgeCurveSharedSkin(const ZYLSubdEdgeCurve* curve) {
  return curve->GetTwinData() ? curve->GetTwinData()->GetShared() : nullptr;
}

}  // namespace

ZYLCGAMEM_DEFINE_POOL(ZYLSubdEdgeCurve, 300)

// An edge curve fills an 80-byte slot of its pool (the pool's two words
// and 64 bytes): the uses made one after the other lie in neighbouring
// cache lines, which the processor streams ahead of a walk along a ring;
// from 128 bytes apart on it no longer does, and a long ring is walked at
// the memory's latency. A ring of ten thousand uses 80 bytes apart stays in
// the second-level cache; 112 bytes apart it no longer does.
static_assert(sizeof(ZYLSubdEdgeCurve) <= 64, "an edge curve's pool slot stays within 80 bytes");

ZYLSubdEdgeCurve::ZYLSubdEdgeCurve(ZYLSubdBoolean twin) {
  if (twin != ZYLSubdTrue) ZYLSubdEdgeCurveRaise(ZYLSubdErrInvalidBoolean, 54);
  ResetTwinData(new ZYLSubdTwinEdgeData(this));
  SetIsModifiable(ZYLSubdTrue);
}

ZYLSubdEdgeCurve::~ZYLSubdEdgeCurve() {
  // Whoever still names this curve as a twin forgets it (twin links are
  // mutual; left and right need not be, and may be gone already).
  if (GetTwinData())
    if (ZYLSubdEdgeCurve* twin = GetTwinData()->GetTwin())
      if (ZYLSubdTwinEdgeData* its = twin->GetTwinData(); its && its->GetTwin() == this) its->SetTwin(nullptr);
  ResetTwinData();
  if (GetAdjacentLinks()) ZYLSubdAdjacentLink::DetachAdjacentLinks(this);
}

void ZYLSubdEdgeCurve::Release(ZYLSubdEdge* edge) noexcept {
  if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge))
    if (ZYLSubdTwinEdgeData* data = curve->GetTwinData()) {
      try {
        data->Isolate();
      } catch (ZYLErrorException& e) {
        if (ZYLError* error = e.Take()) error->Flush();
      } catch (...) {
        // Links that do not point back: nothing of theirs names the edge.
      }
    }
  delete edge;
}

ZYLSubdTwinEdgeData& ZYLSubdEdgeCurve::Twin(int line) const {
  if (!GetTwinData()) ZYLSubdEdgeCurveRaise(ZYLSubdErrLinkBroken, 100 + line);
  return *GetTwinData();
}

void ZYLSubdEdgeCurve::ResetTwinData(ZYLSubdTwinEdgeData* data) {
  ZYLSubdTwinEdgeData* const held = GetTwinData();
  if (data == held) return;
  MakeSide().twinData = data;
  delete held;
}

void ZYLSubdEdgeCurve::SetTwinData(ZYLSubdTwinEdgeData* data) {
  if (data == GetTwinData()) return;
  ResetTwinData(data);
}

void ZYLSubdEdgeCurve::BecomeTwin() {
  if (!GetTwinData()) ResetTwinData(new ZYLSubdTwinEdgeData(this));
}

void ZYLSubdEdgeCurve::Link3DConnector(ZYLSubd3DConnector* connector) { Twin(20).Link3DConnector(connector); }

ZYLSubd3DBar* ZYLSubdEdgeCurve::Retrieve3DBar() const { return Twin(21).Retrieve3DBar(); }

void ZYLSubdEdgeCurve::CopyIntersectionLinks(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation) {
  Twin(22).CopyIntersectionLinks(edge, orientation);
}

void ZYLSubdEdgeCurve::CopyIntersectionFeatures(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation) {
  Twin(23).CopyIntersectionFeatures(edge, orientation);
}

ZYLSubdIntersectionSkin* ZYLSubdEdgeCurve::RetrieveShared() const {
  return GetTwinData() ? GetTwinData()->RetrieveShared() : nullptr;
}

void ZYLSubdEdgeCurve::BuildScar() {
  if (GetTwinData()) GetTwinData()->BuildScar();
}

ZYLSubdPosition ZYLSubdEdgeCurve::RetrievePositionVs3DDisconnector() {
  if (GetTwinData()) return GetTwinData()->RetrievePositionVs3DDisconnector();
  auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!edge) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 119);
  const ZYLSubdBoolean scar = edge->GetIsScar();
  if (scar == ZYLSubdTrue) return ZYLSubdPosUnknown;
  if (scar != ZYLSubdFalse) ZYLSubdEdgeCurveRaise(ZYLSubdErrInvalidBoolean, 122);
  ZYLCXShell* shell = GetParameters()->GetActiveShell();
  if (!shell) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 124);
  ZYLSubdEdgeCurve* adjacent = GetAdjacentEdge(shell, 1);
  if (!adjacent) return ZYLSubdPosUnknown;
  ZYLCXEdgeDomain* domain = adjacent->RetrieveEdgeDomain();
  ZYLSubdFace* face = domain ? domain->RetrieveFace() : nullptr;
  if (!face) ZYLSubdEdgeCurveRaise(ZYLSubdErrLinkBroken, 129);
  return face->RetrievePositionVs3DDisconnector();
}

ZYLSubdOccurence* ZYLSubdEdgeCurve::CloneSelf() {
  if (GetTwinData()) return GetTwinData()->CloneSelf();
  auto clone = std::make_unique<ZYLSubdEdgeCurve>();
  clone->SetIsModifiable(ZYLSubdTrue);
  clone->SetSupportCurve(GetSupportCurve());
  clone->SetOriVsClass(GetOriVsClass());
  clone->SetEdgeDomain(RetrieveEdgeDomain());
  clone->SetOriVsEdgeDomain(GetOriVsEdgeDomain());
  return clone.release();
}

void ZYLSubdEdgeCurve::Isolate() {
  // The free use an edge made for its p-curve leaves the edge's hands
  // here: whoever isolates it deletes it (a split replacing it by its
  // pieces does), and the edge would delete it again.
  if (auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass()); edge && edge->GetFreeUse() == this)
    static_cast<void>(edge->ReleaseFreeUse());
  if (GetTwinData()) {
    GetTwinData()->Isolate();
    ResetTwinData();
  }
  ZYLSubdBoundingEdge::Isolate();
  if (GetAdjacentLinks()) ZYLSubdAdjacentLink::DetachAdjacentLinks(this);
}

ZYLSubdEdgeCurve* ZYLSubdEdgeCurve::GetAdjacentEdge(ZYLCXShell* shell, int build) {
  if (!shell) return nullptr;
  if (ZYLSubdEdgeCurve* found = ZYLSubdAdjacentLink::GetAdjacent(this, shell, build)) {
    ZYLSubdEdgeCurveCheckAdjacent(found, shell);
    return found;
  }
  // The sides in the shell: a use whose face lies outside it, or whose
  // sense against the material is unknown, has none (2).
  constexpr short unknownSide = 2;
  const auto sideIn = [shell](ZYLSubdEdgeCurve* curve) {
    return curve->RetrieveOriVsMaterial() == ZYLSubdUnset ? unknownSide : curve->GetSide(shell, 0);
  };
  ZYLSubdEdgeCurveActiveShellScope active(shell);
  const short mine = sideIn(this);
  ZYLCXCell* edge = GetClass();
  if (!edge) return nullptr;
  std::vector<ZYLSubdOccurence*> curves;
  edge->GetCopySubdEdges(curves);
  ZYLSubdEdgeCurve* fallback = nullptr;
  for (ZYLSubdOccurence* occurrence : curves) {
    auto* candidate = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence);
    if (!candidate || candidate == this || candidate->IsEdgeCurve() != ZYLSubdTrue) continue;
    // A curve of a face of other shells only (an edge of the other
    // operand merged into this one's) is no partner in shell.
    ZYLCXShell *left = nullptr, *right = nullptr;
    candidate->RetrieveShells(left, right);
    if ((left || right) && left != shell && right != shell) continue;
    const short side = sideIn(candidate);
    if (side == unknownSide || ZYLSubdAdjacentLink::GetAdjacent(candidate, shell, 0)) continue;
    if (mine * side == -1) return candidate;
    fallback = candidate;
  }
  return fallback;
}

ZYLSubdBoolean ZYLSubdEdgeCurve::WallLimits(ZYLSubdEdgeCurve* other) {
  ZYLSubdBoolean result = ZYLSubdFalse;
  for (ZYLSubdEdgeCurve* curve : {this, other}) {
    if (!curve) continue;
    ZYLCXShell* left = nullptr;
    ZYLCXShell* right = nullptr;
    curve->RetrieveShells(left, right);
    if (!left || !right) continue;
    ZYLSubdEdgeCurve* wall[3] = {curve, curve->GetAdjacentEdge(left, 0), curve->GetAdjacentEdge(right, 0)};
    for (ZYLSubdEdgeCurve* piece : wall) {
      if (!piece || piece->GetTwinData()) continue;
      piece->BecomeTwin();
      piece->SetPositionVs3DDisconnector(ZYLSubdPosUnknown);
    }
    result = ZYLSubdTrue;
  }
  return result;
}

ZYLSubdBoolean ZYLSubdEdgeCurve::MustBeLogged() {
  ZYLCXShell* left = nullptr;
  ZYLCXShell* right = nullptr;
  RetrieveShells(left, right);
  if (GetAdjacentEdge(left, 0) || GetAdjacentEdge(right, 0)) return ZYLSubdFalse;
  return ZYLSubdTrue;
}

void ZYLSubdEdgeCurve::AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin* skin, ZYLCXShell* shell) {
  if (GetTwinData()) return GetTwinData()->AddAdjacentFacesVs3DDisconnector(skin, shell);
  auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!edge || !shell || !skin) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 282);
  const ZYLSubdBoolean scar = edge->GetIsScar();
  if (scar == ZYLSubdTrue) return;
  if (scar != ZYLSubdFalse) ZYLSubdEdgeCurveRaise(ZYLSubdErrInvalidBoolean, 285);
  bool first = true;
  ZYLSubdBoolean wall = ZYLSubdFalse;
  int32_t incident = -1;
  for (ZYLSubdEdgeCurve* candidate : ZYLSubdEdgeCurveSiblings(this)) {
    auto* face = dynamic_cast<ZYLSubdBoundingFace*>(ZYLSubdEdgeCurveLoopFace(candidate));
    if (!face || (face->GetLeftShell() != shell && face->GetRightShell() != shell)) continue;
    if (face->GetShared() || ZYLSubdEdgeCurveSharedSkin(candidate)) continue;
    if (first) wall = WallLimits(candidate), first = false;
    if (wall != ZYLSubdFalse) continue;
    // Faces beyond a wall between two shells stay out of the skin; so do
    // those of an edge where more than two faces of the shell meet, unless
    // the skin is not manifold.
    constexpr int32_t twoFaces = 2;
    if (incident < 0) incident = GetNbIncidentFacesInShell(shell);
    if (incident == twoFaces || skin->GetIsManifold() == ZYLSubdFalse) {
      skin->LinkSharedFace(face, face->GetOriVsShell(shell));
      if (GetSubdDebug()->GetPropag() == ZYLSubdTrue) {
        skin->DumpPropag();
        ZYLCXCell* cell = face->GetClass();
        ZYLKRNOutput::GetDebugOutput() << "Add Face " << (cell ? cell->GetPersistentTag() : 0u) << "\n";
      }
    }
  }
}

void ZYLSubdEdgeCurve::EvaluateXYZPointOutOfScar(ZYLMathPoint& point, ZYLSubdBoolean& found) {
  if (GetTwinData()) return GetTwinData()->EvaluateXYZPointOutOfScar(point, found);
  int inLoops = 0;
  for (ZYLSubdEdgeCurve* sibling : ZYLSubdEdgeCurveSiblings(this))
    if (sibling->ReturnLoop()) ++inLoops;
  constexpr int twoSides = 2;
  found = inLoops == twoSides ? ZYLSubdTrue : ZYLSubdFalse;
  if (found != ZYLSubdTrue) return;
  ZYLCurve* curve = GetSupportCurve();
  ZYLPointOnEdgeCurve* start = GetStartVertex() ? GetStartVertex()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* end = GetEndVertex() ? GetEndVertex()->ReturnPOEC() : nullptr;
  ZYLCrvParam from, to;
  if (!curve || !start || !end || !start->GetParamOnCurve(curve, from) || !end->GetParamOnCurve(curve, to))
    ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 312);
  constexpr double half = 0.5;
  ZYLCrvParam middle;
  middle.SetParam(half, from, to);
  point = curve->Eval(middle);
}

void ZYLSubdEdgeCurve::AddInScar(ZYLSubdIntersectionSkin* skin, ZYLSubdBoolean simplify) {
  if (!skin) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 320);
  BecomeTwin();
  GetTwinData()->SetToSimplify(simplify);
  skin->GetScar().Add(this);
}

int ZYLSubdEdgeCurve::RemoveFromScar(ZYLSubdIntersectionSkin* skin, ZYLSubdBoolean& simplify) {
  if (!GetTwinData()) return 0;
  simplify = GetTwinData()->IsToSimplify();
  if (ZYLSubdIntersectionSkin* shared = GetTwinData()->GetShared(); shared && shared != skin)
    ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 328);
  if (!skin || skin->GetScar().Find(this) < 0) return 0;
  skin->GetScar().Remove(this);
  return 1;
}

void ZYLSubdEdgeCurve::CleanScar(ZYLSubdIntersectionSkin* skin) {
  if (!skin) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 332);
  // A plain edge curve lies inside the skin, on no scar.
  if (GetTwinData() && skin->GetScar().Remove(this) < 0) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 333);
  if (auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass())) ZYLSubdAdjacentLink::DetachAdjacentLinks(edge);
}

void ZYLSubdEdgeCurve::RetrieveIncidentISs(ZYLSubdArrayIntersectionSkinP& skins) {
  if (!GetClass()) ZYLSubdEdgeCurveRaise(ZYLSubdErrLinkBroken, 338);
  for (ZYLSubdEdgeCurve* sibling : ZYLSubdEdgeCurveSiblings(this))
    if (ZYLSubdIntersectionSkin* skin = ZYLSubdEdgeCurveSharedSkin(sibling)) skins.FindOrAdd(skin);
}

void ZYLSubdEdgeCurve::RetrieveIncident3DBars(ZYLSubdArray3DBarP& bars) {
  if (!GetClass()) ZYLSubdEdgeCurveRaise(ZYLSubdErrLinkBroken, 344);
  for (ZYLSubdEdgeCurve* sibling : ZYLSubdEdgeCurveSiblings(this))
    if (ZYLSubdIntersectionSkin* skin = ZYLSubdEdgeCurveSharedSkin(sibling))
      if (ZYLSubd3DBar* bar = skin->Get3DBar()) bars.FindOrAdd(bar);
}

ZYLSubdEdge* ZYLSubdEdgeCurve::BelongsToIncidentScars(ZYLSubdArray3DBarP& bars) {
  ZYLSubdArray3DBarP incident;
  RetrieveIncident3DBars(incident);
  if (incident.GetCount() != bars.GetCount()) return nullptr;
  for (int32_t i = 0; i < incident.GetCount(); ++i)
    if (bars.Find(incident[i]) < 0) return nullptr;
  return this;
}

ZYLSubdEdge* ZYLSubdEdgeCurve::BelongsToIncidentISs(ZYLSubdArrayIntersectionSkinP& skins) {
  ZYLSubdArrayIntersectionSkinP incident;
  RetrieveIncidentISs(incident);
  if (incident.GetCount() != skins.GetCount()) return nullptr;
  for (int32_t i = 0; i < incident.GetCount(); ++i)
    if (skins.Find(incident[i]) < 0) return nullptr;
  return this;
}

ZYLSubdBoolean ZYLSubdEdgeCurve::NeedCleanTwin() { return ReturnWire() ? ZYLSubdFalse : ZYLSubdTrue; }

ZYLSubdBoolean ZYLSubdEdgeCurve::ShallNotBeSimplified(ZYLSubdEdge* other) {
  if (!other) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 370);
  return other->RetrieveSurface() == RetrieveSurface() ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdEdgeCurve::RetrieveBorderInRef(ZYLSubdFace* face, ZYLSubdArrayBoundingEdgeP* borders) {
  if (!borders) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 375);
  if (face && ZYLSubdEdgeCurveLoopFace(this) == face) borders->Add(this);
}

void ZYLSubdEdgeCurve::SetFlattenedContainerFace(ZYLSubdBoolean flattened) {
  ZYLSubdFace* face = ZYLSubdEdgeCurveLoopFace(this);
  if (!face) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 381);
  face->SetFlattened(flattened);
}

void ZYLSubdEdgeCurve::HomogenizeCuttings() {
  if (ReturnWire()) _HomogenizeCuttings();
}

ZYLSubdBoolean ZYLSubdEdgeCurve::CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first,
                                                    ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                                    ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                                    ZYLSubdConfusionLimitType type, ZYLSubdIntersectionVertex*& end,
                                                    ZYLPointOnEdgeCurve*& firstDistance,
                                                    ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) {
  if (!other || !vertex) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 395);
  ZYLSubdIntersectionVertex* itsEnd = nullptr;
  const ZYLSubdBoolean answer =
      other->ConfusionIsCalculatedOnEdge(this, third, fourth, first, second, vertex->GetInter(),
                                         ZYLSubdConfusionLimitTypeSwap(type), itsEnd, secondDistance, firstDistance,
                                         flag);
  if (itsEnd) end = itsEnd->GetInter();
  return answer;
}

void ZYLSubdEdgeCurve::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 406);
  position = other->IsPositionnedByEdgeCurve(this);
}

ZYLSubdPosition ZYLSubdEdgeCurve::IsAskedForPositionByFaceSurface(ZYLSubdFaceSurface* by) {
  if (GetTwinData()) return GetTwinData()->IsAskedForPositionByFaceSurface(by);
  // A plain piece lies on no cut of the face: outside it, unless a
  // confusion names it, which only a twin's links can place.
  if (GetConfusedEdge()) ZYLSubdEdgeCurveRaise(ZYLSubdErrLinkBroken, 409);
  return ZYLSubdPosOut;
}

ZYLSubdPosition ZYLSubdEdgeCurve::IsPositionnedByFaceSurface(ZYLSubdOccurence* by) {
  if (!by) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 411);
  ZYLSubdPosition position = ZYLSubdPosUnset;
  by->AskForPosition(this, position);
  return position;
}

void ZYLSubdEdgeCurve::Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) {
  if (!other) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 418);
  other->IsSmartifiedByEdgeCurve(this, its, mine);
}

void ZYLSubdEdgeCurve::IsSmartifiedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine,
                                               ZYLSubdOccurence*& its) {
  mine = this;
  its = by;
}

void ZYLSubdEdgeCurve::IsSmartifiedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine,
                                                 ZYLSubdOccurence*& its) {
  mine = this;
  its = by;
}

ZYLCXFace* ZYLSubdEdgeCurve::RetrieveOriginatingFace() {
  ZYLSubdFace* face = ZYLSubdEdgeCurveLoopFace(this);
  if (!face) ZYLSubdEdgeCurveRaise(ZYLSubdErrLinkBroken, 441);
  auto* surface = dynamic_cast<ZYLSubdFaceSurface*>(face);
  return surface ? surface->RetrieveOriginatingFace() : nullptr;
}

namespace {

unsigned long ZYLSubdEdgeCurveTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0UL; }

}  // namespace

void ZYLSubdEdgeCurve::DumpScarEdges() {
  ZYLKRNOutput& output = ZYLKRNOutput::GetStandardOutput();
  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  if (!journal) {
    output << "CZYLSubdEdgeCurve::DumpScarEdges()  NON EXECUTE CAR PAS DE JOURNAL TOPOLOGIQUE " << "\n";
    return;
  }
  // Everything read before a line is written.
  ZYLSubdEdgeCurve* twin = GetTwin();
  ZYLCXFace* mine = RetrieveOriginatingFace();
  ZYLCXFace* its = twin ? twin->RetrieveOriginatingFace() : nullptr;
  if (!mine || !its) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 455);
  std::vector<unsigned long> incident;
  if (ZYLSubdIntersectionEdge* inter = GetInter()) {
    ZYLSubdFace* container = inter->RetrieveContainerFace(nullptr);
    ZYLCXCell* cell = container ? container->GetClass() : nullptr;
    ZYLListPtrZYLGeometry firsts;
    if (cell) journal->FindFirsts(cell->GetCellInterface(), firsts, 1);
    auto* face = firsts.Size() == 1 ? dynamic_cast<ZYLCXFace*>(ZYLKRNObject::FromInterface(firsts[1])) : nullptr;
    if (!face) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 463);
    incident.push_back(ZYLSubdEdgeCurveTag(face));
  } else {
    ZYLSubdEdgeCurve* left = GetLeft();
    ZYLCXFace* leftFace = left ? left->RetrieveOriginatingFace() : nullptr;
    if (!leftFace) ZYLSubdEdgeCurveRaise(ZYLSubdErrLinkBroken, 468);
    ZYLSubdEdgeCurve* right = GetRight();
    ZYLCXFace* rightFace = right ? right->RetrieveOriginatingFace() : nullptr;
    if (!rightFace) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 471);
    incident.push_back(ZYLSubdEdgeCurveTag(leftFace));
    incident.push_back(ZYLSubdEdgeCurveTag(rightFace));
  }
  output << "      Position = " << static_cast<int>(GetPositionVs3DDisconnector()) << "\n";
  output << "      Faces sur l'IS : " << ZYLSubdEdgeCurveTag(mine);
  if (its != mine) output << " " << ZYLSubdEdgeCurveTag(its);
  output << "\n" << "      Faces sur la peau incidente : ";
  for (unsigned long tag : incident) output << tag << " ";
  output << "\n";
}

void ZYLSubdEdgeCurve::VisuScarEdge(ZYLSubdPosition position) {
  ZYLCurve* curve = GetSupportCurve();
  ZYLPointOnEdgeCurve* start = GetStartVertex() ? GetStartVertex()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* end = GetEndVertex() ? GetEndVertex()->ReturnPOEC() : nullptr;
  ZYLCrvParam from, to;
  if (!curve || !start || !end || !start->GetParamOnCurve(curve, from) || !end->GetParamOnCurve(curve, to)) return;
  int color[3] = {position, position, position};
  switch (position) {
    case ZYLSubdPosIn:
      color[0] = 0, color[1] = 15, color[2] = 0;
      break;
    case ZYLSubdPosUnknown:
    case ZYLSubdPosUnset:
      color[0] = 0, color[1] = 15, color[2] = 15;
      break;
    case ZYLSubdPosOut:
      color[0] = 15, color[1] = 15, color[2] = 0;
      break;
    default:
      if (position == ZYLSubdEdgeCurveScarPosition5) color[0] = 15, color[1] = 0, color[2] = 0;
      break;
  }
  constexpr double half = 0.5;
  ZYLCrvParam middle;
  middle.SetParam(half, from, to);
  ZYLPoint* point = GetFactory()->CreateCartesianPoint(curve->Eval(middle));
  ZYLKRNDebug::PutColor(point, color[0], color[1], color[2]);
  GetVisuGarbage(ZYLSubdEdgeCurveScarGarbage)->Add(point);
}

void ZYLSubdEdgeCurve::Destroy(ZYLSubdArrayOccurenceP*) {
  // A concrete edge left without occurrence goes with its last edge curve,
  // out of its container; the edge curve forgets it first, so that its
  // isolation does not reach it again.
  if (ZYLCXCell* const cell = GetClass()) {
    if (cell->RemoveOccurence(this, 0) == ZYLSubdStatusReplaced) {
      SetClass(nullptr);
      if (ZYLKRNContainer* container = cell->GetContainer()) container->Remove(cell);
    }
  }
  Isolate();
}

namespace {

// The isolation of a multi-confused piece: the confusion-limit and
// intersection edges have their own, any other edge its plain isolation.
void ZYLSubdEdgeCurveIsolateMultiConfused(ZYLSubdEdge* edge) {
  if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(edge)) return limit->IsolateMultiConfused();
  if (auto* inter = dynamic_cast<ZYLSubdIntersectionEdge*>(edge)) return inter->IsolateMultiConfused();
  edge->Isolate();
}

}  // namespace

void ZYLSubdEdgeCurve::IsolateMultiConfused() {
  ZYLSubdEdge* confused = GetConfusedEdge();
  ZYLSubdIntersectionEdge* inter = nullptr;
  if (confused) {
    // The confused edge's intersection edge: an intersection edge is its
    // own; otherwise the one the confused edge is linked with.
    ZYLSubdEdge* partner = confused->IsIE() == ZYLSubdTrue ? confused : confused->GetConfusedEdge();
    if (!partner || partner->IsIE() != ZYLSubdTrue) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 455);
    inter = static_cast<ZYLSubdIntersectionEdge*>(partner);
    // Everything checked before the edge leaves its domain.
    if (inter->LimitsConfusion() != ZYLSubdTrue && inter->GetInter()) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 455);
  }
  if (ZYLCXEdgeDomain* domain = RetrieveEdgeDomain()) domain->RemoveEdge(this);
  if (inter) {
    if (inter->LimitsConfusion() == ZYLSubdTrue) {
      for (ZYLSubdConfusionLimitEdge* limit :
           {inter->GetLeftLeftConfusionLimit(), inter->GetLeftRightConfusionLimit(),
            inter->GetRightLeftConfusionLimit(), inter->GetRightRightConfusionLimit()}) {
        if (!limit) continue;
        limit->IsolateMultiConfused();
        delete limit;
      }
    } else {
      inter->Isolate();
      delete inter;
    }
  }
  Isolate();
}

void ZYLSubdEdgeCurve::DestroyMultiConfused() {
  ZYLSubdEdge* confused = GetConfusedEdge();
  if (!confused) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 456);
  ZYLSubdEdgeCurveIsolateMultiConfused(confused);
  delete confused;
}

void ZYLSubdEdgeCurve::DestroyDegeneratedEdge() {
  ZYLCXEdgeDomain* domain = RetrieveEdgeDomain();
  if (!domain) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 458);
  if (ZYLSubdEdge* confused = GetConfusedEdge()) {
    confused->Isolate();
    delete confused;
  }
  domain->RemoveEdge(this);
  Destroy(nullptr);
}

namespace {

// The concrete vertex of a bounding vertex, held for the caller's scope.
ZYLHandler<ZYLCXVertex> ZYLSubdEdgeCurveHeldVertex(ZYLSubdBoundingVertex* vertex) {
  return ZYLHandler<ZYLCXVertex>(vertex ? dynamic_cast<ZYLCXVertex*>(vertex->GetClass()) : nullptr);
}

// The concrete vertex forgets the twins of its subdivision vertices, and is
// left ready to be cleaned again.
void ZYLSubdEdgeCurveCleanVertexTwin(ZYLCXVertex* vertex) {
  if (!vertex) return;
  vertex->CleanTwin();
  vertex->SetCleanedTwin(ZYLSubdFalse);
}

}  // namespace

void ZYLSubdEdgeCurve::DestroyImpasse(ZYLSubdBoolean clean, ZYLCXVertex* first, ZYLCXVertex* second) {
  ZYLSubdEdgeCurve* const twin = GetTwinData() ? GetTwinData()->GetTwin() : nullptr;
  auto* const edge = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!twin || !edge) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 461);
  // Every check before anything changes: both pieces leave no edge domain
  // behind, and each other piece of the concrete edge shared with a skin
  // stands in that skin's scar.
  if (RetrieveEdgeDomain() || twin->RetrieveEdgeDomain()) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 462);
  ZYLSubdIntersectionEdge* const inter = GetInter();
  std::vector<ZYLSubdEdgeCurve*> shared;
  if (clean == ZYLSubdTrue && !inter) {
    std::vector<ZYLSubdOccurence*> curves;
    edge->GetCopySubdEdges(curves);
    for (ZYLSubdOccurence* occurrence : curves) {
      auto* const curve = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence);
      if (!curve || curve == this || curve == twin || !curve->GetTwinData() || !curve->GetShared()) continue;
      if (curve->GetShared()->GetScar().Find(curve) < 0) ZYLSubdEdgeCurveRaise(ZYLSubdErrAbort, 463);
      shared.push_back(curve);
    }
  }
  const ZYLHandler<ZYLCXVertex> start = ZYLSubdEdgeCurveHeldVertex(GetStartVertex());
  const ZYLHandler<ZYLCXVertex> end = ZYLSubdEdgeCurveHeldVertex(GetEndVertex());
  Isolate();
  twin->Isolate();
  delete twin;
  if (clean != ZYLSubdTrue) return;
  if (!inter) {
    // The pieces the skins share leave their scars: the impasse was their
    // only way onto them.
    for (ZYLSubdEdgeCurve* curve : shared) {
      curve->GetShared()->GetScar().Remove(curve);
      curve->CleanTwin(ZYLSubdFalse);
    }
    ZYLSubdEdgeCurveCleanVertexTwin(start.Get());
    ZYLSubdEdgeCurveCleanVertexTwin(end.Get());
    return;
  }
  // The ends of the intersection edge at the given vertices lose their
  // report cycles on the concrete edge; those whose cycle went entirely
  // have their concrete vertex's twins cleaned once the edge is gone.
  std::vector<ZYLHandler<ZYLCXVertex>> cleaned;
  for (ZYLSubdBoundingVertex* vertex : {inter->GetStartVertex(), inter->GetEndVertex()}) {
    ZYLHandler<ZYLCXVertex> concrete = ZYLSubdEdgeCurveHeldVertex(vertex);
    if (!concrete.Get() || (concrete.Get() != first && concrete.Get() != second)) continue;
    if (vertex->DestroyReportCycle(edge, nullptr) == ZYLSubdTrue) cleaned.push_back(std::move(concrete));
  }
  inter->DestroyReportCycle();
  ZYLSubdArrayOccurenceP pieces(4);
  inter->Destroy(&pieces);
  delete inter;
  for (int32_t i = 0; i < pieces.GetCount(); ++i) {
    ZYLSubdOccurence* const piece = pieces[i];
    if (!piece) continue;
    piece->Destroy(nullptr);
    delete piece;
  }
  for (const ZYLHandler<ZYLCXVertex>& vertex : cleaned) ZYLSubdEdgeCurveCleanVertexTwin(vertex.Get());
}
