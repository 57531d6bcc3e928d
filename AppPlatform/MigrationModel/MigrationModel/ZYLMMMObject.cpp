/*
 * Builds the model graph from the bottom up: a constructor registers each object with its engine,
 * then the add methods link objects by plain pointers, which never own their targets. Bad
 * arguments go through one raising helper before anything is stored, so a refused call leaves the
 * object as it was. Surfaces also cache their C2 pieces between requests.
 */
#include "ZYLMMMObject.h"

#include "ZYLMMMEngine.h"
#include "ZYLMetaClass.h"

ZYLImplementError(ZYLMMMError, ZYLInputError, "MigrationModel");
ZYLDefineErrorTable(ZYLMMMError,
                    {{ZYLMMMError::InvalidInput, "InvalidInput", "Invalid input", "Invalid input to /p1: /p2."}});

// Never returns, so the callers' checks need no else branch; null texts become empty strings.
void ZYLMMMRaise(const char* op, const char* what, const char* file, int line) {
  ZYLMMMError* error = new ZYLMMMError(ZYLMMMError::InvalidInput);
  const char* params[2] = {op ? op : "", what ? what : ""};
  error->SetNLSParameters(2, params);
  ZYLRaise(error, file, line);
}

namespace {
void CheckSense(short sense, const char* op) {
  if (sense != 1 && sense != -1) ZYLMMMBadInput(op, "sense other than 1 or -1");
}
}  // namespace

ZYLMMMObject::ZYLMMMObject(ZYLMMMEngine* engine, ZYLMMMId id) : _engine(engine), _id(id) {
  if (!engine) ZYLMMMBadInput("MMMObject", "no engine");
  // The derived part is not constructed yet, so Adopt must not call GetType, which is still pure
  // virtual here.
  engine->Adopt(this);
}

const std::vector<ZYLSurface*>& ZYLMMMSurface::GetC2Pieces() {
  if (!_made) {
    std::vector<ZYLSurface*> pieces;
    int nU = 0, nV = 0;
    // Filled into locals first: if MakeC2 throws, _made stays false and the next request starts
    // afresh.
    MakeC2(pieces, nU, nV, 0);
    _pieces = std::move(pieces), _nU = nU, _nV = nV, _made = true;
  }
  return _pieces;
}

// Empties the vector that GetC2Pieces returned by reference, so references held by callers see it
// empty too; the surfaces themselves are not deleted.
void ZYLMMMSurface::ForgetC2Pieces() {
  _made = false;
  _pieces.clear();
  _nU = _nV = 0;
}

ZYLMMMPCurve::ZYLMMMPCurve(const std::vector<ZYLPCurve*>& pcurves, ZYLMMMEngine* engine, ZYLMMMId id, int reversed)
    : ZYLMMMObject(engine, id), _pcurves(pcurves), _reversed(reversed ? 1 : 0) {}

void ZYLMMMEdge::AddPCurve(ZYLMMMPCurve* pcurve, short sense) {
  if (!pcurve) ZYLMMMBadInput("MMMEdge::AddPCurve", "no p-curve");
  CheckSense(sense, "MMMEdge::AddPCurve");
  _pcurves.emplace_back(pcurve, sense);
}

void ZYLMMMLoop::AddEdge(ZYLMMMEdge* edge, short sense) {
  if (!edge) ZYLMMMBadInput("MMMLoop::AddEdge", "no edge");
  CheckSense(sense, "MMMLoop::AddEdge");
  // Repeats are kept, so an edge added twice gives two uses, in call order.
  _edges.emplace_back(edge, sense);
}

void ZYLMMMFace::SetSurface(ZYLMMMSurface* surface, short sense) {
  if (!surface) ZYLMMMBadInput("MMMFace::SetSurface", "no surface");
  CheckSense(sense, "MMMFace::SetSurface");
  // A second call replaces the surface and sense, unlike the add methods, which append.
  _surface = surface, _sense = sense;
}

void ZYLMMMFace::AddLoop(ZYLMMMLoop* loop) {
  if (!loop) ZYLMMMBadInput("MMMFace::AddLoop", "no loop");
  _loops.push_back(loop);
}

void ZYLMMMShell::AddFace(ZYLMMMFace* face, short sense) {
  if (!face) ZYLMMMBadInput("MMMShell::AddFace", "no face");
  CheckSense(sense, "MMMShell::AddFace");
  _faces.emplace_back(face, sense);
}

void ZYLMMMVolume::AddShell(ZYLMMMShell* shell) {
  if (!shell) ZYLMMMBadInput("MMMVolume::AddShell", "no shell");
  _shells.push_back(shell);
}
