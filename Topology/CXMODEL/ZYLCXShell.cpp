/*
 * Keeps a shell's face uses in two parallel arrays, subdivision face and stored orientation, and a
 * lump's volumes in a heap array of pointers. An added cell first passes the checks, then records
 * its upward link, then enters the array; a removal runs the other way, so the entry is gone
 * before the cell drops its link. Orientations are turned into their stored form on the way in and
 * back again on the way out, through the same factors of 1 and -1. Concrete faces are reached from
 * the stored subdivision faces through their class, and links, Owns and the closedness count all
 * rest on that step.
 */
#include "ZYLCXShell.h"

#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZYLCXActivateControl.h"
#include "ZYLCXCell.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCXIterators.h"
#include "ZYLCXScanner.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNError.h"
#include "ZYLKRNOutput.h"
#include "ZYLMetaClass.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClassNoCreate(ZYLCXShell, ZYLCXDomain, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXShell, 50)
ZYLImplementClassNoCreate(ZYLCXLump, ZYLCXDomain, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXLump, 50)

namespace {

const char* const ShellSource = ZYLCX_SOURCE("Shell");
const char* const LumpSource = ZYLCX_SOURCE("Lump");
const char* const ToolsSource = ZYLCX_SOURCE("Tools");

// Raises ZYLTopObjInternalError id with the two message parameters.
[[noreturn]] void RaiseWith(uint32_t id, const char* operation, const char* className, const char* source, int line) {
  auto* error = new ZYLTopObjInternalError(id);
  const char* const parameters[] = {operation, className};
  error->SetNLSParameters(2, parameters);
  ZYLTopRaise(error, source, line);
}

// Any value other than ZYLSubdTrue, ZYLSubdUnset included, gives the negative link. AddFace
// therefore refuses an unknown orientation before it asks for the link.
const ZYLCXLinkType& OrientationLink(ZYLSubdBoolean stored) {
  return stored == ZYLSubdTrue ? ZYLCXLinkTypeOrientationPositive : ZYLCXLinkTypeOrientationNegative;
}

// Null comes back both for a null face and for one whose class is not a ZYLCXFace, so callers test
// the answer before using it.
ZYLCXFace* FaceOf(ZYLSubdBoundingFace* face) {
  return face ? dynamic_cast<ZYLCXFace*>(face->GetClass()) : nullptr;
}

// The refusal line of a cell of the wrong dimension.
void WrongCellType(const char* where) {
  ZYLKRNOutput::GetStandardOutput() << where << " : " << "Wrong cell type" << " : " << "ABORT" << "\n";
}

}  // namespace

// The factors are gathered in o first and flag is multiplied in last. For example, flag 1, side
// -1, a face of orientation 1 and a shell against its federator give o = 1, then -1, then 1 again,
// so the answer is 1.
ZYLSubdBoolean RetrieveSubdFlag(int flag, short side, ZYLCXShell* shell, ZYLCXFace* face, ZYLCXCell* volume) {
  if (!face || !shell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ToolsSource, 100);
  IsOrientationKnown(face->GetGeometryOrientation());
  int o = face->GetGeometryOrientation();
  if (volume) {
    IsOrientationKnown(volume->GetGeometryOrientation());
    o *= volume->GetGeometryOrientation();
  }
  if (side == -1) o = -o;
  if (shell->GetOriVsFederator() == ZYLSubdFalse) o = -o;
  // Tested only after the orientations have been checked: a missing face or an unknown orientation
  // raises even when flag is 2.
  if (flag == 2) return ZYLSubdUnset;
  flag *= o;
  if (flag != 1 && flag != -1) {
    auto* error = new ZYLTopObjInternalError(ZYLTopErrBadOrientation);
    const char* params[1] = {"RetrieveSubdFlag"};
    error->SetNLSParameters(1, params);
    ZYLTopRaise(error, ToolsSource, 117);
  }
  return static_cast<ZYLSubdBoolean>(flag);
}

