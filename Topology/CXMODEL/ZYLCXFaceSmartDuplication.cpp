// The boolean engine's duplication of single faces and shells. Each call
// hands the subdivision parameters its body and journal for its length and
// leaves them empty; the scopes below empty the parameters and put back
// the shell's keep-active bit, the face's temporary lock and the body's
// activation on every exit, errors included.
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXFaceSmartDuplicationSource = ZYLCX_SOURCE("SmartDuplicate");

// The subdivision parameters' active body and journal for a call; both
// are left empty on every exit (the shell's call sets and empties only the
// journal).
class ZYLCXFaceSmartDuplicationParameters {
 public:
  ZYLCXFaceSmartDuplicationParameters(ZYLCXBody* body, ZYLKRNJournalList* journal, bool withBody)
      : _parameters(GetParameters()), _withBody(withBody) {
    if (_withBody) _parameters->SetActiveBody(body);
    _parameters->SetJournal(journal);
  }
  ~ZYLCXFaceSmartDuplicationParameters() {
    if (_withBody) _parameters->SetActiveBody(nullptr);
    _parameters->SetJournal(nullptr);
  }
  ZYLCXFaceSmartDuplicationParameters(const ZYLCXFaceSmartDuplicationParameters&) = delete;
  ZYLCXFaceSmartDuplicationParameters& operator=(const ZYLCXFaceSmartDuplicationParameters&) = delete;

 private:
  ZYLSubdParameters* _parameters;
  bool _withBody;
};

// While a face is duplicated in place: the shell keeps active on its last
// remove-from, the face holds a temporary lock, and the body, active on
// entry, is active again on exit.
class ZYLCXFaceSmartDuplicationInPlace {
 public:
  ZYLCXFaceSmartDuplicationInPlace(ZYLCXShell* shell, ZYLCXFace* face, ZYLCXBody* body)
      : _shell(shell), _face(face), _body(body), _wasActive(body->GetActiveBody() != nullptr) {
    _keepActive = _shell->KeepActiveOnLastRemoveFrom(1);
    _face->RestrictivedTemporaryLock(1, 1);
  }
  ~ZYLCXFaceSmartDuplicationInPlace() {
    _shell->KeepActiveOnLastRemoveFrom(_keepActive);
    _face->RestrictivedTemporaryLock(0, 1);
    if (_wasActive && !_body->GetActiveBody()) _body->Activate();
  }
  ZYLCXFaceSmartDuplicationInPlace(const ZYLCXFaceSmartDuplicationInPlace&) = delete;
  ZYLCXFaceSmartDuplicationInPlace& operator=(const ZYLCXFaceSmartDuplicationInPlace&) = delete;

 private:
  ZYLCXShell* _shell;
  ZYLCXFace* _face;
  ZYLCXBody* _body;
  bool _wasActive;
  int _keepActive = 0;
};

template <class Impl>
Impl* ZYLCXFaceSmartDuplicationImpl(ZYLBaseUnknown* itf, int line) {
  Impl* impl = itf ? dynamic_cast<Impl*>(itf->GetImpl()) : nullptr;
  if (!impl) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, line);
  return impl;
}

// The stored orientation of face's use in shell (absent: 0x2000d).
ZYLSubdBoolean ZYLCXFaceSmartDuplicationOrientation(ZYLCXShell* shell, ZYLSubdBoundingFace* face, int line) {
  const int32_t index = shell->GetFaces().Find(face);
  if (index < 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, line);
  return shell->GetOriFacesVsShell()[index];
}

// The face a duplicated subdivision face stands for.
ZYLFace* ZYLCXFaceSmartDuplicationAnswer(ZYLSubdOccurence* occurrence, int missing, int notFace) {
  ZYLCXCell* cell = occurrence->GetClass();
  if (!cell) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, missing);
  ZYLCXFace* face = cell->CastToFace();
  if (!face) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, notFace);
  return static_cast<ZYLFace*>(face->GetCellInterface());
}

ZYLSubdBoundingFace* ZYLCXFaceSmartDuplicationAsFace(ZYLSubdOccurence* occurrence, int line) {
  auto* face = dynamic_cast<ZYLSubdBoundingFace*>(occurrence);
  if (!face) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, line);
  return face;
}

}  // namespace

