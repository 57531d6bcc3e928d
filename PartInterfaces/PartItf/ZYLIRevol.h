// What the revolution features (shafts and grooves) answer to the inputs,
// the commands and one another.
//   ZYLIRevol: whether the feature is the first of its body, the model
//     resolution (its part's geometric factory's), then the revolution's
//     inputs: the two angles in degrees (stored values of the parameters
//     "FirstAngle" under "EndAngle" and "SecondAngle" under "StartAngle";
//     Modify writes without notification), the sketch and the profile
//     (empty handlers when missing; GetProfile also answers empty after an
//     error), and TestInputValidity, which raises ZYLPrtRevolInputError
//     "PrtRevolInp1" for a total |end + start| below 1e-4 degree and
//     "PrtRevolInp4" above 360. The build and the part-wide defaults are
//     ZYLIShape's on the same feature. ZYLIShaft and ZYLIGroove tell the two
//     apart and add nothing.
//   ZYLIPrtPreview: the feature's shape built alone (no report), left in
//     its build state, for the edit commands.
//   ZYLIPrtToPattern: whether a pattern of the feature needs a build of
//     its own, and whether a user pattern may take it.
//   ZYLIPrtRevol: the axis line of the shaft or groove (S_OK; E_FAIL and
//     the line untouched when it has none), the shape for edition (the
//     angle test then the preview; the build state's body) and the
//     dimensions' refresh.
#ifndef ZYLIRevol_h
#define ZYLIRevol_h

#include "ZYLDictionary.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMathLine.h"

class ZYLBody;

class ZYLIRevol : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIRevol);

 public:
  virtual int IsFirstInTool() = 0;
  virtual double GetModelResolution() = 0;
  virtual void ModifyEndAngle(double iAngle) = 0;
  virtual void ModifyStartAngle(double iAngle) = 0;
  virtual ZYLISpecObject_var GetSketch() = 0;
  virtual ZYLISpecObject_var GetProfile() = 0;
  virtual ZYLICkeParm_var GetEndAngleParm() = 0;
  virtual ZYLICkeParm_var GetStartAngleParm() = 0;
  virtual double GetEndAngle() = 0;
  virtual double GetStartAngle() = 0;
  virtual void TestInputValidity() = 0;
};
ZYLDeclareHandler(ZYLIRevol);

class ZYLIShaft : public ZYLIRevol {
  ZYLDeclareInterface(ZYLIShaft);
};
ZYLDeclareHandler(ZYLIShaft);

class ZYLIGroove : public ZYLIRevol {
  ZYLDeclareInterface(ZYLIGroove);
};
ZYLDeclareHandler(ZYLIGroove);

class ZYLIPrtPreview : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtPreview);

 public:
  // 0; failures leave by a raised error.
  virtual int BuildPreviewShape() = 0;
};
ZYLDeclareHandler(ZYLIPrtPreview);

template <class T>
class TIEZYLIPrtPreview : public ZYLTie<ZYLIPrtPreview, T> {
 public:
  using ZYLTie<ZYLIPrtPreview, T>::ZYLTie;
  int BuildPreviewShape() override { return this->Target()->BuildPreviewShape(); }
};

// Whether a pattern of the feature needs a build of its own (its result
// depends on the solid it lands on), and whether a user pattern may take it.
class ZYLIPrtToPattern : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtToPattern);

 public:
  virtual int SpecificPatternNecessity() = 0;
  virtual int ValidForUserPattern() = 0;
};
ZYLDeclareHandler(ZYLIPrtToPattern);

template <class T>
class TIEZYLIPrtToPattern : public ZYLTie<ZYLIPrtToPattern, T> {
 public:
  using ZYLTie<ZYLIPrtToPattern, T>::ZYLTie;
  int SpecificPatternNecessity() override { return this->Target()->SpecificPatternNecessity(); }
  int ValidForUserPattern() override { return this->Target()->ValidForUserPattern(); }
};

class ZYLIPrtRevol : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtRevol);

 public:
  virtual HRESULT GetAxis(ZYLMathLine& oAxis) = 0;
  virtual ZYLBody* UpdateShape() = 0;
  virtual void UpdateDim() = 0;
};
ZYLDeclareHandler(ZYLIPrtRevol);

// The revolution forwarders, one per level of the interface tree.
template <class Itf, class T>
class ZYLRevolTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  int IsFirstInTool() override { return this->Target()->IsFirstInTool(); }
  double GetModelResolution() override { return this->Target()->GetModelResolution(); }
  void ModifyEndAngle(double iAngle) override { this->Target()->ModifyEndAngle(iAngle); }
  void ModifyStartAngle(double iAngle) override { this->Target()->ModifyStartAngle(iAngle); }
  ZYLISpecObject_var GetSketch() override { return this->Target()->GetSketch(); }
  ZYLISpecObject_var GetProfile() override { return this->Target()->GetProfile(); }
  ZYLICkeParm_var GetEndAngleParm() override { return this->Target()->GetEndAngleParm(); }
  ZYLICkeParm_var GetStartAngleParm() override { return this->Target()->GetStartAngleParm(); }
  double GetEndAngle() override { return this->Target()->GetEndAngle(); }
  double GetStartAngle() override { return this->Target()->GetStartAngle(); }
  void TestInputValidity() override { this->Target()->TestInputValidity(); }
};
template <class T>
class TIEZYLIRevol : public ZYLRevolTie<ZYLIRevol, T> {
 public:
  using ZYLRevolTie<ZYLIRevol, T>::ZYLRevolTie;
};
template <class T>
class TIEZYLIShaft : public ZYLRevolTie<ZYLIShaft, T> {
 public:
  using ZYLRevolTie<ZYLIShaft, T>::ZYLRevolTie;
};
template <class T>
class TIEZYLIGroove : public ZYLRevolTie<ZYLIGroove, T> {
 public:
  using ZYLRevolTie<ZYLIGroove, T>::ZYLRevolTie;
};

template <class T>
class TIEZYLIPrtRevol : public ZYLTie<ZYLIPrtRevol, T> {
 public:
  using ZYLTie<ZYLIPrtRevol, T>::ZYLTie;
  HRESULT GetAxis(ZYLMathLine& oAxis) override { return this->Target()->GetAxis(oAxis); }
  ZYLBody* UpdateShape() override { return this->Target()->UpdateShape(); }
  void UpdateDim() override { this->Target()->UpdateDim(); }
};

#endif
