#include "ZYLCutBodies.h"

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLMadeBodyScope.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVolume.h"
#include "ZYLTime.h"
#include "ZYLBooleanOperations.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrimSelection.h"

namespace {

const char* const CutBodiesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLCutBodies";

[[noreturn]] void CutBodiesRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, CutBodiesSource, line); }

// Initial slots of the piece arrays of a cut and of the kept pieces of a
// trimmed lump.
constexpr int32_t CutPieceSlots = 4;
constexpr int32_t TrimKeptSlots = 5;
// The dimension of the domains that a trim trims (lumps).
constexpr short TrimmedLowDimension = 3;
// The process time counters: all of them; the printed value is the
// counter times this.
constexpr int CutAllTimeCounters = -1;
constexpr double CutTimeUnit = 0.001;
const char* const CutTimeRule = "_________________________________________";

// The concrete body of a body; null for a null body.
ZYLCXBody* CutBodyImpl(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

// The occurrence of a cell, through its concrete cell; raises 0x2000d
// when there is none.
ZYLSubdOccurence* CutOccurenceOf(ZYLCell* cell, int line) {
  auto* impl = cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr;
  ZYLSubdOccurence* occurrence = impl ? GetOccurence(impl) : nullptr;
  if (!occurrence) CutBodiesRaise(ZYLSubdErrAbort, line);
  return occurrence;
}

// The interface cell of an occurrence's class; raises 0x2000d when there
// is none.
ZYLCell* CutCellOf(ZYLSubdOccurence* occurrence, int line) {
  ZYLCXCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  ZYLCell* itf = cell ? cell->GetCellInterface() : nullptr;
  if (!itf) CutBodiesRaise(ZYLSubdErrAbort, line);
  return itf;
}

// Prints a caught error as the operator's entry points do: its message
// text, a line feed, its history.
void CutPrintError(const ZYLErrorException& caught) {
  if (ZYLError* error = caught.Peek()) {
    ZYLKRNOutput::GetStandardOutput() << error->GetMessageText(1) << "\n";
    error->PrintHistory();
  }
}

// The two multi-volumes of one cut. The engine deletes a multi-volume
// that a step empties (the second once the first separated it, the first
// through CompatibleMultiMulti); each multi-volume empties its slot here
// when it goes, and the scope deletes what is left on every exit.
class CutMultiVolumes {
 public:
  CutMultiVolumes() = default;
  ~CutMultiVolumes() {
    for (ZYLSubdMultiVolume*& slot : _multi) {
      ZYLSubdMultiVolume* held = slot;
      slot = nullptr;
      if (!held) continue;
      held->SetOwnerSlot(nullptr);
      delete held;
    }
  }
  CutMultiVolumes(const CutMultiVolumes&) = delete;
  CutMultiVolumes& operator=(const CutMultiVolumes&) = delete;

  // A new multi-volume for the operand list of that index, told the
  // only-3D switch and filled with the list's bodies.
  ZYLSubdMultiVolume* Fill(int index, ZYLListPtrZYLBody& bodies) {
    auto made = std::make_unique<ZYLSubdMultiVolume>();
    made->SetOnly3D(ZYLSubdGetOnly3D());
    made->SetOwnerSlot(&_multi[index]);
    _multi[index] = made.release();
    for (int i = 1; i <= bodies.Size(); ++i) {
      ZYLCXBody* impl = CutBodyImpl(bodies[i]);
      impl->Activate();
      // A box a query cached on a face (its parameter box asked before
      // the boolean) is no box of this cut: the cut makes its own.
      ZYLSubdForgetFaceBoxes(bodies[i], nullptr);
      _multi[index]->FillWithBody(impl);
    }
    return _multi[index];
  }
  ZYLSubdMultiVolume* Get(int index) const { return _multi[index]; }

 private:
  ZYLSubdMultiVolume* _multi[2] = {nullptr, nullptr};
};

// The operand of a cut replaced by its activation copy while the cut runs:
// on every exit the copy is removed and the given body is put back into
// its list.
class CutActivationCopy {
 public:
  CutActivationCopy(ZYLTopologicalOperator& op, ZYLListPtrZYLBody& bodies) : _op(op), _bodies(bodies) {}
  ~CutActivationCopy() { Restore(); }
  CutActivationCopy(const CutActivationCopy&) = delete;
  CutActivationCopy& operator=(const CutActivationCopy&) = delete;

  void Hold(ZYLBody* given, ZYLBody* copy) {
    _given = given;
    _copy = copy;
    _bodies[1] = copy;
  }
  // Removes the copy and puts the given body back (nothing without copy).
  void Restore() {
    if (!_copy) return;
    ZYLBody* copy = _copy;
    _copy = nullptr;
    _bodies[1] = _given;
    ZYLSubdQuietly([&] { _op.RemoveBody(copy); });
  }

 private:
  ZYLTopologicalOperator& _op;
  ZYLListPtrZYLBody& _bodies;
  ZYLBody* _given = nullptr;
  ZYLBody* _copy = nullptr;
};

// The engine parameters of a cut, from the operator.
void CutSetParameters(const ZYLTopologicalOperator& op) {
  ZYLSubdParameters* parameters = GetParameters();
  parameters->ResetEdgeCuts();
  parameters->SetAttributeKeyForFacesToIntersect(op.GetAttributeKeyForFacesToIntersect());
  parameters->SetAttributeKeyForFaceVsVolPosition(op.GetAttributeKeyForFaceVsVolPosition());
  parameters->SetSubdSession(ZYLSubdTrue);
  parameters->SetJournal(op.GetJournal());
  if (op.GetEdgeReporting()) parameters->SetEdgeJournalling(ZYLSubdTrue);
  if (!op.GetFaceReporting()) parameters->SetFaceJournalling(ZYLSubdFalse);
}

// The engine's active body is body for the scope's life.
class CutActiveBody {
 public:
  explicit CutActiveBody(ZYLCXBody* body) : _previous(GetParameters()->GetActiveBody()) {
    GetParameters()->SetActiveBody(body);
  }
  ~CutActiveBody() { GetParameters()->SetActiveBody(_previous); }
  CutActiveBody(const CutActiveBody&) = delete;
  CutActiveBody& operator=(const CutActiveBody&) = delete;

 private:
  ZYLCXBody* _previous;
};

// The composite volume dump of each occurrence of the array, under title.
void CutDumpComposites(ZYLKRNOutput& out, const char* title, ZYLSubdArrayOccurenceP& occurrences, int line) {
  out << title << "\n";
  for (int32_t i = 0; i < occurrences.GetCount(); ++i) {
    auto* volume = dynamic_cast<ZYLSubdVolume*>(occurrences[i]);
    ZYLSubdCompositeVolume* composite = volume ? volume->RetrieveCompositeVolume() : nullptr;
    if (!composite) CutBodiesRaise(ZYLSubdErrAbort, line);
    composite->Dump();
  }
}

// The cells of the lowest dimension.
constexpr short CutVertexDimension = 0;

// The twins the cut gave the subdivision vertices of the trimmed body's
// vertices (an intersection vertex taken on an edge's end) served the cut
// alone. Those along a scar go with it; one where the operands only touch
// at a point, on no scar, goes here: a frozen edge of the result keeping a
// twin at its end cannot be copied by the next boolean (0x2000d).
void CleanVertexTwins(ZYLBody* body) {
  ZYLListPtrZYLCell vertices;
  body->GetAllCells(vertices, CutVertexDimension);
  for (int i = 1; i <= vertices.Size(); ++i) {
    auto* vertex = vertices[i] ? dynamic_cast<ZYLCXVertex*>(vertices[i]->GetImpl()) : nullptr;
    if (!vertex) continue;
    vertex->CleanTwin();
    // Ready to be cleaned again by the next run.
    vertex->SetCleanedTwin(ZYLSubdFalse);
  }
}

}  // namespace

