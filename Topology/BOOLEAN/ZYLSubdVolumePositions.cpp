// The subdivision volume's positions: of a point, a face, a skin and a
// shell against the volume, against the 3D disconnector, and the search
// of the coincident volume of the other operand.
#include <string>

#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLPoint.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVolume.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

// This path is passed as the source of the errors raised here; the line beside it comes from the
// call site.
const char* const ZYLSubdVolumePositionsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVolume";

// Being noreturn, it lets callers use a pointer right after their null test without an else
// branch. The line is an argument so that the error names the failing check and not this helper.
[[noreturn]] void ZYLSubdVolumePositionsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdVolumePositionsSource, line);
}

// "FutureConfError" of the cutting errors: no future confused volume.
constexpr uint32_t ZYLSubdVolumeFutureConfError = 0x20002;
// The edge parameters tried in turn for a point inside a face.
constexpr double ZYLSubdVolumePositionsRatios[] = {1.0 / 3.0, 2.0 / 3.0};
// The widths of the report banners.
constexpr int ZYLSubdVolumePositionsReportWidth = 50;
constexpr int ZYLSubdVolumePositionsPoundWidth = 63;
// The debug collectors flushed after a skin's report.
constexpr short ZYLSubdVolumePositionsFaceGarbage = 0;
constexpr short ZYLSubdVolumePositionsEdgeGarbage = 3;

// Only In and Out end a search over faces, skins or shells. Boundary, Unknown and Unset count as
// no answer, so the callers go on to the next candidate.
bool ZYLSubdVolumePositionsDecisive(ZYLSubdPosition position) {
  return position == ZYLSubdPosIn || position == ZYLSubdPosOut;
}

// The display of a scar edge in the colour of position 5: its middle point
// (kept in the edge collector) and its geometry.
void ZYLSubdVolumePositionsVisuScar(ZYLSubdIntersectionSkin* skin) {
  constexpr int red = 15;
  ZYLSubdArrayEdgeCurveP& scar = skin->GetScar();
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(ZYLSubdVolumePositionsEdgeGarbage);
  for (int32_t i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) continue;
    ZYLPoint* middle = scar[i]->VisuPointOnEdge(0.5, red, 0, 0);
    if (garbage && middle) garbage->Add(middle);
    scar[i]->VisuEdgeGeometry(red, 0, 0);
  }
}

const char* ZYLSubdVolumePositionsCheckPoint(ZYLSubdPosition position) {
  switch (position) {
    case ZYLSubdPosIn: return "PtVol IN";
    case ZYLSubdPosUnknown: return "PtVol UNKNOWN";
    case ZYLSubdPosBoundary: return "PtVol BOUNDARY";
    case ZYLSubdPosOut: return "PtVol OUT";
    default: return "PtVol UNSET";
  }
}

}  // namespace

// A point is inside the volume only if it is In for each shell in turn, so In moves on to the next
// shell and another valid answer is final. With two shells answering In then Out, the loop passes
// the first and returns Out from the second; with In twice it falls through and returns In. An
// answer of Unknown or Boundary also stops the loop, even if a later shell would have said Out.
ZYLSubdPosition ZYLSubdVolume::CalculatePosition(ZYLMathPoint& point) {
  const bool trace = GetSubdDebug()->GetScarPos() != 0;
  ZYLSubdPosition position = ZYLSubdPosUnset;
  bool anyShell = false;
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    short location = 0;
    ZYLCXShell* shell = ShellAt(i, &location);
    if (!shell) continue;
    anyShell = true;
    // The location is used both as the side given to the shell and as the choice to invert, so
    // only 1 and -1 make sense. The 0 set before ShellAt is refused too, which catches a shell
    // whose location was not filled in.
    if (location != 1 && location != -1) ZYLSubdVolumePositionsRaise(ZYLSubdErrInvalidLocation, __LINE__);
    position = shell->CalculatePosition(point, static_cast<ZYLSubdBoolean>(location));
    // The inversion comes before the trace and the switch, so both see the position relative to
    // the volume and not to the shell alone.
    if (location == -1) position = ZYLSubdInvertPosition(position);
    if (trace)
      ZYLKRNOutput::GetStandardOutput() << "  -> ZYLSubdVolume::CalculatePosition(" << point << ") = "
                                        << static_cast<int>(position) << "\n";
    switch (position) {
      case ZYLSubdPosIn: break;
      case ZYLSubdPosUnknown:
      case ZYLSubdPosBoundary:
      case ZYLSubdPosOut: return position;
      // Unset lands here too: a shell has to give one of the four real positions.
      default: ZYLSubdVolumePositionsRaise(ZYLSubdErrInvalidPosition, __LINE__);
    }
  }
  // Domains without a shell are skipped above. If that leaves none, position is still Unset, and
  // raising keeps that value from reaching callers.
  if (!anyShell) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  return position;
}

