// The hole's interfaces, as its commands, scripting objects, factory,
// dimensions and drawings see it.
//   ZYLINewHole (the whole of ZYLISimpleHole): the hole's type ("Type"
//     modulo 10: 0 simple, 1 tapered, 2 counterbored, 3 countersunk, 4
//     counterdrilled), anchor, bottom and thread types, origin and
//     effective direction, direction element, bottom limit, diameter;
//     their setters (those a user sees notify), the profile sketch, the
//     head checks. ZYLITaperedHole, ZYLICounterBoredHole,
//     ZYLICounterSunkHole and ZYLICounterDrilledHole repeat it and add the
//     head's accessors; a hole answers the one of its own type only.
//   ZYLIHole: the older form: setters, the bottom limit, direction, all
//     parameters or values at once (type, bottom, thread, anchor, diameter,
//     depth, bottom angle, head diameter, head depth, angle, thread depth;
//     values in radians, the anchor-1 depth with its head), origin and
//     curved-support data.
//   ZYLIPrtHole: what the part libraries ask: the top limit ("EndLimit"),
//     the positioning sketch, axis data, direction tests (a direction in
//     the sketch plane raises ZYLPrtPrismInputError 0x20003), the thread
//     attributes and the thread pipeline (thread solid, its section, its
//     relimitation by the part, the outer skin with the thread face).
//   ZYLIPrtHole<Kind>Type: a hole type object's parameters (null when
//     unset).
// Every operation begins with the ZYLIShape queries the hole answers too
// (first of its tool, model resolution). Failures: as each operation of
// the hole says; getters never raise.
#ifndef ZYLIPrtHoleInterfaces_h
#define ZYLIPrtHoleInterfaces_h

#include "ZYLDictionary.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

// Declares the abstract interfaces through which a hole is queried and edited, and the tie
// templates that connect them to an implementing class. A caller holds an interface pointer; its
// virtual call lands in a tie, which makes the same-named call on Target() and hands back the
// result. The ties written here declare no data, so hole state, checks and exceptions belong to
// the target. ZYLINewHole is the base of the per-type interfaces, while ZYLIHole and ZYLIPrtHole
// stand beside it. Interface, tie and implementing class have to change together whenever a
// signature changes.
class ZYLBody;
class ZYLFace;
// Forward declarations are enough for these classes because the header handles them through
// pointers and references to pointers. Code that looks inside a body, face or attribute has to
// include the full definition itself.
class ZYLSpecAttribute;

// Adding a pure virtual here extends the interfaces derived from it as well, so ZYLNewHoleTie
// needs a matching forwarder; without one its instantiations stay abstract and cannot be created.
// Adding or moving a virtual also shifts the call table, so client code has to be rebuilt with the
// header.
class ZYLINewHole : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINewHole);

 public:
  virtual int IsFirstInTool() = 0;
  virtual double GetModelResolution() = 0;
  // The head type is the stored number modulo 10, so a stored 13 gives 13 % 10 = 3, countersunk.
  // The result tells a caller which of the derived interfaces the hole will answer.
  virtual int GetType() = 0;
  virtual int GetAnchorType() = 0;
  virtual int GetBottomType() = 0;
  virtual int GetThreadType() = 0;
  // The point is output only, but the io prefix marks the direction as input too, so give it a
  // meaningful value before the call. The tie passes both references straight through and
  // initialises neither.
  virtual void GetOrigin(ZYLMathPoint& oPoint, ZYLMathVector& ioDirection) = 0;
  virtual void GetDirection(ZYLISpecObject_var& oElement) = 0;
  // Despite the word Start, this is the bottom limit, the one SetLimit works on. The opposite end
  // is reached through GetTopLimit of ZYLIPrtHole.
  virtual void GetStartLimit(ZYLISpecObject_var& oLimit) = 0;
  // The two overloads are told apart by the argument: a double receives the current number, a
  // ZYLICkeParm_var receives the parameter object itself. Both take non-const references, so the
  // variable must have exactly that type; an int or float variable does not compile. The other
  // paired getters in this header follow the same pattern.
  virtual void GetDiameter(double& oValue) = 0;
  virtual void GetDiameter(ZYLICkeParm_var& oParm) = 0;
  virtual void SetType(int iType) = 0;
  virtual void SetAnchorType(int iAnchor) = 0;
  virtual void SetBottomType(int iBottom) = 0;
  virtual void SetThreadType(int iThread) = 0;
  virtual void SetOrigin(const ZYLMathPoint& iPoint) = 0;
  virtual void SetDirection(const ZYLISpecObject_var& iElement) = 0;
  virtual void ReverseDirection() = 0;
  // The extent code decides whether the element matters: 3, up to plane, needs a plane to stop at,
  // whereas 0, a blind hole, is bounded by its depth. Code and element travel in one call so that
  // they can be changed as a pair.
  virtual void SetLimit(int iExtentType, const ZYLISpecObject_var& iElement) = 0;
  virtual void SetDiameter(double iValue) = 0;
  virtual void GetNonPlanarData(ZYLISpecObject_var& oSupport, ZYLISpecObject_var& oPlane) = 0;
  virtual void SetNonPlanarData(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iPlane) = 0;
  virtual void BuildProfile(ZYLISpecObject_var& oProfile) = 0;
  virtual void CheckParameters() = 0;
  virtual void ActivateDepthCheck(int iOn) = 0;
};
ZYLDeclareHandler(ZYLINewHole);

