// The volume: a cell of dimension 3 bounded by shells. It has no geometry;
// its box is the union of its faces' boxes, and the boolean engine reaches
// it through its subdivision volume.
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCXIterators.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNError.h"
#include "ZYLKRNOutput.h"
#include "ZYLMetaClass.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClassNoCreate(ZYLCXVolume, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXVolume, 50)

namespace {
const char* const CXVolumeVolumeSource = ZYLCX_SOURCE("Volume");
}

ZYLCXVolume::ZYLCXVolume() : ZYLCXCell(3) {
  SetCellInterface(ZYLCXMakeCellInterface(this));
  _subdVolume.reset(new ZYLSubdVolume());
  _subdVolume->SetClass(this);
}

ZYLCXVolume::~ZYLCXVolume() = default;

ZYLGeometry* ZYLCXVolume::GetGeometry(short* orientation) const {
  if (orientation) *orientation = 1;
  return nullptr;
}

void ZYLCXVolume::GetBoundingBox(ZYLMathBox& box) const {
  if (!_subdVolume) ZYLSubdInternalRaise(ZYLSubdErrAbort, CXVolumeVolumeSource, 138);
  box.SetToEmpty();
  ZYLListPtrZYLCell faces;
  GetBoundingCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl());
    if (!face) continue;
    // A face has a box through its parameter box or, without p-curves,
    // through its edges; one without edges has neither and adds nothing.
    // Its box is asked of the face alone, which keeps none outside a
    // boolean.
    ZYLListPtrZYLCell edges;
    face->GetBoundingCells(edges, 1);
    if (edges.Size() == 0) continue;
    ZYLMathBox faceBox;
    face->GetBoundingBox(faceBox);
    box.SetToUnion(faceBox);
  }
}

void ZYLCXVolume::EstimateCenter(ZYLMathPoint& center) const {
  ZYLMathBox box;
  GetBoundingBox(box);
  const ZYLMathPoint low = box.GetLow();
  const ZYLMathPoint high = box.GetHigh();
  center = ZYLMathPoint((low.GetX() + high.GetX()) * 0.5, (low.GetY() + high.GetY()) * 0.5,
                        (low.GetZ() + high.GetZ()) * 0.5);
}

void ZYLCXVolume::AddDomain(ZYLDomain* domain) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "VolumeAddDomain", 1);
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVolumeVolumeSource, 247);
  auto* impl = dynamic_cast<ZYLCXDomain*>(domain->GetImpl());
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVolumeVolumeSource, 249);
  if (impl->GetHighDimension() != 3) ZYLTopObjInternalRaise(ZYLTopErrNotActive, CXVolumeVolumeSource, 252);
  if (impl->GetLocation() == 3 || impl->GetLocation() == 4) ZYLTopObjInternalRaise(ZYLTopErrImpossible, CXVolumeVolumeSource, 257);
  if (impl->GetType() == ZYLCXShell::TypeNumber) {
    // The outer shell keeps location 1, any other becomes inner.
    if (impl->GetLocation() != 1 && impl->GetLocation() != -1) impl->SetLocation(-1);
    // A new shell joins the subdivision volume facing it as laid (its
    // orientation against the volume 1), so that its faces know on which
    // side the material lies. A shell held already, or a volume without
    // subdivision volume, goes the cell base's way (nothing, or its refusal).
    ZYLSubdVolume* volume = GetSubdVolume();
    if (!volume || GetDomainsOrNone()[impl] >= 0) {
      AddDomainImpl(impl);
      return;
    }
    auto* shell = static_cast<ZYLCXShell*>(impl);
    if (impl->GetLocation() == 1)
      volume->LinkExternalShell(shell, ZYLSubdTrue);
    else
      volume->LinkInternalShell(shell, ZYLSubdTrue);
    return;
  }
  ZYLKRNOutput::GetStandardOutput() << " Volume->AddDomain(VertexInVol or Wire) not yet implemented" << "\n";
  ZYLTopObjInternalRaise(ZYLTopErrUnavailable, CXVolumeVolumeSource, 269);
}

void ZYLCXVolume::RemoveDomain(ZYLDomain* domain) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVolumeVolumeSource, 283);
  auto* impl = dynamic_cast<ZYLCXDomain*>(domain->GetImpl());
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVolumeVolumeSource, 285);
  RemoveDomainImpl(impl);
}

void ZYLCXVolume::AddBoundingCellImpl(ZYLCXCell* cell, short side, ZYLCXDomain* domain, ZYLGeometry*) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVolumeVolumeSource, 166);
  if (cell->GetLowDimension() == 3) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CXVolumeVolumeSource, 169);
  if (!domain || domain->GetHighDimension() != 3) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CXVolumeVolumeSource, 172);
  if (GetActiveBody() && domain->GetActiveBody() != GetActiveBody())
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CXVolumeVolumeSource, 175);
  if (cell->GetLowDimension() == 2 && domain->GetType() == ZYLCXShell::TypeNumber) {
    auto* shell = static_cast<ZYLCXShell*>(domain);
    auto* face = static_cast<ZYLCXFace*>(cell);
    const ZYLSubdBoolean stored = RetrieveSubdFlag(1, side, shell, face, this);
    // The shell takes the domain place when it is not yet the volume's.
    if (GetDomainsOrNone()[domain] < 0) AddDomain(domain->GetDomainInterface());
    shell->AddFace(face, stored);
    return;
  }
  if (cell->GetLowDimension() == 1 && domain->GetType() == ZYLCXWire::TypeNumber) {
    domain->AddCellImpl(cell, side);
    return;
  }
  ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CXVolumeVolumeSource, 194);
}

