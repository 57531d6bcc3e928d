// The boolean methods of the concrete shell: intersection with another
// shell or a wire, reports and missing intersection vertices,
// disconnection of its faces, and the questions handed to its composite.
#include "ZYLCXShell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXShellBooleanSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXShell";

[[noreturn]] void ZYLCXShellBooleanToDo(int line) { ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLCXShellBooleanSource, line); }

}  // namespace

void ZYLCXShell::IntersectTopology(ZYLCXShell*, ZYLSubdArrayOccurenceP*, int*) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::IntersectTopology(ZYLCXWire*, ZYLSubdArrayOccurenceP*) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::ReportAndMissing(ZYLSubdArrayOccurenceP*) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::Missing(ZYLSubdArrayIntersectionVertexP&) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::WireReport(ZYLSubdArrayOccurenceP*) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::ReportMissings(ZYLSubdArrayIntersectionVertexP&) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::Compatible(ZYLCXShell*) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::DisconnectBoundary(int) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::Disconnect(int) { ZYLCXShellBooleanToDo(__LINE__); }
ZYLSubdPosition ZYLCXShell::CalculatePosition(ZYLMathPoint&, ZYLSubdBoolean) { ZYLCXShellBooleanToDo(__LINE__); }
ZYLSubdBoolean ZYLCXShell::CalculateOrientation() { ZYLCXShellBooleanToDo(__LINE__); }
ZYLSubdPosition ZYLCXShell::RetrievePositionVs3DDisconnector() { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::Create3DGraphObjects(ZYLSubdArray3DConnectorP*, ZYLSubd3DPath*) { ZYLCXShellBooleanToDo(__LINE__); }
int64_t ZYLCXShell::EvaluateComplexity() { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::DumpSubd() { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::Dishermetise() { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::CheckScar() { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::UnlinkUsedFaces(int) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::IdentifyAdjacentFederators(ZYLSubdArrayOccurenceP&, ZYLSubdArrayOccurenceP&) {
  ZYLCXShellBooleanToDo(__LINE__);
}
void ZYLCXShell::CheckResults(ZYLSubdArrayOccurenceP*) { ZYLCXShellBooleanToDo(__LINE__); }
int ZYLCXShell::GetCuttingFaces(ZYLSubdArrayOccurenceP*) { ZYLCXShellBooleanToDo(__LINE__); }
ZYLSubdBoolean ZYLCXShell::Aside(ZYLSubdBoundingBox*) { ZYLCXShellBooleanToDo(__LINE__); }
ZYLSubdBoolean ZYLCXShell::CheckSelfIntersection(ZYLListPtrZYLCell*, int) { ZYLCXShellBooleanToDo(__LINE__); }
void ZYLCXShell::RetrieveIS(ZYLSubdArrayIntersectionSkinP&) { ZYLCXShellBooleanToDo(__LINE__); }
