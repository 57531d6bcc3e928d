// What the startup factories of the dress-up features (fillets, chamfers,
// draft, shell, thickness, thick surface) share.
//   ZYLPrtFMechanicalBase: the startup of MfContextualFeature or
//     MfFormFeature, asked of the container's mechanical startups factory
//     when missing (null when it cannot be had).
//   ZYLPrtFDressUpType: the startup step of one type: the type's startup as
//     found, else made under the supertype given (null: none) with the
//     attributes iDeclare adds, then made ready.
//   ZYLPrtFDeclareInteger: an integer attribute with its default.
//   ZYLPrtFNewFeature: the creation step's start: an instance of the
//     startup under an empty name, put into the part's procedural view
//     (after iInsert, which may be empty) when it has one, and begun in the
//     creation's scope; null without startup or instance.
//   ZYLPrtFMakeParm: a knowledge parameter of a new feature: made with its
//     name and initial value, given a manipulator when asked (filled by the
//     function passed, before it is attached), set into the feature's
//     attribute, valued (stored value), aggregated by the feature and told
//     to the creation's scope, so that a failed creation removes it too.
//     Nothing is made when the container has no parameter factory.
//   ZYLPrtFNeeded: a sub-feature the creation cannot do without, told to the
//     scope; an empty one raises ZYLPrtInternalError 0x20001 "PrtInt1".
//   ZYLPrtFAggregateBRep: aggregates an input by the feature when it is
//     given and is a B-rep feature (answers ZYLIMfBRep).
//   ZYLPrtFTraced: runs an operation; an error of the platform that leaves
//     it writes iError on the trace channel and goes on unchanged.
// No state. Failures: the feature modeler's and the parameters' errors pass
// through.
#ifndef ZYLPrtFDressUp_h
#define ZYLPrtFDressUp_h

#include <functional>

#include "ZYLError.h"
#include "ZYLISpecObject.h"
#include "ZYLPrtTrace.h"

class ZYLCkeParm;
class ZYLFeatContainer;
class ZYLIParmManipulator;
class ZYLISpecAttrKey;
class ZYLPrtFCreation;
class ZYLSpecObject;

// Magnitudes of the dress-up parameters.
enum class ZYLPrtFMagnitude { Length, Angle };

ZYLSpecObject* ZYLPrtFMechanicalBase(ZYLFeatContainer* iContainer, const char* iType);
ZYLSpecObject* ZYLPrtFDressUpType(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                  ZYLSpecObject* iSuper, const std::function<void(ZYLSpecObject*)>& iDeclare);
void ZYLPrtFDeclareInteger(ZYLSpecObject* iStartUp, const ZYLUnicodeString& iName, int iDefault);
ZYLSpecObject* ZYLPrtFNewFeature(ZYLPrtFCreation& ioCreation, ZYLFeatContainer* iContainer, ZYLSpecObject* iStartUp,
                                 const ZYLISpecObject_var& iInsert);
ZYLCkeParm* ZYLPrtFMakeParm(ZYLPrtFCreation& ioCreation, ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                            ZYLISpecAttrKey* iKey, ZYLPrtFMagnitude iMagnitude, const ZYLUnicodeString& iName,
                            double iInitial, double iValue,
                            const std::function<void(ZYLIParmManipulator&)>& iManipulate = nullptr);
ZYLSpecObject* ZYLPrtFNeeded(const ZYLISpecObject_var& iFeature, ZYLPrtFCreation& ioCreation);
void ZYLPrtFAggregateBRep(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iInput);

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