// --- shell

ZYLCXShell::ZYLCXShell() : ZYLCXDomain(2, 3) { SetDomainInterface(ZYLCXMakeDomainInterface(this)); }

// The federator is only forgotten, since the shell does not own it. The composite is released
// here, in the body, while the face arrays are still alive; members are destroyed after it.
ZYLCXShell::~ZYLCXShell() {
  ResetCachedBox();
  _federator = nullptr;
  ReleaseComposite();
}

void ZYLCXShell::ReleaseComposite() noexcept {
  // Its cleaning never raises.
  if (ZYLSubdCompositeShell* composite = std::exchange(_composite, nullptr)) {
    composite->Clean();
    delete composite;
  }
}

// The composite's cleaning tells the faces of its skins that the shell
// leaves them: it runs while its container still holds every face whole.
void ZYLCXShell::ReleaseBeforeFree(int round) {
  ZYLCXTopology::ReleaseBeforeFree(round);
  // Only round 0 releases the composite. The destructor that runs later then finds null and does
  // not clean it a second time.
  if (round == 0) ReleaseComposite();
}

// With no stored federator the answer is looked up through the owning volume at each call and is
// not kept, so it follows a change of owner.
ZYLSubdUpperDimContainer* ZYLCXShell::GetFederator() const {
  if (_federator) return _federator;
  auto* volume = dynamic_cast<ZYLCXVolume*>(GetExclusiveOwningCell());
  return volume ? volume->GetSubdVolume() : nullptr;
}

int32_t ZYLCXShell::GetNbFaces() const {
  // The two arrays must stay the same length, as entry i of one describes entry i of the other. A
  // mismatch raises here rather than letting an index run past the shorter array.
  if (_faces.GetCount() != _orientations.GetCount()) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 60);
  return _faces.GetCount();
}

ZYLCXFace* ZYLCXShell::GetFaceImpl(int32_t rank) const {
  if (rank < 1 || rank > GetNbFaces()) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ShellSource, 213);
  return FaceOf(_faces[rank - 1]);
}

// The casts only fit the signature of RetrieveSubdFlag, which reads the shell and the face without
// changing them. An orientation of 2 is passed as side 1, so it is stored as if 1 had been given.
ZYLSubdBoolean ZYLCXShell::StoredOrientation(const ZYLCXFace* face, short orientation) const {
  return RetrieveSubdFlag(1, orientation == -1 ? -1 : 1, const_cast<ZYLCXShell*>(this), const_cast<ZYLCXFace*>(face),
                          nullptr);
}

// Each factor is 1 or -1, so multiplying by it a second time cancels it. A face of geometry
// orientation -1 added with 1, in a shell not against its federator, is stored as -1; here -1 * -1
// gives 1 back. Unlike StoredOrientation this raises nothing: a geometry orientation other than -1
// counts as 1.
short ZYLCXShell::ReportedOrientation(const ZYLCXFace* face, ZYLSubdBoolean stored) const {
  short o = stored == ZYLSubdFalse ? -1 : 1;
  if (face) o = static_cast<short>(o * (face->GetGeometryOrientation() == -1 ? -1 : 1));
  if (_oriVsFederator == ZYLSubdFalse) o = static_cast<short>(-o);
  return o;
}

ZYLCXCell* ZYLCXShell::GetCell(int32_t rank, short* orientation) const {
  // This call also checks the rank, so it has to come before _orientations is read at rank - 1.
  ZYLCXFace* face = GetFaceImpl(rank);
  if (orientation) *orientation = ReportedOrientation(face, _orientations[rank - 1]);
  return face;
}

