// The dimension constraints a sketch-based feature shows in views
// (GetDimSolutions of its dimension extension), the steps its extensions
// share.
//   ZYLPrtListDimConstraints: the constraint named by the solution alone
//     (own when it is one of the feature's), else the feature's own
//     ZYLIDimCst descendants followed by those of every sketch among the
//     profile's elements; own counts the feature's.
//   ZYLPrtReadDimConstraint: the constraint's geometry and type; a type
//     that cannot be read is 0. True for the types shown (2, 6, 7, 13, 16).
//   ZYLPrtSetDimElements: the constraint's three elements on the geometry;
//     for a sketch's constraint each element that is an edge the feature
//     extruded is replaced by the first face of the feature's result made
//     from it (MfKeyExtrudedFrom), left as it is when none is found.
//   ZYLPrtAppendDimConstraints: the ZYLIDimCst descendants of a feature or
//     a sketch, appended in order.
// Failures: errors of the constraints other than their type pass through.
#ifndef ZYLPrtDimConstraints_h
#define ZYLPrtDimConstraints_h

#include <vector>

#include "ZYLIPrtProfile.h"
#include "ZYLMfDimensions.h"

class ZYLSpecObject;

struct ZYLPrtDimConstraints {
  std::vector<ZYLIDimCst_var> list;
  int own = 0;
};

ZYLPrtDimConstraints ZYLPrtListDimConstraints(ZYLBaseUnknown* iFeature, const ZYLIPrtProfile_var& iProfile,
                                              const ZYLBaseUnknown_var& iNamed);
void ZYLPrtAppendDimConstraints(ZYLSpecObject* iHolder, std::vector<ZYLIDimCst_var>& ioList);
bool ZYLPrtReadDimConstraint(const ZYLIDimCst_var& iConstraint, ZYLDimMath& oGeometry);
void ZYLPrtSetDimElements(ZYLBaseUnknown* iFeature, const ZYLIDimCst_var& iConstraint, bool iOfSketch,
                          ZYLDimMath& ioGeometry);

#endif