// ------------------------------------------------------------------ cut

ZYLBody* ZYLTopologicalOperator::CutBodies(ZYLListPtrZYLBody& firstBodies, ZYLListPtrZYLBody& secondBodies,
                                           ZYLListPtrZYLCell& onlyFirst, ZYLListPtrZYLCell& onlySecond,
                                           ZYLListPtrZYLCell& common) {
  for (ZYLListPtrZYLBody* bodies : {&firstBodies, &secondBodies})
    for (int i = 1; i <= bodies->Size(); ++i)
      if (!CutBodyImpl((*bodies)[i])) CutBodiesRaise(ZYLSubdErrAbort, 100);
  if (!_Factory) CutBodiesRaise(ZYLSubdErrAbort, 101);
  ZYLMadeBodyScope made(this);
  CutActivationCopy activation(*this, firstBodies);
  try {
    CutSetParameters(*this);
    if (firstBodies.Size() == 1 && secondBodies.Size() == 1) {
      ZYLBody* given = firstBodies[1];
      ZYLBody* first = given;
      ZYLCXBody* firstImpl = CutBodyImpl(first);
      if (ZYLCXActivateBodies(first, firstImpl, CutBodyImpl(secondBodies[1]), _Journal,
                              _AttributeKeyForFacesToIntersect, _AttributeKeyForFaceVsVolPosition, 1, nullptr,
                              nullptr, nullptr))
        activation.Hold(given, first);
    }
    ZYLBody* result = _Factory->CreateBody();
    made.Set(result);
    ZYLCXBody* resultImpl = CutBodyImpl(result);
    if (!resultImpl) CutBodiesRaise(ZYLSubdErrAbort, 110);
    GetParameters()->SetActiveBody(resultImpl);
    {
      std::vector<ZYLBody*> inputs;
      for (ZYLListPtrZYLBody* bodies : {&firstBodies, &secondBodies})
        for (int i = 1; i <= bodies->Size(); ++i) inputs.push_back((*bodies)[i]);
      ZYLOperatorSaveInputs("CutBodies", inputs);
    }
    {
      CutMultiVolumes multi;
      multi.Fill(0, firstBodies);
      multi.Fill(1, secondBodies);
      // An operand that lost its cells to another operand of the lists
      // cannot be cut: its pieces would be wrong.
      for (ZYLListPtrZYLBody* bodies : {&firstBodies, &secondBodies})
        for (int i = 1; i <= bodies->Size(); ++i) {
          ZYLCXBody* operand = CutBodyImpl((*bodies)[i]);
          ThrowIfBodyNotActive(operand);
          if (!operand->IsActive()) CutBodiesRaise(ZYLSubdErrAbort, 120);
        }
      for (ZYLListPtrZYLBody* bodies : {&firstBodies, &secondBodies})
        for (int i = 1; i <= bodies->Size(); ++i) CutBodyImpl((*bodies)[i])->ZYLCXTopology::Activate(resultImpl, 1);
      const bool measured = GetSubdDebug()->GetPerfOn() != 0;
      if (measured) ZYLResetTimes(CutAllTimeCounters);
      CompatibleMultiMulti(multi.Get(0), multi.Get(1), onlyFirst, onlySecond, common, 1);
      if (measured) {
        uint32_t cpu = 0, elapsed = 0;
        ZYLGetTimes(&cpu, &elapsed);
        ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
        out << "\n" << CutTimeRule << "\n";
        out << "Temps CPU     CutBodies : " << cpu * CutTimeUnit << " s" << "\n";
        out << "Temps Elapsed CutBodies : " << elapsed * CutTimeUnit << " s" << "\n";
        out << CutTimeRule << "\n";
      }
    }
    resultImpl->Activate();
    resultImpl->KeepUpwardLinksInsideBoundaries();
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    activation.Restore();
    return made.Release();
  } catch (ZYLErrorException& e) {
    // The operands are cleaned and given back as they came (the
    // activation copy goes); the half-built result goes too.
    ZYLSubdQuietly([&] { ZYLSubdBooleanCleaner(firstBodies); });
    ZYLSubdQuietly([&] { ZYLSubdBooleanCleaner(secondBodies); });
    activation.Restore();
    onlyFirst.RemoveAll();
    onlySecond.RemoveAll();
    common.RemoveAll();
    made.Discard();
    ZYLSubdQuietly([&] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
    CutPrintError(e);
    throw;
  }
}

ZYLBody* ZYLTopologicalOperator::CutBodies(ZYLBody* first, ZYLBody* second, ZYLListPtrZYLCell& onlyFirst,
                                           ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common) {
  try {
    if (!first) return second;
    if (!second) return first;
    ZYLListPtrZYLBody firstBodies, secondBodies;
    firstBodies.Append(first);
    secondBodies.Append(second);
    return CutBodies(firstBodies, secondBodies, onlyFirst, onlySecond, common);
  } catch (ZYLErrorException& e) {
    CutPrintError(e);
    throw;
  }
}

void CompatibleMultiMulti(ZYLSubdMultiVolume* first, ZYLSubdMultiVolume* second, ZYLListPtrZYLCell& onlyFirst,
                          ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common, int manifold) {
  if (!first || !second) CutBodiesRaise(ZYLSubdErrAbort, 200);
  ZYLSubdArrayOccurenceP arrays[3] = {ZYLSubdArrayOccurenceP(CutPieceSlots), ZYLSubdArrayOccurenceP(CutPieceSlots),
                                      ZYLSubdArrayOccurenceP(CutPieceSlots)};
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  try {
    status = first->SimplifiedCompatible(second, &arrays[0], &arrays[1], &arrays[2],
                                         manifold ? ZYLSubdTrue : ZYLSubdFalse);
  } catch (ZYLErrorException&) {
    // The pieces made so far are not in a lump of the result yet, where
    // the clean-up would find their composites: they go here.
    for (ZYLSubdArrayOccurenceP& pieces : arrays)
      for (int32_t i = 0; i < pieces.GetCount(); ++i)
        if (ZYLSubdOccurence* piece = pieces[i]) ZYLSubdQuietly([piece] { piece->DestroyComposites(ZYLSubdFalse); });
    throw;
  }
  if (status == ZYLSubdStatusReplaced) delete first;
  ZYLListPtrZYLCell* lists[3] = {&onlyFirst, &onlySecond, &common};
  for (int k = 0; k < 3; ++k)
    for (int32_t i = 0; i < arrays[k].GetCount(); ++i) lists[k]->Append(CutCellOf(arrays[k][i], 210));
  if (manifold) CalculateManifolds(arrays[0], arrays[1], arrays[2]);
  if (GetSubdDebug()->GetDumpCmp() && manifold) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "CompatibleMultiMulti : Dump des composites." << "\n";
    CutDumpComposites(out, " 1 - 2 : ", arrays[0], 220);
    CutDumpComposites(out, " 2 - 1 : ", arrays[1], 221);
    CutDumpComposites(out, " 1 Inter 2 : ", arrays[2], 222);
  }
}

