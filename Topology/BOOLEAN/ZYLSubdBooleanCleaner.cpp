// The subdivision session's clean-up: contents, composites, parameters.
#include "ZYLSubdBooleanCleaner.h"

#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"

namespace {

// Runs step; an error of the platform's error class is disposed of and
// the clean-up goes on; any other exception passes.
template <class Step>
void ZYLSubdCleanerProtected(Step&& step) {
  try {
    step();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    if (!error) throw;
    error->Flush();
  }
}

// The twin an occurrence of a vertex or an edge may still hold after a
// failed run goes whatever the run left of its links (CleanTwin checks
// them, and a confusion-limit vertex refuses it: errors in a run); the
// other occurrences hold none (and refuse CleanTwin too).
void ZYLSubdCleanerReleaseTwin(ZYLSubdOccurence* occurrence) {
  if (auto* vertex = dynamic_cast<ZYLSubdBoundingVertex*>(occurrence))
    vertex->ReleaseTwin();
  else if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence))
    curve->ReleaseTwin();
}

ZYLCXBody* ZYLSubdCleanerBody(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

// Both cleaners leave a frozen body's completion as its owner made it:
// an operator cleaning up after an error never re-completes a frozen
// operand.
void ZYLSubdCleanerComplete(ZYLCXBody* body) {
  if (body && !body->IsFrozen()) body->Completed(0, "ZYLSubdBooleanCleaner");
}

// A face that no longer has occurrences but keeps its bounding face: the
// face leaves its skin and its loops forget their reports.
void ZYLSubdCleanerReleaseBoundingFace(ZYLSubdBoundingFace* face) {
  face->SetShared(nullptr);
  face->SetOriVsShared(ZYLSubdUnset);
  const ZYLCXLocatedDomains& domains = face->GetDomains();
  for (int32_t d = 0; d < domains.Size(); ++d) {
    ZYLCXEdgeDomain* loop = domains[d] ? domains[d]->CastToEdgeDomain() : nullptr;
    if (!loop) continue;
    loop->Dishermetise();
    loop->SetTouched(0);
    ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
    for (ZYLSubdBoundingEdge* edge = first; edge;) {
      if (ZYLCXCell* cell = edge->GetClass())
        if (ZYLCXEdge* concrete = cell->CastToEdge()) concrete->SetReportDone(ZYLSubdFalse);
      edge = edge->GetNextInEdgeDomain();
      if (edge == first) break;
    }
  }
}

// known holds the addresses already in gathered, so that each content is
// taken once, in its first place.
void ZYLSubdCleanerGather(std::vector<ZYLSubdOccurence*>& gathered, std::unordered_set<ZYLSubdOccurence*>& known,
                          ZYLSubdArrayOccurenceP* contents) {
  if (!contents) return;
  for (int32_t i = 0; i < contents->GetCount(); ++i) {
    ZYLSubdOccurence* content = (*contents)[i];
    if (known.insert(content).second) gathered.push_back(content);
  }
}

// The confused face that only content names: its partner, when that lies
// in no face (a failed relimitation stopped before placing it) and so
// would outlive the content that goes.
ZYLSubdOccurence* ZYLSubdCleanerOrphanPartner(ZYLSubdOccurence* content) {
  auto* face = dynamic_cast<ZYLSubdConfusedFace*>(content);
  ZYLSubdFace* partner = face ? face->GetConfusedFace() : nullptr;
  if (!partner || partner == face || partner->GetContainer() || partner->GetClass()) return nullptr;
  return partner;
}

// A run that stopped inside a cutting step left what that step isolated
// in the isolate garbage: it is freed now, before the cells' contents
// are, as the step's own flush would have. A flush
// that stops on an occurrence it could not free has let go of that one:
// it is tried again for the rest, once per occurrence at most. What still
// remains is dropped from the list (the cells' clean-up frees what it
// reaches), so the next session starts with nothing held.
void ZYLSubdCleanerFlushIsolated() {
  ZYLSubdIsolateGarbage* garbage = GetIsolateGarbage();
  for (int32_t tries = garbage->GetCount(); tries >= 0 && garbage->GetCount() > 0; --tries)
    ZYLSubdCleanerProtected([garbage] { garbage->Flush(); });
  if (garbage->GetCount() > 0) ResetIsolateGarbage();
}

}  // namespace

