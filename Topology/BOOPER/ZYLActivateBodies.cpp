/*
 * Makes two bodies active together before a Boolean operation, and builds two results on the same
 * ground: the faces that wires cut out of a skin, and the pieces of two bodies cut by each other.
 * Activation runs on the bodies' implementation objects; when both cannot be active at once, the
 * first body is replaced by a duplicate and the caller's pointers are redirected to it. The
 * operator methods wrap their work in a try block that prints a caught error and rethrows it.
 * Scope objects restore the subdivision session and remove a half-made copy when a step raises, so
 * an early exit needs no cleanup of its own for these.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLCutBodies.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMadeBodyScope.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLSmartBodyDuplicator.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopBodyTools.h"
#include "ZYLTopTools.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ActivateBodiesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLActivateBodies";

// The line argument is a fixed number chosen per call site, not the real source line. The numbers
// differ between the raises here, so a new raise needs one of its own to stay recognisable.
[[noreturn]] void ActivateBodiesRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ActivateBodiesSource, line);
}

// Dimensions of the cells met here.
constexpr short ActivateEdgeDimension = 1;
constexpr short ActivateFaceDimension = 2;
constexpr short ActivateVolumeDimension = 3;
constexpr short ActivateAllDimensions = -1;
// Domains made in space.
constexpr short ActivateInSpace = 3;
// Initial slots of the confused faces an edge bounds.
constexpr int32_t ActivateFoundSlots = 4;

// The concrete object behind an interface object; null for null.
template <class T, class Itf>
T* ActivateImpl(Itf* itf) {
  // The cast also gives null when the object is of another class, so callers cover both a missing
  // and an unsuitable object with one test.
  return itf ? dynamic_cast<T*>(itf->GetImpl()) : nullptr;
}

// A missing input or structure of the face confusion.
[[noreturn]] void ActivateMissing(int line) { ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ActivateBodiesSource, line); }

// The subdivision session is on for the scope's life.
class ActivateSession {
 public:
  // The old value is read in the initializer, before the body overwrites it. Nested scopes
  // therefore unwind correctly: the inner one puts back the true set by the outer one, and the
  // outer one puts back what it found.
  ActivateSession() : _previous(GetParameters()->GetSubdSession()) { GetParameters()->SetSubdSession(ZYLSubdTrue); }
  ~ActivateSession() { GetParameters()->SetSubdSession(_previous); }
  ActivateSession(const ActivateSession&) = delete;
  ActivateSession& operator=(const ActivateSession&) = delete;

 private:
  ZYLSubdBoolean _previous;
};

// Prints a caught error as the operator's entry points do.
void ActivatePrintError(const ZYLErrorException& caught) {
  // An exception that carries no error prints nothing. The callers here rethrow after printing, so
  // this reports the error without ending it.
  if (ZYLError* error = caught.Peek()) {
    ZYLKRNOutput::GetStandardOutput() << error->GetMessageText(1) << "\n";
    error->PrintHistory();
  }
}

// The copy of the first body made by an activation: removed from its
// factory unless the activation hands it out.
class ActivateMadeBody {
 public:
  explicit ActivateMadeBody(ZYLGeoFactory* factory) : _factory(factory) {}
  ~ActivateMadeBody() {
    // Reached with a body still held when the activation is left between Create and Release, for
    // example by a raise while duplicating.
    if (_body) ZYLSubdQuietly([this] { _factory->Remove(static_cast<ZYLBaseUnknown*>(_body)); });
  }
  ActivateMadeBody(const ActivateMadeBody&) = delete;
  ActivateMadeBody& operator=(const ActivateMadeBody&) = delete;

  // The scope tracks one body: a second Create would overwrite the pointer, and the first body
  // would no longer be removed.
  ZYLBody* Create() { return _body = _factory->CreateBody(); }
  // Clearing the pointer is what stops the destructor from removing the body; from here on the
  // receiver answers for it.
  ZYLBody* Release() {
    ZYLBody* body = _body;
    _body = nullptr;
    return body;
  }

 private:
  ZYLGeoFactory* _factory;
  ZYLBody* _body = nullptr;
};

// Puts the attribute stored under key on face onto copy (nothing for key 0
// or a face without one).
void ActivateCopyAttribute(ZYLCXCell* face, ZYLCXCell* copy, int key) {
  if (!key) return;
  int size = 0;
  void* value = face->GetAttribute(key, size);
  // An entry with a null value but a positive size is still copied; only null with no size counts
  // as absent.
  if (value || size > 0) copy->PutAttribute(key, value, size, 1);
}

// Every domain of every volume and face of body becomes untouched.
void ActivateUntouchDomains(ZYLCXBody* body) {
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, ActivateAllDimensions);
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* cell = ActivateImpl<ZYLCXCell>(cells[i]);
    if (!cell) continue;
    // All cells are fetched in one go and filtered here, so edges and vertices are passed over and
    // their domains keep their state.
    const short dimension = cell->GetLowDimension();
    if (dimension != ActivateFaceDimension && dimension != ActivateVolumeDimension) continue;
    const ZYLCXLocatedDomains& domains = cell->GetDomainsOrNone();
    for (int32_t d = 0; d < domains.Size(); ++d)
      if (domains[d]) domains[d]->SetTouched(0);
  }
}

}  // namespace

// Returns 1 when first was replaced by a copy, 0 when the given body stays. On 1, first and
// firstImpl refer to the copy, and so do the two domain arguments when given. These are written
// only after the copy has proved active beside second, so a raise before that leaves the caller's
// pointers as they were. Keys of 0 copy no attribute.
int ZYLCXActivateBodies(ZYLBody*& first, ZYLCXBody*& firstImpl, ZYLCXBody* second, ZYLKRNJournalList* journal,
                        int firstKey, int secondKey, int freezeInputs, ZYLDomain** firstDomain,
                        ZYLCXDomain** firstDomainImpl, ZYLCXDomain* /*secondDomainImpl*/) {
  const bool withDomain = firstDomain && *firstDomain;
  const bool withDomainImpl = firstDomainImpl && *firstDomainImpl;
  // The domain and its implementation must come as a pair, because later steps test only one of
  // the two flags and then use both pointers.
  if (withDomain != withDomainImpl) ActivateBodiesRaise(ZYLSubdErrAbort, 100);
  if (!first || !firstImpl || !second) ActivateBodiesRaise(ZYLSubdErrAbort, 101);
  // Kept because firstImpl is a reference that may point to the copy further down, while the
  // freeze at the end must reach the body that was passed in.
  ZYLCXBody* givenImpl = firstImpl;
  // The order matters: second is activated last, so asking first whether it is still active tells
  // whether the two can be active side by side.
  firstImpl->Activate();
  second->Activate();
  int copied = 0;
  ZYLBody* made = nullptr;
  if (!firstImpl->IsActive()) {
    // The second body took cells of the first over: the first is copied
    // whole, with those cells touched.
    ZYLListPtrZYLCell cells;
    if (withDomainImpl)
      (*firstDomainImpl)->GetAllCells(cells, ActivateAllDimensions);
    else
      firstImpl->GetAllCells(cells, ActivateAllDimensions);
    // The cells must be collected while second still holds them. The Activate call after this loop
    // changes the active body that the test reads, and the cells taken over could no longer be
    // told apart.
    std::vector<ZYLCXCell*> taken;
    for (int i = 1; i <= cells.Size(); ++i) {
      auto* cell = ActivateImpl<ZYLCXCell>(cells[i]);
      if (cell && cell->GetActiveBody() != firstImpl) taken.push_back(cell);
    }
    firstImpl->Activate();
    // Done after first is active again and before the duplicator runs, so that the duplication
    // sees the touched cells.
    for (ZYLCXCell* cell : taken) cell->Touch(first);
    ZYLGeoFactory* factory = first->GetFactory();
    if (!factory) ActivateBodiesRaise(ZYLSubdErrAbort, 110);
    ActivateMadeBody held(factory);
    ZYLBody* copy = held.Create();
    ZYLDomain* domainCopy = nullptr;
    {
      // The inner block ends the duplicator before the copy is deactivated and activated again;
      // whatever is needed from it, the domain copy and the face pairs, is fetched inside.
      std::unique_ptr<ZYLSmartBodyDuplicator> duplicator(copy->CreateSmartDuplicator(first, journal));
      if (!duplicator) ActivateBodiesRaise(ZYLSubdErrAbort, 115);
      duplicator->SetFullDuplication(1);
      duplicator->Run();
      if (withDomain) {
        // The caller's domain belongs to the old body, so its counterpart is looked up now and
        // handed out with the copy. Having none is an error, since the caller would be left with a
        // domain of another body.
        domainCopy = duplicator->GetDuplicatedDomain(*firstDomain);
        if (!domainCopy) ActivateBodiesRaise(ZYLSubdErrAbort, 120);
      }
      if (firstKey || secondKey) {
        ZYLListPtrZYLCell faces;
        firstImpl->GetAllCells(faces, ActivateFaceDimension);
        for (int i = 1; i <= faces.Size(); ++i) {
          ZYLCell* faceCopy = duplicator->GetDuplicatedCell(faces[i]);
          // A face without a counterpart, or one that is its own counterpart, has nothing to
          // receive.
          if (!faceCopy || faceCopy == faces[i]) continue;
          auto* face = ActivateImpl<ZYLCXCell>(faces[i]);
          // This copied is the new face and hides the int of the same name that the function
          // returns.
          auto* copied = ActivateImpl<ZYLCXCell>(faceCopy);
          if (!face || !copied) continue;
          ActivateCopyAttribute(face, copied, firstKey);
          ActivateCopyAttribute(face, copied, secondKey);
        }
      }
    }
    auto* copyImpl = ActivateImpl<ZYLCXBody>(copy);
    if (!copyImpl) ActivateBodiesRaise(ZYLSubdErrAbort, 125);
    ActivateUntouchDomains(copyImpl);
    // Repeats the opening test on the copy: the copy is activated first and second after it, and
    // the copy must still be active. If it is not, the raise lets held remove the copy.
    copyImpl->Inactivate(1);
    copyImpl->Activate();
    second->Inactivate(1);
    second->Activate();
    if (!copyImpl->IsActive()) {
      ZYLKRNOutput::GetErrorOutput() << " ***ERROR*** cannot activate both bodies in a Boolean Operation " << "\n";
      ActivateBodiesRaise(ZYLSubdErrAbort, 130);
    }
    // Released only once nothing more can raise for want of activation; made also records that a
    // copy exists for the Completed calls below.
    made = held.Release();
    first = made;
    firstImpl = copyImpl;
    if (withDomain) {
      *firstDomain = domainCopy;
      *firstDomainImpl = ActivateImpl<ZYLCXDomain>(domainCopy);
    }
    copied = 1;
  }
  // The given first body is the input frozen, also when a copy stands for
  // it.
  if (freezeInputs) givenImpl->Completed(1, "ZYLCXActivateBodies(iFreezeInput 1)");
  // When made is set, firstImpl is the copy's implementation. It gets 0 where the frozen inputs
  // get 1, so the new body is not frozen with them.
  if (made) firstImpl->Completed(0, "ZYLCXActivateBodies(NewBody1)");
  if (freezeInputs) second->Completed(1, "ZYLCXActivateBodies(iFreezeInput 2)");
  return copied;
}

