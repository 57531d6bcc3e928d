// The per-type behaviour objects of a hole (simple, tapered, counterbored,
// countersunk, counterdrilled): what the hole does differently by type.
// The hole extension makes the one of its type (BuildTypeExt) and forwards
// to it: the type's accessors (read and write the stored values of the
// type object's parameters; angles in degrees; nothing without type object
// or parameter), the profile sketch and the head checks.
//
// Profile (BuildProfile): the half cross-section of the hole in a sketch
// through its axis (origin the hole's origin, first axis the hole's
// direction, second its sketch's first direction made normal to it; a
// point (x, y) lies x deep, y from the axis), a chain of lines from the
// bottom to the top by type (ZYLPrtHoleChain), made once and redrawn at
// each call; an up-to limit's depth is made to exceed the head. The chain
// is computed before the sketch changes: an angle that gives no chain (a
// V bottom, countersink or counterdrill of 0 or 180 degrees and beyond, a
// taper of 180 and beyond) raises ZYLPrtHoleInputError "PrtHoleInp1" with
// the sketch as it was. The scripting journal is off meanwhile; on any
// error the edition is closed and the journal back on.
//
// Checks (counterbored, countersunk, counterdrilled): CheckParameters makes
// the head's checks as relation features of the part's parameter factory,
// children of the type object: a diameter check (head diameter > hole
// diameter; not the countersink's) then a depth check (head depth < the
// bottom limit's length, the hole as publisher), each of level 2, its
// "sever" parameter valued 2, its message from the catalog "ZYLPrtErrorMsg"
// and active. A check whose parameter is missing is not made.
// ActivateDepthCheck changes the depth check (the counterbore's and
// counterdrill's second relation child of the type object, the
// countersink's first) when there is one, else nothing.
// Lifetime: made and deleted by the hole extension; holds the hole (not
// counted) and no values.
#ifndef ZYLPrtHoleBehaviors_h
#define ZYLPrtHoleBehaviors_h

#include <memory>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"

// What the chain of a hole depends on (lengths, angles in degrees).
struct ZYLPrtHoleProfileInputs {
  int type = 0;           // 0 simple .. 4 counterdrilled
  double r = 0;           // hole radius
  double d = 0;           // depth
  int e = 0;              // extent type of the bottom limit (0 blind)
  int b = 0;              // bottom type (1 V)
  double beta = 0;        // bottom angle
  int a = 0;              // anchor type
  int t = -1;             // top limit's extent type (0 closed)
  double h = 0;           // head depth
  double R = 0;           // head radius
  double theta = 0;       // head or taper angle
};

struct ZYLPrtHoleSegment {
  double x0, y0, x1, y1;
  bool operator==(const ZYLPrtHoleSegment&) const = default;
};

// The depth after the up-to correction (the depth as it is when blind).
double ZYLPrtHoleCorrectedDepth(const ZYLPrtHoleProfileInputs& iInputs);
// The chain of segments, bottom to top (the depth corrected); raises
// ZYLPrtHoleInputError 0x20001 "PrtHoleInp1" for an angle that gives none.
std::vector<ZYLPrtHoleSegment> ZYLPrtHoleChain(const ZYLPrtHoleProfileInputs& iInputs);

class ZYLPrtHoleExt;

class ZYLPrtHoleTypeBehavior : public ZYLBaseUnknown {
 public:
  ZYLPrtHoleTypeBehavior() = default;
  // iHole: the hole extension that made it (the hole feature's interfaces
  // answer the behaviour's queries).
  explicit ZYLPrtHoleTypeBehavior(ZYLPrtHoleExt* iHole) : _hole(iHole) {}
  virtual int Type() const = 0;
  virtual void BuildProfile(ZYLISpecObject_var& oProfile);
  virtual void CheckParameters() {}
  virtual void ActivateDepthCheck(int) {}

  virtual void GetAngle(double&) {}
  virtual void GetAngle(ZYLICkeParm_var&) {}
  virtual void SetAngle(double) {}
  virtual void GetCBDiameter(double&) {}
  virtual void GetCBDiameter(ZYLICkeParm_var&) {}
  virtual void GetCBDepth(double&) {}
  virtual void GetCBDepth(ZYLICkeParm_var&) {}
  virtual void SetCBDiameter(double) {}
  virtual void SetCBDepth(double) {}
  virtual void GetCSAngle(double&) {}
  virtual void GetCSAngle(ZYLICkeParm_var&) {}
  virtual void GetCSDepth(double&) {}
  virtual void GetCSDepth(ZYLICkeParm_var&) {}
  virtual void SetCSAngle(double) {}
  virtual void SetCSDepth(double) {}
  virtual void GetCDDiameter(double&) {}
  virtual void GetCDDiameter(ZYLICkeParm_var&) {}
  virtual void GetCDAngle(double&) {}
  virtual void GetCDAngle(ZYLICkeParm_var&) {}
  virtual void GetCDDepth(double&) {}
  virtual void GetCDDepth(ZYLICkeParm_var&) {}
  virtual void SetCDDiameter(double) {}
  virtual void SetCDAngle(double) {}
  virtual void SetCDDepth(double) {}

