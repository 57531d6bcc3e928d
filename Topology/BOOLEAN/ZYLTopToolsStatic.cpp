// The static queries of ZYLTopTools on cells, shells and their geometry.
#include "ZYLTopTools.h"

#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* ZYLTopToolsStaticSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLTopTools";
[[noreturn]] void ZYLTopToolsStaticPending(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLTopToolsStaticSource, line);
}
}  // namespace

int ZYLTopTools::GetBoundedDomains(ZYLCell*, ZYLBody*, ZYLDomain** const, short*, int) { ZYLTopToolsStaticPending(1); }
void ZYLTopTools::GetBnddEdgesOnFace(ZYLVertex*, ZYLFace*, ZYLListPtrZYLEdge&) { ZYLTopToolsStaticPending(2); }
void ZYLTopTools::GetAllEdges(ZYLFace*, ZYLListPtrZYLEdge&) { ZYLTopToolsStaticPending(3); }
void ZYLTopTools::EvalNormalOnShell(ZYLShell*, ZYLMathPoint&, ZYLMathVector&, ZYLFace*) { ZYLTopToolsStaticPending(4); }
double ZYLTopTools::EvalTransversalCurvature(ZYLCrvParam, ZYLEdge*, ZYLFace*, unsigned char&) { ZYLTopToolsStaticPending(5); }
ZYLDomain* ZYLTopTools::MakeShellFromFaces(ZYLBody*, ZYLListPtrZYLFace&, ZYLFace*, short) { ZYLTopToolsStaticPending(6); }
void ZYLTopTools::EvalExtremities(ZYLEdge*, ZYLMathPoint&, ZYLMathPoint&) { ZYLTopToolsStaticPending(7); }
void ZYLTopTools::EvalMiddle(ZYLEdge*, ZYLMathPoint&) { ZYLTopToolsStaticPending(8); }
unsigned char ZYLTopTools::IsShellAVolume(ZYLBody*, ZYLShell*) { ZYLTopToolsStaticPending(9); }
