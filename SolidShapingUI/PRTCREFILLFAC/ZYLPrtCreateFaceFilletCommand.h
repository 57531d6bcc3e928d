// The face-face fillet creation command (ZYLPrtCreateFaceDressupCmd): the
// fillet made without faces and radius 5.0, then given the stored default
// radius; the creation record "AddNewFaceFillet" carries the two faces and
// that radius.
#ifndef ZYLPrtCreateFaceFilletCommand_h
#define ZYLPrtCreateFaceFilletCommand_h

#include "ZYLPrtCreateFaceDressupCmd.h"
#include "ZYLPrtModifyFaceFilletCommand.h"

class ZYLPrtCreateFaceFilletCommand : public ZYLPrtCreateFaceDressupCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateFaceFilletCommand(const ZYLString* iArgument = nullptr);
  ~ZYLPrtCreateFaceFilletCommand() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyFaceFilletCommand* GetModifyCommand() const {
    return static_cast<ZYLPrtModifyFaceFilletCommand*>(Modify());
  }

 protected:
  ZYLISpecObject_var MakeFillet(ZYLIPrtFactory* iFactory, const ZYLISpecObject_var& iShape) override;
  void SetFirstFace(const ZYLISpecObject_var& iFace) override;
  void ApplyDefaults() override;
  const char* RecordMethod() const override { return "AddNewFaceFillet"; }
  void CompleteRecord(ZYLICallTrac2* iRecord) override;
  const char* ResultInterface() const override;
  void HandOver(const ZYLISpecObject_var& iFillet) override;
};

extern "C" ZYLBaseUnknown* fctCreateZYLPrtCreateFaceFilletCommand(const ZYLString* iArgument);

#endif
