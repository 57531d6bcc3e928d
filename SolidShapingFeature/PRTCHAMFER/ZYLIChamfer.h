// The chamfer's editing interface (ZYLIChamfer, after the shape operations
// of ZYLIShape); the chamfer answers the features' preview interface too
// (ZYLIPrtPreview, ZYLIRevol.h). Answered by ZYLPrtChamfer (ZYLPrtChamfer.h), which
// says what each operation does. Lists come by value; GetObject answers a
// new list the caller deletes.
#ifndef ZYLIChamfer_h
#define ZYLIChamfer_h

#include "ZYLIRevol.h"
#include "ZYLIShape.h"
#include "ZYLLists.h"

// A forward declaration is enough here, since the interface handles parameters by pointer and
// never looks inside them.
class ZYLCkeParm;

class ZYLIChamfer : public ZYLIShape {
  ZYLDeclareInterface(ZYLIChamfer);

 public:
  virtual void ModifyLength1(double iLength) = 0;
  // The number is a second length in mode 0 and an angle otherwise; GetLength2 picks the parameter
  // it reads by the same rule, so the mode must be known before the value means anything.
  virtual void ModifyLength2(double iValue) = 0;
  virtual void ModifyPropagation(int iPropagation) = 0;
  // 0 stands for two lengths, 1 for a length and an angle.
  virtual void ModifyMode(int iMode) = 0;
  // 0 takes the first face found around the edge as reference, 1 the second.
  virtual void ModifyReferenceFace(int iReferenceFace) = 0;
  virtual void AddObject(ZYLListVal<ZYLISpecObject_var> iObjects) = 0;
  virtual void RemoveObject(ZYLListVal<ZYLISpecObject_var> iObjects) = 0;
  virtual double GetLength1() = 0;
  virtual ZYLCkeParm* GetLength1Parm() = 0;
  virtual double GetLength2() = 0;
  virtual ZYLCkeParm* GetLength2Parm() = 0;
  virtual ZYLCkeParm* GetAngleParm() = 0;
  // GetPropagation and GetMode answer a value shared by the chamfer's ribbons; where the ribbons
  // differ they fall back on 0 and on 1 respectively.
  virtual int GetPropagation() = 0;
  virtual int GetMode() = 0;
  virtual int GetReferenceFace() = 0;
  virtual ZYLListVal<ZYLISpecObject_var>* GetObject() = 0;
};
ZYLDeclareHandler(ZYLIChamfer);

// Carries calls made through the interface to the object that implements it, adding no behaviour.
// A pure virtual added to ZYLIChamfer needs a forward here as well, or the tie stays abstract and
// cannot be created.
template <class T>
class TIEZYLIChamfer : public ZYLTie<ZYLIChamfer, T> {
 public:
  using ZYLTie<ZYLIChamfer, T>::ZYLTie;
  void Initialize() override { this->Target()->Initialize(); }
  int Build() override { return this->Target()->Build(); }
  int BuildShape() override { return this->Target()->BuildShape(); }
  // The three overloads differ only in the type of the value, so each forward keeps its exact
  // parameter type; a conversion on the way, such as int to double, would pick another overload on
  // the target.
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
  void ModifyLength1(double iLength) override { this->Target()->ModifyLength1(iLength); }
  void ModifyLength2(double iValue) override { this->Target()->ModifyLength2(iValue); }
  void ModifyPropagation(int iPropagation) override { this->Target()->ModifyPropagation(iPropagation); }
  void ModifyMode(int iMode) override { this->Target()->ModifyMode(iMode); }
  void ModifyReferenceFace(int iReferenceFace) override { this->Target()->ModifyReferenceFace(iReferenceFace); }
  // The list is already this call's own copy, so it is moved on rather than copied again for the
  // target's by-value parameter.
  void AddObject(ZYLListVal<ZYLISpecObject_var> iObjects) override { this->Target()->AddObject(std::move(iObjects)); }
  void RemoveObject(ZYLListVal<ZYLISpecObject_var> iObjects) override {
    this->Target()->RemoveObject(std::move(iObjects));
  }
  double GetLength1() override { return this->Target()->GetLength1(); }
  ZYLCkeParm* GetLength1Parm() override { return this->Target()->GetLength1Parm(); }
  double GetLength2() override { return this->Target()->GetLength2(); }
  ZYLCkeParm* GetLength2Parm() override { return this->Target()->GetLength2Parm(); }
  ZYLCkeParm* GetAngleParm() override { return this->Target()->GetAngleParm(); }
  int GetPropagation() override { return this->Target()->GetPropagation(); }
  int GetMode() override { return this->Target()->GetMode(); }
  int GetReferenceFace() override { return this->Target()->GetReferenceFace(); }
  // The pointer passes through untouched, and with it the duty to delete the list.
  ZYLListVal<ZYLISpecObject_var>* GetObject() override { return this->Target()->GetObject(); }
};

#endif