void ZYLCXShell::AddCellImpl(ZYLCXCell* cell, short orientation) {
  if (!cell || cell->GetLowDimension() != 2) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ShellSource, 310);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "ShellAddCell", 1);
  if (orientation != 1 && orientation != -1 && orientation != 2)
    RaiseWith(ZYLTopErrBadOrientation, "AddCellImpl", "ZYLCXShell", ShellSource, 327);
  // The static cast relies on the dimension check above: a cell of low dimension 2 is taken to be
  // a ZYLCXFace.
  auto* face = static_cast<ZYLCXFace*>(cell);
  AddFace(face, StoredOrientation(face, orientation));
}

// Nothing looks for an earlier use, so a face may stand in the lists more than once. The left and
// right shells of the subdivision face are not set here, as LinkFace does.
void ZYLCXShell::AddFace(ZYLCXFace* face, ZYLSubdBoolean stored) {
  if (!IsModifiable()) ZYLCX_FREEZE::Error(this, "ShellAddFace", 1);
  if (!face || !face->GetSubdFace()) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ShellSource, 340);
  if (stored != ZYLSubdTrue && stored != ZYLSubdFalse) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 342);
  // The link first: a refused link leaves the arrays as they were.
  face->AddedInto(this, OrientationLink(stored));
  _faces.Add(face->GetSubdFace());
  _orientations.Add(stored);
  _closed = -1;
}

void ZYLCXShell::LinkFace(ZYLSubdBoundingFace* face, ZYLSubdBoolean stored, int index) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "ShellLinkFace", 1);
  const int32_t count = GetNbFaces();
  // An index equal to count is valid and inserts after the last use; with 3 faces, 0 to 3 are
  // accepted.
  if (index != -1 && (index < 0 || index > count)) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ShellSource, 387);
  ZYLCXFace* cxFace = FaceOf(face);
  if (!cxFace) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 398);
  cxFace->AddedInto(this, OrientationLink(stored));
  if (index == -1) {
    _faces.Add(face);
    _orientations.Add(stored);
  } else {
    _faces.InsertByIndex(index, face);
    _orientations.InsertByIndex(index, stored);
  }
  // The face's sides follow this shell's use.
  if (stored == ZYLSubdTrue && !face->GetLeftShell()) face->SetLeftShell(this);
  if (stored == ZYLSubdFalse && !face->GetRightShell()) face->SetRightShell(this);
}

void ZYLCXShell::RemoveUseAt(int32_t index, bool detach) {
  // The face and its orientation are read before the removal, because afterwards the same index
  // holds the next use. LetGo needs the orientation to drop the matching link.
  ZYLSubdBoundingFace* face = _faces[index];
  const ZYLSubdBoolean stored = _orientations[index];
  _faces.RemoveByIndex(index);
  _orientations.RemoveByIndex(index);
  _closed = -1;
  LetGo(face, stored, detach);
}

// Called once the use is out of the lists. A face that has no interface or may not be let go keeps
// its record of the shell, but its adjacent links are still detached when asked.
void ZYLCXShell::LetGo(ZYLSubdBoundingFace* face, ZYLSubdBoolean stored, bool detach) {
  if (ZYLCXFace* cxFace = FaceOf(face); cxFace && cxFace->GetInterface() && cxFace->MayBeLetGo())
    cxFace->RemovedFrom(this, OrientationLink(stored), 0);
  if (detach) ZYLSubdAdjacentLink::DetachAdjacentLinks(face);
}

// The orientation argument is not read: the first use of the face goes, whatever its orientation,
// and the link dropped is the one stored for that use. The index answered is the one before
// removal, so LinkFace can put a face back in the same place; after taking index 2 out of 3 faces,
// 2 is still accepted as the end.
int ZYLCXShell::UnlinkFace(ZYLSubdBoundingFace* face, ZYLSubdBoolean, int detach) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "ShellUnLinkFace", 1);
  if (!FaceOf(face)) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 425);
  const int32_t index = _faces.Find(face);
  if (index < 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 430);
  RemoveUseAt(index, detach != 0);
  return index;
}

