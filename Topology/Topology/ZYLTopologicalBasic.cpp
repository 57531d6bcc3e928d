#include "ZYLTopologicalBasic.h"

#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* ZYLTopologicalBasicSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\TopologicalBasic";
[[noreturn]] void ZYLTopologicalBasicPending(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLTopologicalBasicSource, line);
}
}  // namespace

unsigned char NormalOnSurface(ZYLSurface*, ZYLSurParam&, ZYLMathVector&, unsigned char) { ZYLTopologicalBasicPending(1); }
unsigned char TangentToCurve(ZYLCurve*, ZYLCrvParam&, ZYLMathVector&, unsigned char) { ZYLTopologicalBasicPending(2); }
void CreateBorder(ZYLBody*, ZYLEdge*, ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*, ZYLVertex**, ZYLVertex**) { ZYLTopologicalBasicPending(3); }
ZYLVertex* CreateVertexOnEdge(ZYLBody*, ZYLEdge*, ZYLCrvParam&) { ZYLTopologicalBasicPending(4); }
void SplitEdgeAtPoint(ZYLBody*, ZYLEdge*, ZYLCrvParam&, ZYLEdge*&, ZYLVertex*&, ZYLEdge*&) { ZYLTopologicalBasicPending(5); }
void GetAllBnddCell(ZYLVertex*, ZYLBody*, ZYLListPtrZYLEdge&, ZYLRawCollint&, ZYLListPtrZYLFace&) { ZYLTopologicalBasicPending(6); }
ZYLFace* GetAdjacentFace(ZYLEdge*, ZYLFace*, ZYLBody*, int) { ZYLTopologicalBasicPending(7); }
void GetBnddFaces(ZYLEdge*, ZYLBody*, ZYLListPtrZYLFace&) { ZYLTopologicalBasicPending(8); }
void GetBnddCells(ZYLCell*, ZYLBody*, ZYLListPtrZYLCell&) { ZYLTopologicalBasicPending(9); }
void GetBoundedCellsOnSide(ZYLCell*, short, ZYLBody*, ZYLListPtrZYLCell&) { ZYLTopologicalBasicPending(10); }
ZYLDomain* GetDomain(ZYLBody*, ZYLCell*, short&) { ZYLTopologicalBasicPending(11); }
void GetCommonBorderCells(ZYLCell*, ZYLCell*, long, ZYLListPtrZYLCell&) { ZYLTopologicalBasicPending(12); }
short GetSideEdgeVsShell(ZYLBody*, ZYLDomain*, ZYLEdge*) { ZYLTopologicalBasicPending(13); }
unsigned char IsOnBorder(ZYLCell*, ZYLCell*, short&) { ZYLTopologicalBasicPending(14); }
ZYLDomain* GetDomainOfBorderCell(ZYLBody*, ZYLCell*, ZYLCell*) { ZYLTopologicalBasicPending(15); }
ZYLDomain* GetDomainOfBorderCell(ZYLCell*, ZYLCell*) { ZYLTopologicalBasicPending(16); }
short CheckNormalContinuity(ZYLFace*, ZYLFace*, ZYLVertex*, int&) { ZYLTopologicalBasicPending(17); }
short CheckTangencyContinuity(ZYLEdge*, ZYLEdge*, ZYLVertex*, double&, int&) { ZYLTopologicalBasicPending(18); }
short CheckTangencyContinuity(ZYLFace*, ZYLEdge*, ZYLBody*, ZYLVertex*) { ZYLTopologicalBasicPending(19); }
int GetGoodOrientation(ZYLCell*, ZYLCell*, ZYLCell*) { ZYLTopologicalBasicPending(20); }
ZYLPointOnEdgeCurve* GetGeometryOn(ZYLVertex*, ZYLEdge*) { ZYLTopologicalBasicPending(21); }
void GetGeometryOn(ZYLVertex*, ZYLEdge*, ZYLCrvParam&) { ZYLTopologicalBasicPending(22); }
unsigned char GetGeometryOn(ZYLVertex*, ZYLEdge*, ZYLFace*, ZYLCrvParam&, ZYLPCurve*&) { ZYLTopologicalBasicPending(23); }
ZYLPointOnEdgeCurve* GetGeometryOn(ZYLVertex*, ZYLEdge*, ZYLFace*, ZYLPCurve*&) { ZYLTopologicalBasicPending(24); }
ZYLPCurve* GetGeometryOn(ZYLEdge*, ZYLFace*, short&) { ZYLTopologicalBasicPending(25); }
void GetAllCellSupports(ZYLCell*, ZYLListPtrZYLCell&, int) { ZYLTopologicalBasicPending(26); }
