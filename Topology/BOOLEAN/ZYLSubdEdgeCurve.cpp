#include "ZYLSubdEdgeCurve.h"

#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeCurveSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdgeCurve";

[[noreturn]] void ZYLSubdEdgeCurveRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeCurveSource, line);
}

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

}  // namespace

ZYLCGAMEM_DEFINE_POOL(ZYLSubdEdgeCurve, 200)

ZYLSubdEdgeCurve::ZYLSubdEdgeCurve(ZYLSubdBoolean twin) {
  if (twin != ZYLSubdTrue) ZYLSubdEdgeCurveRaise(ZYLSubdErrInvalidBoolean, 54);
  _twinData = std::make_unique<ZYLSubdTwinEdgeData>(this);
  SetIsModifiable(ZYLSubdTrue);
}

ZYLSubdEdgeCurve::~ZYLSubdEdgeCurve() {
  // Whoever still names this curve as a twin forgets it (twin links are
  // mutual; left and right need not be, and may be gone already).
  if (_twinData)
    if (ZYLSubdEdgeCurve* twin = _twinData->GetTwin())
      if (ZYLSubdTwinEdgeData* its = twin->GetTwinData(); its && its->GetTwin() == this) its->SetTwin(nullptr);
  _twinData.reset();
  if (_adjacentLinks) ZYLSubdAdjacentLink::DetachAdjacentLinks(this);
}

ZYLSubdTwinEdgeData& ZYLSubdEdgeCurve::Twin(int line) const {
  if (!_twinData) ZYLSubdEdgeCurveRaise(ZYLSubdErrLinkBroken, 100 + line);
  return *_twinData;
}

void ZYLSubdEdgeCurve::SetTwinData(ZYLSubdTwinEdgeData* data) {
  if (data == _twinData.get()) return;
  _twinData.reset(data);
}

void ZYLSubdEdgeCurve::BecomeTwin() {
  if (!_twinData) _twinData = std::make_unique<ZYLSubdTwinEdgeData>(this);
}

void ZYLSubdEdgeCurve::Link3DConnector(ZYLSubd3DConnector*) {
  Twin(20);
  ZYLSubdEdgeCurveRaise(ZYLSubdErrToDo, 89);
}

ZYLSubd3DBar* ZYLSubdEdgeCurve::Retrieve3DBar() const {
  Twin(21);
  ZYLSubdEdgeCurveRaise(ZYLSubdErrToDo, 94);
}

void ZYLSubdEdgeCurve::CopyIntersectionLinks(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation) {
  Twin(22).CopyIntersectionLinks(edge, orientation);
}

void ZYLSubdEdgeCurve::CopyIntersectionFeatures(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation) {
  Twin(23).CopyIntersectionFeatures(edge, orientation);
}

ZYLSubdUpperDimContainer* ZYLSubdEdgeCurve::RetrieveShared() const {
  return _twinData ? _twinData->RetrieveShared() : nullptr;
}

void ZYLSubdEdgeCurve::BuildScar() {
  // A skin's scar comes with the skins.
  if (_twinData) ZYLSubdEdgeCurveRaise(ZYLSubdErrToDo, 113);
}

ZYLSubdPosition ZYLSubdEdgeCurve::RetrievePositionVs3DDisconnector() {
  if (_twinData) return _twinData->RetrievePositionVs3DDisconnector();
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
  if (_twinData) return _twinData->CloneSelf();
  auto clone = std::make_unique<ZYLSubdEdgeCurve>();
  clone->SetIsModifiable(ZYLSubdTrue);
  clone->SetSupportCurve(GetSupportCurve());
  clone->SetOriVsClass(GetOriVsClass());
  clone->SetEdgeDomain(RetrieveEdgeDomain());
  clone->SetOriVsEdgeDomain(GetOriVsEdgeDomain());
  return clone.release();
}

void ZYLSubdEdgeCurve::Isolate() {
  if (_twinData) {
    _twinData->Isolate();
    _twinData.reset();
  }
  ZYLSubdBoundingEdge::Isolate();
  if (_adjacentLinks) ZYLSubdAdjacentLink::DetachAdjacentLinks(this);
}

ZYLSubdEdgeCurve* ZYLSubdEdgeCurve::GetAdjacentEdge(ZYLCXShell* shell, int build) {
  if (!shell) return nullptr;
  if (ZYLSubdEdgeCurve* found = ZYLSubdAdjacentLink::GetAdjacent(this, shell, build)) {
    ZYLSubdEdgeCurveCheckAdjacent(found, shell);
    return found;
  }
  ZYLSubdEdgeCurveActiveShellScope active(shell);
  const short mine = GetSide();
  ZYLCXCell* edge = GetClass();
  if (!edge) return nullptr;
  std::vector<ZYLSubdOccurence*> curves;
  edge->GetCopySubdEdges(curves);
  constexpr short unknownSide = 2;
  ZYLSubdEdgeCurve* fallback = nullptr;
  for (ZYLSubdOccurence* occurrence : curves) {
    auto* candidate = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence);
    if (!candidate || candidate == this || candidate->IsEdgeCurve() != ZYLSubdTrue) continue;
    const short side = candidate->GetSide();
    if (side == unknownSide || ZYLSubdAdjacentLink::GetAdjacent(candidate, shell, 0)) continue;
    if (mine * side == -1) return candidate;
    fallback = candidate;
  }
  return fallback;
}