ZYLFace* ZYLCXFace::SmartDuplication(ZYLBody* body, ZYLShell* source, ZYLShell* target,
                                     ZYLKRNJournalList* journal) {
  auto* cxBody = ZYLCXFaceSmartDuplicationImpl<ZYLCXBody>(body, 95);
  auto* sourceShell = ZYLCXFaceSmartDuplicationImpl<ZYLCXShell>(source, 96);
  auto* targetShell = ZYLCXFaceSmartDuplicationImpl<ZYLCXShell>(target, 97);
  sourceShell->Activate(cxBody, 1);
  targetShell->Activate(cxBody, 1);
  ZYLCXFaceSmartDuplicationParameters parameters(cxBody, journal, true);
  ZYLSubdFaceSurface* subd = GetSubdFace();
  if (!subd) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, 99);
  const ZYLSubdBoolean orientation = ZYLCXFaceSmartDuplicationOrientation(sourceShell, subd, 99);
  ZYLSubdOccurence* face = subd;
  const ZYLSubdBoolean touched = subd->IsTouched();
  if (touched == ZYLSubdTrue)
    face = subd->SmartDuplicate(cxBody, nullptr);
  else if (touched != ZYLSubdFalse)
    ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCXFaceSmartDuplicationSource, 112);
  targetShell->LinkFace(ZYLCXFaceSmartDuplicationAsFace(face, 117), orientation, -1);
  return ZYLCXFaceSmartDuplicationAnswer(face, 117, 119);
}

ZYLFace* ZYLCXFace::SmartDuplicationReplace(ZYLBody* body, ZYLShell* shell, ZYLKRNJournalList* journal) {
  auto* cxBody = ZYLCXFaceSmartDuplicationImpl<ZYLCXBody>(body, 155);
  auto* cxShell = ZYLCXFaceSmartDuplicationImpl<ZYLCXShell>(shell, 156);
  cxShell->Activate(cxBody, 1);
  ZYLCXFaceSmartDuplicationParameters parameters(cxBody, journal, true);
  ZYLSubdFaceSurface* subd = GetSubdFace();
  if (!subd) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, 157);
  const ZYLSubdBoolean touched = subd->IsTouched();
  if (touched == ZYLSubdFalse) return ZYLCXFaceSmartDuplicationAnswer(subd, 210, 212);
  if (touched != ZYLSubdTrue) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCXFaceSmartDuplicationSource, 207);
  ZYLSubdOccurence* image = nullptr;
  {
    ZYLCXFaceSmartDuplicationInPlace inPlace(cxShell, this, cxBody);
    const ZYLSubdBoolean orientation = ZYLCXFaceSmartDuplicationOrientation(cxShell, subd, 157);
    // The duplicate is made before the shell lets the face go, so that a
    // refused duplication leaves the shell as it was.
    image = subd->SmartDuplicate(cxBody, nullptr);
    ZYLSubdBoundingFace* replacement = ZYLCXFaceSmartDuplicationAsFace(image, 210);
    const int index = cxShell->UnlinkFace(subd, orientation, 0);
    cxShell->LinkFace(replacement, orientation, index);
    if (replacement != subd) {
      ZYLSubdAdjacentLink::DetachAdjacentLinks(static_cast<ZYLSubdFace*>(subd));
      NoUpwardLinksDepthInactivate(1);
    }
  }
  return ZYLCXFaceSmartDuplicationAnswer(image, 210, 212);
}

ZYLShell* ZYLCXShell::SmartDuplication(ZYLBody* body, ZYLListPtrZYLCell&, ZYLKRNJournalList* journal,
                                       ZYLBody* activation) {
  if (!body) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, 232);
  if (!activation) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXFaceSmartDuplicationSource, 235);
  auto* cxBody = ZYLCXFaceSmartDuplicationImpl<ZYLCXBody>(body, 232);
  Activate(ZYLCXFaceSmartDuplicationImpl<ZYLCXBody>(activation, 235), 1);
  ZYLCXFaceSmartDuplicationParameters parameters(cxBody, journal, false);
  ZYLCXTopology* result = SmartDuplicate(cxBody, nullptr);
  ZYLCXDomain* domain = result ? result->CastToDomain() : nullptr;
  return domain ? static_cast<ZYLShell*>(domain->GetDomainInterface()) : nullptr;
}

ZYLShell* ZYLCXShell::EmptySmartDuplication(ZYLBody*) { Unavailable("EmptySmartDuplication"); }