// The order of the uses changes: removing index 1 from A B C D leaves A D C. A caller that keeps
// ranks or indices across this call must allow for the moved last use.
void ZYLCXShell::UnlinkUseFilling(int32_t index) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "ShellUnLinkFace", 1);
  if (index < 0 || index >= _faces.GetCount()) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 430);
  ZYLSubdBoundingFace* face = _faces[index];
  if (!FaceOf(face)) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 425);
  const ZYLSubdBoolean stored = _orientations[index];
  const int32_t last = _faces.GetCount() - 1;
  if (index != last) {
    _faces[index] = _faces[last];
    _orientations[index] = _orientations[last];
  }
  _faces.RemoveAllFrom(last);
  _orientations.RemoveAllFrom(last);
  _closed = -1;
  LetGo(face, stored, false);
}

// Works in three steps: find the first use of each leaving face, close the gaps in both arrays,
// then drop the links. Only first uses leave: taking A out of A B A C leaves B A C. The map
// replaces a search of the whole list for each face.
void ZYLCXShell::UnlinkFaces(const std::vector<ZYLSubdBoundingFace*>& faces, int detach) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "ShellUnLinkFace", 1);
  // Each face's first use: its index and orientation (-1: not found yet).
  struct Use {
    int32_t index = -1;
    ZYLSubdBoolean stored = ZYLSubdUnset;
  };
  std::unordered_map<ZYLSubdBoundingFace*, Use> leaving;
  leaving.reserve(faces.size());
  for (ZYLSubdBoundingFace* face : faces) {
    if (!FaceOf(face)) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 425);
    if (!leaving.try_emplace(face).second) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 430);
  }
  const int32_t count = _faces.GetCount();
  size_t found = 0;
  // The index test keeps the first use when a face occurs again, and the scan ends as soon as each
  // leaving face has been found.
  for (int32_t i = 0; i < count && found < leaving.size(); ++i)
    if (auto at = leaving.find(_faces[i]); at != leaving.end() && at->second.index < 0) {
      at->second = {i, _orientations[i]};
      ++found;
    }
  if (found != leaving.size()) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 430);
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto at = leaving.find(_faces[i]);
    // Compares the position as well as the face, so that a later use of the same face is kept.
    if (at != leaving.end() && at->second.index == i) continue;
    if (kept != i) {
      _faces[kept] = _faces[i];
      _orientations[kept] = _orientations[i];
    }
    ++kept;
  }
  _faces.RemoveAllFrom(kept);
  _orientations.RemoveAllFrom(kept);
  _closed = -1;
  // The arrays are already in their final state here. The orientations come from the map, since
  // the entries that held them have been overwritten or cut off.
  for (ZYLSubdBoundingFace* face : faces) LetGo(face, leaving[face].stored, detach != 0);
}

// Only the first use of oldFace is replaced, and it keeps its rank and stored orientation.
void ZYLCXShell::ReplaceFace(ZYLSubdBoundingFace* oldFace, ZYLSubdBoundingFace* newFace) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "ShellReplaceFace", 1);
  ZYLCXFace* oldCell = FaceOf(oldFace);
  ZYLCXFace* newCell = FaceOf(newFace);
  if (!oldCell || !newCell) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 445);
  const int32_t index = _faces.Find(oldFace);
  if (index < 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 448);
  // Two subdivision faces may share one concrete face. Its link to the shell then stays valid and
  // only the array entry changes.
  if (oldCell != newCell) {
    const ZYLCXLinkType& link = OrientationLink(_orientations[index]);
    // The new link is taken before the old one is dropped: if it is refused, the old face, its
    // link and the arrays are unchanged.
    newCell->AddedInto(this, link);
    oldCell->RemovedFrom(this, link, 0);
  }
  _faces[index] = newFace;
  _closed = -1;
}

