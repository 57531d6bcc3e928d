// The bounding face's shells, federators, adjacency and checks.
#include <charconv>
#include <cstdint>
#include <string>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLKRNOutput.h"
#include "ZYLKetchup.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingFaceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingFace";

// The modes of UpdateLeftRightShell.
constexpr int ZYLSubdBoundingFaceRefuseAmbiguity = 1;
constexpr int ZYLSubdBoundingFaceReportAmbiguity = 2;

[[noreturn]] void ZYLSubdBoundingFaceRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingFaceSource, line);
}

}  // namespace

ZYLSubdBoundingFace::~ZYLSubdBoundingFace() {
  // The class was bound without telling it (SetClass): it is forgotten
  // the same way.
  StoreClass(nullptr);
  _shellUses.Clear();
  _shared = nullptr;
  SetShells(nullptr, nullptr);
}

void ZYLSubdBoundingFace::Isolate() {
  if (GetLeftShell() || GetRightShell()) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 40);
  // The skin's list of shared faces comes with the intersection skins.
  if (_shared) ZYLSubdBoundingFaceRaise(ZYLSubdErrToDo, 42);
  ZYLSubdFace::Isolate();
}

void ZYLSubdBoundingFace::SubdCheck() {
  ZYLSubdFace::SubdCheck();
  if (_shared || _oriVsShared != ZYLSubdUnset) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 48);
}

void ZYLSubdBoundingFace::RetrieveFederators(ZYLCXBody* body, ZYLSubdUpperDimContainer*& first,
                                             ZYLSubdUpperDimContainer*& second) {
  ZYLCXCell* face = GetClass();
  if (!face || !body || !face->HasUpwardLinksInContextOfBody(body)) ZYLSubdBoundingFaceRaise(ZYLSubdErrInvalidBoolean, 54);
  ZYLSubdUpperDimContainer* positive = nullptr;
  ZYLSubdUpperDimContainer* negative = nullptr;
  // A shell without federator still takes its side.
  bool positiveFound = false;
  bool negativeFound = false;
  for (int32_t i = _shellUses.Size() - 1; i >= 0; --i) {
    short orientation = 0;
    ZYLCXShell* shell = _shellUses.Access(i, orientation);
    if (!shell) continue;
    ZYLSubdBoolean side = shell->GetOriVsFederator();
    if (side != ZYLSubdUnset && orientation == -1) side = static_cast<ZYLSubdBoolean>(-side);
    if (side == ZYLSubdTrue) {
      if (positiveFound) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 64);
      positiveFound = true;
      positive = shell->GetFederator();
    } else if (side == ZYLSubdFalse) {
      if (negativeFound) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 67);
      negativeFound = true;
      negative = shell->GetFederator();
    } else {
      ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 70);
    }
  }
  first = positive;
  second = negative;
}

ZYLSubdBoolean ZYLSubdBoundingFace::IsAdjacentTo(ZYLSubdBoundingFace* other, ZYLCXShell* shell) {
  if (!other) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 78);
  for (ZYLSubdBoundingFace* face : {this, other}) {
    ZYLCXShell* left = nullptr;
    ZYLCXShell* right = nullptr;
    face->RetrieveShells(left, right);
    if ((left && left != shell) || (right && right != shell)) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 83);
  }
  const ZYLCXLocatedDomains& domains = GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = domains[i];
    ZYLCXLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    ZYLSubdBoundingEdge* start = loop->GetFirstEdge();
    for (ZYLSubdBoundingEdge* edge = start; edge;) {
      if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge)) {
        ZYLSubdEdgeCurve* adjacent = curve->GetAdjacentEdge(shell, 0);
        ZYLCXEdgeDomain* ring = adjacent ? adjacent->RetrieveEdgeDomain() : nullptr;
        if (ring && ring->RetrieveFace() == other) return ZYLSubdTrue;
      }
      edge = edge->GetNextInEdgeDomain();
      if (edge == start) break;
    }
  }
  return ZYLSubdFalse;
}

void ZYLSubdBoundingFace::UpdateLeftRightShell(ZYLCXShell* shell, int mode) {
  ZYLCXCell* face = GetClass();
  if (!shell || !face) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 105);
  if (!shell->HasSameContextOfUpwardLinksWith(face)) return;
  int32_t index = -1;
  short orientation = 0;
  for (int32_t i = 0; i < _shellUses.Size() && index < 0; ++i)
    if (_shellUses.Access(i, orientation) == shell) index = i;
  if (index < 0) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 111);
  if (orientation != 1 && orientation != -1) ZYLSubdBoundingFaceRaise(ZYLSubdErrInvalidBoolean, 112);
  const bool left = orientation == 1;
  ZYLCXShell* current = left ? GetLeftShell() : GetRightShell();
  if (current == shell) return;
  if (current) {
    if (mode == ZYLSubdBoundingFaceReportAmbiguity)
      ZYLKRNOutput::GetDebugOutput() << (left ? "<*** ZYLSubdBoundingFace::UpdateLeftShell() ambiguity\n"
                                              : "<*** ZYLSubdBoundingFace::UpdateRightShell() ambiguity\n");
    else if (mode == ZYLSubdBoundingFaceRefuseAmbiguity)
      ZYLSubdBoundingFaceRaise(ZYLSubdErrLinkBroken, 121);
  }
  if (mode > 0 || !current) {
    if (left) SetLeftShell(shell);
    else SetRightShell(shell);
  }
}

void ZYLSubdBoundingFace::ReplaceByConfusedInShell() {
  ZYLSubdFace* confused = GetConfusedFace();
  if (!confused || !confused->GetClass() || !_shared) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 131);
  // The replacement ends with the loops' cleaning of the scar: refused
  // before the shells change.
  ZYLSubdBoundingFaceRaise(ZYLSubdErrToDo, 134);
}

void ZYLSubdBoundingFace::CleanScar() {
  if (!_shared) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 138);
  ZYLSubdBoundingFaceRaise(ZYLSubdErrToDo, 139);
}

ZYLSubdBoolean ZYLSubdBoundingFace::EvaluateXYZPointOutOfScar(ZYLMathPoint&, ZYLSubdBoolean) {
  if (GetDomains().Size() == 0) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 143);
  ZYLSubdBoundingFaceRaise(ZYLSubdErrToDo, 144);
}

ZYLSubdPosition ZYLSubdBoundingFace::RetrievePositionVs3DDisconnector() {
  if (!_shared) return ZYLSubdPosUnset;
  ZYLSubdBoundingFaceRaise(ZYLSubdErrToDo, 148);
}

ZYLSubdBoolean ZYLSubdBoundingFace::AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin*, ZYLCXShell*) {
  ZYLSubdBoundingFaceRaise(ZYLSubdErrToDo, 152);
}

void ZYLSubdBoundingFace::Inventory(int depth, const char* name) {
  KetchupServer* client = KetchupServer::client;
  if (client && KetchupServer::action != KetchupServer::ModeDump) {
    client->Create(static_cast<ZYLSubdFace*>(this));
    return;
  }
  KetchupServer::DumpInventoryLine(this, depth, name, "SubdFace");
}
