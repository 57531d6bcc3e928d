// Smart duplication of the body and its domains: the lump, the shell, the
// loop and the wire, the vertex in volume. A frozen domain is replaced by a
// new one of the result body that takes the duplicates of what it uses; a
// domain that may change is kept and swaps in place what was replaced
// below it. Every check that can refuse a domain is made before the
// domain changes.
#include <utility>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXSmartBodyDuplicator.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXSmartDuplicateDomainsSource = ZYLCX_SOURCE("SmartInternal");

[[noreturn]] void ZYLCXSmartDuplicateDomainsAbort(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXSmartDuplicateDomainsSource, line);
}

// While a body or a face duplicates its domains in place: the owner keeps
// its activation on its last remove-from; the bit comes back on every exit.
class ZYLCXSmartDuplicateDomainsKeepActive {
 public:
  explicit ZYLCXSmartDuplicateDomainsKeepActive(ZYLCXTopology* owner)
      : _owner(owner), _previous(owner->KeepActiveOnLastRemoveFrom(1)) {}
  ~ZYLCXSmartDuplicateDomainsKeepActive() { _owner->KeepActiveOnLastRemoveFrom(_previous); }
  ZYLCXSmartDuplicateDomainsKeepActive(const ZYLCXSmartDuplicateDomainsKeepActive&) = delete;
  ZYLCXSmartDuplicateDomainsKeepActive& operator=(const ZYLCXSmartDuplicateDomainsKeepActive&) = delete;

 private:
  ZYLCXTopology* _owner;
  int _previous;
};

// The face use's touched state: 1 or -1, any other answer 0x20006.
bool ZYLCXSmartDuplicateDomainsTouched(ZYLSubdOccurence* face, int line) {
  const ZYLSubdBoolean touched = face->IsTouched();
  if (touched != ZYLSubdTrue && touched != ZYLSubdFalse)
    ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCXSmartDuplicateDomainsSource, line);
  return touched == ZYLSubdTrue;
}

ZYLSubdBoundingFace* ZYLCXSmartDuplicateDomainsAsFace(ZYLSubdOccurence* occurrence, int line) {
  auto* face = dynamic_cast<ZYLSubdBoundingFace*>(occurrence);
  if (!face) ZYLCXSmartDuplicateDomainsAbort(line);
  return face;
}

// What an untouched face use stands for: with a duplicator the subdivision
// face of what it made of the face, else the use itself.
ZYLSubdBoundingFace* ZYLCXSmartDuplicateDomainsUntouched(ZYLSubdBoundingFace* face,
                                                         ZYLCXSmartBodyDuplicator* duplicator, int line) {
  if (!duplicator) return face;
  ZYLCXCell* cell = face->GetClass();
  if (!cell) ZYLCXSmartDuplicateDomainsAbort(line);
  ZYLCXTopology* next = duplicator->FindNext(cell);
  ZYLCXFace* image = next ? next->CastToFace() : nullptr;
  if (!image || !image->GetSubdFace()) ZYLCXSmartDuplicateDomainsAbort(line);
  return image->GetSubdFace();
}

}  // namespace

// --- body

ZYLCXTopology* ZYLCXBody::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (!body) ZYLCXSmartDuplicateDomainsAbort(20);
  if (_domains.Size() > 0) {
    body->Activate();
    // The domains at the start, in order (the array changes meanwhile).
    std::vector<ZYLCXDomain*> domains;
    domains.reserve(static_cast<size_t>(_domains.Size()));
    for (int32_t i = 0; i < _domains.Size(); ++i)
      if (ZYLCXDomain* domain = _domains[i]) domains.push_back(domain);
    if (body == this) {
      ZYLCXSmartDuplicateDomainsKeepActive keepActive(this);
      for (ZYLCXDomain* domain : domains) {
        RemoveDomainImpl(domain);
        ZYLCXTopology* image = domain->duplicate(body, duplicator);
        ZYLCXDomain* result = image ? image->CastToDomain() : nullptr;
        if (!result) ZYLCXSmartDuplicateDomainsAbort(40);
        AddDomainImpl(result);
        if (result != domain) domain->NoUpwardLinksDepthInactivate(1);
        if (!GetActiveBody()) InvalidUpwardModelisation();
      }
    } else {
      ActivateDomainsInAnotherBody(body);
      for (ZYLCXDomain* domain : domains) {
        ZYLCXTopology* image = domain->duplicate(body, duplicator);
        ZYLCXDomain* result = image ? image->CastToDomain() : nullptr;
        if (!result) ZYLCXSmartDuplicateDomainsAbort(50);
        body->AddDomainImpl(result);
        if (!body->GetActiveBody()) InvalidUpwardModelisation();
      }
    }
    if (!body->GetActiveBody()) InvalidUpwardModelisation();
    body->KeepUpwardLinksInsideBoundaries();
  }
  if (body != this) SetTouched(0);
  return this;
}