// Tests a single point of the face, taken away from the scar. If none can be evaluated the answer
// is Unknown and not an error, which lets the skin overload go on to AccurateCalculatePosition.
ZYLSubdPosition ZYLSubdVolume::CalculatePosition(ZYLSubdBoundingFace* face, ZYLSubdBoolean side) {
  if (!face) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  ZYLMathPoint point;
  if (face->EvaluateXYZPointOutOfScar(point, side) != ZYLSubdTrue) return ZYLSubdPosUnknown;
  return CalculatePosition(point);
}

// Slower than the one-point test: it tries up to two points beside each edge of the face's loops,
// at 1/3 and 2/3 of the edge, and returns at the first In or Out. A face whose loop has four edges
// can thus cost eight point tests. Without a decisive point, the answer is that of the last point
// tested, or Unknown if no point was found.
ZYLSubdPosition ZYLSubdVolume::AccurateCalculatePosition(ZYLSubdBoundingFace* face) {
  if (!face) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLCXLocatedDomains& loops = face->GetDomains();
  // The points are looked for beside the edges of the face's edge domains:
  // a face without any has nowhere to look.
  bool anyLoop = false;
  for (int32_t i = 0; i < loops.Size() && !anyLoop; ++i) anyLoop = loops[i] && loops[i]->CastToEdgeDomain();
  if (!anyLoop) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  const bool trace = GetSubdDebug()->GetScarPos() != 0;
  // Stays -1 when tracing is off or the face has no shared object; it serves the trace lines only.
  long id = -1;
  if (trace && face->GetShared()) id = face->GetShared()->GetId();
  ZYLSurface* surface = face->GetSupportSurface();
  ZYLSubdPosition position = ZYLSubdPosUnknown;
  int tests = 0;
  for (int32_t i = 0; i < loops.Size(); ++i) {
    ZYLCXEdgeDomain* loop = loops[i] ? loops[i]->CastToEdgeDomain() : nullptr;
    if (!loop) continue;
    ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!first) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
    for (ZYLSubdBoundingEdge* edge = first; edge;) {
      for (double ratio : ZYLSubdVolumePositionsRatios) {
        ZYLSurParam uv;
        // A ratio that yields no interior point is passed over and not counted in tests, so tests
        // == 0 at the end means that no ratio on any edge gave one.
        if (face->CalculatePointInside(edge, ratio, uv) != ZYLSubdTrue) continue;
        // Checked only once there is a parameter to evaluate, so a face without a support surface
        // raises only if an interior point was found.
        if (!surface) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
        ZYLMathPoint point = surface->EvalPoint(uv);
        // Overwrites the previous answer: Boundary at 1/3 followed by Unknown at 2/3 leaves
        // Unknown.
        position = CalculatePosition(point);
        ++tests;
        if (trace)
          ZYLKRNOutput::GetStandardOutput() << "ZYLSubdVolume::AccurateCalculatePosition (IS{" << id << "}) : Test["
                                            << tests << "] = " << static_cast<int>(position) << "\n";
        if (ZYLSubdVolumePositionsDecisive(position)) return position;
      }
      edge = edge->GetNextInEdgeDomain();
      // The edges of a loop are chained in a ring, so the walk ends on coming back to first; a
      // null link ends it as well.
      if (edge == first) break;
    }
  }
  if (trace && tests == 0)
    ZYLKRNOutput::GetStandardOutput() << "ZYLSubdVolume::AccurateCalculatePosition (IS{" << id
                                      << "}) : aucun point trouve a l'interieur" << "\n";
  return position;
}