void CalculateManifolds(ZYLSubdArrayOccurenceP& onlyFirst, ZYLSubdArrayOccurenceP& onlySecond,
                        ZYLSubdArrayOccurenceP& common) {
  for (ZYLSubdArrayOccurenceP* array : {&onlyFirst, &onlySecond, &common})
    if (array->GetCount() > 0) {
      (*array)[0]->CalculateManifolds(&onlyFirst, &onlySecond, &common);
      return;
    }
  CutBodiesRaise(ZYLSubdErrAbort, 300);
}

void CalculateManifoldsRestricted(ZYLCXBody* body, ZYLSubdArrayOccurenceP& occurrences) {
  const CutActiveBody active(body);
  if (occurrences.GetCount() > 0) occurrences[0]->CalculateManifoldsRestricted(&occurrences);
}

void ThrowIfBodyNotActive(ZYLCXBody* body) {
  if (!body) CutBodiesRaise(ZYLSubdErrAbort, 400);
  if (body->IsActive()) return;
  ZYLKRNOutput::GetErrorOutput() << "******* ERROR in Boolean Operation : case is not supported yet" << "\n";
}

// ------------------------------------------------------------------ selection

void ZYLTopologicalOperator::ToggleSelection(ZYLCell* cell) {
  try {
    CutOccurenceOf(cell, 500)->ToggleSelection();
  } catch (ZYLErrorException& e) {
    CutPrintError(e);
    throw;
  }
}