// Adds no operation, yet it is a separate C++ type with its own interface declaration, so an
// object can be asked for it by name. Since the operations are those of the base, ZYLNewHoleTie
// serves both without a further template.
class ZYLISimpleHole : public ZYLINewHole {
  ZYLDeclareInterface(ZYLISimpleHole);
};
ZYLDeclareHandler(ZYLISimpleHole);

// Deriving from ZYLINewHole lets one pointer serve both the common operations and the head's own.
// Before using it, check that the hole's type is 1, since a hole of another type does not answer
// this interface.
class ZYLITaperedHole : public ZYLINewHole {
  ZYLDeclareInterface(ZYLITaperedHole);

 public:
  virtual void GetAngle(ZYLICkeParm_var& oParm) = 0;
  virtual void GetAngle(double& oValue) = 0;
  virtual void SetAngle(double iValue) = 0;
};
ZYLDeclareHandler(ZYLITaperedHole);

// The head is described by an angle and a depth, with no head diameter accessor at this level.
// GetDiameter, inherited from ZYLINewHole, remains the diameter of the hole itself.
class ZYLICounterSunkHole : public ZYLINewHole {
  ZYLDeclareInterface(ZYLICounterSunkHole);

 public:
  virtual void GetCSAngle(ZYLICkeParm_var& oParm) = 0;
  virtual void GetCSAngle(double& oValue) = 0;
  virtual void GetCSDepth(ZYLICkeParm_var& oParm) = 0;
  virtual void GetCSDepth(double& oValue) = 0;
  virtual void SetCSAngle(double iValue) = 0;
  virtual void SetCSDepth(double iValue) = 0;
};
ZYLDeclareHandler(ZYLICounterSunkHole);

// The CB in the accessor names keeps them apart from the inherited GetDiameter and SetDiameter. An
// overload called GetDiameter declared here would hide the base ones from callers using this type.
class ZYLICounterBoredHole : public ZYLINewHole {
  ZYLDeclareInterface(ZYLICounterBoredHole);

 public:
  virtual void GetCBDiameter(ZYLICkeParm_var& oParm) = 0;
  virtual void GetCBDiameter(double& oValue) = 0;
  virtual void GetCBDepth(ZYLICkeParm_var& oParm) = 0;
  virtual void GetCBDepth(double& oValue) = 0;
  virtual void SetCBDiameter(double iValue) = 0;
  virtual void SetCBDepth(double iValue) = 0;
};
ZYLDeclareHandler(ZYLICounterBoredHole);

// This head takes three dimensions, where the counterbored and countersunk ones take two each. Its
// setters all accept a plain double, so the compiler cannot catch an angle passed as a depth.
class ZYLICounterDrilledHole : public ZYLINewHole {
  ZYLDeclareInterface(ZYLICounterDrilledHole);

 public:
  virtual void GetCDDiameter(ZYLICkeParm_var& oParm) = 0;
  virtual void GetCDDiameter(double& oValue) = 0;
  virtual void GetCDAngle(ZYLICkeParm_var& oParm) = 0;
  virtual void GetCDAngle(double& oValue) = 0;
  virtual void GetCDDepth(ZYLICkeParm_var& oParm) = 0;
  virtual void GetCDDepth(double& oValue) = 0;
  virtual void SetCDDiameter(double iValue) = 0;
  virtual void SetCDAngle(double iValue) = 0;
  virtual void SetCDDepth(double iValue) = 0;
};
ZYLDeclareHandler(ZYLICounterDrilledHole);