// The two kinds of wrong input differ: a null cell or one of another dimension prints a line and
// answers 0, while a face that is not in the shell raises. A face that is found also loses its
// adjacent links.
int ZYLCXShell::RemoveCellImpl(ZYLCXCell* cell) {
  if (!cell || cell->GetLowDimension() != 2) {
    WrongCellType("ZYLCXShell::RemoveTopCellImpl");
    return 0;
  }
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "RemoveCell", 1);
  auto* face = static_cast<ZYLCXFace*>(cell);
  const int32_t index = face->GetSubdFace() ? _faces.Find(face->GetSubdFace()) : -1;
  if (index < 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 472);
  RemoveUseAt(index, true);
  return 1;
}

void ZYLCXShell::Clear() {
  LeaveUsers();
  if (GetAdjacentLinks()) ZYLSubdAdjacentLink::DetachAdjacentLinks(this);
  // An inactive shell's faces no longer name it (its inactivation took
  // their links to it), so nothing told it when a subdivision face it
  // lists was freed since: it reads only the subdivision faces of the
  // faces it still holds a reference on. The references of the others go
  // with the shell's links when its container frees it.
  const bool inactive = !IsActive();
  // These pointers are only compared with the listed ones. The set stays empty for an active
  // shell, whose faces are all read.
  std::unordered_set<const ZYLSubdBoundingFace*> held;
  if (inactive)
    for (ZYLKRNObject* link : GetLinks())
      if (auto* cxFace = dynamic_cast<ZYLCXFace*>(link)) held.insert(cxFace->GetSubdFace());
  // Going from the last use to the first means that no remaining entry has to move, and each use
  // has left both arrays before its face is told.
  for (int32_t i = _faces.GetCount() - 1; i >= 0; --i) {
    ZYLSubdBoundingFace* face = _faces[i];
    const ZYLSubdBoolean stored = _orientations[i];
    _faces.RemoveByIndex(i);
    _orientations.RemoveByIndex(i);
    // Has to come before FaceOf, which reads through the pointer: a face not held may already have
    // been freed.
    if (inactive && !held.count(face)) continue;
    if (ZYLCXFace* cxFace = FaceOf(face); cxFace && cxFace->GetInterface() && !cxFace->IsDeleted())
      cxFace->RemovedFrom(this, OrientationLink(stored), 0);
  }
  _closed = -1;
  ClearZYLCXTopology();
}

void ZYLCXShell::Invert() {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "ShellInvert", 1);
  // Checked first: a use of unknown orientation changes nothing.
  for (int32_t i = 0; i < _orientations.GetCount(); ++i)
    if (_orientations[i] != ZYLSubdTrue && _orientations[i] != ZYLSubdFalse)
      ZYLSubdInternalRaise(ZYLSubdErrAbort, ShellSource, 291);
  // The upward-link check is off while the links turn, and comes back on
  // every exit.
  struct CheckScope {
    // The initialiser switches the check off and keeps the previous setting, so a caller that had
    // already switched it off finds it still off afterwards.
    int previous = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0);
    ~CheckScope() { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previous); }
  } scope;
  // Without an active body the faces are not asked to turn their records, and only the stored
  // orientations and the sides change.
  const bool active = GetActiveBody() != nullptr;
  for (int32_t i = _faces.GetCount() - 1; i >= 0; --i) {
    ZYLSubdBoundingFace* face = _faces[i];
    ZYLCXFace* cxFace = FaceOf(face);
    if (_orientations[i] == ZYLSubdTrue) {
      _orientations[i] = ZYLSubdFalse;
      // The last argument is the orientation the use had before the turn: 1 here, -1 in the other
      // branch.
      if (active && cxFace) cxFace->InvertShellUse(this, 1);
      // The shell moves from the left side to the right one only if that side is free. If another
      // shell holds it, that shell stays and this one is left on neither side.
      if (face->GetLeftShell() == this) {
        face->SetLeftShell(nullptr);
        if (!face->GetRightShell()) face->SetRightShell(this);
      }
    } else {
      _orientations[i] = ZYLSubdTrue;
      if (active && cxFace) cxFace->InvertShellUse(this, -1);
      if (face->GetRightShell() == this) {
        face->SetRightShell(nullptr);
        if (!face->GetLeftShell()) face->SetLeftShell(this);
      }
    }
  }
  _closed = -1;
}

