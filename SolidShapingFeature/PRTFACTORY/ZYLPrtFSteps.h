// The steps that the startup factories of the revolutions, sweeps,
// stiffeners, transformations, surface-based features and patterns share:
//   - the mechanical base startup (MfFormFeature, MfContextualFeature): the
//     container's, or the one its mechanical startups factory makes;
//   - a new startup under a supertype, its attributes declared in order and
//     its definition made ready;
//   - the creation of a feature in a part: instantiated under an empty name,
//     inserted in the part's procedural view when it has one, and handed to
//     the creation scope (ZYLPrtFCreation) that removes it again unless the
//     creation is kept;
//   - the part factory's sub-features (raising when one cannot be made),
//     inputs (a given B-rep element becomes a descendant) and children;
//   - the parameter step: a parameter of the container's parameter factory
//     set into an attribute, valued, given its manipulator, registered as a
//     descendant and with the creation scope.
// Lifetime: the helpers keep nothing. Failures: a missing part factory, a
// sub-feature it cannot make or a missing parameter factory raise
// ZYLPrtInternalError 0x20001 "PrtInt1"; the feature modeler's errors pass.
#ifndef ZYLPrtFSteps_h
#define ZYLPrtFSteps_h

#include <initializer_list>

#include "ZYLIPrtFactory.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLISpecObject.h"

class ZYLCkeParm;
class ZYLCkeParmFactory;
class ZYLFeatContainer;
class ZYLIParmManipulator;
class ZYLISpecAttrKey;
class ZYLPrtFCreation;
class ZYLSpecObject;

// One attribute of a startup: name, kind, quality and, for a feature, the
// type its value must have (empty: any). A list holds features unless
// elementKind says otherwise.
struct ZYLPrtFAttribute {
  const ZYLUnicodeString* name;
  int kind;
  int quality;
  const ZYLUnicodeString* typeName = nullptr;
  int elementKind = 0;
};

// A new startup of that type under iSuper with the attributes in order,
// made ready.
ZYLSpecObject* ZYLPrtFDefine(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType, ZYLSpecObject* iSuper,
                             std::initializer_list<ZYLPrtFAttribute> iAttributes);
void ZYLPrtFDeclareAll(ZYLSpecObject* iStartUp, std::initializer_list<ZYLPrtFAttribute> iAttributes);

// A new instance of the startup, inserted in the part's procedural view
// when it answers it, begun in the creation scope.
ZYLSpecObject* ZYLPrtFBegin(ZYLSpecObject* iStartUp, ZYLFeatContainer* iContainer, ZYLPrtFCreation& ioCreation);
// The container's part factory (raises when it has none).
ZYLIPrtFactory_var ZYLPrtFPartFactory(ZYLFeatContainer* iContainer);

// Sets the attribute (by key) to the child and makes it a descendant.
void ZYLPrtFSetChild(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, ZYLSpecObject* iChild);
// Sets the attribute (by key; by name: appends to a list) to the element;
// a given element answering ZYLIMfBRep becomes a descendant.
void ZYLPrtFSetInput(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const ZYLISpecObject_var& iElement);
void ZYLPrtFSetInput(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, const ZYLISpecObject_var& iElement);

// The container's parameter factory (raises when it has none).
ZYLCkeParmFactory* ZYLPrtFNeededParmFactory(ZYLFeatContainer* iContainer);
// A parameter of that magnitude, name and initial value, set into the
// feature's attribute (by key, or by name when the key is null and iName is
// given), a descendant of the feature, handed to the scope.
ZYLCkeParm* ZYLPrtFParameter(ZYLCkeParmFactory* iFactory, ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey,
                             ZYLPrtFMagnitude iMagnitude, const ZYLUnicodeString& iName, double iInitial,
                             ZYLPrtFCreation& ioCreation, const ZYLUnicodeString* iAttribute = nullptr);
// The parameter's manipulator: its own, else a new one of the factory
// attached to it.
ZYLIParmManipulator* ZYLPrtFManipulator(ZYLCkeParmFactory* iFactory, ZYLCkeParm* iParm);

// The part's default value of that name for the feature, through the
// feature's ZYLIShape, else through a ZYLPrtShape on it: replaces ioValue
// when the part holds it valued (the name is added, unvalued, when the part
// lacks it).
void ZYLPrtFDefaultValue(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, int& ioValue);
void ZYLPrtFDefaultValue(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, double& ioValue);

// The patterns' site: the container's part factory's new site set into
// the attribute as a descendant (the attribute set empty when no site can
// be made, or the container has no part factory).
void ZYLPrtFPatternSite(ZYLFeatContainer* iContainer, ZYLSpecObject* iPattern, ZYLISpecAttrKey* iKey,
                        ZYLPrtFCreation& ioCreation);
// The patterns' internal shape: an instance "InternalPattern" of the
// MfShapeFeature startup set into the attribute, or the attribute set empty
// when the container cannot find that startup. Not a descendant.
void ZYLPrtFInternalPattern(ZYLFeatContainer* iContainer, ZYLSpecObject* iPattern, ZYLISpecAttrKey* iKey,
                            ZYLPrtFCreation& ioCreation);

#endif