// Operator entry to ZYLCXActivateBodies, with both inputs frozen and no attribute keys. first and
// firstDomain are in-out: when the result is 1 they refer to the copy, and the caller must go on
// with those.
int ZYLTopBooleanOperator::ActivateBodies(ZYLBody*& first, ZYLBody* second, ZYLDomain*& firstDomain,
                                          ZYLDomain* secondDomain) {
  if (!first || !second) ActivateBodiesRaise(ZYLSubdErrAbort, 200);
  try {
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetJournal(GetJournal());
    // The two settings are changed in one direction only: edge journalling is switched on when
    // asked for, face journalling is switched off when not wanted. Otherwise the parameters keep
    // the value they had.
    if (GetEdgeReporting()) parameters->SetEdgeJournalling(ZYLSubdTrue);
    if (!GetFaceReporting()) parameters->SetFaceJournalling(ZYLSubdFalse);
    auto* firstImpl = ActivateImpl<ZYLCXBody>(first);
    ZYLCXDomain* firstDomainImpl = ActivateImpl<ZYLCXDomain>(firstDomain);
    // Domain addresses are passed only for a non-null firstDomain. If its object is not a
    // ZYLCXDomain, the pair is incomplete and the callee raises.
    const int copied = ZYLCXActivateBodies(first, firstImpl, ActivateImpl<ZYLCXBody>(second), GetJournal(), 0, 0, 1,
                                           firstDomain ? &firstDomain : nullptr,
                                           firstDomain ? &firstDomainImpl : nullptr,
                                           ActivateImpl<ZYLCXDomain>(secondDomain));
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    return copied;
  } catch (ZYLErrorException& e) {
    // The cleaner runs on failure as it does on success, before the error is printed and rethrown.
    ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
    ActivatePrintError(e);
    throw;
  }
}

