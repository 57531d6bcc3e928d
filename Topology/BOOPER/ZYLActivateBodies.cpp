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
#include "ZYLKRNOutput.h"
#include "ZYLSmartBodyDuplicator.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ActivateBodiesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLActivateBodies";

[[noreturn]] void ActivateBodiesRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ActivateBodiesSource, line);
}

// Dimensions of the cells met here.
constexpr short ActivateFaceDimension = 2;
constexpr short ActivateVolumeDimension = 3;
constexpr short ActivateAllDimensions = -1;

// The concrete object behind an interface object; null for null.
template <class T, class Itf>
T* ActivateImpl(Itf* itf) {
  return itf ? dynamic_cast<T*>(itf->GetImpl()) : nullptr;
}

// Prints a caught error as the operator's entry points do.
void ActivatePrintError(const ZYLErrorException& caught) {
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
    if (_body) ZYLSubdQuietly([this] { _factory->Remove(static_cast<ZYLBaseUnknown*>(_body)); });
  }
  ActivateMadeBody(const ActivateMadeBody&) = delete;
  ActivateMadeBody& operator=(const ActivateMadeBody&) = delete;

  ZYLBody* Create() { return _body = _factory->CreateBody(); }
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
  if (value || size > 0) copy->PutAttribute(key, value, size, 1);
}

// Every domain of every volume and face of body becomes untouched.
void ActivateUntouchDomains(ZYLCXBody* body) {
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, ActivateAllDimensions);
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* cell = ActivateImpl<ZYLCXCell>(cells[i]);
    if (!cell) continue;
    const short dimension = cell->GetLowDimension();
    if (dimension != ActivateFaceDimension && dimension != ActivateVolumeDimension) continue;
    const ZYLCXLocatedDomains& domains = cell->GetDomainsOrNone();
    for (int32_t d = 0; d < domains.Size(); ++d)
      if (domains[d]) domains[d]->SetTouched(0);
  }
}

}  // namespace

int ZYLCXActivateBodies(ZYLBody*& first, ZYLCXBody*& firstImpl, ZYLCXBody* second, ZYLKRNJournalList* journal,
                        int firstKey, int secondKey, int freezeInputs, ZYLDomain** firstDomain,
                        ZYLCXDomain** firstDomainImpl, ZYLCXDomain* /*secondDomainImpl*/) {
  const bool withDomain = firstDomain && *firstDomain;
  const bool withDomainImpl = firstDomainImpl && *firstDomainImpl;
  if (withDomain != withDomainImpl) ActivateBodiesRaise(ZYLSubdErrAbort, 100);
  if (!first || !firstImpl || !second) ActivateBodiesRaise(ZYLSubdErrAbort, 101);
  ZYLCXBody* givenImpl = firstImpl;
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
    std::vector<ZYLCXCell*> taken;
    for (int i = 1; i <= cells.Size(); ++i) {
      auto* cell = ActivateImpl<ZYLCXCell>(cells[i]);
      if (cell && cell->GetActiveBody() != firstImpl) taken.push_back(cell);
    }
    firstImpl->Activate();
    for (ZYLCXCell* cell : taken) cell->Touch(first);
    ZYLGeoFactory* factory = first->GetFactory();
    if (!factory) ActivateBodiesRaise(ZYLSubdErrAbort, 110);
    ActivateMadeBody held(factory);
    ZYLBody* copy = held.Create();
    ZYLDomain* domainCopy = nullptr;
    {
      std::unique_ptr<ZYLSmartBodyDuplicator> duplicator(copy->CreateSmartDuplicator(first, journal));
      if (!duplicator) ActivateBodiesRaise(ZYLSubdErrAbort, 115);
      duplicator->SetFullDuplication(1);
      duplicator->Run();
      if (withDomain) {
        domainCopy = duplicator->GetDuplicatedDomain(*firstDomain);
        if (!domainCopy) ActivateBodiesRaise(ZYLSubdErrAbort, 120);
      }
      if (firstKey || secondKey) {
        ZYLListPtrZYLCell faces;
        firstImpl->GetAllCells(faces, ActivateFaceDimension);
        for (int i = 1; i <= faces.Size(); ++i) {
          ZYLCell* faceCopy = duplicator->GetDuplicatedCell(faces[i]);
          if (!faceCopy || faceCopy == faces[i]) continue;
          auto* face = ActivateImpl<ZYLCXCell>(faces[i]);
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
    copyImpl->Inactivate(1);
    copyImpl->Activate();
    second->Inactivate(1);
    second->Activate();
    if (!copyImpl->IsActive()) {
      ZYLKRNOutput::GetErrorOutput() << " ***ERROR*** cannot activate both bodies in a Boolean Operation " << "\n";
      ActivateBodiesRaise(ZYLSubdErrAbort, 130);
    }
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
  if (made) firstImpl->Completed(0, "ZYLCXActivateBodies(NewBody1)");
  if (freezeInputs) second->Completed(1, "ZYLCXActivateBodies(iFreezeInput 2)");
  return copied;
}

int ZYLTopBooleanOperator::ActivateBodies(ZYLBody*& first, ZYLBody* second, ZYLDomain*& firstDomain,
                                          ZYLDomain* secondDomain) {
  if (!first || !second) ActivateBodiesRaise(ZYLSubdErrAbort, 200);
  try {
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetJournal(GetJournal());
    if (GetEdgeReporting()) parameters->SetEdgeJournalling(ZYLSubdTrue);
    if (!GetFaceReporting()) parameters->SetFaceJournalling(ZYLSubdFalse);
    auto* firstImpl = ActivateImpl<ZYLCXBody>(first);
    ZYLCXDomain* firstDomainImpl = ActivateImpl<ZYLCXDomain>(firstDomain);
    const int copied = ZYLCXActivateBodies(first, firstImpl, ActivateImpl<ZYLCXBody>(second), GetJournal(), 0, 0, 1,
                                           firstDomain ? &firstDomain : nullptr,
                                           firstDomain ? &firstDomainImpl : nullptr,
                                           ActivateImpl<ZYLCXDomain>(secondDomain));
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    return copied;
  } catch (ZYLErrorException& e) {
    ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
    ActivatePrintError(e);
    throw;
  }
}

ZYLBody* ZYLTopBooleanOperator::BuildFaceConfusion(ZYLBody*, ZYLBody*) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ActivateBodiesSource, 300);
}

ZYLBody* ZYLTopBooleanOperator::Compatible(ZYLBody* first, ZYLBody* second) {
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
    composite->Destroy(ZYLSubdFalse);
    delete composite;
  }
}