// Not related by inheritance to ZYLINewHole, although many signatures are identical. A pointer to
// one therefore cannot be converted to the other; the object has to be asked for the second
// interface. A signature changed in one must be changed in the other as long as a single
// implementing method serves both.
class ZYLIHole : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIHole);

 public:
  virtual int IsFirstInTool() = 0;
  virtual double GetModelResolution() = 0;
  virtual void SetDirection(const ZYLISpecObject_var& iElement) = 0;
  virtual void SetOrigin(const ZYLMathPoint& iPoint) = 0;
  virtual void SetLimit(int iExtentType, const ZYLISpecObject_var& iElement) = 0;
  virtual void SetType(int iType) = 0;
  virtual void SetBottomType(int iBottom) = 0;
  virtual void SetAnchorType(int iAnchor) = 0;
  virtual void ReverseDirection() = 0;
  virtual void SetThreadType(int iThread) = 0;
  virtual void GetStartLimit(ZYLISpecObject_var& oLimit) = 0;
  virtual void GetDirection(ZYLISpecObject_var& oElement) = 0;
  // Positions carry the meaning here: the four integers run type, bottom, thread, anchor, whereas
  // the separate getters of ZYLINewHole are declared type, anchor, bottom, thread. As they are all
  // int references, swapping two of them compiles and quietly returns, say, the anchor as the
  // bottom type. The seven handlers that follow have the same hazard.
  virtual void GetParameters(int& oType, int& oBottom, int& oThread, int& oAnchor, ZYLICkeParm_var& oDiameter,
                             ZYLICkeParm_var& oDepth, ZYLICkeParm_var& oBottomAngle, ZYLICkeParm_var& oHeadDiameter,
                             ZYLICkeParm_var& oHeadDepth, ZYLICkeParm_var& oAngle, ZYLICkeParm_var& oThreadDepth) = 0;
  // Same argument order as GetParameters, with numbers in place of parameter objects. Angles come
  // in radians, so a right angle reads about 1.5708, not 90. At anchor 1 the depth already takes
  // in the head, so adding oHeadDepth to it would count the head twice.
  virtual void GetValues(int& oType, int& oBottom, int& oThread, int& oAnchor, double& oDiameter, double& oDepth,
                         double& oBottomAngle, double& oHeadDiameter, double& oHeadDepth, double& oAngle,
                         double& oThreadDepth) = 0;
  virtual void GetOrigin(ZYLMathPoint& oPoint, ZYLMathVector& ioDirection) = 0;
  virtual void GetNonPlanarData(ZYLISpecObject_var& oSupport, ZYLISpecObject_var& oPlane) = 0;
  virtual void SetNonPlanarData(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iPlane) = 0;
};
ZYLDeclareHandler(ZYLIHole);

