// The disconnections of the operator: shells, faces, wires and edges cut
// along the imposed cuttings they carry, the position of the pieces
// against the disconnector and the removal of the disconnection data.
#include <cstdint>

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const DisconnectSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSubdDisconnect";

[[noreturn]] void DisconnectRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, DisconnectSource, line); }

void DisconnectRequire(bool present, int line) {
  if (!present) DisconnectRaise(ZYLSubdErrAbort, line);
}

}  // namespace

void ZYLTopologicalOperator::DisconnectShell(ZYLShell* shell, int mode, ZYLBody* body, ZYLBody* second) {
  DisconnectRequire(shell, __LINE__);
  (void)mode;
  (void)body;
  (void)second;
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DisconnectShellEdges(ZYLShell* shell, int mode) {
  DisconnectRequire(shell, __LINE__);
  (void)mode;
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLFace** ZYLTopologicalOperator::DisconnectFace(ZYLFace* face, int& count, ZYLBody* body, ZYLShell* shell,
                                                 int keepTwins) {
  DisconnectRequire(face, __LINE__);
  (void)count;
  (void)body;
  (void)shell;
  (void)keepTwins;
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLFace** ZYLTopologicalOperator::PropagatePositionVsDisconnector(ZYLFace* face, int& count, ZYLShell* shell,
                                                                  short* position, ZYLBody* body, long* orientation) {
  DisconnectRequire(face && shell, __LINE__);
  (void)count;
  (void)position;
  (void)body;
  (void)orientation;
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::PropagatePositionVsDisconnector(ZYLWire* wire, ZYLEdge* edge, ZYLListPtrZYLEdge& edges,
                                                             short& position) {
  DisconnectRequire(wire && edge, __LINE__);
  (void)edges;
  (void)position;
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::CleanDisconnectInfo(ZYLEdge* edge, int withVertices, int withLoops) {
  DisconnectRequire(edge, __LINE__);
  (void)withVertices;
  (void)withLoops;
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::CleanDisconnectInfo(ZYLVertex* vertex) {
  DisconnectRequire(vertex, __LINE__);
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::CleanDisconnectInfo(ZYLShell* shell) {
  DisconnectRequire(shell, __LINE__);
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::CleanDisconnectInfo(ZYLWire* wire) {
  DisconnectRequire(wire, __LINE__);
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::CleanScar(ZYLEdge* edge) {
  DisconnectRequire(edge, __LINE__);
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DisconnectWire(ZYLWire* wire) {
  DisconnectRequire(wire, __LINE__);
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DisconnectEdge(ZYLEdge* edge) {
  DisconnectRequire(edge, __LINE__);
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLTopologicalOperator::ShellDisconnectable(ZYLShell* shell, ZYLWire* wire, ZYLCell** startSupport,
                                                ZYLCell** endSupport) {
  DisconnectRequire(shell && wire, __LINE__);
  (void)startSupport;
  (void)endSupport;
  DisconnectRaise(ZYLSubdErrToDo, __LINE__);
}