// --- lump

ZYLCXTopology* ZYLCXLump::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (!body) ZYLCXSmartDuplicateDomainsAbort(240);
  // Every use must be a volume before anything is made.
  const int32_t count = GetNbCellUses();
  std::vector<ZYLCXCell*> volumes;
  volumes.reserve(static_cast<size_t>(count));
  for (int32_t i = 1; i <= count; ++i) {
    ZYLCXCell* volume = GetCellImpl(i);
    if (!volume || !volume->CastToVolume()) ZYLCXSmartDuplicateDomainsAbort(254);
    volumes.push_back(volume);
  }
  ZYLCXLump* replacement = IsFrozen() ? body->CreateLumpInContainer() : nullptr;
  if (replacement && duplicator) duplicator->LogDuplication(this, replacement);
  std::vector<std::pair<ZYLCXCell*, ZYLCXCell*>> swaps;
  for (ZYLCXCell* volume : volumes) {
    ZYLCXCell* image = volume;
    if (volume->ZYLKRNObject::IsTouched()) {
      ZYLSubdVolume* subd = volume->CastToVolume()->GetSubdVolume();
      if (!subd) ZYLCXSmartDuplicateDomainsAbort(258);
      ZYLSubdOccurence* renewed = subd->duplicate(body, duplicator);
      image = renewed ? renewed->GetClass() : nullptr;
      if (!image || !image->CastToVolume()) ZYLCXSmartDuplicateDomainsAbort(260);
    } else if (duplicator) {
      ZYLCXTopology* next = duplicator->FindNext(volume);
      image = next ? next->CastToCell(3) : nullptr;
      if (!image) ZYLCXSmartDuplicateDomainsAbort(264);
    }
    if (replacement)
      replacement->AddCellImpl(image, 1);
    else if (image != volume)
      swaps.emplace_back(volume, image);
  }
  if (!replacement) {
    for (const auto& [volume, image] : swaps) {
      RemoveCell(volume->GetCellInterface());
      AddCell(image->GetCellInterface(), 1);
    }
    return this;
  }
  replacement->SetTouched(static_cast<short>(ZYLKRNObject::IsTouched()));
  SetTouched(0);
  return replacement;
}

// --- shell

ZYLCXTopology* ZYLCXShell::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (!body) ZYLCXSmartDuplicateDomainsAbort(500);
  const bool frozen = IsFrozen() != 0;
  // A renewed shell takes its place in its composite shell; a kept shell
  // stays where it is.
  const int line = frozen ? 570 : 508;
  // The uses as found, with their touched states: every answer is read
  // before the shell or a face changes.
  struct Use {
    ZYLSubdBoundingFace* face;
    ZYLSubdBoolean orientation;
    bool touched;
  };
  std::vector<Use> uses;
  uses.reserve(static_cast<size_t>(_faces.GetCount()));
  for (int32_t i = 0; i < _faces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _faces[i];
    if (!face) ZYLCXSmartDuplicateDomainsAbort(line);
    uses.push_back({face, _orientations[i], ZYLCXSmartDuplicateDomainsTouched(face, line)});
  }
  if (!frozen) {
    for (const Use& use : uses) {
      ZYLSubdBoundingFace* image = nullptr;
      if (use.touched)
        image = ZYLCXSmartDuplicateDomainsAsFace(use.face->duplicate(body, duplicator), 512);
      else if (duplicator)
        image = ZYLCXSmartDuplicateDomainsUntouched(use.face, duplicator, 514);
      if (image && image != use.face) ReplaceFace(use.face, image);
    }
    return this;
  }
  ZYLCXDomain* made = body->CreateDomainInContainer(2, 3, GetLocation());
  ZYLCXShell* replacement = made ? made->CastToShell() : nullptr;
  if (!replacement) ZYLCXSmartDuplicateDomainsAbort(560);
  if (duplicator) duplicator->LogDuplication(this, replacement);
  replacement->SetOriVsFederator(_oriVsFederator);
  if (ZYLSubdCompositeShell* composite = _composite) {
    composite->UnlinkShell(this);
    composite->LinkShell(replacement);
  }
  for (const Use& use : uses) {
    ZYLSubdBoundingFace* image =
        use.touched ? ZYLCXSmartDuplicateDomainsAsFace(use.face->duplicate(body, duplicator), 572)
                    : ZYLCXSmartDuplicateDomainsUntouched(use.face, duplicator, 574);
    replacement->LinkFace(image, use.orientation, -1);
  }
  ZYLSubdAdjacentLink::ChangeShell(this, replacement);
  replacement->SetClosedCache(_closed);
  replacement->SetTouched(static_cast<short>(ZYLKRNObject::IsTouched()));
  SetTouched(0);
  return replacement;
}