// SetEndLimit, at the end of this class, is an inline non-virtual wrapper: it calls
// SetTopLimitInit, which then dispatches through the tie. An implementing class therefore supplies
// SetTopLimitInit; a SetEndLimit of its own would not be reached through this interface.
class ZYLIPrtHole : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtHole);

 public:
  virtual void SetOrigin2D(double iU, double iV) = 0;
  virtual void SetTopLimit(int iExtentType, const ZYLISpecObject_var& iElement) = 0;
  // Differs from SetTopLimit in taking the limiting element as a raw attribute pointer instead of
  // a specification handler. The pointer is passed on as it is, with no null test here or in the
  // tie.
  virtual void SetTopLimitInit(int iExtentType, ZYLSpecAttribute* iInit) = 0;
  virtual void GetTopLimit(int& oExtentType, ZYLISpecObject_var& oElement) = 0;
  virtual void GetTopLimitData(int& oLimitType, int& oPropagType, ZYLBaseUnknown_var& oGeometry) = 0;
  virtual void GetSketch(ZYLISpecObject_var& oSketch) = 0;
  virtual void GetAxisData(ZYLMathPoint& oOrigin, ZYLMathVector& oDirection, ZYLMathVector& oFirstDirection) = 0;
  // The test is geometric: a direction lying in the sketch plane has no component along the
  // plane's normal, so material cannot be removed in depth. For a normal (0,0,1), direction
  // (1,0,0) gives a dot product of 0 and is refused, while (1,0,1) has a component along the
  // normal.
  virtual void CheckDirection(const ZYLMathDirection& iDirection, int iSetRev) = 0;
  virtual void CheckLimitPlane(const ZYLMathPlane& iPlane) = 0;
  virtual void TestChangeTopLimit() = 0;
  // The spelling is part of the contract: the forwarder pastes this exact name into the call on
  // the target, so interface, tie and implementing class must be renamed together.
  virtual int CkeckDirectionValidity(const ZYLMathDirection& iDirection) = 0;
  virtual void AddThreadAttribute() = 0;
  virtual void GetThreadDiameter(double& oValue) = 0;
  virtual void GetThreadDiameter(ZYLICkeParm_var& oParm) = 0;
  virtual void SetThreadDiameter(double iValue) = 0;
  virtual void GetPitch(double& oValue) = 0;
  virtual void GetPitch(ZYLICkeParm_var& oParm) = 0;
  virtual void SetPitch(double iValue) = 0;
  virtual int GetThreadSense() = 0;
  virtual void SetThreadSense(int iSense) = 0;
  // Start of the thread pipeline. The body produced here is what the two intersection calls take
  // as iThread, and ExtractOuterSkin then splits a body into its skin and the thread face. Results
  // come back by writing the caller's own pointer variables, so set those to null first if they
  // are to be tested afterwards.
  virtual void CreateProfileRevolute(ZYLBody*& oBody) = 0;
  virtual void CreateIntersection(ZYLBody* iThread, ZYLBody*& oBody) = 0;
  virtual void CreateIntersectionBody(ZYLBody* iThread, ZYLBody*& oBody) = 0;
  virtual void ExtractOuterSkin(ZYLBody* iBody, ZYLBody*& oSkin, ZYLFace*& oFace) = 0;
  virtual void GetThreadDepth(double& oValue) = 0;
  virtual void GetThreadDepth(ZYLICkeParm_var& oParm) = 0;
  virtual void SetThreadDepth(double iValue) = 0;
  // The name the part factory calls the top limit's set-up by.
  void SetEndLimit(int iExtentType, ZYLSpecAttribute* iInit) { SetTopLimitInit(iExtentType, iInit); }
};
ZYLDeclareHandler(ZYLIPrtHole);

// A hole type object's parameters.
class ZYLIPrtHoleTaperedType : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtHoleTaperedType);

 public:
  // The handler may come back null when the parameter is unset, so test it before reading a value.
  // Unlike the hole interfaces, the type objects offer no overload returning a double.
  virtual void GetAngle(ZYLICkeParm_var& oParm) = 0;
};
ZYLDeclareHandler(ZYLIPrtHoleTaperedType);

class ZYLIPrtHoleCBType : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtHoleCBType);

 public:
  virtual void GetDiameter(ZYLICkeParm_var& oParm) = 0;
  virtual void GetDepth(ZYLICkeParm_var& oParm) = 0;
};
ZYLDeclareHandler(ZYLIPrtHoleCBType);

class ZYLIPrtHoleCSType : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtHoleCSType);

 public:
  virtual void GetAngle(ZYLICkeParm_var& oParm) = 0;
  virtual void GetDepth(ZYLICkeParm_var& oParm) = 0;
};
ZYLDeclareHandler(ZYLIPrtHoleCSType);

// GetDiameter here belongs to the hole type object and has no inheritance link with GetDiameter of
// ZYLINewHole. Each of the three handlers needs its own null test, since one parameter may be set
// while another is not.
class ZYLIPrtHoleCDType : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtHoleCDType);

 public:
  virtual void GetDiameter(ZYLICkeParm_var& oParm) = 0;
  virtual void GetAngle(ZYLICkeParm_var& oParm) = 0;
  virtual void GetDepth(ZYLICkeParm_var& oParm) = 0;
};
ZYLDeclareHandler(ZYLIPrtHoleCDType);

// Forwarders.
#define ZYL_HOLE_FWD(Ret, Name, Params, Args) \
  Ret Name Params override { return this->Target()->Name Args; }