void ZYLCXVolume::RemoveBoundingCellImpl(ZYLCXCell* cell, short) {
  auto* face = dynamic_cast<ZYLCXFace*>(cell);
  if (!face) {
    auto* error = new ZYLTopObjInternalError(ZYLTopErrUnavailable);
    const char* const parameters[] = {"RemoveBoundingCellImpl", "ZYLCXVolume"};
    error->SetNLSParameters(2, parameters);
    ZYLTopRaise(error, CXVolumeVolumeSource, 225);
  }
  ZYLCXShell* shell = face->GetLeftShell() ? face->GetLeftShell() : face->GetRightShell();
  if (!shell || shell->GetExclusiveOwningCell() != this) return;
  const int32_t index = shell->GetFaces().Find(face->GetSubdFace());
  if (index < 0) return;
  shell->UnlinkFace(face->GetSubdFace(), shell->GetOriFacesVsShell()[index], 1);
}

void ZYLCXVolume::GetCommonBorderCellsImpl(ZYLCXCell* other, short depth, ZYLListPtrZYLCell& list, short mode) {
  if (!other || other->GetLowDimension() != 3) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVolumeVolumeSource, 435);
  if (depth <= 0) return;
  ZYLListPtrZYLCell mine, theirs;
  GetBoundingCells(mine, 2);
  other->GetBoundingCells(theirs, 2);
  if (mode == 2 || mode == -1) {
    ZYLListPtrZYLCell common;
    ZYLListPtrZYLCell::Intersection(mine, theirs, common);
    for (int i = 1; i <= common.Size(); ++i) list.Append(common[i]);
  }
  if (depth > 1 && mode <= 1)
    for (int i = 1; i <= mine.Size(); ++i)
      for (int j = 1; j <= theirs.Size(); ++j) {
        auto* f1 = dynamic_cast<ZYLCXCell*>(mine[i]->GetImpl());
        auto* f2 = dynamic_cast<ZYLCXCell*>(theirs[j]->GetImpl());
        if (f1 && f2) f1->GetCommonBorderCellsImpl(f2, static_cast<short>(depth - 1), list, -1);
      }
}

void ZYLCXVolume::Merge(ZYLCXCell*) { ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CXVolumeVolumeSource, 374); }
void ZYLCXVolume::Destroy() { ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CXVolumeVolumeSource, 377); }
ZYLCXCell* ZYLCXVolume::RetrieveContainer(ZYLCXCell*, int*) {
  ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CXVolumeVolumeSource, 389);
}

unsigned char ZYLCXVolume::CheckSelfIntersection(ZYLListPtrZYLCell* faces, unsigned char flag) {
  if (!_subdVolume) ZYLSubdInternalRaise(ZYLSubdErrAbort, CXVolumeVolumeSource, 483);
  return _subdVolume->CheckSelfIntersection(faces, flag) == ZYLSubdTrue ? 1 : 0;
}

void ZYLCXVolume::Clear() {
  LeaveUsers();
  if (ZYLCXLocatedDomains* domains = MutableDomains()) domains->Clear();
  ClearZYLCXTopology();
}

void ZYLCXVolume::LinkOccurence(ZYLSubdOccurence* occurrence) {
  if (!occurrence) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVolumeVolumeSource, 415);
  auto* volume = dynamic_cast<ZYLSubdVolume*>(occurrence);
  if (!volume) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CXVolumeVolumeSource, 416);
  if (volume == _subdVolume.get()) return;
  // A subdivision volume serves one volume: one bound to another (or whose
  // domains another owns) is refused before any change, and so is one that
  // brings shells while the current one holds some (they would name a
  // subdivision volume that goes).
  const ZYLCXTopology* owner = volume->GetDomains().GetOwner();
  if ((volume->GetClass() && volume->GetClass() != this) || (owner && owner != this))
    ZYLSubdInternalRaise(ZYLSubdErrAbort, CXVolumeVolumeSource, 420);
  const bool takeOver = _subdVolume && _subdVolume->GetDomains().Size() > 0;
  if (takeOver && volume->GetDomains().Size() > 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, CXVolumeVolumeSource, 421);
  std::unique_ptr<ZYLSubdVolume> former = std::move(_subdVolume);
  _subdVolume.reset(volume);
  // The links between the volume and its shells stay as they are.
  if (takeOver) _subdVolume->GetDomains().TakeOver(former->GetDomains());
  _subdVolume->SetClass(this);
  if (former) {
    const ZYLCXLocatedDomains& domains = _subdVolume->GetDomains();
    for (int32_t i = 0; i < domains.Size(); ++i)
      if (auto* shell = dynamic_cast<ZYLCXShell*>(domains[i]); shell && shell->GetFederator() == former.get())
        shell->SetFederator(_subdVolume.get());
    former->SetClass(nullptr);
  }
}

int ZYLCXVolume::RemoveOccurence(ZYLSubdOccurence* occurrence, int) {
  if (!occurrence) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVolumeVolumeSource, 428);
  // An occurrence that is letting go of this volume (its class cleared
  // first, then the volume told) is no longer the volume's: nothing to do.
  if (!occurrence->GetClass()) return IsFrozen() ? 1 : 2;
  if (occurrence->IsModifiable() == ZYLSubdFalse) ZYLSubdInternalRaise(ZYLSubdErrAbort, CXVolumeVolumeSource, 430);
  if (occurrence != _subdVolume.get()) ZYLSubdInternalRaise(ZYLSubdErrOccurenceNotInClass, CXVolumeVolumeSource, 436);
  // The caller takes the subdivision volume back; its shells stay in it.
  ZYLSubdVolume* volume = _subdVolume.release();
  volume->SetClass(nullptr);
  return IsFrozen() ? 1 : 2;
}