void ZYLTopologicalOperator::GetAdjacentTrimmedCells(ZYLCell* cell, ZYLListPtrZYLCell& adjacent) {
  try {
    ZYLSubdArrayOccurenceP occurrences(CutPieceSlots);
    CutOccurenceOf(cell, 510)->RetrieveAdjacentTrimmedOccurences(occurrences);
    for (int32_t i = 0; i < occurrences.GetCount(); ++i) adjacent.Append(CutCellOf(occurrences[i], 515));
  } catch (ZYLErrorException& e) {
    CutPrintError(e);
    throw;
  }
}

// ------------------------------------------------------------------ trim

void ZYLTopologicalOperator::BuildTrimmedBody(ZYLBody* body) {
  ZYLCXBody* impl = CutBodyImpl(body);
  if (!impl) CutBodiesRaise(ZYLSubdErrAbort, 600);
  const ZYLSubdEdgeCutsEnd edgeCuts;
  try {
    impl->Activate();
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetActiveBody(impl);
    parameters->SetJournal(_Journal);
    if (_NoSimplif) parameters->SetNoSimplif(ZYLSubdTrue);
    ZYLOperatorSaveInputs("BuildTrimmedBefore", body, nullptr);
    // The trim may remove domains: they are listed first.
    ZYLListPtr<ZYLDomain> domains;
    for (int i = 1; i <= body->GetNbDomains(); ++i) domains.Append(body->GetDomain(i));
    BuildTrimmedBodies(body, domains);
    CleanVertexTwins(body);
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    if (_FreezeResultBody)
      impl->Completed(1, "ZYLTopologicalOperator::BuildTrimmedBody");
    else
      impl->KeepUpwardLinksInsideBoundaries();
    CleanNewerUnused(body);
    ZYLOperatorSaveInputs("BuildTrimmedAfter", body, nullptr);
  } catch (ZYLErrorException& e) {
    ZYLSubdQuietly([&] { ZYLSubdBooleanCleaner(impl, nullptr, 1); });
    CutPrintError(e);
    throw;
  }
}

