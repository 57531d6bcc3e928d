// The shape interface of the solid features (ZYLIShape): the build of a
// feature (its own shape step, BuildShape, and the whole build, Build) and
// the part-wide default values and tool queries that every feature answers
// alike (ZYLPrtShape.h). Answered by each feature type's implementation,
// derived from ZYLPrtFormFeature or ZYLPrtContextualFeature.
#ifndef ZYLIShape_h
#define ZYLIShape_h

#include "ZYLISpecObject.h"
#include "ZYLMfBRepAccess.h"

class ZYLPathElement;

class ZYLIShape : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIShape);

 public:
  virtual void Initialize() = 0;
  // 0 on success; failures leave by a raised error.
  virtual int Build() = 0;
  virtual int BuildShape() = 0;
  virtual void SetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& iValue) = 0;
  virtual void SetDefaultValue(const ZYLUnicodeString& iName, double iValue) = 0;
  virtual void SetDefaultValue(const ZYLUnicodeString& iName, int iValue) = 0;
  // The output keeps what the caller put in it when no value is stored.
  virtual void GetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& ioValue) = 0;
  virtual void GetDefaultValue(const ZYLUnicodeString& iName, double& ioValue) = 0;
  virtual void GetDefaultValue(const ZYLUnicodeString& iName, int& ioValue) = 0;
  // 1 when the selected face or edge lies on the current result of the
  // feature's body, else 0.
  virtual int IsOnCurrentTool(ZYLPathElement* iPath) = 0;
  virtual int IsFirstInTool() = 0;
  virtual double GetModelResolution() = 0;
  // 1 when the feature and the one the picked element lies on are both
  // solids or both surfaces, else 0 (a null access: 0).
  virtual int IsOnValidTool(ZYLIBRepAccess_var& iAccess) = 0;
};
ZYLDeclareHandler(ZYLIShape);

template <class T>
class TIEZYLIShape : public ZYLTie<ZYLIShape, T> {
 public:
  using ZYLTie<ZYLIShape, T>::ZYLTie;
  void Initialize() override { this->Target()->Initialize(); }
  int Build() override { return this->Target()->Build(); }
  int BuildShape() override { return this->Target()->BuildShape(); }
  void SetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& iValue) override {
    this->Target()->SetDefaultValue(iName, iValue);
  }
  void SetDefaultValue(const ZYLUnicodeString& iName, double iValue) override {
    this->Target()->SetDefaultValue(iName, iValue);
  }
  void SetDefaultValue(const ZYLUnicodeString& iName, int iValue) override {
    this->Target()->SetDefaultValue(iName, iValue);
  }
  void GetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& ioValue) override {
    this->Target()->GetDefaultValue(iName, ioValue);
  }
  void GetDefaultValue(const ZYLUnicodeString& iName, double& ioValue) override {
    this->Target()->GetDefaultValue(iName, ioValue);
  }
  void GetDefaultValue(const ZYLUnicodeString& iName, int& ioValue) override {
    this->Target()->GetDefaultValue(iName, ioValue);
  }
  int IsOnCurrentTool(ZYLPathElement* iPath) override { return this->Target()->IsOnCurrentTool(iPath); }
  int IsFirstInTool() override { return this->Target()->IsFirstInTool(); }
  double GetModelResolution() override { return this->Target()->GetModelResolution(); }
  int IsOnValidTool(ZYLIBRepAccess_var& iAccess) override { return this->Target()->IsOnValidTool(iAccess); }
};

#endif