void ZYLSubdResetSessionParameters() {
  ZYLSubdParameters* parameters = GetParameters();
  parameters->SetActiveBody(nullptr);
  parameters->SetActiveShell(nullptr);
  parameters->SetSubdSession(ZYLSubdFalse);
  parameters->SetJournal(nullptr);
  parameters->SetVertexJournalling(ZYLSubdFalse);
  parameters->SetEdgeJournalling(ZYLSubdFalse);
  parameters->SetFaceJournalling(ZYLSubdTrue);
  parameters->SetConfusionManagement(ZYLSubdTrue);
  parameters->SetConditionalEdgeIntersection(ZYLSubdFalse);
  parameters->SetDisconnectOnlyModelisableOccs(ZYLSubdTrue);
  parameters->SetReportOnAdjacent(ZYLSubdFalse);
  parameters->SetAttributeKeyForFacesToIntersect(0);
  parameters->SetAttributeKeyForFaceVsVolPosition(0);
  parameters->SetTemporarySubdRemaining(0);
  parameters->SetLoopNotToIntersect(nullptr);
  parameters->SetManifoldReport(ZYLSubdTrue);
  parameters->SetOptimizedUnion(-1, ZYLSubdFalse);
  parameters->SetInterTopoShells(nullptr, nullptr);
  parameters->SetInterTopoResult(nullptr);
  parameters->SetMultiThreadIntersector(nullptr);
  parameters->SetNoSimplif(ZYLSubdFalse);
  parameters->ResetRunPoints();
}

void ZYLSubdCleanComposite(ZYLCXDomain* domain) {
  ZYLCXShell* shell = domain ? domain->CastToShell() : nullptr;
  if (!shell) return;
  if (ZYLSubdCompositeShell* composite = shell->GetComposite()) {
    ZYLSubdCleanerProtected([composite] {
      composite->Clean();
      delete composite;
    });
  }
  shell->SetComposite(nullptr);
  shell->SetTouched(0);
}

void ZYLSubdCleanComposite(ZYLCXCell* cell) {
  ZYLCXVolume* volume = cell ? cell->CastToVolume() : nullptr;
  ZYLSubdVolume* subd = volume ? volume->GetSubdVolume() : nullptr;
  if (!subd) return;
  ZYLSubdCleanerProtected([subd] {
    if (ZYLSubdCompositeVolume* composite = subd->RetrieveCompositeVolume()) {
      composite->Isolate();
      delete composite;
    }
  });
  // The shells first, so that cleaning one never shifts the walk.
  std::vector<ZYLCXDomain*> shells;
  const ZYLCXLocatedDomains& domains = subd->GetDomains();
  for (int32_t d = 0; d < domains.Size(); ++d)
    if (domains[d] && domains[d]->CastToShell()) shells.push_back(domains[d]);
  for (ZYLCXDomain* shell : shells) ZYLSubdCleanerProtected([shell] { ZYLSubdCleanComposite(shell); });
}

void ZYLSubdCleanComposites(ZYLCXBody* body) {
  if (!body) return;
  ZYLListPtrZYLCell volumes;
  body->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i) ZYLSubdCleanComposite(dynamic_cast<ZYLCXCell*>(volumes[i]->GetImpl()));
  for (int32_t d = 1; d <= body->GetNbDomains(); ++d) {
    ZYLCXDomain* domain = body->GetDomainImpl(d);
    if (domain && !domain->CastToCell() && !domain->CastToBody()) ZYLSubdCleanComposite(domain);
  }
}