void BuildTrimmedBody(ZYLBody* body, ZYLDomain* domain) {
  if (!body || !domain) CutBodiesRaise(ZYLSubdErrAbort, 700);
  if (domain->GetLowDimension() != TrimmedLowDimension) return;
  ZYLSubdArrayOccurenceP kept(TrimKeptSlots);
  // From the last cell down: a removal never skips the next cell.
  for (int i = domain->GetNbCellUses(); i >= 1; --i) {
    ZYLCell* cell = domain->GetCell(i, nullptr);
    ZYLSubdOccurence* occurrence = CutOccurenceOf(cell, 710);
    const ZYLSubdBoolean selection = occurrence->RetrieveSelection();
    if (selection == ZYLSubdTrue) {
      kept.Add(occurrence);
    } else if (selection == ZYLSubdFalse) {
      occurrence->DestroyComposites(ZYLSubdFalse);
      domain->RemoveCell(cell);
      RemoveOccIfModifiableForBodyTrim(occurrence, body);
    } else {
      CutBodiesRaise(ZYLSubdErrInvalidBoolean, 720);
    }
  }
  ZYLSubdArrayOccurenceP created(TrimKeptSlots);
  BuildTrimmedBody(body, domain, kept, created);
}

void BuildTrimmedBodies(ZYLBody* body, const ZYLListPtr<ZYLDomain>& domains) {
  // A lump that keeps nothing: every one of its volumes unselected.
  const auto dropsAll = [](ZYLDomain* domain) {
    if (!domain || domain->GetLowDimension() != TrimmedLowDimension || domain->GetNbCellUses() == 0) return false;
    for (int i = 1; i <= domain->GetNbCellUses(); ++i)
      if (CutOccurenceOf(domain->GetCell(i, nullptr), 730)->RetrieveSelection() != ZYLSubdFalse) return false;
    return true;
  };
  std::vector<ZYLDomain*> order;
  for (const bool first : {true, false})
    for (int i = 1; i <= domains.Size(); ++i)
      if (dropsAll(domains[i]) == first) order.push_back(domains[i]);
  for (ZYLDomain* domain : order) BuildTrimmedBody(body, domain);
}

void BuildTrimmedBody(ZYLBody* body, ZYLDomain* domain, ZYLSubdArrayOccurenceP& kept,
                      ZYLSubdArrayOccurenceP& created) {
  if (!body || !domain) CutBodiesRaise(ZYLSubdErrAbort, 800);
  if (GetSubdDebug()->GetDumpCmp()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "BuildTrimmedBody : Dump des composites." << "\n";
    for (int32_t i = 0; i < kept.GetCount(); ++i) {
      auto* volume = dynamic_cast<ZYLSubdVolume*>(kept[i]);
      ZYLSubdCompositeVolume* composite = volume ? volume->RetrieveCompositeVolume() : nullptr;
      if (!composite) CutBodiesRaise(ZYLSubdErrAbort, 810);
      composite->Dump();
    }
  }
  if (kept.GetCount() > 0) kept[0]->BuildTrimmedOccurence(body, domain, kept, created);
  if (domain->GetNbCellUses() > 0) return;
  ZYLKRNContainer* container = domain->GetContainer();
  if (!container) CutBodiesRaise(ZYLSubdErrAbort, 820);
  body->RemoveDomain(domain);
  container->Remove(ZYLKRNObject::FromInterface(domain), ZYLKRNContainer::ZYLKeepDependancies);
}