// Works in three stages: the wires' edges are sorted into those that bound confused faces of skin
// and free ones, the confused faces are exported into a new body, and the wires that hold a free
// edge are added to it. With no confused face the answer is wires itself, not a new body, so the
// caller must compare before removing either.
ZYLBody* ZYLTopBooleanOperator::BuildFaceConfusion(ZYLBody* wires, ZYLBody* skin) {
  auto* skinImpl = ActivateImpl<ZYLCXBody>(skin);
  if (!wires || !skinImpl) ActivateMissing(300);
  ZYLOperatorSaveInputs("BuildFaceConfusionInput", wires, skin);
  try {
    // The confused faces that the wires' edges bound in the skin, and the
    // edges that bound none, each once.
    std::vector<ZYLSubdConfusedFace*> confused;
    std::vector<ZYLCell*> freeEdges;
    for (int d = 1; d <= wires->GetNbDomains(); ++d) {
      ZYLDomain* domain = wires->GetDomain(d);
      if (!domain || domain->GetLowDimension() != ActivateEdgeDimension) continue;
      for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
        ZYLCell* cell = domain->GetCell(c, nullptr);
        auto* impl = ActivateImpl<ZYLCXCell>(cell);
        ZYLCXEdge* edge = impl ? impl->CastToEdge() : nullptr;
        if (!edge) continue;
        ZYLSubdArrayFaceP found(ActivateFoundSlots);
        {
          // The session is needed for the retrieval only; the block restores the former setting
          // even if the call raises.
          const ActivateSession session;
          edge->RetrieveConfusedFaces(skinImpl, found);
        }
        int added = 0;
        for (int32_t i = 0; i < found.GetCount(); ++i)
          if (auto* face = dynamic_cast<ZYLSubdConfusedFace*>(found[i])) {
            // Counts faces already listed too. If edges A and B both bound face F, F is stored
            // once, yet added is 1 for both and neither becomes a free edge. Counting only new
            // faces would wrongly make B free.
            ++added;
            if (std::find(confused.begin(), confused.end(), face) == confused.end()) confused.push_back(face);
          }
        if (!added && std::find(freeEdges.begin(), freeEdges.end(), cell) == freeEdges.end())
          freeEdges.push_back(cell);
      }
    }
    if (confused.empty()) {
      ZYLOperatorSaveInputs("BuildFaceConfusionOutput", wires, nullptr);
      return wires;
    }
    ZYLGeoFactory* factory = GetFactory();
    if (!factory) ActivateMissing(310);
    ZYLMadeBodyScope made(this, factory->CreateBody());
    ZYLBody* result = made.Get();
    ZYLListPtrZYLCell faces;
    ZYLRawCollint orientations;
    // faces and orientations grow in step, one entry of each per confused face, because BuildBody
    // receives them as parallel lists.
    for (ZYLSubdConfusedFace* face : confused) {
      ZYLSubdFaceSurface* surface = face->ExportFaceSurface(result);
      ZYLCXCell* newImpl = surface ? surface->GetClass() : nullptr;
      ZYLCell* newFace = newImpl ? newImpl->GetCellInterface() : nullptr;
      if (!newFace) ActivateMissing(320);
      faces.Append(newFace);
      skinImpl->Activate();
      const ZYLSubdBoolean material = face->RetrieveOriVsMaterial();
      // The answer can be something other than true or false; without this test such a face would
      // silently get -1.
      if (material != ZYLSubdTrue && material != ZYLSubdFalse) ActivateBodiesRaise(ZYLSubdErrAbort, 325);
      orientations.Append(material == ZYLSubdTrue ? 1 : -1);
      if (ZYLKRNJournalList* journal = GetJournal()) {
        // The journal gives as the origin of the new face the skin face that contains the confused
        // one, so a container that is not a face is an error.
        ZYLSubdOccurence* container = face->GetContainer();
        ZYLCXCell* cut = container ? container->GetClass() : nullptr;
        if (!cut || !cut->CastToFace()) ActivateMissing(330);
        ZYLListPtrZYLGeometry from;
        from.Append(cut->GetCellInterface());
        journal->ReportCreation(from, newFace);
      }
    }
    // The wires of the free edges are carried over whole.
    std::vector<ZYLDomain*> carried;
    for (ZYLCell* edge : freeEdges) {
      ZYLDomain* bounded = nullptr;
      // The free edge must yield exactly one domain of wires. GetBoundedDomains answers 0 when
      // wires is not the active body of the edge, and that raises here as well.
      if (ZYLTopTools::GetBoundedDomains(edge, wires, &bounded, nullptr, 1) != 1 || !bounded)
        ActivateBodiesRaise(ZYLSubdErrAbort, 340);
      // One free edge is enough to keep its wire: a wire of five edges with two free ones is
      // listed once and later copied with all five.
      if (std::find(carried.begin(), carried.end(), bounded) == carried.end()) carried.push_back(bounded);
    }
    ZYLTopBodyTools::BuildBody(factory, faces, orientations, result, 0);
    if (!result) ActivateBodiesRaise(ZYLSubdErrAbort, 350);
    if (ZYLKRNJournalList* journal = GetJournal()) {
      ZYLListPtrZYLCell edges;
      ActivateImpl<ZYLCXBody>(result)->GetAllCells(edges, ActivateEdgeDimension);
      for (int i = 1; i <= edges.Size(); ++i)
        if (edges[i]->GetNbBoundedCells(result) > 1) {
          // An edge with two faces of the result around it lies between them and is reported as
          // deleted; an edge with one face is on the border and is not.
          ZYLListPtrZYLGeometry deleted;
          deleted.Append(edges[i]);
          journal->ReportDeletion(deleted);
        }
    }
    for (int d = 1; d <= wires->GetNbDomains(); ++d) {
      ZYLDomain* domain = wires->GetDomain(d);
      if (!domain) continue;
      const short dimension = domain->GetLowDimension();
      // Only edge domains are filtered. Domains of other dimensions in wires are carried over
      // without a test.
      if (dimension == ActivateEdgeDimension && std::find(carried.begin(), carried.end(), domain) == carried.end())
        continue;
      ZYLDomain* copy = result->CreateDomain(dimension, ActivateInSpace, ActivateInSpace);
      if (!copy) ActivateMissing(360);
      result->AddDomain(copy);
      for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
        short orientation = 1;
        ZYLCell* cell = domain->GetCell(c, &orientation);
        // The wire's own cells are added, not duplicates, in the same order and with the
        // orientation they had in the source domain.
        copy->AddCell(cell, orientation);
      }
    }
    if (GetFreezeResultBody())
      ActivateImpl<ZYLCXBody>(result)->Completed(1, "ZYLTopBooleanOperator::BuildFaceConfusion(NewBody)");
    ZYLOperatorSaveInputs("BuildFaceConfusionOutput", result, nullptr);
    return made.Release();
  } catch (ZYLErrorException& e) {
    ActivatePrintError(e);
    throw;
  }
}

