// The tritangent fillet creation command (ZYLPrtCreateFaceDressupCmd): the
// fillet made without faces; the creation record "AddNewTritangentFillet"
// carries the three faces.
#ifndef ZYLPrtCreateTriFilletCommand_h
#define ZYLPrtCreateTriFilletCommand_h

#include "ZYLPrtCreateFaceDressupCmd.h"
#include "ZYLPrtModifyTriFilletCommand.h"

// Adapts the general face dressup creation command to the tritangent fillet by overriding its
// protected hooks, while the base keeps the modify command that GetModifyCommand hands out in its
// concrete type. Objects can also be made through the extern "C" function, which takes the same
// argument as the constructor.
class ZYLPrtCreateTriFilletCommand : public ZYLPrtCreateFaceDressupCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateTriFilletCommand(const ZYLString* iArgument = nullptr);
  ~ZYLPrtCreateTriFilletCommand() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyTriFilletCommand* GetModifyCommand() const {
    // The static_cast has no run-time check, so Modify() has to hold a
    // ZYLPrtModifyTriFilletCommand.
    return static_cast<ZYLPrtModifyTriFilletCommand*>(Modify());
  }

 protected:
  ZYLISpecObject_var MakeFillet(ZYLIPrtFactory* iFactory, const ZYLISpecObject_var& iShape) override;
  void SetFirstFace(const ZYLISpecObject_var& iFace) override;
  const char* RecordMethod() const override { return "AddNewTritangentFillet"; }
  void CompleteRecord(ZYLICallTrac2* iRecord) override;
  const char* ResultInterface() const override;
  void HandOver(const ZYLISpecObject_var& iFillet) override;
};

extern "C" ZYLBaseUnknown* fctCreateZYLPrtCreateTriFilletCommand(const ZYLString* iArgument);

#endif