unsigned char ZYLCXShell::Owns(ZYLCell* cell, short* orientation) const {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ShellSource, 518);
  auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ShellSource, 520);
  // Set before any search, so 2 is what the caller reads when the cell is not found and also when
  // it is an edge or a vertex.
  if (orientation) *orientation = 2;
  if (impl->GetLowDimension() > 2) return 0;
  // The uses themselves answer for a face; a lower cell lies below one of
  // them.
  if (impl->GetLowDimension() == 2) {
    // Both active in one body: the face's own record of this shell (the
    // upward path of length 1), without walking the shell's faces.
    if (GetActiveBody() && impl->GetActiveBody() == GetActiveBody()) {
      const ZYLCXUpwardFace& uses = static_cast<ZYLCXFace*>(impl)->GetShells();
      for (int32_t i = 0; i < uses.Size(); ++i) {
        short stored = 0;
        if (uses.Access(i, stored) != this) continue;
        if (orientation)
          *orientation = ReportedOrientation(static_cast<ZYLCXFace*>(impl), stored == -1 ? ZYLSubdFalse : ZYLSubdTrue);
        return 1;
      }
      return 0;
    }
    // Without a common active body the faces' records are not relied on, so the shell's own list
    // is searched. The concrete faces are compared, and the first use gives the orientation.
    int32_t found = -1;
    for (int32_t i = 0; i < _faces.GetCount(); ++i)
      if (FaceOf(_faces[i]) == impl) {
        found = i;
        break;
      }
    if (found < 0) return 0;
    if (orientation) *orientation = ReportedOrientation(static_cast<ZYLCXFace*>(impl), _orientations[found]);
    return 1;
  }
  // The one list is emptied and refilled for each face, and the search stops at the first face
  // that has the cell below it. For a cell in no face this gathers the cells of all of them.
  ZYLListPtrZYLCell cells;
  for (int32_t i = 0; i < _faces.GetCount(); ++i)
    if (ZYLCXFace* face = FaceOf(_faces[i])) {
      cells.RemoveAll();
      face->GetAllCells(cells, impl->GetLowDimension());
      if (cells.Locate(cell)) return 1;
    }
  return 0;
}

// A boundary cell met exactly once is a free border and makes the shell open: counts of 2, 2 and 3
// give closed, 2 and 1 give open. A shell without faces is open.
unsigned char ZYLCXShell::IsClosed() {
  if (_closed == 0 || _closed == 1) return static_cast<unsigned char>(_closed);
  const bool modifiable = IsModifiable() != 0;
  if (!modifiable) {
    ZYLSubdUpperDimContainer* federator = GetFederator();
    // A shell that may not be modified and has a federator of dimension 3 is taken as closed
    // without counting. This answer is not written to the cache.
    if (federator && federator->GetDimension() == 3) return 1;
  }
  const int32_t n = GetNbFaces();
  // How many times each boundary cell is met, in a table of the call's own
  // (one lookup per meeting, nothing hung on the cells).
  std::unordered_map<const ZYLCXCell*, int32_t> met;
  met.reserve(static_cast<size_t>(5) * static_cast<size_t>(n > 0 ? n : 0));
  std::unique_ptr<ZYLBoundaryIterator> iterator;
  for (int32_t i = 0; i < n; ++i) {
    ZYLCXFace* face = FaceOf(_faces[i]);
    if (!face) continue;
    // One iterator serves all the faces: the first face creates it, the later ones are only set on
    // it.
    if (!iterator)
      iterator.reset(face->CreateBoundaryIterator());
    else
      iterator->SetElement(face->GetCellInterface());
    short o = 2;
    while (ZYLCell* cell = iterator->Next(&o))
      if (auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl())) ++met[impl];
  }
  bool closed = n > 0;
  for (const auto& [cell, count] : met)
    if (count == 1) closed = false;
  // A modifiable shell may still change, so its answer is worked out afresh at the next call.
  if (!modifiable) _closed = closed ? 1 : 0;
  return closed ? 1 : 0;
}