// --- loop and wire

ZYLCXTopology* ZYLCXEdgeDomain::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  const bool loop = IsLoop() == 1;
  const bool wire = IsWire() == 1;
  const bool frozen = IsFrozen() != 0;
  const bool full = duplicator && duplicator->GetFullDuplication();
  if (!frozen && loop && !full) return this;
  if (!body) ZYLCXSmartDuplicateDomainsAbort(900);
  // The ring as found, each bounding edge once.
  std::vector<ZYLSubdBoundingEdge*> ring;
  for (ZYLSubdBoundingEdge* use = _firstEdge; use;) {
    ring.push_back(use);
    use = use->GetNextInEdgeDomain();
    if (use == _firstEdge) break;
  }
  ZYLCXEdgeDomain* result = this;
  if (frozen) {
    if (!loop && !wire) ZYLCXSmartDuplicateDomainsAbort(904);
    ZYLCXDomain* made = body->CreateDomainInContainer(1, loop ? 2 : 3, GetLocation());
    result = made ? made->CastToEdgeDomain() : nullptr;
    if (!result) ZYLCXSmartDuplicateDomainsAbort(907);
    result->SetTouched(static_cast<short>(ZYLKRNObject::IsTouched()));
    SetTouched(0);
    for (ZYLSubdBoundingEdge* use : ring) {
      auto* image = dynamic_cast<ZYLSubdBoundingEdge*>(use->duplicate(body, duplicator));
      if (!image) ZYLCXSmartDuplicateDomainsAbort(912);
      result->LinkBoundary(image, static_cast<ZYLSubdBoolean>(use->GetOriVsEdgeDomain()));
    }
    Inactivate(1);
    if (duplicator) duplicator->LogDuplication(this, result);
  } else {
    for (ZYLSubdBoundingEdge* use : ring) {
      auto* image = dynamic_cast<ZYLSubdBoundingEdge*>(use->duplicate(body, duplicator));
      if (!image) ZYLCXSmartDuplicateDomainsAbort(930);
      if (image != use) ReplaceInBoundary(use, image);
    }
  }
  result->CloseBoundary();
  if (GetSubdDebug()->GetCheck()) {
    ZYLKRNOutput& output = ZYLKRNOutput::GetStandardOutput();
    output << '\n' << "ZYLCXEdgeDomain::duplicate [" << GetPersistentTag() << "] => " << '\n';
    result->SubdDump();
  }
  if (wire) result->SetDone(1);
  return result;
}

// --- vertex in volume

ZYLCXTopology* ZYLCXVertexInVolume::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  ZYLCXVertexInVolume* result = this;
  if (IsFrozen()) {
    if (!body) ZYLCXSmartDuplicateDomainsAbort(1355);
    result = body->CreateVertexInVolumeInContainer();
    if (!result) ZYLCXSmartDuplicateDomainsAbort(1360);
    result->SetTouched(static_cast<short>(ZYLKRNObject::IsTouched()));
    SetTouched(0);
    if (duplicator) duplicator->LogDuplication(this, result);
  }
  if (ZYLCXVertex* vertex = _vertex) {
    ZYLCXTopology* duplicated = vertex->duplicate(body, duplicator);
    ZYLCXVertex* image = duplicated ? duplicated->CastToVertex() : nullptr;
    if (!image) ZYLCXSmartDuplicateDomainsAbort(1370);
    if (result != this) {
      result->AddCellImpl(image, 1);
    } else if (image != vertex) {
      RemoveCellImpl(vertex);
      AddCellImpl(image, 1);
    }
  }
  return result;
}