// The interface is a template parameter so that one set of forwarders can implement ZYLINewHole or
// any interface derived from it. The inherited constructors come from ZYLTie, and each derived tie
// repeats the using line because constructors are not passed down otherwise.
template <class Itf, class T>
class ZYLNewHoleTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  // Parentheses round the parameter and argument lists keep their commas from splitting the macro
  // call. For SetLimit the expansion is void SetLimit(int t, const ZYLISpecObject_var& e) override
  // { return this->Target()->SetLimit (t, e); }. The this-> is required because Target() comes
  // from a base that depends on the template parameters, and override turns a signature that
  // drifts from the interface into a compile error.
  ZYL_HOLE_FWD(int, IsFirstInTool, (), ())
  ZYL_HOLE_FWD(double, GetModelResolution, (), ())
  ZYL_HOLE_FWD(int, GetType, (), ())
  ZYL_HOLE_FWD(int, GetAnchorType, (), ())
  ZYL_HOLE_FWD(int, GetBottomType, (), ())
  ZYL_HOLE_FWD(int, GetThreadType, (), ())
  ZYL_HOLE_FWD(void, GetOrigin, (ZYLMathPoint & p, ZYLMathVector & d), (p, d))
  ZYL_HOLE_FWD(void, GetDirection, (ZYLISpecObject_var & e), (e))
  ZYL_HOLE_FWD(void, GetStartLimit, (ZYLISpecObject_var & l), (l))
  ZYL_HOLE_FWD(void, GetDiameter, (double& v), (v))
  ZYL_HOLE_FWD(void, GetDiameter, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, SetType, (int t), (t))
  ZYL_HOLE_FWD(void, SetAnchorType, (int a), (a))
  ZYL_HOLE_FWD(void, SetBottomType, (int b), (b))
  ZYL_HOLE_FWD(void, SetThreadType, (int t), (t))
  ZYL_HOLE_FWD(void, SetOrigin, (const ZYLMathPoint& p), (p))
  ZYL_HOLE_FWD(void, SetDirection, (const ZYLISpecObject_var& e), (e))
  ZYL_HOLE_FWD(void, ReverseDirection, (), ())
  ZYL_HOLE_FWD(void, SetLimit, (int t, const ZYLISpecObject_var& e), (t, e))
  ZYL_HOLE_FWD(void, SetDiameter, (double v), (v))
  ZYL_HOLE_FWD(void, GetNonPlanarData, (ZYLISpecObject_var & s, ZYLISpecObject_var & p), (s, p))
  ZYL_HOLE_FWD(void, SetNonPlanarData, (const ZYLISpecObject_var& s, const ZYLISpecObject_var& p), (s, p))
  ZYL_HOLE_FWD(void, BuildProfile, (ZYLISpecObject_var & p), (p))
  ZYL_HOLE_FWD(void, CheckParameters, (), ())
  ZYL_HOLE_FWD(void, ActivateDepthCheck, (int on), (on))
};

// An alias only names an instantiation of ZYLNewHoleTie; it is not a new class and cannot be
// specialised. For the same T, this one and TIEZYLISimpleHole are still distinct types, because
// the interface argument differs.
template <class T>
using TIEZYLINewHole = ZYLNewHoleTie<ZYLINewHole, T>;
template <class T>
using TIEZYLISimpleHole = ZYLNewHoleTie<ZYLISimpleHole, T>;

// Adds only what ZYLITaperedHole declares beyond the common operations. Both GetAngle overloads
// must be forwarded, since leaving either out keeps the class abstract.
template <class T>
class TIEZYLITaperedHole : public ZYLNewHoleTie<ZYLITaperedHole, T> {
 public:
  using ZYLNewHoleTie<ZYLITaperedHole, T>::ZYLNewHoleTie;
  ZYL_HOLE_FWD(void, GetAngle, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetAngle, (double& v), (v))
  ZYL_HOLE_FWD(void, SetAngle, (double v), (v))
};

template <class T>
class TIEZYLICounterSunkHole : public ZYLNewHoleTie<ZYLICounterSunkHole, T> {
 public:
  using ZYLNewHoleTie<ZYLICounterSunkHole, T>::ZYLNewHoleTie;
  ZYL_HOLE_FWD(void, GetCSAngle, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetCSAngle, (double& v), (v))
  ZYL_HOLE_FWD(void, GetCSDepth, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetCSDepth, (double& v), (v))
  ZYL_HOLE_FWD(void, SetCSAngle, (double v), (v))
  ZYL_HOLE_FWD(void, SetCSDepth, (double v), (v))
};

