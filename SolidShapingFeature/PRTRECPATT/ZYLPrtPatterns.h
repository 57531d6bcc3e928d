// The three patterns (late types "RectPattern", "CircPattern",
// "UserPattern") and the site ("Site"):
//   ZYLPrtRectPatt: the grid of N1 x N2 cells spanned by the directions of
//     "Line1" and "Line2" (a line, a straight edge or a plane), "Step1" and
//     "Step2" apart, turned by "AngleXY" about their plane's normal; the
//     item at cell ("Nu", "Nv"). Only "Line1" set: N1 x 1, only "Line2":
//     1 x N2. Parallel lines: U = s1 d1, V = s2 d2 (no turn).
//   ZYLPrtCircPatt: rings about the axis of "Direction" (a plane's normal,
//     a line, a cylinder's axis oriented by "Dir"), "RadialStep" apart, and
//     angular positions "AngularStep" degrees apart, the item at ring
//     "RadialPosition" and position "AngularPosition"; "InstanceRotation"
//     turns each instance with its position; "AxialSens" false reverses
//     the axis.
//   ZYLPrtUserPatt: one copy per point of "ListSpec", per kept point of a
//     sketch, or "NbCopy" copies along an edge (its ends included; one copy
//     at its first vertex).
//   ZYLPrtSite: the states recorded per cell (ZYLIPrtSite).
// Each pattern answers ZYLIShape (its build), ZYLIPrtPattern, its own
// interface, ZYLIPrtToPattern (false, false) and ZYLIUpgrade.
// Failures: a pattern without item or without its directions (points, a
// sketch or an edge for the user pattern) raises its update error "PrtInp1";
// during a build an unusable direction element raises "PrtInp1"
// (rectangular) or "PrtPattInp2" (circular); outside a build it reads as
// the default direction.
// Lifetime: data extensions on the feature, made on the first query.
#ifndef ZYLPrtPatterns_h
#define ZYLPrtPatterns_h

#include <vector>

#include "ZYLPrtPattern.h"

class ZYLPrtRectPatt : public ZYLPrtPattern {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildShape() override;
  ZYLMathGridOfVectors* GetPositions() override;
  int GetInstanceRotation(ZYLMathTransformation& oRotation, int i, int j) override;
  void GetGridPosition(int k, int& oI, int& oJ);
  int GetInstanceNumber(int i, int j, int& oK);
  void GetFirstDirection(ZYLMathVector& oDirection);
  void GetSecondDirection(ZYLMathVector& oDirection);
  int GetSens1();
  int GetSens2();
  int GetNb1();
  int GetNb2();
  double GetStep1();
  double GetStep2();
  int GetNu();
  int GetNv();
  double GetAngleXY();
  ZYLISpecObject_var GetDir1();
  ZYLISpecObject_var GetDir2();
  ZYLICkeParm_var GetParmNb1();
  ZYLICkeParm_var GetParmNb2();
  ZYLICkeParm_var GetParmStep1();
  ZYLICkeParm_var GetParmStep2();
  ZYLICkeParm_var GetParmNu();
  ZYLICkeParm_var GetParmNv();
  ZYLICkeParm_var GetParmAngleXY();
  void SetSens1(int iSense);
  void SetSens2(int iSense);
  void ModifyDirection1(const ZYLISpecObject_var& iElement);
  void ModifyDirection2(const ZYLISpecObject_var& iElement);
  void SetCombo1(int iMode);
  void SetCombo2(int iMode);
  int GetCombo1();
  int GetCombo2();

 protected:
  const char* ImplName() const override { return "ZYLPrtRectPatt"; }
  const char* TypeName() const override { return "RectPattern"; }

 private:
  void Direction(int iMode, ZYLMathVector& oDirection);
};

class ZYLPrtCircPatt : public ZYLPrtPattern {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildShape() override;
  ZYLMathGridOfVectors* GetPositions() override;
  int GetInstanceRotation(ZYLMathTransformation& oRotation, int i, int j) override;
  void ModifyItem(const ZYLISpecObject_var& iItem) override;
  ZYLMathPoint GetAnchorPoint() override;
  void GetGridPosition(int k, int& oI, int& oJ);
  int GetInstanceNumber(int i, int j, int& oK);
  ZYLISpecObject_var GetDir1();
  ZYLISpecObject_var GetPto();
  ZYLMathPoint GetCenterPoint();
  ZYLMathLine GetAxis();
  ZYLMathVector GetFirstDirection();
  ZYLMathVector GetSecondDirection();
  int GetSens1();
  int GetNbr();
  int GetNba();
  double GetStepr();
  double GetStepa();
  int GetNr();
  int GetNa();
  double GetAngleXY();
  int GetInstRot();
  ZYLICkeParm_var GetParmNbr();
  ZYLICkeParm_var GetParmNba();
  ZYLICkeParm_var GetParmStepr();
  ZYLICkeParm_var GetParmStepa();
  ZYLICkeParm_var GetParmNr();
  ZYLICkeParm_var GetParmNa();
  ZYLICkeParm_var GetParmAngleXY();
  void ModifyPt(const ZYLISpecObject_var& iPoint);
  void ModifyDirection1(const ZYLISpecObject_var& iElement);
  void SetSens1(int iSense);
  void SetInstRot(int iOn);
  void SetCombo1(int iMode);
  void SetCombo2(int iMode);
  void SetReferenceDirection(double iX, double iY, double iZ);
  void GetReferenceDirection(ZYLMathVector& ioDirection);
  int GetCombo1();
  int GetCombo2();
  void RemoveCombos();

  // The pattern's frame: a (towards the anchor), b, the axis V, the
  // anchor's distance r0 and its offset Rp from the axis.
  struct Frame {
    ZYLMathPoint point;
    ZYLMathVector axis, a, b, u, v, offset;
    double r0 = 0.0;
  };
  Frame GetFrame();

 protected:
  void ForgetAnchor() override { _anchorToCompute = true; }
  const char* ImplName() const override { return "ZYLPrtCircPatt"; }
  const char* TypeName() const override { return "CircPattern"; }

 private:
  bool _anchorToCompute = true;
  ZYLMathPoint _anchor;
};

class ZYLPrtUserPatt : public ZYLPrtPattern {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildShape() override;
  ZYLMathGridOfVectors* GetPositions() override;
  int GetInstanceRotation(ZYLMathTransformation&, int, int) override { return 0; }
  ZYLMathPoint GetAnchorPoint() override;
  void GetGridPosition(int k, int& oI, int& oJ) { oI = k, oJ = 0; }
  int GetInstanceNumber(int i, int, int& oK) {
    oK = i;
    return 1;
  }
  int GetNbCopy();
  ZYLICkeParm_var GetParmNbCopy();
  std::vector<ZYLISpecObject_var> GetListSpec();
  ZYLISpecObject_var GetStepElt();
  int AddLocatingElement(const ZYLISpecObject_var& iElement);
  int ModifyStepElt(const ZYLISpecObject_var& iElement);

 protected:
  const char* ImplName() const override { return "ZYLPrtUserPatt"; }
  const char* TypeName() const override { return "UserPattern"; }
};

class ZYLPrtSite : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void AddPosition(int i, int j, int iState);
  int GetState(int i, int j);
  void RemovePosition(int i, int j, int iState);
  void RemoveAllPositions();
};

#endif
