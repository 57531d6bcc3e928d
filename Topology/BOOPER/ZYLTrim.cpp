// The trim of two bodies by picked faces: the cut, the selection of its
// pieces by the images of the picked faces, the trim of the cut body; the
// removal of a dropped piece of a trimmed lump; the check that the picked
// cells belong to the operated bodies.
#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLBooleanRunObjects.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCXTopology.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMadeBodyScope.h"
#include "ZYLSimplifySupports.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrimSelection.h"

namespace {

// Turns the faces a caller picked into a trimmed body. Trim cuts the bodies, marks each volume of
// the cut as kept or dropped, and hands the cut to BuildTrimmedBody, which works from those marks.
// The journal links a pick to a volume: the last images of the picked cell are looked up there,
// and the piece behind each image takes the selection, so a journal has to be in place before the
// cut. Keep groups are applied before remove groups. Missing structure raises, and Trim rethrows
// whatever reaches it.
const char* const TrimSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLTrim";

// The journal item of a face that leaves the result.
constexpr int TrimDeletedItem = 26;
// The initial capacity of the arrays of the first and second pieces.
constexpr int32_t TrimPiecesSlots = 10;
// The cells' dimensions.
constexpr short TrimVertexDimension = 0;
constexpr short TrimEdgeDimension = 1;
constexpr short TrimFaceDimension = 2;
constexpr short TrimVolumeDimension = 3;

// Being noreturn, it can end a switch default or a function that returns a value without a dummy
// return after it.
[[noreturn]] void TrimRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, TrimSource, line); }

// A face group: count cells, or none. A negative count, or cells missing
// for a positive one, raise 0x2000d.
void TrimCheckGroup(ZYLCell** cells, int count, int line) {
  // A zero count passes whether or not the array is null; a count of 2 with a null array raises.
  // The line comes from the caller, so the error tells which group was refused.
  if (count < 0 || (count > 0 && !cells)) TrimRaise(ZYLSubdErrAbort, line);
}

// The journal of a trim: the operator's, or a plain list made for the call
// that the operator gives back on every exit.
class TrimJournalScope {
 public:
  // When the operator already has a journal, _made stays null and the destructor leaves the
  // operator alone. Otherwise the operator only borrows the list, which this scope owns, so the
  // operator must outlive the scope.
  explicit TrimJournalScope(ZYLTopologicalOperator* op) : _op(op) {
    if (_op->GetJournal()) return;
    _made = std::make_unique<ZYLKRNJournalList>();
    _op->SetJournal(_made.get());
  }
  ~TrimJournalScope() {
    // The destructor body runs before the members are destroyed, so the operator lets go of the
    // list before _made frees it.
    if (_made) _op->SetJournal(nullptr);
  }
  TrimJournalScope(const TrimJournalScope&) = delete;
  TrimJournalScope& operator=(const TrimJournalScope&) = delete;

 private:
  ZYLTopologicalOperator* _op;
  // Also serves as the flag for the destructor: non-null only when this scope installed the
  // journal.
  std::unique_ptr<ZYLKRNJournalList> _made;
};

// The last images of a picked cell; none raises 0x2000d.
void TrimImages(ZYLKRNJournalList* journal, ZYLCell* cell, ZYLListPtrZYLGeometry& images) {
  if (!cell) TrimRaise(ZYLSubdErrAbort, __LINE__);
  journal->FindLasts(cell, images);
  // A pick without an image would otherwise drop out of the selection unnoticed and change the
  // result, so it stops the trim.
  if (images.Size() == 0) TrimRaise(ZYLSubdErrAbort, __LINE__);
}

