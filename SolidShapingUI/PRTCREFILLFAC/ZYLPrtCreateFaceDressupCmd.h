// What the face-face and tritangent fillet creation commands share. Started
// on the part ("PART", no argument or any other) the command creates its
// fillet without faces at once; on a shape ("SHAPE") it waits for a face
// of a feature's result and creates the fillet on that feature with the
// face as first face, relimited by connection (a face of a feature inside
// a body is refused with "PrtFilletInp7", leaving the highlighted set; a
// pick without a face or without a producing feature makes nothing:
// another pick is awaited). The creation is journaled while a macro is
// recorded and the fillet handed to the modify command, which runs as the
// chart's "ModificationState". The command ends with that command: done
// after OK (in shape mode the filleted input is hidden), cancelled after
// Cancel, which undoes the creation. A creation that raises is shown, the
// fillet made by it removed again.
//
// The concrete command makes its fillet, applies its defaults, completes
// the creation record and hands the fillet over.
//
// Lifetime: the command owns its modify command and face agent (both
// destroyed later by the platform).
#ifndef ZYLPrtCreateFaceDressupCmd_h
#define ZYLPrtCreateFaceDressupCmd_h

#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyDressupFeatureCmd.h"

class ZYLPrtCreateFaceDressupCmd : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateFaceDressupCmd(const ZYLString& iName, const ZYLString* iArgument,
                             ZYLPrtModifyDressupFeatureCmd* iModify);
  ~ZYLPrtCreateFaceDressupCmd() override;
  ZYLPrtCreateFaceDressupCmd(const ZYLPrtCreateFaceDressupCmd&) = delete;
  ZYLPrtCreateFaceDressupCmd& operator=(const ZYLPrtCreateFaceDressupCmd&) = delete;
  void BuildGraph() override;

  ZYLBoolean ActCreateFillet(void* iData);
  ZYLBoolean CondCancel(void* iData);
  ZYLBoolean _ValidationOkCondition(void* iData);

  int GetKind() const { return _mode; }
  ZYLISpecObject_var GetFillet() const { return _fillet; }

 protected:
  // The fillet on the shape (null: on the part, with no input).
  virtual ZYLISpecObject_var MakeFillet(ZYLIPrtFactory* iFactory, const ZYLISpecObject_var& iShape) = 0;
  virtual void SetFirstFace(const ZYLISpecObject_var& iFace) = 0;
  // The stored defaults applied to the new fillet.
  virtual void ApplyDefaults() {}
  // The creation record's method, its arguments after the two faces and
  // the scripting interface of the result.
  virtual const char* RecordMethod() const = 0;
  virtual void CompleteRecord(ZYLICallTrac2* iRecord) = 0;
  virtual const char* ResultInterface() const = 0;
  // Gives the fillet (null: none) to the modify command.
  virtual void HandOver(const ZYLISpecObject_var& iFillet) = 0;
  ZYLPrtModifyDressupFeatureCmd* Modify() const { return _modify; }

 private:
  void DropFillet();
  int _mode = 0;
  ZYLPrtModifyDressupFeatureCmd* _modify;
  ZYLISpecObject_var _fillet;
  ZYLPathElementAgent* _object;
};

#endif
