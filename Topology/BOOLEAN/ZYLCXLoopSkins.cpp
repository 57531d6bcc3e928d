// A loop's part in the growth of an intersection skin against the 3D
// disconnector.
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// Walks the ring of edges of one loop and reconciles each real edge's position with the propagated
// position held by the skin of the loop's own face. An In or Out edge settles an undecided skin,
// while an Unknown or Unset edge hands the growth on to the faces beyond it. That skin's position
// is the state shared along the walk, so the order of the edges decides which one settles it.
const char* const ZYLCXLoopSkinsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXLoop";

[[noreturn]] void ZYLCXLoopSkinsRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLCXLoopSkinsSource, line); }

}  // namespace

// Returns True when an In edge meets an Out skin or the reverse; the skin keeps its earlier
// position and the walk goes on. With an Unknown skin and edges In then Out, the first sets In and
// the second gives True.
ZYLSubdBoolean ZYLCXEdgeDomain::AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin* skin, ZYLCXShell* shell) {
  auto* face = dynamic_cast<ZYLSubdBoundingFace*>(RetrieveFace());
  ZYLSubdIntersectionSkin* own = face ? face->GetShared() : nullptr;
  if (!own || !skin) ZYLCXLoopSkinsRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoolean answer = ZYLSubdFalse;
  ZYLSubdPosition current = own->GetPropagatedPositionVs3DDisconnector();
  ZYLSubdBoundingEdge* first = GetFirstEdge();
  for (ZYLSubdBoundingEdge* use = first; use;) {
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use);
    // Virtual edges are accepted but take no part; any other kind of use raises.
    if (!curve && !dynamic_cast<ZYLSubdVirtualEdge*>(use)) ZYLCXLoopSkinsRaise(ZYLSubdErrAbort, __LINE__);
    if (curve) {
      const ZYLSubdPosition position = curve->RetrievePositionVs3DDisconnector();
      switch (position) {
        case ZYLSubdPosIn:
        case ZYLSubdPosOut:
          if ((current == ZYLSubdPosIn || current == ZYLSubdPosOut) && current != position) {
            answer = ZYLSubdTrue;
            if (GetSubdDebug()->GetDumpCmp() == ZYLSubdTrue) {
              ZYLKRNOutput::GetStandardOutput() << "Dump de premiere ScarEdge en incoherence " << "\n";
              own->DumpScarEdges();
              curve->DumpScarEdges();
            }
          } else if (current == ZYLSubdPosUnknown || current == ZYLSubdPosBoundary || current == ZYLSubdPosUnset) {
            own->SetPropagatedPositionVs3DDisconnector(position);
            current = position;
          }
          break;
        case ZYLSubdPosUnknown:
        case ZYLSubdPosUnset:
          if (current == ZYLSubdPosUnset) own->SetPropagatedPositionVs3DDisconnector(position);
          curve->AddAdjacentFacesVs3DDisconnector(skin, shell);
          // Read again because the call above may have changed the skin's position, which later
          // edges are compared with.
          current = own->GetPropagatedPositionVs3DDisconnector();
          break;
        case ZYLSubdPosBoundary:
          if (GetSubdDebug()->GetScarPos() != ZYLSubdTrue) ZYLCXLoopSkinsRaise(ZYLSubdErrAbort, __LINE__);
          break;
        default:
          break;
      }
      curve->BuildScar();
      auto* edge = dynamic_cast<ZYLCXEdge*>(curve->GetClass());
      if (!curve->GetAdjacentEdge(shell, 1) && !curve->GetTwinData() && edge && edge->GetIsScar() == ZYLSubdFalse)
        skin->SetHasFreeEdges(ZYLSubdTrue);
    }
    // The ring ends on returning to the first use or on a null next.
    use = next == first ? nullptr : next;
  }
  return answer;
}