// The piece of one operand only behind an image of a picked face in the
// cut body; null when the image lies between two pieces or the piece is
// common to both bodies.
ZYLSubdVolume* TrimPieceBehind(ZYLCXBody* body, ZYLGeometry* image) {
  // A geometry that is not a cell casts to null, and a null cell gives a null face, so both end in
  // the raise on the next line.
  ZYLSubdFace* face = RetrieveFaceFromCell(dynamic_cast<ZYLCell*>(image));
  if (!face) TrimRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdUpperDimContainer* first = nullptr;
  ZYLSubdUpperDimContainer* second = nullptr;
  face->RetrieveFederators(body, first, second);
  // With a volume on each side, the face does not say which one was meant, so the pick selects
  // nothing here. With no volume on either side, the cast below gives null and raises.
  if (first && second) return nullptr;
  auto* volume = dynamic_cast<ZYLSubdVolume*>(first ? first : second);
  if (!volume) TrimRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdCompositeVolume* composite = volume->RetrieveCompositeVolume();
  if (!composite) TrimRaise(ZYLSubdErrAbort, __LINE__);
  switch (composite->IsInIntersection()) {
    case ZYLSubdTrue:
      return nullptr;
    case ZYLSubdFalse:
      return volume;
    default:
      TrimRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
}

// Calls act on the piece behind each image of each picked face, then of
// each face of a by-adjacency pair whose image is adjacent to an image of
// its partner; the groups in order, each from its first element.
template <class Act>
void TrimForEachPickedPiece(ZYLCXBody* body, ZYLKRNJournalList* journal, ZYLCell** faces, int count, ZYLCell** paired,
                            ZYLCell** partners, int pairCount, Act act) {
  // One piece can reach act several times, when two picked faces or two images of one face bound
  // it, so act has to give the same result on a repeat. The cell arrays count from 0, the image
  // lists from 1.
  for (int i = 0; i < count; ++i) {
    ZYLListPtrZYLGeometry images;
    TrimImages(journal, faces[i], images);
    for (int k = 1; k <= images.Size(); ++k)
      if (ZYLSubdVolume* piece = TrimPieceBehind(body, images[k])) act(piece);
  }
  for (int i = 0; i < pairCount; ++i) {
    // Both lists are made anew for each pair, so images of an earlier pair cannot take part in the
    // adjacency test.
    ZYLListPtrZYLGeometry images;
    ZYLListPtrZYLGeometry partnerImages;
    TrimImages(journal, paired[i], images);
    TrimImages(journal, partners[i], partnerImages);
    for (int k = 1; k <= images.Size(); ++k) {
      // Filters the images of the paired face one by one: if it was cut into two images and only
      // the first shares an edge with an image of the partner, only the piece behind the first is
      // acted on.
      if (IsAdjacent(dynamic_cast<ZYLCell*>(images[k]), partnerImages) != 1) continue;
      if (ZYLSubdVolume* piece = TrimPieceBehind(body, images[k])) act(piece);
    }
  }
}

// The occurrences of the cells of a piece list; a cell without one raises
// 0x2000d.
void TrimOccurrences(ZYLListPtrZYLCell& cells, ZYLSubdArrayOccurenceP& occurrences) {
  for (int i = 1; i <= cells.Size(); ++i) {
    ZYLSubdOccurence* occurrence = GetOccurence(cells[i] ? dynamic_cast<ZYLCXCell*>(cells[i]->GetImpl()) : nullptr);
    if (!occurrence) TrimRaise(ZYLSubdErrAbort, __LINE__);
    // Writing at the index equal to the current count appends the occurrence, keeping the order of
    // the cell list.
    occurrences[occurrences.GetCount()] = occurrence;
  }
}

// The undecided pieces of a keep step become true when none of their
// list was picked, false when one was.
void TrimResolve(ZYLSubdArrayOccurenceP& pieces, bool picked) {
  // With three undecided pieces of which one was picked, the picked one is already true on entry
  // and the other two become false. With none picked, all three become true, so a body nobody
  // pointed at keeps its pieces.
  for (int32_t i = 0; i < pieces.GetCount(); ++i) {
    switch (pieces[i]->RetrieveSelection()) {
      case ZYLSubdUndetermined:
        pieces[i]->SetSelection(picked ? ZYLSubdFalse : ZYLSubdTrue);
        break;
      case ZYLSubdTrue:
      case ZYLSubdFalse:
        break;
      default:
        TrimRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
}

// The face of the loop of a subdivision edge; none raises 0x2000d.
ZYLSubdFace* TrimFaceOfEdge(ZYLSubdOccurence* edge) {
  // Only a bounding edge can name the face of its loop; another kind of occurrence casts to null
  // and raises.
  auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
  ZYLSubdFace* face = bounding ? bounding->RetrieveFace() : nullptr;
  if (!face) TrimRaise(ZYLSubdErrAbort, __LINE__);
  return face;
}

// The report of a picked cell that does not belong to the operated bodies.
void TrimReportForeignCell(ZYLCell* cell, ZYLListPtrZYLBody& bodies) {
  // Only prints, leaving the raise to the caller, so that several foreign cells can be listed
  // before the trim stops.
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "\n"
      << "===========================================================" << "\n"
      << "==== CHECK DES CELLULES DE SELECTION DU TRIM KO :  ========" << "\n"
      << "====   CELL " << cell->GetPersistentTag() << " N'APPARTIENT PAS AUX BODIES OPERES :" << "\n"
      << "====   { ";
  for (int i = 1; i <= bodies.Size(); ++i) {
    if (i > 1) out << ", ";
    out << bodies[i]->GetPersistentTag();
  }
  out << " }" << "\n" << "\n";
}

}  // namespace

// ------------------------------------------------------------------- trim

ZYLBody* ZYLTopologicalOperator::Trim(ZYLBody* first, ZYLBody* second, ZYLCell** toRemove, int removeCount,
                                      ZYLCell** toKeep, int keepCount, ZYLCell** toRemoveByAdjacency,
                                      ZYLCell** adjacentForRemove, int removeByAdjacencyCount,
                                      ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep,
                                      int keepByAdjacencyCount) {
  // Each body becomes a list of one and the groups pass through unchanged, so the rules and the
  // result are those of the list form below.
  ZYLListPtrZYLBody firstBodies;
  ZYLListPtrZYLBody secondBodies;
  firstBodies.Append(first);
  secondBodies.Append(second);
  return Trim(firstBodies, secondBodies, toRemove, removeCount, toKeep, keepCount, toRemoveByAdjacency,
              adjacentForRemove, removeByAdjacencyCount, toKeepByAdjacency, adjacentForKeep, keepByAdjacencyCount);
}

// The returned body is the cut body itself, trimmed in place. Null means that the trim left no
// domain, not that it failed; failures leave as exceptions.
ZYLBody* ZYLTopologicalOperator::Trim(ZYLListPtrZYLBody& firstBodies, ZYLListPtrZYLBody& secondBodies,
                                      ZYLCell** toRemove, int removeCount, ZYLCell** toKeep, int keepCount,
                                      ZYLCell** toRemoveByAdjacency, ZYLCell** adjacentForRemove,
                                      int removeByAdjacencyCount, ZYLCell** toKeepByAdjacency,
                                      ZYLCell** adjacentForKeep, int keepByAdjacencyCount) {
  try {
    // Bad face groups are refused before anything is cut.
    TrimCheckGroup(toRemove, removeCount, __LINE__);
    TrimCheckGroup(toKeep, keepCount, __LINE__);
    TrimCheckGroup(toRemoveByAdjacency, removeByAdjacencyCount, __LINE__);
    TrimCheckGroup(adjacentForRemove, removeByAdjacencyCount, __LINE__);
    TrimCheckGroup(toKeepByAdjacency, keepByAdjacencyCount, __LINE__);
    TrimCheckGroup(adjacentForKeep, keepByAdjacencyCount, __LINE__);
    ZYLListPtrZYLCell onlyFirst;
    ZYLListPtrZYLCell onlySecond;
    ZYLListPtrZYLCell common;
    // Must stand before the cut, because the selection looks up the images of the picks in this
    // journal. It lasts to the end of the try block, past the trim.
    const TrimJournalScope journal(this);
    // Optional check, run before the cut while the picked cells can still be tested against the
    // bodies they were picked on.
    if (GetSubdDebug()->GetCheck())
      ZYLSubdTrimCheckSelectionCells(firstBodies, secondBodies, toRemove, removeCount, toRemoveByAdjacency,
                                     adjacentForRemove, removeByAdjacencyCount, toKeep, keepCount, toKeepByAdjacency,
                                     adjacentForKeep, keepByAdjacencyCount);
    // Set up before the cut and called on again only after the trim has succeeded.
    const ZYLBooleanRunObjects runObjects(GetFactory());
    ZYLBody* cut = CutBodies(firstBodies, secondBodies, onlyFirst, onlySecond, common);
    auto* cutImpl = cut ? dynamic_cast<ZYLCXBody*>(cut->GetImpl()) : nullptr;
    // Covers both a null cut and a body whose implementation is of another type, before the scope
    // below takes hold of it.
    if (!cutImpl) TrimRaise(ZYLSubdErrAbort, __LINE__);
    // Holds the cut through the selection and the trim. It is released only when both have
    // returned, so an exception from either leaves with the body still held.
    ZYLMadeBodyScope held(this, cut);
    ZYLSubdTrimSelection(cutImpl, this, onlyFirst, onlySecond, common, toRemove, removeCount, toRemoveByAdjacency,
                         adjacentForRemove, removeByAdjacencyCount, toKeep, keepCount, toKeepByAdjacency,
                         adjacentForKeep, keepByAdjacencyCount);
    BuildTrimmedBody(cut);
    held.Release();
    runObjects.RemoveEmptyShells();
    runObjects.RemoveDropped();
    // Counted only after the empty shells and dropped objects have been dealt with. A result
    // without domains is removed through its own factory, and the caller gets null instead of an
    // empty body.
    if (cut->GetNbDomains() > 0) return cut;
    ZYLGeoFactory* factory = cut->GetFactory();
    if (!factory) TrimRaise(ZYLSubdErrAbort, __LINE__);
    factory->Remove(static_cast<ZYLBaseUnknown*>(cut), 0);
    return nullptr;
  } catch (...) {
    // Runs for an exception of any type, including a refused face group, and the bare throw passes
    // the same exception on.
    ZYLWriteListOfImpactedCellsForTrim(nullptr);
    throw;
  }
}

// -------------------------------------------------------------- selection

void ZYLSubdTrimSelection(ZYLCXBody* body, ZYLTopologicalOperator* op, ZYLListPtrZYLCell& onlyFirst,
                          ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common, ZYLCell** toRemove, int removeCount,
                          ZYLCell** toRemoveByAdjacency, ZYLCell** adjacentForRemove, int removeByAdjacencyCount,
                          ZYLCell** toKeep, int keepCount, ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep,
                          int keepByAdjacencyCount) {
  // A missing operator and an operator without a journal are treated alike, as neither can lead
  // from a pick to its images.
  ZYLKRNJournalList* journal = op ? op->GetJournal() : nullptr;
  if (!journal) TrimRaise(ZYLSubdErrAbort, __LINE__);
  // The keep step leaves no piece of the two lists undecided, so the remove step meets settled
  // states. An undecided piece picked in both groups is made true here and toggled afterwards.
  if (keepCount > 0 || keepByAdjacencyCount > 0)
    ZYLSubdTrimSelectionKeep(body, journal, toKeep, keepCount, toKeepByAdjacency, adjacentForKeep,
                             keepByAdjacencyCount, onlyFirst, onlySecond, common);
  if (removeCount > 0 || removeByAdjacencyCount > 0)
    ZYLSubdTrimSelectionRemove(body, journal, toRemove, removeCount, toRemoveByAdjacency, adjacentForRemove,
                               removeByAdjacencyCount);
}

void ZYLSubdTrimSelectionRemove(ZYLCXBody* body, ZYLKRNJournalList* journal, ZYLCell** toRemove, int removeCount,
                                ZYLCell** toRemoveByAdjacency, ZYLCell** adjacentForRemove,
                                int removeByAdjacencyCount) {
  // Trim has checked the same arguments, but this function is declared in the header and can be
  // called directly, so it checks them again.
  if (!body || !journal) TrimRaise(ZYLSubdErrAbort, __LINE__);
  TrimCheckGroup(toRemove, removeCount, __LINE__);
  TrimCheckGroup(toRemoveByAdjacency, removeByAdjacencyCount, __LINE__);
  TrimCheckGroup(adjacentForRemove, removeByAdjacencyCount, __LINE__);
  TrimForEachPickedPiece(body, journal, toRemove, removeCount, toRemoveByAdjacency, adjacentForRemove,
                         removeByAdjacencyCount, [](ZYLSubdVolume* piece) {
                           // The test keeps a repeat from undoing the drop: with two picked faces
                           // on one piece, the first toggles true to false and the second finds
                           // false and leaves it.
                           if (piece->RetrieveSelection() != ZYLSubdFalse) piece->ToggleSelection();
                         });
}

// The last list, the common pieces, is unnamed because nothing here touches it: they are neither
// reset nor resolved, and TrimPieceBehind returns null for them.
void ZYLSubdTrimSelectionKeep(ZYLCXBody* body, ZYLKRNJournalList* journal, ZYLCell** toKeep, int keepCount,
                              ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep, int keepByAdjacencyCount,
                              ZYLListPtrZYLCell& onlyFirst, ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell&) {
  if (!body || !journal) TrimRaise(ZYLSubdErrAbort, __LINE__);
  TrimCheckGroup(toKeep, keepCount, __LINE__);
  TrimCheckGroup(toKeepByAdjacency, keepByAdjacencyCount, __LINE__);
  TrimCheckGroup(adjacentForKeep, keepByAdjacencyCount, __LINE__);
  // 1. The pieces of each body outside the other, undecided unless dropped.
  ZYLSubdArrayOccurenceP firstPieces(TrimPiecesSlots);
  ZYLSubdArrayOccurenceP secondPieces(TrimPiecesSlots);
  TrimOccurrences(onlyFirst, firstPieces);
  TrimOccurrences(onlySecond, secondPieces);
  // Pieces that were true lose that state here and regain it only through a pick or through
  // TrimResolve. Pieces already false are left out, so an earlier drop survives the keep step.
  for (ZYLSubdArrayOccurenceP* pieces : {&firstPieces, &secondPieces})
    for (int32_t i = 0; i < pieces->GetCount(); ++i)
      if ((*pieces)[i]->RetrieveSelection() != ZYLSubdFalse) (*pieces)[i]->SetSelection(ZYLSubdUndetermined);
  // 2, 3. The picked pieces are kept; each list notes whether one of its
  // pieces was picked.
  bool firstPicked = false;
  // One flag for each list, because a pick on one body must not decide the unpicked pieces of the
  // other.
  bool secondPicked = false;
  TrimForEachPickedPiece(body, journal, toKeep, keepCount, toKeepByAdjacency, adjacentForKeep, keepByAdjacencyCount,
                         [&](ZYLSubdVolume* piece) {
                           // Only an undecided piece turns true, so a pick cannot bring back a
                           // dropped one, and a repeated pick changes nothing.
                           if (piece->RetrieveSelection() == ZYLSubdUndetermined) piece->SetSelection(ZYLSubdTrue);
                           // Set whatever the state of the piece, so a pick on an already dropped
                           // piece still counts and makes the undecided rest of its list false.
                           // Find gives a negative index for a piece outside the list.
                           if (!firstPicked && firstPieces.Find(piece) >= 0) firstPicked = true;
                           if (!secondPicked && secondPieces.Find(piece) >= 0) secondPicked = true;
                         });
  // 4. The pieces left undecided.
  TrimResolve(firstPieces, firstPicked);
  // Say the first list holds A and B, the second C, and only A was picked: A is true, B becomes
  // false, and C becomes true since its own list had no pick.
  TrimResolve(secondPieces, secondPicked);
}

// ---------------------------------------------------------------- helpers

ZYLSubdFace* RetrieveFaceFromCell(ZYLCell* cell) {
  if (!cell) return nullptr;
  auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
  ZYLSubdOccurence* occurrence = GetOccurence(impl);
  if (!occurrence) TrimRaise(ZYLSubdErrAbort, __LINE__);
  // Lower cells climb to a face and a volume goes down to one, so a pick need not be a face
  // itself.
  switch (impl->GetLowDimension()) {
    case TrimVertexDimension: {
      auto* vertex = dynamic_cast<ZYLSubdVertex*>(occurrence);
      // A vertex reaches a face in two steps, through the one edge it returns and then the face of
      // the loop of that edge; other faces meeting at the vertex are not considered.
      ZYLSubdEdge* edge = vertex ? vertex->RetrieveEdge() : nullptr;
      if (!edge) TrimRaise(ZYLSubdErrAbort, __LINE__);
      return TrimFaceOfEdge(edge);
    }
    case TrimEdgeDimension:
      return TrimFaceOfEdge(occurrence);
    case TrimFaceDimension: {
      auto* face = dynamic_cast<ZYLSubdFace*>(occurrence);
      if (!face) TrimRaise(ZYLSubdErrAbort, __LINE__);
      return face;
    }
    case TrimVolumeDimension: {
      auto* volume = dynamic_cast<ZYLSubdVolume*>(occurrence);
      ZYLCXShell* shell = volume ? volume->GetFirstShell() : nullptr;
      // The first face of the first shell stands for the whole volume, so a volume without a
      // shell, or with an empty one, has nothing to return and raises.
      if (!shell || shell->GetFaces().GetCount() == 0) TrimRaise(ZYLSubdErrAbort, __LINE__);
      return shell->GetFaces()[0];
    }
    default:
      TrimRaise(ZYLSubdErrAbort, __LINE__);
  }
}

int IsAdjacent(ZYLCell* cell, ZYLListPtrZYLGeometry& geometries) {
  // The tested cell must have an implementation, whereas entries of the list that are not cells
  // are merely skipped.
  auto* impl = cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr;
  if (!impl) TrimRaise(ZYLSubdErrAbort, __LINE__);
  for (int i = 1; i <= geometries.Size(); ++i) {
    auto* other = dynamic_cast<ZYLCell*>(geometries[i]);
    if (!other) continue;
    // Made anew for each geometry, so a non-empty list means an edge shared with this very one;
    // the first such edge ends the search.
    ZYLListPtrZYLCell edges;
    impl->GetCommonBorderCells(other, TrimEdgeDimension, edges, 1);
    if (edges.Size() > 0) return 1;
  }
  return 0;
}

void RemoveOccIfModifiableForBodyTrim(ZYLSubdOccurence* occurrence, ZYLBody* body) {
  auto* bodyImpl = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
  if (!occurrence || !bodyImpl) TrimRaise(ZYLSubdErrAbort, __LINE__);
  // 1.
  if (!bodyImpl->IsActive()) bodyImpl->Activate();
  // 2.
  const ZYLSubdBoolean modifiable = occurrence->IsModifiable();
  // Done whatever the modifiable state, which was read just before, so the choice below rests on
  // the occurrence as it stood with its composites.
  occurrence->DestroyComposites(ZYLSubdFalse);
  // 3. Made by this boolean.
  if (modifiable == ZYLSubdTrue) {
    // The occurrence is freed here, so the caller must not use its pointer after the call. In the
    // other branch the object is not deleted.
    occurrence->Destroy(nullptr);
    delete occurrence;
    return;
  }
  // 5.
  if (modifiable != ZYLSubdFalse) TrimRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  // 4. A piece of an operand: its faces that left the body are deleted
  // for the journal.
  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  ZYLCXCell* volume = occurrence->GetClass();
  // Without a journal there is nothing to record, and only a volume has its faces reported; both
  // cases end quietly, after the composites have gone.
  if (!journal || !volume || volume->GetLowDimension() != TrimVolumeDimension) return;
  ZYLListPtrZYLCell faces;
  volume->GetAllCells(faces, TrimFaceDimension);
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<ZYLCXTopology*>(faces[i]->GetImpl());
    if (!face) continue;
    // A face is still in use only if this body is its active body and a path leads up to it. If a
    // volume has six faces and two still bound a kept neighbour, the other four are reported.
    if (face->GetActiveBody() == bodyImpl && face->HasUpwardPathToBody(bodyImpl)) continue;
    ZYLListPtrZYLGeometry inputs;
    ZYLListPtrZYLGeometry outputs;
    inputs.Append(faces[i]);
    // The output list stays empty: the face leaves without a successor. Each face gets its own
    // report.
    journal->Report(TrimDeletedItem, inputs, outputs);
  }
}

// ------------------------------------------------------------------ check

void ZYLSubdTrimCheckSelectionCells(ZYLListPtrZYLBody& firstBodies, ZYLListPtrZYLBody& secondBodies,
                                    ZYLCell** toRemove, int removeCount, ZYLCell** toRemoveByAdjacency,
                                    ZYLCell** adjacentForRemove, int removeByAdjacencyCount, ZYLCell** toKeep,
                                    int keepCount, ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep,
                                    int keepByAdjacencyCount) {
  // Cells are tested against all operated bodies together, so a cell picked for one operand passes
  // if it belongs to the other.
  ZYLListPtrZYLBody bodies;
  for (ZYLListPtrZYLBody* list : {&firstBodies, &secondBodies})
    for (int i = 1; i <= list->Size(); ++i) bodies.Append((*list)[i]);
  for (int i = 1; i <= bodies.Size(); ++i) {
    auto* impl = bodies[i] ? dynamic_cast<ZYLCXBody*>(bodies[i]->GetImpl()) : nullptr;
    if (!impl) TrimRaise(ZYLSubdErrAbort, __LINE__);
    // All the bodies are activated before the first group is tested, since each test looks at the
    // whole list of bodies.
    impl->Activate();
  }
  // Each call raises at its own end, so a foreign cell in one group stops the check before the
  // later groups are looked at.
  ZYLSubdTrimCheckSelectionCells(bodies, toKeep, keepCount);
  ZYLSubdTrimCheckSelectionCells(bodies, toKeepByAdjacency, keepByAdjacencyCount);
  ZYLSubdTrimCheckSelectionCells(bodies, adjacentForKeep, keepByAdjacencyCount);
  ZYLSubdTrimCheckSelectionCells(bodies, toRemove, removeCount);
  ZYLSubdTrimCheckSelectionCells(bodies, toRemoveByAdjacency, removeByAdjacencyCount);
  ZYLSubdTrimCheckSelectionCells(bodies, adjacentForRemove, removeByAdjacencyCount);
}

void ZYLSubdTrimCheckSelectionCells(ZYLListPtrZYLBody& bodies, ZYLCell** cells, int count) {
  TrimCheckGroup(cells, count, __LINE__);
  // Delays the raise until the whole group has been walked, so each foreign cell is printed. A
  // null cell, or one without a usable implementation, raises at once instead.
  bool foreign = false;
  for (int i = 0; i < count; ++i) {
    auto* impl = cells[i] ? dynamic_cast<ZYLCXTopology*>(cells[i]->GetImpl()) : nullptr;
    if (!impl) TrimRaise(ZYLSubdErrAbort, __LINE__);
    if (impl->HasUpwardLinksInContextOfBodies(bodies)) continue;
    TrimReportForeignCell(cells[i], bodies);
    foreign = true;
  }
  if (foreign) TrimRaise(ZYLSubdErrAbort, __LINE__);
}
