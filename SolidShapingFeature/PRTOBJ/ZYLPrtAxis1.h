// The axis input of pads, pockets, shafts and grooves (late type "Axis1").
//   ZYLPrtAxis1 (ZYLIPrtAxis1, and ZYLIDescendants for what it owns): the
//     origin ("OX", "OY", "OZ"), the direction ("Direction": a "Direction"
//     sub-feature holding "DX", "DY", "DZ", which the axis owns, or a
//     reference element: a profile, a line, a plane, an edge or a face; a
//     B-rep element is owned too) and "Rev" (1: the reference's direction
//     reversed; every SetDirection resets it). Origin, reference and
//     reversal changes are announced (ZYLPrtModifyOriginNotification,
//     ...DirectionNotification, ...RevNotification); a fixed vector set
//     alone is not.
//   ZYLPrtAxis1Move (ZYLIMove): a fixed vector turns with a move of the
//     part (the origin stays); an axis on a reference element moves with
//     that element (GetMovable lists it, or the axis itself when it has no
//     reference or its reference is a profile).
// Lifetime: data extensions of the axis feature, no state of their own.
// Failures: none raised; a missing attribute or reference reads as the
// null vector, an empty reference; SetDirection (vector) does nothing
// without the "Direction" startup in the axis's container.
#ifndef ZYLPrtAxis1_h
#define ZYLPrtAxis1_h

#include "ZYLIMove.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLISpecAttrAccess.h"

class ZYLPrtAxis1 : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtAxis1();
  ~ZYLPrtAxis1() override;

  virtual ZYLMathPoint GetOrigin();
  virtual void SetOrigin(const ZYLMathPoint& iOrigin);
  virtual ZYLMathVector GetDirection();
  virtual ZYLISpecObject_var GetDirReference();
  virtual void SetDirection(ZYLISpecObject_var iReference);
  virtual void SetDirection(const ZYLMathVector& iDirection);
  virtual int IsReversed();
  virtual void ReverseDirection();
  virtual int GetRev();
  virtual void SetRev(int iRev);

  void AddChild(const ZYLISpecObject_var& iChild);
  void InsertChild(const ZYLISpecObject_var& iChild, int iPosition);
  void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren);
  int RemoveChild(const ZYLISpecObject_var& iChild);

 private:
  ZYLISpecAttrAccess_var Access() const;
  // The "Direction" value (empty when none).
  ZYLISpecObject_var Direction();
  // Gives up the old direction value when the axis owns it.
  void Disown(const ZYLISpecObject_var& iOld);
};

class ZYLPrtAxis1Move : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtAxis1Move();
  ~ZYLPrtAxis1Move() override;

  virtual void Move(const ZYLMathTransformation& iTransformation);
  virtual ZYLListValZYLBaseUnknown_var* GetMovable();
};

#endif
