/*
 * Turns an exchange point into a cartesian point and records it in the mapping as the element's
 * result. Failure takes two forms: a point that can't be read or made gives a message and null,
 * while a missing container raises.
 */
#include "ZYLPartImportedPoint.h"

#include "ZYLError.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"

#include <cmath>

ZYLImplementClass(ZYLPartImportedPoint, ZYLPartImportedElement, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

ZYLPartImportedPoint::ZYLPartImportedPoint() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedPoint");
}

ZYLPartImportedPoint::~ZYLPartImportedPoint() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedPoint"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedPoint::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                         ZYLPartInterface* iPart) {
  try {
    ZYLIExchangePoint_var point(iElement.Get());
    double xyz[3] = {0, 0, 0};
    // The outcome is kept in a flag and acted on only after the container is checked, so with both
    // missing the container's error is the one reported. A NaN or infinite coordinate counts as
    // unread, and the factory is then not called.
    const bool read = point && point->GetPointData(xyz) == S_OK && std::isfinite(xyz[0]) && std::isfinite(xyz[1]) &&
                      std::isfinite(xyz[2]);
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    ZYLPartCreationFrame frame(factory);
    ZYLPartTracePrint(2, "Create Point in Part : \n");
    ZYLPartTraceName(iElement, 4, "Point to create in Part : %s \n");
    ZYLPartTracePrint(6, "X = %f, Y = %f, Z = %f \n", xyz[0], xyz[1], xyz[2]);
    ZYLCartesianPoint* made = read ? factory->CreateCartesianPoint(ZYLMathPoint(xyz)) : nullptr;
    if (!made) {
      ZYLPartMessage(iElement, "ZYLPartImportedPoint.Error.Point");
      return nullptr;
    }
    // Appended before PutResult, so the frame removes the point if recording it raises.
    frame.Append(made);
    StaticMapping().PutResult(iElement, ZYLBaseUnknown_var(made), ZYLPartStatusCreated);
    return frame.Release();
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}