// Places the whole skin by one of its faces, since a single In or Out is taken as the answer for
// the skin. The first pass tests one point per face; the costlier pass along the edges runs only
// if the first decided nothing. The debug report afterwards does not change the answer.
ZYLSubdPosition ZYLSubdVolume::CalculatePosition(ZYLSubdIntersectionSkin* skin) {
  if (!skin) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  ZYLSubdPosition position = ZYLSubdPosUnknown;
  for (int32_t i = 0; i < faces.GetCount(); ++i) {
    position = CalculatePosition(faces[i], ZYLSubdFalse);
    if (ZYLSubdVolumePositionsDecisive(position)) break;
  }
  // Here position holds either a decisive answer or that of the last face. A skin without faces
  // arrives with Unknown, runs neither loop body and returns Unknown. The second pass replaces the
  // first one's result, so a Boundary found earlier may end as Unknown.
  if (position == ZYLSubdPosBoundary || position == ZYLSubdPosUnknown)
    for (int32_t i = 0; i < faces.GetCount(); ++i) {
      position = AccurateCalculatePosition(faces[i]);
      if (ZYLSubdVolumePositionsDecisive(position)) break;
    }
  if (GetSubdDebug()->GetScarPos()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << std::string(ZYLSubdVolumePositionsReportWidth, '<').c_str() << "\n";
    // Reached only if the edge pass also ended on Boundary. The report then lists the tags of the
    // originating faces, for those faces of the skin that are surface faces and have one.
    if (position == ZYLSubdPosBoundary) {
      out << "Inaccurate geometric surface/surface intersection detected on IS{" << static_cast<long>(skin->GetId())
          << "} : " << "\n"
          << "A confused face has not been detected with at least" << "\n"
          << "one of the following face:" << "\n";
      for (int32_t i = 0; i < faces.GetCount(); ++i)
        if (auto* surfaceFace = dynamic_cast<ZYLSubdFaceSurface*>(faces[i]))
          if (ZYLCXFace* origin = surfaceFace->RetrieveOriginatingFace())
            out << "\tTag=" << static_cast<unsigned long>(origin->GetPersistentTag()) << "\n";
    } else {
      out << "IS{" << static_cast<long>(skin->GetId()) << "} positionned " << static_cast<int>(position) << "\n";
    }
    out << std::string(ZYLSubdVolumePositionsReportWidth, '>').c_str() << "\n" << "\n";
    for (int32_t i = 0; i < faces.GetCount(); ++i) faces[i]->Visu(0, 0, 0);
    ZYLSubdVolumePositionsVisuScar(skin);
    if (ZYLKRNActivateDebug* debug = GetActivateDebug()) debug->CheckPoint(ZYLSubdVolumePositionsCheckPoint(position));
    // Flushing comes after the CheckPoint call, so the scar's middle points added to the edge
    // collector are still held there when it runs.
    if (ZYLSubdVisuGarbage* garbage = GetVisuGarbage(ZYLSubdVolumePositionsFaceGarbage)) garbage->Flush();
    if (ZYLSubdVisuGarbage* garbage = GetVisuGarbage(ZYLSubdVolumePositionsEdgeGarbage)) garbage->Flush();
  }
  return position;
}

// A shell takes the position of its first skin that is In or Out. Otherwise it gets the answer of
// its last skin, or Unknown when its composite has no components. A component without a skin
// raises instead of being skipped.
ZYLSubdPosition ZYLSubdVolume::CalculatePosition(ZYLCXShell* shell) {
  if (!shell) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdCompositeShell* composite = RequiredComposite(shell, __LINE__);
  ZYLSubdArrayComponentShellP& components = composite->GetComponents();
  ZYLSubdPosition position = ZYLSubdPosUnknown;
  for (int32_t i = 0; i < components.GetCount(); ++i) {
    ZYLSubdIntersectionSkin* skin = components[i] ? components[i]->GetSharedTopology() : nullptr;
    if (!skin) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
    position = CalculatePosition(skin);
    if (ZYLSubdVolumePositionsDecisive(position)) break;
  }
  return position;
}

// Unlike the geometric overloads, this never returns Boundary: an undecided shell is passed over,
// and if none is In or Out the answer is Unknown.
ZYLSubdPosition ZYLSubdVolume::RetrievePositionVs3DDisconnector() {
  for (int32_t i = 0; i < _domains.Size(); ++i)
    if (ZYLCXShell* shell = ShellAt(i)) {
      const ZYLSubdPosition position = shell->RetrievePositionVs3DDisconnector();
      if (ZYLSubdVolumePositionsDecisive(position)) return position;
    }
  return ZYLSubdPosUnknown;
}

// Takes its point from the first face of the first shell; a volume without a shell, or whose first
// shell has no face, raises before the point is touched.
void ZYLSubdVolume::EvaluateXYZPointOnBoundary(ZYLMathPoint& point) {
  ZYLCXShell* shell = GetFirstShell();
  if (!shell || shell->GetFaces().GetCount() == 0) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  shell->GetFaces()[0]->EvaluateXYZPointOutOfScar(point, ZYLSubdTrue);
}

// A null shell and a shell without composite raise the same error, at the line given by the
// caller, so the result can be dereferenced without a test.
ZYLSubdCompositeShell* ZYLSubdVolume::RequiredComposite(ZYLCXShell* shell, int line) {
  ZYLSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
  if (!composite) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, line);
  return composite;
}

