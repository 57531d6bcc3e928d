/*
 * Ties one 3D curve to a min and a max side, each with a surface and a parameter line, and answers
 * which line or neighbour goes with a given surface. The curve and lines are registered through
 * Hold, so a container may free them first and KeptObjectFreed then clears the matching pointers.
 * Whatever is still held at destruction is removed from its container through Drop. The surfaces
 * are plain pointers that are compared and handed out but not dereferenced here.
 */
#include "ZYLPartImportedIsoCurve.h"

#include "ZYLCurve.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLPCurve.h"
#include "ZYLPartTrace.h"

ZYLPartImportedIsoCurve::ZYLPartImportedIsoCurve() {
  ZYLPartTracePrint(1, " **** default CONSTRUCTOR ZYLPartImportedIsoCurve ****");
}

ZYLPartImportedIsoCurve::ZYLPartImportedIsoCurve(ZYLCurve* iCurve, ZYLPartImportedWorkingSurface* iSurface,
                                                 ZYLPLine* iLine, int iSide)
    : _curve(iCurve) {
  Hold(_curve);
  // Any other side leaves the iso-curve with its curve held but no surface or line.
  if (iSide == 1) {
    _maxSurface = iSurface;
    _maxLine = iLine;
    Hold(_maxLine);
  } else if (iSide == 0) {
    _minSurface = iSurface;
    _minLine = iLine;
    Hold(_minLine);
  }
  ZYLPartTracePrint(1, " **** CONSTRUCTOR ZYLPartImportedIsoCurve ****");
}

ZYLPartImportedIsoCurve::~ZYLPartImportedIsoCurve() {
  _minSurface = _maxSurface = nullptr;
  try {
    // The members are copied and cleared before the first removal, so a KeptObjectFreed call
    // arriving during one finds no pointer left to match.
    ZYLKRNObject* minLine = _minLine;
    ZYLKRNObject* maxLine = _maxLine;
    ZYLKRNObject* curve = _curve;
    _minLine = _maxLine = nullptr;
    _curve = nullptr;
    Drop(minLine, " REMOVE PLineMin IN THE CONTAINER ");
    Drop(maxLine, " REMOVE PLineMax IN THE CONTAINER ");
    Drop(curve, " REMOVE IsoCurve IN THE CONTAINER ");
  } catch (ZYLErrorException& e) {
    // Destructors are noexcept by default, so an error leaving this one would end the program. The
    // removals after the one that failed are skipped.
    e.Take()->Flush();
  }
  ZYLPartTracePrint(1, " **** DESTRUCTOR ZYLPartImportedIsoCurve ****");
}

void ZYLPartImportedIsoCurve::Hold(ZYLKRNObject* iObject) {
  if (iObject) iObject->Keep(this);
}

void ZYLPartImportedIsoCurve::Drop(ZYLKRNObject*& ioObject, const char* iTrace) {
  ZYLKRNObject* object = ioObject;
  ioObject = nullptr;
  if (!object) return;
  // One object may stand on two sides (a line handed to both); it is
  // removed once.
  if (!object->IsDeleted() && object->GetContainer()) {
    ZYLPartTracePrint(2, "%s", iTrace);
    object->GetContainer()->Remove(object, ZYLKRNContainer::ZYLKeepDependancies);
  }
  // Unkeep comes last because the object is still needed for the container test and the removal
  // above.
  object->Unkeep(this);
}

void ZYLPartImportedIsoCurve::KeptObjectFreed(ZYLKRNObject* iObject) {
  // The three tests are independent because one line may stand on both sides, and then both
  // pointers must be cleared.
  if (static_cast<ZYLKRNObject*>(_curve) == iObject) _curve = nullptr;
  if (static_cast<ZYLKRNObject*>(_minLine) == iObject) _minLine = nullptr;
  if (static_cast<ZYLKRNObject*>(_maxLine) == iObject) _maxLine = nullptr;
}

ZYLPartImportedIsoCurve* ZYLPartImportedIsoCurve::ValuateIsoCurve(ZYLPartImportedWorkingSurface* iSurface,
                                                                  ZYLPLine* iLine, int iSide) {
  if (iSide != 0 && iSide != 1) return this;
  // A reference to the chosen member, so that the assignments below change the iso-curve itself.
  ZYLPLine*& line = iSide == 1 ? _maxLine : _minLine;
  (iSide == 1 ? _maxSurface : _minSurface) = iSurface;
  if (line) {
    ZYLPartTracePrint(2, iSide == 1 ? "    * La PLine de l'isopare Max a deja ete valuée avant "
                                    : "    * La PLine de l'isopare Min a deja ete valuée avant ");
    // Handing in the line already held must stop here, or it would be removed from its container
    // and then stored again. The surface has been updated by this point.
    if (line == iLine) return this;
    ZYLKRNObject* old = line;
    line = nullptr;
    // The line replaced goes unless the other side holds it too.
    if (old == static_cast<ZYLKRNObject*>(iSide == 1 ? _minLine : _maxLine)) old->Unkeep(this);
    else Drop(old, iSide == 1 ? " REMOVE PLineMax IN THE CONTAINER " : " REMOVE PLineMin IN THE CONTAINER ");
  }
  line = iLine;
  Hold(line);
  return this;
}

ZYLPLine* ZYLPartImportedIsoCurve::ReturnAssociatedPCurve(const ZYLPartImportedWorkingSurface* iSurface,
                                                          short iSide) const {
  // The null test keeps a null surface from matching a side that was never set.
  if (iSurface && iSurface == _minSurface && iSide == 0) return _minLine;
  if (iSurface && iSurface == _maxSurface && iSide == 1) return _maxLine;
  ZYLPartTracePrint(1, "SEVERE ERROR : Aucune correspondance entre Surface et IsoCurve demandee\n");
  return nullptr;
}

ZYLPartImportedWorkingSurface* ZYLPartImportedIsoCurve::GetTwinWSurface(const ZYLPartImportedWorkingSurface* iSurface,
                                                                        int iMode) const {
  if (!iSurface) return nullptr;
  // For a surface that borders itself, mode 1 answers null, while any other mode falls through and
  // returns that same surface as its own twin.
  if (iMode == 1 && _minSurface == _maxSurface) return nullptr;
  if (iSurface == _minSurface) return _maxSurface;
  if (iSurface == _maxSurface) return _minSurface;
  return nullptr;
}