template <class T>
class TIEZYLICounterBoredHole : public ZYLNewHoleTie<ZYLICounterBoredHole, T> {
 public:
  using ZYLNewHoleTie<ZYLICounterBoredHole, T>::ZYLNewHoleTie;
  ZYL_HOLE_FWD(void, GetCBDiameter, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetCBDiameter, (double& v), (v))
  ZYL_HOLE_FWD(void, GetCBDepth, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetCBDepth, (double& v), (v))
  ZYL_HOLE_FWD(void, SetCBDiameter, (double v), (v))
  ZYL_HOLE_FWD(void, SetCBDepth, (double v), (v))
};

template <class T>
class TIEZYLICounterDrilledHole : public ZYLNewHoleTie<ZYLICounterDrilledHole, T> {
 public:
  using ZYLNewHoleTie<ZYLICounterDrilledHole, T>::ZYLNewHoleTie;
  ZYL_HOLE_FWD(void, GetCDDiameter, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetCDDiameter, (double& v), (v))
  ZYL_HOLE_FWD(void, GetCDAngle, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetCDAngle, (double& v), (v))
  ZYL_HOLE_FWD(void, GetCDDepth, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetCDDepth, (double& v), (v))
  ZYL_HOLE_FWD(void, SetCDDiameter, (double v), (v))
  ZYL_HOLE_FWD(void, SetCDAngle, (double v), (v))
  ZYL_HOLE_FWD(void, SetCDDepth, (double v), (v))
};

// Built directly on ZYLTie, because ZYLIHole does not derive from ZYLINewHole and the forwarders
// of ZYLNewHoleTie would have nothing to override.
template <class T>
class TIEZYLIHole : public ZYLTie<ZYLIHole, T> {
 public:
  using ZYLTie<ZYLIHole, T>::ZYLTie;
  ZYL_HOLE_FWD(int, IsFirstInTool, (), ())
  ZYL_HOLE_FWD(double, GetModelResolution, (), ())
  ZYL_HOLE_FWD(void, SetDirection, (const ZYLISpecObject_var& e), (e))
  ZYL_HOLE_FWD(void, SetOrigin, (const ZYLMathPoint& p), (p))
  ZYL_HOLE_FWD(void, SetLimit, (int t, const ZYLISpecObject_var& e), (t, e))
  ZYL_HOLE_FWD(void, SetType, (int t), (t))
  ZYL_HOLE_FWD(void, SetBottomType, (int b), (b))
  ZYL_HOLE_FWD(void, SetAnchorType, (int a), (a))
  ZYL_HOLE_FWD(void, ReverseDirection, (), ())
  ZYL_HOLE_FWD(void, SetThreadType, (int t), (t))
  ZYL_HOLE_FWD(void, GetStartLimit, (ZYLISpecObject_var & l), (l))
  ZYL_HOLE_FWD(void, GetDirection, (ZYLISpecObject_var & e), (e))
  ZYL_HOLE_FWD(void, GetParameters,
               (int& t, int& b, int& th, int& a, ZYLICkeParm_var& d, ZYLICkeParm_var& dp, ZYLICkeParm_var& ba,
                ZYLICkeParm_var& hd, ZYLICkeParm_var& hp, ZYLICkeParm_var& an, ZYLICkeParm_var& td),
               (t, b, th, a, d, dp, ba, hd, hp, an, td))
  ZYL_HOLE_FWD(void, GetValues,
               (int& t, int& b, int& th, int& a, double& d, double& dp, double& ba, double& hd, double& hp, double& an,
                double& td),
               (t, b, th, a, d, dp, ba, hd, hp, an, td))
  ZYL_HOLE_FWD(void, GetOrigin, (ZYLMathPoint & p, ZYLMathVector & d), (p, d))
  ZYL_HOLE_FWD(void, GetNonPlanarData, (ZYLISpecObject_var & s, ZYLISpecObject_var & p), (s, p))
  ZYL_HOLE_FWD(void, SetNonPlanarData, (const ZYLISpecObject_var& s, const ZYLISpecObject_var& p), (s, p))
};

