// What the startup factories of the dress-up features (fillets, chamfers,
// draft, shell, thickness, thick surface) share.
//   ZYLPrtFDressUpType: the startup step of one type: the type's startup as
//     found, else made under the supertype given (null: none) with the
//     attributes iDeclare adds, then made ready.
//   ZYLPrtFDeclareInteger: an integer attribute with its default.
//   ZYLPrtFMakeParm: a knowledge parameter of a new feature: made with its
//     name and initial value, given a manipulator when asked (filled by the
//     function passed, before it is attached), set into the feature's
//     attribute, valued (stored value), aggregated by the feature and told
//     to the creation's scope, so that a failed creation removes it too.
//     Nothing is made when the container has no parameter factory.
//   ZYLPrtFTraced: runs an operation; an error of the platform that leaves
//     it writes iError on the trace channel and goes on unchanged.
// No state. Failures: the feature modeler's and the parameters' errors pass
// through.
#ifndef ZYLPrtFDressUp_h
#define ZYLPrtFDressUp_h

#include <functional>

#include "ZYLError.h"
#include "ZYLISpecObject.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtTrace.h"

class ZYLCkeParm;
class ZYLFeatContainer;
class ZYLIParmManipulator;
class ZYLISpecAttrKey;
class ZYLPrtFCreation;
class ZYLSpecObject;

ZYLSpecObject* ZYLPrtFDressUpType(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                  ZYLSpecObject* iSuper, const std::function<void(ZYLSpecObject*)>& iDeclare);
void ZYLPrtFDeclareInteger(ZYLSpecObject* iStartUp, const ZYLUnicodeString& iName, int iDefault);
ZYLCkeParm* ZYLPrtFMakeParm(ZYLPrtFCreation& ioCreation, ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                            ZYLISpecAttrKey* iKey, ZYLPrtFMagnitude iMagnitude, const ZYLUnicodeString& iName,
                            double iInitial, double iValue,
                            const std::function<void(ZYLIParmManipulator&)>& iManipulate = nullptr);

template <class Operation>
auto ZYLPrtFTraced(const char* iError, Operation iOperation) {
  try {
    return iOperation();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN(iError);
    throw;
  }
}

#endif
