// The implementation of the chamfer ribbons (late type "ChamferRibbon"):
// ZYLPrtChamferRibbon answers ZYLIPrtChamferRibbon over the ribbon's
// attributes ("ObjectList", "Propagation", "Length1", "Length2", "Angle",
// "Mode", "ReferenceFace").
// Sizes: only the first ribbon of a chamfer owns the knowledge parameters
// (a length "Length1", a length "Length2", an angle "Angle"); they are made
// while the ribbon is valued before its chamfer lists any ribbon, and every
// ribbon reads them from the first ribbon of its chamfer (its mechanical
// father). A later ribbon's ModifyLength1/ModifyLength2 change nothing.
// ModifyMode gives the parameter in use editing mode 3 and the other 1.
// Getters map stored values outside 0 and 1 to the defaults: propagation
// 0, mode 1, reference face 0. Modifiers store any value unchecked.
// Lifetime: a data extension of the ribbon, made on the first query.
// Failures: the platform's errors are traced ("ERROR in
// ZYLPrtChamferRibbon::<operation>") and raised again.
#ifndef ZYLPrtChamferRibbon_h
#define ZYLPrtChamferRibbon_h

#include <functional>

#include "ZYLBaseUnknown.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

class ZYLCkeParm;
class ZYLISpecAttrAccess;
class ZYLSpecObject;

class ZYLPrtChamferRibbon : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void ModifyLength1(double iLength);
  void ModifyLength2(double iValue);
  void ModifyPropagation(int iPropagation);
  void ModifyReferenceFace(int iReferenceFace);
  void ModifyMode(int iMode);
  void ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects);
  double GetLength1();
  ZYLCkeParm* GetLength1Parm();
  double GetLength2();
  ZYLCkeParm* GetLength2Parm();
  ZYLCkeParm* GetAngleParm();
  int GetPropagation();
  int GetMode();
  int GetReferenceFace();
  ZYLListVal<ZYLISpecObject_var>* GetObject();

 private:
  ZYLSpecObject* Ribbon() const;
  ZYLISpecAttrAccess* Access() const;
  // True when the ribbon's chamfer lists no ribbon yet (or there is none).
  bool FatherListsNoRibbon() const;
  // The parameter of the first ribbon of the chamfer under that key getter.
  ZYLCkeParm* FirstRibbonParm(int iWhich) const;
  // The ribbon's own parameter under that key getter (null when none).
  ZYLCkeParm* OwnParm(int iWhich) const;
  // Makes the ribbon's own parameter of that kind.
  ZYLCkeParm* MakeParm(int iWhich);
  int Stored(int iWhich) const;
};

// While one lives (the chamfer's own editing call), a ribbon without
// mechanical father that iLists answers true for has iChamfer as its
// chamfer, found without a search of the container. Scopes nest (the
// innermost answers first); one thread's scopes are its own.
class ZYLPrtChamferRibbonOwner {
 public:
  ZYLPrtChamferRibbonOwner(ZYLSpecObject* iChamfer, std::function<bool(ZYLSpecObject*)> iLists);
  ~ZYLPrtChamferRibbonOwner();
  ZYLPrtChamferRibbonOwner(const ZYLPrtChamferRibbonOwner&) = delete;
  ZYLPrtChamferRibbonOwner& operator=(const ZYLPrtChamferRibbonOwner&) = delete;
  // The chamfer of the innermost scope listing the ribbon, else null.
  static ZYLSpecObject* Of(ZYLSpecObject* iRibbon);

 private:
  ZYLSpecObject* _chamfer;
  std::function<bool(ZYLSpecObject*)> _lists;
  ZYLPrtChamferRibbonOwner* _outer;
};

#endif
