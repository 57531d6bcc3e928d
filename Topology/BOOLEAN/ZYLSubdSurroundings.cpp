// Debug queries of the subdivision: the faces around an edge or around an
// intersection vertex and its twin, and the shell they share.
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdSurroundingsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\Surroundings";

}  // namespace

// With a shell given, answers it only if it is one of the face's two. With none given, answers the
// face's single shell, and null when the face has both or neither, since two shells leave no way
// to choose.
ZYLCXShell* RetrieveShell(ZYLSubdFace* face, ZYLCXShell* shell) {
  if (!face) return nullptr;
  ZYLCXShell* left = face->GetLeftShell();
  ZYLCXShell* right = face->GetRightShell();
  if (shell) return (shell == left || shell == right) ? shell : nullptr;
  if (left && right) return nullptr;
  return left ? left : right;
}

// Appends one interface face for each entry and narrows the shared shell on the way. The first
// face proposes its single shell and each later one must have it too; once null, it stays null.
// With A (left S, no right) then B (left T, right S) the answer is S; with B first it is null, as
// B has two shells.
ZYLShell* ZYLSubdToInterface(ZYLSubdArrayFaceP* faces, ZYLListPtr<ZYLFace>& interfaces) {
  ZYLCXShell* shared = nullptr;
  const int32_t n = faces ? faces->GetCount() : 0;
  for (int32_t i = 0; i < n; ++i) {
    ZYLSubdFace* face = (*faces)[i];
    ZYLCXCell* cell = face ? face->GetClass() : nullptr;
    // Faces before the refused one have already been appended to interfaces.
    if (!cell) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSurroundingsSource, 38);
    shared = i == 0 ? RetrieveShell(face, nullptr) : (shared ? RetrieveShell(face, shared) : nullptr);
    interfaces.Append(static_cast<ZYLFace*>(cell->GetCellInterface()));
  }
  return shared ? static_cast<ZYLShell*>(shared->GetDomainInterface()) : nullptr;
}

void RetrieveSurroundings(ZYLSubdEdge* edge, ZYLSubdArrayFaceP* faces) {
  ZYLCXCell* cell = edge ? edge->GetClass() : nullptr;
  if (!cell) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSurroundingsSource, 47);
  ZYLCXEdge* concrete = cell->CastToEdge();
  if (!concrete) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSurroundingsSource, 49);
  RetrieveSurroundings(concrete, faces);
}

void RetrieveSurroundings(ZYLCXEdge* edge, ZYLSubdArrayFaceP* faces) {
  if (!edge || !faces) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSurroundingsSource, 54);
  const ZYLSubdArrayMemOccurenceP* occurrences = edge->GetOccurences();
  const int32_t n = occurrences ? occurrences->GetCount() : 0;
  for (int32_t i = 0; i < n; ++i) {
    auto* piece = dynamic_cast<ZYLSubdEdge*>((*occurrences)[i]);
    if (!piece) continue;
    ZYLSubdFace* face = nullptr;
    // The loop's face is preferred; a piece without a loop, or whose loop leads to no face, is
    // asked for its containing face instead.
    if (ZYLCXEdgeDomain* loop = piece->ReturnLoop()) face = loop->RetrieveFace();
    if (!face) face = RetrieveContainingFace(piece);
    if (face) faces->Add(face);
  }
}

// Goes from the vertex to an intersection edge that ends there, then to that edge's twin, whose
// container face is the answer. Null when no intersection edge is bounded there; an intersection
// edge without a twin is refused.
ZYLSubdFace* RetrieveIntersectorFace(ZYLSubdIntersectionVertex* vertex) {
  if (!vertex) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSurroundingsSource, 66);
  // The intersection edges through the vertex end or start at its left
  // and right bounding vertices.
  ZYLSubdBoundingVertex* end = vertex->GetLeft() ? vertex->GetLeft() : vertex->GetRight();
  auto* edge = end ? dynamic_cast<ZYLSubdIntersectionEdge*>(end->GetEdge()) : nullptr;
  if (!edge) return nullptr;
  ZYLSubdIntersectionEdge* twin = edge->GetInter();
  if (!twin) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSurroundingsSource, 72);
  return twin->RetrieveContainerFace(nullptr);
}

void RetrieveSurroundings(ZYLSubdIntersectionVertex* vertex, ZYLSubdArrayFaceP* mine, ZYLSubdArrayFaceP* its) {
  ZYLSubdIntersectionVertex* twin = vertex ? vertex->GetInter() : nullptr;
  // A null vertex is caught here too, because it leaves twin null.
  if (!twin || !mine || !its) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSurroundingsSource, 77);
  RetrieveSurroundings(vertex->RetrieveContainerEdge(), mine);
  RetrieveSurroundings(twin->RetrieveContainerEdge(), its);
  // The edge's own faces may already include the intersector face, so it is looked up before being
  // added.
  if (ZYLSubdFace* face = RetrieveIntersectorFace(vertex); face && its->Find(face) < 0) its->Add(face);
}

// The caller's lists are appended to, not emptied first, while the two shells are overwritten and
// may come back null.
void RetrieveSurroundings(ZYLSubdIntersectionVertex* vertex, ZYLListPtr<ZYLFace>& mine, ZYLShell*& mineShell,
                          ZYLListPtr<ZYLFace>& its, ZYLShell*& itsShell) {
  ZYLSubdArrayFaceP mineFaces, itsFaces;
  RetrieveSurroundings(vertex, &mineFaces, &itsFaces);
  mineShell = ZYLSubdToInterface(&mineFaces, mine);
  itsShell = ZYLSubdToInterface(&itsFaces, its);
}
