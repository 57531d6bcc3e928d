// ZYLPartImportedOffsetCurve: an exchange offset curve made from the curves
// its basis imports as (through the run's mapping), relimited to the
// element's range and moved onto the offset by one transformation: a
// translation when the ends' tangents are parallel, else the scaling about
// the centre the ends' normals meet at (a circular arc of radius r becomes
// the arc of radius r + d about its centre).
//
// Failures (each a ZYLPartError; what was made for the element is
// removed): no offset data; no basis (status 0); a basis not mapped or
// without an imported element (status 4), making nothing or an entry that
// is no geometry, a null or non-finite direction, or ends whose normals
// give no centre: "ZYLPartImportedOffsetCurve.Error.OffCrv".
#ifndef ZYLPartImportedOffsetCurve_h
#define ZYLPartImportedOffsetCurve_h

#include "ZYLMathTransformation.h"
#include "ZYLPartImportedCurve.h"

class ZYLPartImportedOffsetCurve : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedOffsetCurve();
  ~ZYLPartImportedOffsetCurve() override;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  // The transformation taking the basis curves onto the offset by d along
  // D x tangent, the first and last curves (1-based) the range T covers,
  // those relimited to it. Raises a ZYLPartError (after the kind's message
  // for iElement) when the ends give no centre.
  ZYLMathTransformation FindOffsetTransfoAndCurves(ZYLListValZYLBaseUnknown_var* iCurves, const ZYLMathVector& iD,
                                                   double iDistance, const double iT[2], int* oFirst, int* oLast,
                                                   const ZYLBaseUnknown_var& iElement = NULL_var);
};

#endif