void ZYLSubdCleanIsoAndLowerDimContents(ZYLCXCell* cell) {
  if (!cell) return;
  cell->SetTouched(0);
  std::vector<ZYLSubdOccurence*> occurrences;
  if (const ZYLSubdArrayMemOccurenceP* held = cell->GetOccurences(); held && held->GetCount() > 0) {
    for (int32_t i = 0; i < held->GetCount(); ++i) occurrences.push_back((*held)[i]);
  } else if (ZYLCXFace* face = cell->CastToFace()) {
    ZYLSubdFaceSurface* bounding = face->GetSubdFace();
    if (bounding) {
      ZYLSubdCleanerReleaseBoundingFace(bounding);
      occurrences.push_back(bounding);
    }
  }
  if (occurrences.empty()) {
    if (ZYLCXVertex* vertex = cell->CastToVertex()) vertex->ZYLSubdBooleanCleaner();
    return;
  }
  std::vector<ZYLSubdOccurence*> contents;
  std::unordered_set<ZYLSubdOccurence*> known;
  for (ZYLSubdOccurence* occurrence : occurrences) {
    ZYLSubdCleanerGather(contents, known, occurrence->GetIsoDimContents());
    ZYLSubdCleanerGather(contents, known, occurrence->GetLowerDimContents());
    ZYLSubdCleanerGather(contents, known, occurrence->GetLower2DimContents());
  }
  if (cell->CastToVertex() || cell->CastToEdge())
    for (ZYLSubdOccurence* occurrence : occurrences) ZYLSubdCleanerReleaseTwin(occurrence);
  // A content may be an occurrence of the cell too (an intersection vertex
  // lying on a bounding vertex of its own concrete vertex, a confused edge
  // lying in its edge curve): once deleted it is not walked again.
  std::unordered_set<ZYLSubdOccurence*> deleted;
  const auto isolateAndDelete = [&deleted](ZYLSubdOccurence* gone) {
    ZYLSubdCleanerProtected([gone, &deleted] {
      // A step stopped between the hermetisation of a face's loops and
      // its end leaves them hermetic: their gaps go before the face.
      if (auto* face = dynamic_cast<ZYLSubdFace*>(gone)) face->Dishermetise();
      gone->Isolate();
      delete gone;
      deleted.insert(gone);
    });
  };
  for (ZYLSubdOccurence* content : contents) {
    if (deleted.count(content)) continue;
    // A partner nothing else holds goes with the content that names it.
    ZYLSubdOccurence* orphan = ZYLSubdCleanerOrphanPartner(content);
    isolateAndDelete(content);
    if (orphan && deleted.count(content)) isolateAndDelete(orphan);
  }
  for (ZYLSubdOccurence* occurrence : occurrences) {
    if (deleted.count(occurrence)) continue;
    for (ZYLSubdArrayOccurenceP* held :
         {occurrence->GetIsoDimContents(), occurrence->GetLowerDimContents(), occurrence->GetLower2DimContents()})
      if (held) held->RemoveAllFrom(0);
  }
  if (ZYLCXVertex* vertex = cell->CastToVertex()) vertex->ZYLSubdBooleanCleaner();
}

void ZYLSubdCleanIsoAndLowerDimContents(ZYLCXBody* body) {
  if (!body) return;
  if (!body->IsActive()) body->Activate();
  for (int32_t d = 1; d <= body->GetNbDomains(); ++d)
    if (ZYLCXDomain* domain = body->GetDomainImpl(d)) domain->SetTouched(0);
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i) {
    ZYLCell* cell = cells[i];
    ZYLSubdCleanerProtected(
        [cell] { ZYLSubdCleanIsoAndLowerDimContents(dynamic_cast<ZYLCXCell*>(cell->GetImpl())); });
  }
  body->Inactivate(1);
  body->Activate();
}

void ZYLSubdBooleanCleaner(ZYLListPtrZYLBody& bodies) {
  GetParameters()->SetInterTopoResult(nullptr);
  // Kept for inspection: the subdivision and the parameters stay.
  if (GetSubdDebug()->GetScar()) return;
  ZYLSubdCleanerFlushIsolated();
  ZYLSubdCleanerProtected([&bodies] {
    for (int i = 1; i <= bodies.Size(); ++i) {
      ZYLCXBody* body = ZYLSubdCleanerBody(bodies[i]);
      if (!body) continue;
      ZYLSubdCleanIsoAndLowerDimContents(body);
      ZYLSubdCleanComposites(body);
    }
  });
  ZYLSubdResetSessionParameters();
  for (int i = 1; i <= bodies.Size(); ++i) ZYLSubdCleanerComplete(ZYLSubdCleanerBody(bodies[i]));
}

void ZYLSubdBooleanCleaner(ZYLCXBody* first, ZYLCXBody* second, int complete) {
  GetParameters()->SetInterTopoResult(nullptr);
  if (GetSubdDebug()->GetScar()) return;
  ZYLSubdCleanerFlushIsolated();
  ZYLSubdCleanerProtected([first, second] {
    ZYLSubdCleanIsoAndLowerDimContents(first);
    ZYLSubdCleanIsoAndLowerDimContents(second);
  });
  ZYLSubdResetSessionParameters();
  ZYLSubdCleanerComplete(first);
  if (complete) ZYLSubdCleanerComplete(second);
}

void ZYLSubdForgetFaceBoxes(ZYLBody* body, ZYLDomain* domain) {
  ZYLListPtrZYLCell faces;
  if (domain)
    domain->GetAllCells(faces, 2);
  else if (body)
    body->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i)
    if (auto* face = dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl())) face->ResetBoundingBox();
}