ZYLCXDomainBrdrIter* ZYLCXShell::CreateBrdrIter() {
  // The smart pointer frees the iterator if SetElement raises. After release() the caller owns it.
  auto iterator = std::make_unique<ZYLCXShellBrdrIter>();
  iterator->SetElement(this);
  return iterator.release();
}

int32_t ZYLCXShell::GetNumberOfDownwardLinks(int) const { return GetNbFaces(); }

// The index counts from 0, unlike the rank of GetCell: index 0 is the use of rank 1. The link type
// is derived from the stored orientation, so it matches the one AddFace gave the face.
ZYLCXTopology* ZYLCXShell::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  if (index < 0 || index >= GetNbFaces()) InvalidUpwardModelisation();
  linkType = OrientationLink(_orientations[index]);
  return FaceOf(_faces[index]);
}

void ZYLCXShell::LeaveFederator(const ZYLCXTopology* cell) {
  const auto* volume = dynamic_cast<const ZYLCXVolume*>(cell);
  if (volume && _federator && _federator == volume->GetSubdVolume()) _federator = nullptr;
}

// Turns the face's own records and the matching stored orientation in each shell together, because
// Owns reads the former and GetCell the latter. If the face's geometry orientation is turned as
// well, ReportedOrientation gives the same value as before, the two sign changes cancelling.
void ZYLCXUpwardFace::InvertOrientations(ZYLCXFace* face) {
  for (int32_t i = 0; i < Size(); ++i) {
    ZYLCXLinkFaceType& record = Entries()[i];
    const short old = record.GetOrientation();
    if (old != 1 && old != -1) ZYLCXLinkType::InvalidContext();
    ZYLCXShell* shell = record.Evaluate();
    record.InvertOrientation();
    ZYLSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
    if (!subd || !shell) ZYLCXTopology::InvalidUpwardModelisation();
    const int32_t at = shell->GetFaces().Find(subd);
    if (at < 0) ZYLCXTopology::InvalidUpwardModelisation();
    const ZYLSubdBoolean recorded = shell->GetOriFacesVsShell()[at];
    // The record and the shell must have agreed before the turn: 1 with ZYLSubdTrue, -1 with
    // ZYLSubdFalse. Any other pair means inconsistent links and is refused rather than turned.
    if (recorded != (old == 1 ? ZYLSubdTrue : ZYLSubdFalse)) ZYLCXTopology::InvalidUpwardModelisation();
    // Goes through the setter, which also forgets the shell's closedness cache.
    shell->SetStoredOrientation(at, old == 1 ? ZYLSubdFalse : ZYLSubdTrue);
    if (old == 1 && subd->GetLeftShell() == shell) {
      subd->SetLeftShell(nullptr);
      if (!subd->GetRightShell()) subd->SetRightShell(shell);
    } else if (old == -1 && subd->GetRightShell() == shell) {
      subd->SetRightShell(nullptr);
      if (!subd->GetLeftShell()) subd->SetLeftShell(shell);
    }
  }
}

// --- lump

ZYLCXLump::ZYLCXLump() : ZYLCXDomain(3, 3) { SetDomainInterface(ZYLCXMakeDomainInterface(this)); }

// Only the array of pointers is freed; the volumes do not belong to it. Freeing null, for a lump
// that never held a volume, does nothing.
ZYLCXLump::~ZYLCXLump() {
  std::free(_volumes);
  _volumes = nullptr;
}

