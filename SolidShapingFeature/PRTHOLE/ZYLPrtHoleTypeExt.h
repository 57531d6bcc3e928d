// The extensions of the hole type objects (the sub-feature a hole that is
// not simple holds as "TypeObject"): each gives its type's parameters, the
// feature-valued attributes of the type object, through its interface.
//   "HoleTaperedType"        ZYLIPrtHoleTaperedType  "Angle"
//   "HoleCounterBoredType"   ZYLIPrtHoleCBType       "Diameter", "Depth"
//   "HoleCounterSunkType"    ZYLIPrtHoleCSType       "Angle", "Depth"
//   "HoleCounterDrilledType" ZYLIPrtHoleCDType       "Diameter", "Angle", "Depth"
// Angles are parameters in degrees. A missing attribute or an unset value
// gives a null handler, never an error; the getters make, value and check
// nothing. Each also answers ZYLIDescendants over the type object's own
// descendants (the hole's head checks are its children). Lifetime: data extensions, no state. (Extensions of the
// object's kind only: an extension of the feature kind would stand for
// the type object's own update.)
#ifndef ZYLPrtHoleTypeExt_h
#define ZYLPrtHoleTypeExt_h

#include "ZYLICkeParm.h"
#include "ZYLBaseUnknown.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

class ZYLISpecAttrAccess;
class ZYLISpecAttrKey;

class ZYLPrtHoleTypeExtBase : public ZYLBaseUnknown {
 public:
  // ZYLIDescendants.
  void AddChild(const ZYLISpecObject_var& iChild);
  void InsertChild(const ZYLISpecObject_var& iChild, int iPosition);
  void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren);
  int RemoveChild(const ZYLISpecObject_var& iChild);

 protected:
  using KeyGetter = ZYLISpecAttrKey* (*)(ZYLISpecAttrAccess*);
  // The parameter the type object's attribute of that key holds (null when
  // none).
  void Parameter(KeyGetter iKey, ZYLICkeParm_var& oParm);
};

class ZYLPrtTaperedHoleTypeExt : public ZYLPrtHoleTypeExtBase {
  ZYLDeclareClass;

 public:
  void GetAngle(ZYLICkeParm_var& oParm);
};

class ZYLPrtCBHoleTypeExt : public ZYLPrtHoleTypeExtBase {
  ZYLDeclareClass;

 public:
  void GetDiameter(ZYLICkeParm_var& oParm);
  void GetDepth(ZYLICkeParm_var& oParm);
};

class ZYLPrtCSHoleTypeExt : public ZYLPrtHoleTypeExtBase {
  ZYLDeclareClass;

 public:
  void GetAngle(ZYLICkeParm_var& oParm);
  void GetDepth(ZYLICkeParm_var& oParm);
};

class ZYLPrtCDHoleTypeExt : public ZYLPrtHoleTypeExtBase {
  ZYLDeclareClass;

 public:
  void GetDiameter(ZYLICkeParm_var& oParm);
  void GetAngle(ZYLICkeParm_var& oParm);
  void GetDepth(ZYLICkeParm_var& oParm);
};

#endif