 protected:
  // The hole feature (null without hole).
  ZYLBaseUnknown* Hole() const;
  ZYLPrtHoleExt* Extension() const { return _hole; }
  // The hole's type object (empty when none).
  ZYLISpecObject_var TypeObject() const;
  // The head values of the type into the profile's inputs.
  virtual void ReadHead(ZYLPrtHoleProfileInputs&) {}
  // The depth check's activity set, for the check at that position among
  // the type object's relation children (1-based); none: nothing.
  void ActivateCheck(int iPosition, int iOn);
  // The hole's diameter and depth (its bottom limit's length) parameters.
  ZYLICkeParm_var HoleDiameter() const;
  ZYLICkeParm_var HoleDepth() const;
  // One check over (a1, a2) made as CheckParameters says; the hole is its
  // publisher when iPublished.
  void MakeCheck(const ZYLICkeParm_var& iA1, const ZYLICkeParm_var& iA2, const char* iBody, bool iPublished,
                 const char* iKey, const char* iDefault);

 private:
  ZYLPrtHoleExt* _hole = nullptr;
};

class ZYLPrtSimpleHoleExt : public ZYLPrtHoleTypeBehavior {
 public:
  using ZYLPrtHoleTypeBehavior::ZYLPrtHoleTypeBehavior;
  int Type() const override { return 0; }
};

class ZYLPrtTaperedHoleExt : public ZYLPrtHoleTypeBehavior {
 public:
  using ZYLPrtHoleTypeBehavior::ZYLPrtHoleTypeBehavior;
  int Type() const override { return 1; }
  void GetAngle(double& oValue) override;
  void GetAngle(ZYLICkeParm_var& oParm) override;
  void SetAngle(double iValue) override;

 protected:
  void ReadHead(ZYLPrtHoleProfileInputs& ioInputs) override;
};

class ZYLPrtCBHoleExt : public ZYLPrtHoleTypeBehavior {
 public:
  using ZYLPrtHoleTypeBehavior::ZYLPrtHoleTypeBehavior;
  int Type() const override { return 2; }
  void GetCBDiameter(double& oValue) override;
  void GetCBDiameter(ZYLICkeParm_var& oParm) override;
  void GetCBDepth(double& oValue) override;
  void GetCBDepth(ZYLICkeParm_var& oParm) override;
  void SetCBDiameter(double iValue) override;
  void SetCBDepth(double iValue) override;
  void CheckParameters() override;
  void ActivateDepthCheck(int iOn) override;

 protected:
  void ReadHead(ZYLPrtHoleProfileInputs& ioInputs) override;
};

class ZYLPrtCSHoleExt : public ZYLPrtHoleTypeBehavior {
 public:
  using ZYLPrtHoleTypeBehavior::ZYLPrtHoleTypeBehavior;
  int Type() const override { return 3; }
  void GetCSAngle(double& oValue) override;
  void GetCSAngle(ZYLICkeParm_var& oParm) override;
  void GetCSDepth(double& oValue) override;
  void GetCSDepth(ZYLICkeParm_var& oParm) override;
  void SetCSAngle(double iValue) override;
  void SetCSDepth(double iValue) override;
  void CheckParameters() override;
  void ActivateDepthCheck(int iOn) override;

 protected:
  void ReadHead(ZYLPrtHoleProfileInputs& ioInputs) override;
};

class ZYLPrtCDHoleExt : public ZYLPrtHoleTypeBehavior {
 public:
  using ZYLPrtHoleTypeBehavior::ZYLPrtHoleTypeBehavior;
  int Type() const override { return 4; }
  void GetCDDiameter(double& oValue) override;
  void GetCDDiameter(ZYLICkeParm_var& oParm) override;
  void GetCDAngle(double& oValue) override;
  void GetCDAngle(ZYLICkeParm_var& oParm) override;
  void GetCDDepth(double& oValue) override;
  void GetCDDepth(ZYLICkeParm_var& oParm) override;
  void SetCDDiameter(double iValue) override;
  void SetCDAngle(double iValue) override;
  void SetCDDepth(double iValue) override;
  void CheckParameters() override;
  void ActivateDepthCheck(int iOn) override;

 protected:
  void ReadHead(ZYLPrtHoleProfileInputs& ioInputs) override;
};

// The behaviour object of a type (null outside 0-4).
std::unique_ptr<ZYLPrtHoleTypeBehavior> ZYLPrtMakeHoleBehavior(int iType, ZYLPrtHoleExt* iHole);

#endif
