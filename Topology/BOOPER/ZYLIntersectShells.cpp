// The intersections of the operator that leave their operands unchanged:
// two shells, a wire and a shell, two wires, whether two bodies meet; the
// face/face form, and the duplication of the edges of a wire lying on a
// shell.
#include "ZYLBody.h"
#include "ZYLCXDomain.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const IntersectShellsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLIntersectShells";

[[noreturn]] void IntersectShellsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, IntersectShellsSource, line);
}

void IntersectShellsRequire(bool present, int line) {
  if (!present) IntersectShellsRaise(ZYLSubdErrAbort, line);
}

}  // namespace

ZYLBody* ZYLTopologicalOperator::IntersectShells(ZYLShell* first, ZYLShell* second, ZYLBody* firstBody,
                                                 ZYLBody* secondBody, int mode, int& listCount, ZYLEdge**& edges,
                                                 int*& edgeCounts, int*& connections) {
  IntersectShellsRequire(first && second && firstBody && secondBody, __LINE__);
  (void)mode;
  (void)listCount;
  (void)edges;
  (void)edgeCounts;
  (void)connections;
  IntersectShellsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLBody* ZYLTopologicalOperator::IntersectShells(ZYLShell* first, ZYLShell* second, ZYLBody* firstBody,
                                                 ZYLBody* secondBody) {
  IntersectShellsRequire(first && second && firstBody && secondBody, __LINE__);
  IntersectShellsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLBody* ZYLTopologicalOperator::IntersectWireShell(ZYLWire* wire, ZYLShell* shell, ZYLBody* wireBody,
                                                    ZYLBody* shellBody) {
  IntersectShellsRequire(wire && shell && wireBody && shellBody, __LINE__);
  IntersectShellsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLBody* ZYLTopologicalOperator::IntersectWires(ZYLWire* first, ZYLWire* second, ZYLBody* firstBody,
                                                ZYLBody* secondBody) {
  IntersectShellsRequire(first && second && firstBody && secondBody, __LINE__);
  IntersectShellsRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLTopologicalOperator::IsIntersecting(ZYLBody* first, ZYLBody* second) {
  IntersectShellsRequire(first && second, __LINE__);
  IntersectShellsRaise(ZYLSubdErrToDo, __LINE__);
}

// The face/face intersection is not offered by the operator: no body.
ZYLBody* ZYLTopologicalOperator::IntersectFaces(ZYLFace*, ZYLFace*) { return nullptr; }

ZYLTopLyingOnDiagnostic ZYLTopologicalOperator::DuplicateLyingEdges(ZYLWire* wire, ZYLShell* shell,
                                                                    ZYLListPtrZYLEdge* edges,
                                                                    ZYLListPtrZYLCell* lying,
                                                                    ZYLListPtrZYLCell* duplicates,
                                                                    ZYLListPtrZYLCell* faces,
                                                                    ZYLRawColldouble* parameters) {
  IntersectShellsRequire(wire && shell, __LINE__);
  (void)edges;
  (void)lying;
  (void)duplicates;
  (void)faces;
  (void)parameters;
  IntersectShellsRaise(ZYLSubdErrToDo, __LINE__);
}
