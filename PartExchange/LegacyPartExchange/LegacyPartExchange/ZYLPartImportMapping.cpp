/*
 * Fills the exchange framework's table that leads from the interface of an incoming element to a
 * function making the matching imported element. The functions are instances of one template,
 * except for edges and faces, which choose their class by product level. Nothing is created while
 * the table is filled apart from the rows themselves; the elements come later, when a creator is
 * called.
 */
#include "ZYLPartImportMapping.h"

#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLPartImportedBSplineCurve.h"
#include "ZYLPartImportedBSplineSurface.h"
#include "ZYLPartImportedCircle.h"
#include "ZYLPartImportedCompositeCurve.h"
#include "ZYLPartImportedCone.h"
#include "ZYLPartImportedCylinder.h"
#include "ZYLPartImportedDitto.h"
#include "ZYLPartImportedEdge.h"
#include "ZYLPartImportedEdgeOnSurface.h"
#include "ZYLPartImportedFace.h"
#include "ZYLPartImportedGroup.h"
#include "ZYLPartImportedShell.h"
#include "ZYLPartImportedTrimmedSurface.h"
#include "ZYLPartImportedEdge.h"
#include "ZYLPartImportedEdgeOnSurface.h"
#include "ZYLPartImportedFace.h"
#include "ZYLPartImportedGroup.h"
#include "ZYLPartImportedShell.h"
#include "ZYLPartImportedTrimmedSurface.h"
#include "ZYLPartImportedEllipse.h"
#include "ZYLPartImportedHyperbola.h"
#include "ZYLPartImportedLine.h"
#include "ZYLPartImportedParabola.h"
#include "ZYLPartImportedOffsetCurve.h"
#include "ZYLPartImportedOffsetSurface.h"
#include "ZYLPartImportedPlane.h"
#include "ZYLPartImportedPoint.h"
#include "ZYLPartImportedPolyLine.h"
#include "ZYLPartImportedRuledSurface.h"
#include "ZYLPartImportedSphere.h"
#include "ZYLPartImportedSurfaceOfRevolution.h"
#include "ZYLPartImportedTabulatedCylinder.h"
#include "ZYLPartImportedTorus.h"

#include <new>

namespace {
// Creator for one imported class, used by address as a table row. T needs a default constructor
// and must convert to the element handler's type, otherwise the row does not compile.
template <class T>
ZYLIExchangeElement_var Make() {
  // The nothrow form turns a failed allocation into an empty handler instead of an exception; an
  // exception from T's own constructor would still pass through.
  T* element = new (std::nothrow) T;
  if (!element) return {};
  return ZYLIExchangeElement_var(element, ZYLAdopt);
}

// The row of a kind whose imported element is not built yet.
// The level's element for edges and faces: below product level 4 the edge
// on surface and the trimmed surface.
ZYLIExchangeElement_var MakeEdge() {
  // Level 3 gives the edge on surface, level 4 and above the edge. Changing the threshold here
  // means changing it in MakeFace too, or edges and faces would come from different families.
  return ZYLExchangeGetProductLevel() >= 4 ? Make<ZYLPartImportedEdge>() : Make<ZYLPartImportedEdgeOnSurface>();
}
ZYLIExchangeElement_var MakeFace() {
  return ZYLExchangeGetProductLevel() >= 4 ? Make<ZYLPartImportedFace>() : Make<ZYLPartImportedTrimmedSurface>();
}

// The row is allocated here and handed over to the mapping, so it must not be deleted by the
// caller. Unlike Make, this uses the plain new, which throws when memory runs out.
void Add(ZYLExchangeMapping* iMapping, const IID& iInterface, ZYLExchangeCreator iCreator) {
  iMapping->Add(new ZYLExchangeInstanceConstructor(iInterface, iCreator));
}
}  // namespace

void FillPartImportMapping(ZYLExchangeMapping* iMapping) {
  if (!iMapping) return;
  // Edge and face: the edge on surface and the trimmed surface below level
  // 4, the edge and the face from level 4 on.
  Add(iMapping, IID_ZYLIExchangeEdge, &MakeEdge);
  Add(iMapping, IID_ZYLIExchangeFace, &MakeFace);
  Add(iMapping, IID_ZYLIExchangeVolume, &Make<ZYLPartImportedVolume>);
  Add(iMapping, IID_ZYLIExchangeShell, &Make<ZYLPartImportedShell>);
  Add(iMapping, IID_ZYLIExchangeTrimmedSurface, &Make<ZYLPartImportedTrimmedSurface>);
  Add(iMapping, IID_ZYLIExchangeDitto, &Make<ZYLPartImportedDitto>);
  Add(iMapping, IID_ZYLIExchangeGroup, &Make<ZYLPartImportedGroup>);
  Add(iMapping, IID_ZYLIExchangeBSplineCurve, &Make<ZYLPartImportedBSplineCurve>);
  Add(iMapping, IID_ZYLIExchangeBSplineSurface, &Make<ZYLPartImportedBSplineSurface>);
  Add(iMapping, IID_ZYLIExchangeCircle, &Make<ZYLPartImportedCircle>);
  Add(iMapping, IID_ZYLIExchangeCompositeCurve, &Make<ZYLPartImportedCompositeCurve>);
  Add(iMapping, IID_ZYLIExchangeEllipse, &Make<ZYLPartImportedEllipse>);
  Add(iMapping, IID_ZYLIExchangeHyperbola, &Make<ZYLPartImportedHyperbola>);
  Add(iMapping, IID_ZYLIExchangeLine, &Make<ZYLPartImportedLine>);
  // The interface and class names differ here: an incoming loop is built as a wire.
  Add(iMapping, IID_ZYLIExchangeLoop, &Make<ZYLPartImportedWire>);
  Add(iMapping, IID_ZYLIExchangeParabola, &Make<ZYLPartImportedParabola>);
  Add(iMapping, IID_ZYLIExchangePlane, &Make<ZYLPartImportedPlane>);
  Add(iMapping, IID_ZYLIExchangeCylinder, &Make<ZYLPartImportedCylinder>);
  Add(iMapping, IID_ZYLIExchangeCone, &Make<ZYLPartImportedCone>);
  Add(iMapping, IID_ZYLIExchangeSphere, &Make<ZYLPartImportedSphere>);
  Add(iMapping, IID_ZYLIExchangeTorus, &Make<ZYLPartImportedTorus>);
  Add(iMapping, IID_ZYLIExchangePoint, &Make<ZYLPartImportedPoint>);
  Add(iMapping, IID_ZYLIExchangePolyLine, &Make<ZYLPartImportedPolyLine>);
  Add(iMapping, IID_ZYLIExchangeRuledSurface, &Make<ZYLPartImportedRuledSurface>);
  Add(iMapping, IID_ZYLIExchangeOffsetSurface, &Make<ZYLPartImportedOffsetSurface>);
  Add(iMapping, IID_ZYLIExchangeOffsetCurve, &Make<ZYLPartImportedOffsetCurve>);
  Add(iMapping, IID_ZYLIExchangeSurfaceOfRevolution, &Make<ZYLPartImportedSurfaceOfRevolution>);
  // Adding or removing a row also means changing ZYLPartImportMappingRows in the header, which
  // states the count separately and is not derived from these calls.
  Add(iMapping, IID_ZYLIExchangeTabulatedCylinder, &Make<ZYLPartImportedTabulatedCylinder>);
}