// Checks neither the kind of the cell nor whether the lump is frozen; AddCellImpl does that first,
// and a direct caller must pass a volume that is not null.
void ZYLCXLump::AppendVolume(ZYLCXCell* volume) {
  auto* grown = static_cast<ZYLCXCell**>(std::realloc(_volumes, sizeof(ZYLCXCell*) * static_cast<size_t>(_count + 1)));
  // When realloc fails the old block is still valid and still held by _volumes, so the lump keeps
  // its volumes.
  if (!grown) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, LumpSource, 102);
  // Stored before the link is attempted, because realloc may have moved the block and freed the
  // old one. If the link is refused, the lump merely has one spare entry.
  _volumes = grown;
  // The link first: a refused link leaves the array's count as it was.
  volume->AddedInto(this, ZYLCXLinkTypeNoAmbiguity);
  _volumes[_count++] = volume;
}

void ZYLCXLump::AddCellImpl(ZYLCXCell* cell, short) {
  if (!cell || cell->GetLowDimension() != 3) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, LumpSource, 90);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "AddCell", 1);
  AppendVolume(cell);
}

int ZYLCXLump::RemoveCellImpl(ZYLCXCell* cell) {
  if (!cell || cell->GetLowDimension() != 3) {
    WrongCellType("ZYLCXLump::RemoveTopCellImpl");
    return 0;
  }
  for (int32_t i = 0; i < _count; ++i) {
    if (_volumes[i] != cell) continue;
    // Reached only once the volume has been found: a frozen lump asked to remove a volume it does
    // not hold answers 0 without an error.
    if (IsFrozen()) ZYLCX_FREEZE::Error(this, "RemoveCell", 1);
    // Closes the gap and keeps the order of the others. The block is not shrunk; the next
    // AppendVolume sizes it again from the count.
    for (int32_t j = i + 1; j < _count; ++j) _volumes[j - 1] = _volumes[j];
    if (--_count == 0) {
      std::free(_volumes);
      _volumes = nullptr;
    }
    if (cell->MayBeLetGo()) cell->RemovedFrom(this, ZYLCXLinkTypeNoAmbiguity, 0);
    return 1;
  }
  return 0;
}

ZYLCXCell* ZYLCXLump::GetCell(int32_t rank, short* orientation) const {
  if (orientation) *orientation = 1;
  if (_count == 0 || rank < 1 || rank > _count) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, LumpSource, 166);
  return _volumes[rank - 1];
}

void ZYLCXLump::GetBoundingBox(ZYLMathBox& box) const {
  // A lump without volumes therefore gives an empty box.
  box.SetToEmpty();
  for (int32_t i = 0; i < _count; ++i) {
    ZYLMathBox volumeBox;
    _volumes[i]->GetBoundingBox(volumeBox);
    box.SetToUnion(volumeBox);
  }
}

void ZYLCXLump::Clear() {
  LeaveUsers();
  while (_count > 0) {
    // The count drops before the volume is told, so the lump no longer lists that volume while the
    // link goes. The block itself is kept for a later AppendVolume or for the destructor.
    ZYLCXCell* volume = _volumes[--_count];
    if (!volume->IsDeleted()) volume->RemovedFrom(this, ZYLCXLinkTypeNoAmbiguity, 0);
  }
  ClearZYLCXTopology();
}

ZYLCXDomainBrdrIter* ZYLCXLump::CreateBrdrIter() {
  auto iterator = std::make_unique<ZYLCXLumpBrdrIter>();
  iterator->SetElement(this);
  return iterator.release();
}

int32_t ZYLCXLump::GetNumberOfDownwardLinks(int) const { return _count; }

ZYLCXTopology* ZYLCXLump::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  // The index counts from 0, while GetCell takes a rank from 1. The link type is the same one
  // AppendVolume records in the volume.
  if (index < 0 || index >= _count) InvalidUpwardModelisation();
  linkType = ZYLCXLinkTypeNoAmbiguity;
  return _volumes[index];
}