// Forwards the virtual operations only. SetEndLimit needs no entry, as its inline body already
// arrives at the SetTopLimitInit forwarder below.
template <class T>
class TIEZYLIPrtHole : public ZYLTie<ZYLIPrtHole, T> {
 public:
  using ZYLTie<ZYLIPrtHole, T>::ZYLTie;
  ZYL_HOLE_FWD(void, SetOrigin2D, (double u, double v), (u, v))
  ZYL_HOLE_FWD(void, SetTopLimit, (int t, const ZYLISpecObject_var& e), (t, e))
  ZYL_HOLE_FWD(void, SetTopLimitInit, (int t, ZYLSpecAttribute* a), (t, a))
  ZYL_HOLE_FWD(void, GetTopLimit, (int& t, ZYLISpecObject_var& e), (t, e))
  ZYL_HOLE_FWD(void, GetTopLimitData, (int& l, int& p, ZYLBaseUnknown_var& g), (l, p, g))
  ZYL_HOLE_FWD(void, GetSketch, (ZYLISpecObject_var & s), (s))
  ZYL_HOLE_FWD(void, GetAxisData, (ZYLMathPoint & o, ZYLMathVector & d, ZYLMathVector & h), (o, d, h))
  ZYL_HOLE_FWD(void, CheckDirection, (const ZYLMathDirection& d, int r), (d, r))
  ZYL_HOLE_FWD(void, CheckLimitPlane, (const ZYLMathPlane& p), (p))
  ZYL_HOLE_FWD(void, TestChangeTopLimit, (), ())
  ZYL_HOLE_FWD(int, CkeckDirectionValidity, (const ZYLMathDirection& d), (d))
  ZYL_HOLE_FWD(void, AddThreadAttribute, (), ())
  ZYL_HOLE_FWD(void, GetThreadDiameter, (double& v), (v))
  ZYL_HOLE_FWD(void, GetThreadDiameter, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, SetThreadDiameter, (double v), (v))
  ZYL_HOLE_FWD(void, GetPitch, (double& v), (v))
  ZYL_HOLE_FWD(void, GetPitch, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, SetPitch, (double v), (v))
  ZYL_HOLE_FWD(int, GetThreadSense, (), ())
  ZYL_HOLE_FWD(void, SetThreadSense, (int s), (s))
  ZYL_HOLE_FWD(void, CreateProfileRevolute, (ZYLBody * &b), (b))
  ZYL_HOLE_FWD(void, CreateIntersection, (ZYLBody * t, ZYLBody*& b), (t, b))
  ZYL_HOLE_FWD(void, CreateIntersectionBody, (ZYLBody * t, ZYLBody*& b), (t, b))
  ZYL_HOLE_FWD(void, ExtractOuterSkin, (ZYLBody * b, ZYLBody*& s, ZYLFace*& f), (b, s, f))
  ZYL_HOLE_FWD(void, GetThreadDepth, (double& v), (v))
  ZYL_HOLE_FWD(void, GetThreadDepth, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, SetThreadDepth, (double v), (v))
};

template <class T>
class TIEZYLIPrtHoleTaperedType : public ZYLTie<ZYLIPrtHoleTaperedType, T> {
 public:
  using ZYLTie<ZYLIPrtHoleTaperedType, T>::ZYLTie;
  ZYL_HOLE_FWD(void, GetAngle, (ZYLICkeParm_var & p), (p))
};
// The type-object ties are separate small templates because these interfaces share no base of
// their own beyond ZYLBaseUnknown, even where the method names coincide.
template <class T>
class TIEZYLIPrtHoleCBType : public ZYLTie<ZYLIPrtHoleCBType, T> {
 public:
  using ZYLTie<ZYLIPrtHoleCBType, T>::ZYLTie;
  ZYL_HOLE_FWD(void, GetDiameter, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetDepth, (ZYLICkeParm_var & p), (p))
};
template <class T>
class TIEZYLIPrtHoleCSType : public ZYLTie<ZYLIPrtHoleCSType, T> {
 public:
  using ZYLTie<ZYLIPrtHoleCSType, T>::ZYLTie;
  ZYL_HOLE_FWD(void, GetAngle, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetDepth, (ZYLICkeParm_var & p), (p))
};
template <class T>
class TIEZYLIPrtHoleCDType : public ZYLTie<ZYLIPrtHoleCDType, T> {
 public:
  using ZYLTie<ZYLIPrtHoleCDType, T>::ZYLTie;
  ZYL_HOLE_FWD(void, GetDiameter, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetAngle, (ZYLICkeParm_var & p), (p))
  ZYL_HOLE_FWD(void, GetDepth, (ZYLICkeParm_var & p), (p))
};

#undef ZYL_HOLE_FWD

#endif
