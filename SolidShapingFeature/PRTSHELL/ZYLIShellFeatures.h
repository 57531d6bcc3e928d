// The interfaces of the shell and thickness features, beside the shape
// interface every feature answers (ZYLIShape):
//   ZYLIShell: the inner and outer thicknesses (the stored values of the
//     "IntOffset" and "ExtOffset" parameters) and the faces to remove
//     ("FaceList": B-rep features, aggregated as descendants).
//   ZYLIThick: the signed thickness (the "Thickness" parameter) and the
//     faces to thicken ("FaceList").
// GetShellSpec and GetThickSpec answer a new list (the caller deletes it)
// of the set elements of "FaceList" in order. Withdraw removes every entry
// equal to the feature (a null feature changes nothing). Errors of the
// feature modeler pass through.
#ifndef ZYLIShellFeatures_h
#define ZYLIShellFeatures_h

#include "ZYLIShape.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

using ZYLPrtFaceFeatures = ZYLListVal<ZYLISpecObject_var>;

class ZYLIShell : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIShell);

 public:
  virtual void ModifyIntOffset(double iValue) = 0;
  virtual void ModifyExtOffset(double iValue) = 0;
  virtual double GetIntOffset() = 0;
  virtual double GetExtOffset() = 0;
  virtual void AddFaceToRemove(const ZYLISpecObject_var& iFace) = 0;
  virtual void WithdrawFaceToRemove(const ZYLISpecObject_var& iFace) = 0;
  virtual ZYLPrtFaceFeatures* GetShellSpec() = 0;
};
ZYLDeclareHandler(ZYLIShell);

class ZYLIThick : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIThick);

 public:
  virtual void ModifyOffset(double iValue) = 0;
  virtual double GetOffset() = 0;
  virtual void AddFaceToThicken(const ZYLISpecObject_var& iFace) = 0;
  virtual void WithdrawFaceToThicken(const ZYLISpecObject_var& iFace) = 0;
  virtual ZYLPrtFaceFeatures* GetThickSpec() = 0;
};
ZYLDeclareHandler(ZYLIThick);

template <class T>
class TIEZYLIShell : public ZYLTie<ZYLIShell, T> {
 public:
  using ZYLTie<ZYLIShell, T>::ZYLTie;
  void ModifyIntOffset(double iValue) override { this->Target()->ModifyIntOffset(iValue); }
  void ModifyExtOffset(double iValue) override { this->Target()->ModifyExtOffset(iValue); }
  double GetIntOffset() override { return this->Target()->GetIntOffset(); }
  double GetExtOffset() override { return this->Target()->GetExtOffset(); }
  void AddFaceToRemove(const ZYLISpecObject_var& iFace) override { this->Target()->AddFaceToRemove(iFace); }
  void WithdrawFaceToRemove(const ZYLISpecObject_var& iFace) override { this->Target()->WithdrawFaceToRemove(iFace); }
  ZYLPrtFaceFeatures* GetShellSpec() override { return this->Target()->GetShellSpec(); }
};

template <class T>
class TIEZYLIThick : public ZYLTie<ZYLIThick, T> {
 public:
  using ZYLTie<ZYLIThick, T>::ZYLTie;
  void ModifyOffset(double iValue) override { this->Target()->ModifyOffset(iValue); }
  double GetOffset() override { return this->Target()->GetOffset(); }
  void AddFaceToThicken(const ZYLISpecObject_var& iFace) override { this->Target()->AddFaceToThicken(iFace); }
  void WithdrawFaceToThicken(const ZYLISpecObject_var& iFace) override { this->Target()->WithdrawFaceToThicken(iFace); }
  ZYLPrtFaceFeatures* GetThickSpec() override { return this->Target()->GetThickSpec(); }
};

#endif