// Cuts the two bodies by each other and returns the body of the pieces. The result may also be one
// of the operands, or null when the cut leaves no domain, so callers must handle all three.
ZYLBody* ZYLTopBooleanOperator::Compatible(ZYLBody* first, ZYLBody* second) {
  ZYLOperatorSaveInputs("Compatible", first, second);
  try {
    const ZYLSubdOnly3DScope only3D;
    ZYLListPtrZYLCell onlyFirst, onlySecond, common;
    ZYLBody* body = CutBodies(first, second, onlyFirst, onlySecond, common);
    if (!body) ActivateBodiesRaise(ZYLSubdErrAbort, 400);
    // The cut of a null body answers the other operand itself: it has no
    // pieces and no composites.
    if (body == first || body == second) {
      if (GetFreezeResultBody()) ActivateImpl<ZYLCXBody>(body)->Completed(1, "ZYLTopBooleanOperator::Compatible()");
      return body;
    }
    // The three lists hold the volumes found only in first, in both, and only in second. Their
    // composites are working data of the cut and are released before the body is handed out or
    // removed.
    DestroyCellsComposites(onlyFirst);
    DestroyCellsComposites(common);
    DestroyCellsComposites(onlySecond);
    if (GetFreezeResultBody()) ActivateImpl<ZYLCXBody>(body)->Completed(1, "ZYLTopBooleanOperator::Compatible()");
    if (body->GetNbDomains() == 0) {
      GetFactory()->Remove(static_cast<ZYLBaseUnknown*>(body), 0);
      return nullptr;
    }
    return body;
  } catch (ZYLErrorException& e) {
    ActivatePrintError(e);
    throw;
  }
}

// Each entry must be a volume with a subdivision volume and a composite; the first that is not
// raises. The loop does not check ahead, so the composites of the entries before it are gone by
// then.
void DestroyCellsComposites(ZYLListPtrZYLCell& volumes) {
  for (int i = 1; i <= volumes.Size(); ++i) {
    auto* cell = ActivateImpl<ZYLCXCell>(volumes[i]);
    if (!cell) ActivateBodiesRaise(ZYLSubdErrAbort, 500);
    ZYLCXVolume* volume = cell->CastToVolume();
    if (!volume) ActivateBodiesRaise(ZYLSubdErrAbort, 501);
    ZYLSubdVolume* subd = volume->GetSubdVolume();
    if (!subd) ActivateBodiesRaise(ZYLSubdErrAbort, 502);
    ZYLSubdCompositeVolume* composite = subd->RetrieveCompositeVolume();
    if (!composite) ActivateBodiesRaise(ZYLSubdErrAbort, 503);
    // Destroy comes first because it needs the live object; the delete then frees the composite,
    // and no pointer to it may be used afterwards.
    composite->Destroy(ZYLSubdFalse);
    delete composite;
  }
}