// Needs _confused to be set already. The first component of the first shell serves as a probe: the
// other components sharing its skin with the same orientation lead, through composite and shell,
// to the containers that use that skin. The one wanted is not the container of _confused. If the
// sharings are the probe, one of opposite orientation, one in that container and one in volume V,
// the first three are passed over and V is returned.
ZYLSubdVolume* ZYLSubdVolume::FindFutureConfusedVolume() {
  if (!_confused) ZYLSubdVolumePositionsRaise(ZYLSubdErrLinkBroken, __LINE__);
  ZYLSubdOccurence* confusedContainer = _confused->GetContainer();
  if (!confusedContainer) ZYLSubdVolumePositionsRaise(ZYLSubdErrLinkBroken, __LINE__);
  ZYLCXShell* shell = GetFirstShell();
  if (!shell) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayComponentShellP& components = RequiredComposite(shell, __LINE__)->GetComponents();
  ZYLSubdComponentShell* component = components.GetCount() ? components[0] : nullptr;
  ZYLSubdIntersectionSkin* skin = component ? component->GetSharedTopology() : nullptr;
  if (!skin) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayComponentShellP& sharings = skin->GetSharings();
  for (int32_t i = 0; i < sharings.GetCount(); ++i) {
    ZYLSubdComponentShell* sharing = sharings[i];
    if (!sharing || sharing == component || sharing->GetOriVsComposite() != component->GetOriVsComposite()) continue;
    ZYLSubdCompositeShell* composite = sharing->GetComposite();
    if (!composite) ZYLSubdVolumePositionsRaise(ZYLSubdErrLinkBroken, __LINE__);
    ZYLCXShell* cxShell = composite->GetShell();
    // A composite that has no shell is simply not a candidate, whereas a component without
    // composite or a shell without federator counts as a broken link and raises.
    if (!cxShell) continue;
    ZYLSubdUpperDimContainer* federator = cxShell->GetFederator();
    if (!federator) ZYLSubdVolumePositionsRaise(ZYLSubdErrLinkBroken, __LINE__);
    if (federator != confusedContainer) {
      auto* volume = dynamic_cast<ZYLSubdVolume*>(federator);
      if (!volume) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
      return volume;
    }
  }
  // Finding no candidate is an error here, not a null answer, so callers get a volume or an
  // exception.
  ZYLTopRaise(new ZYLSubdCuttingIntError(ZYLSubdVolumeFutureConfError), ZYLSubdVolumePositionsSource, __LINE__);
}

// Must run before _confused is set, and on a volume that has domains. The components of the shells
// must name one and the same federator; null is the normal answer for a volume that has no
// coincident one.
ZYLSubdVolume* ZYLSubdVolume::IdentifyConfusedVolume() {
  if (_confused || _domains.Size() == 0) ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdUpperDimContainer* candidate = nullptr;
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    ZYLCXShell* shell = ShellAt(i);
    if (!shell) continue;
    ZYLSubdArrayComponentShellP& components = RequiredComposite(shell, __LINE__)->GetComponents();
    for (int32_t k = 0; k < components.GetCount(); ++k) {
      ZYLSubdUpperDimContainer* federator =
          components[k] ? components[k]->IdentifyConfusedFederator(ZYLSubdTrue) : nullptr;
      // One component without a confused federator, or with another than those before it, is
      // enough to rule out coincidence, so the remaining ones are not asked.
      if (!federator || (candidate && federator != candidate)) return nullptr;
      candidate = federator;
    }
  }
  // The cast also covers a null candidate, left when no shell had a component, and a federator
  // that is not a volume; both give null.
  auto* volume = dynamic_cast<ZYLSubdVolume*>(candidate);
  if (!volume) return nullptr;
  // The loops prove only that the components of this volume match the other one. Equal counts are
  // needed for the reverse: with 6 components here and 7 there, one of theirs has no partner, so
  // the message is written, whatever the debug settings, and the error raised.
  if (volume->GetNbComponents() == GetNbComponents()) return volume;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  // The pound sign in UTF-8, as the rest of the output.
  const std::string pound = "\xC2\xA3";
  // The sign takes two bytes, so the std::string constructor that repeats one char cannot build
  // this row; 63 signs make 126 bytes.
  std::string pounds;
  for (int i = 0; i < ZYLSubdVolumePositionsPoundWidth; ++i) pounds += pound;
  out << pounds.c_str() << "\n"
      << (pound + pound + "  PB Disconnect 3D : une des operandes a une decomposition " + pound + pound).c_str()
      << "\n"
      << (pound + pound + "                     en lumps incorrecte                   " + pound + pound).c_str()
      << "\n"
      << pounds.c_str() << "\n";
  ZYLSubdVolumePositionsRaise(ZYLSubdErrAbort, __LINE__);
}
