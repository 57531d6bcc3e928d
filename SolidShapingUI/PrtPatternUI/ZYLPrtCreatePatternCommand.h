// The pattern creation commands: the base selects the item (a preselected
// one values the item agent at once), creates the pattern through the
// concrete class (ActCreatePattern) and runs the pattern's modify command
// in "ModState". A refused item or a creation that gives no pattern goes
// back to "SelSupportState", nothing journaled; OK ends the command with
// the pattern; the panel's Cancel (or any end but OK) cancels it, and an
// interrupt undoes the creation.
//
// ZYLPrtCreateRectangularPatternCommand: 2 x 1 instances spaced 20 and 20,
// the item at (1, 1), no directions yet; journals "AddNewRectPattern".
//
// Lifetime: the command owns its item agent and its modify command
// (released by delayed destruction).
#ifndef ZYLPrtCreatePatternCommand_h
#define ZYLPrtCreatePatternCommand_h

#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyPatternCommand.h"

class ZYLPrtCreatePatternCommand : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtCreatePatternCommand();
  ~ZYLPrtCreatePatternCommand() override;
  ZYLPrtCreatePatternCommand(const ZYLPrtCreatePatternCommand&) = delete;
  ZYLPrtCreatePatternCommand& operator=(const ZYLPrtCreatePatternCommand&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  void BuildGraph() override;
  virtual ZYLBoolean ActCreatePattern(void* iData);

  ZYLBoolean _OkItemCondition(void* iData);
  ZYLBoolean _EndCondition(void* iData);
  ZYLBoolean ItemFilter(ZYLDialogAgent* iAgent, void* iData);
  ZYLPrtModifyPatternCommand* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetPattern() const { return _pattern; }

 protected:
  ZYLBoolean CallCreate(void* iData) { return ActCreatePattern(iData); }
  // The item agent as the circular and rectangular commands configure it.
  void ConfigureSolidItemAgent();
  // The part's factory and feature container of the editor's part.
  ZYLBaseUnknown_var Container();
  // The part factory of that container (given back in oContainer); empty
  // without part.
  ZYLIPrtFactory_var Factory(ZYLBaseUnknown_var& oContainer);
  // While a macro records, a creation record of the shape factory's
  // iMethod (its value at iCount), called on the part's shape factory with
  // the item as its first argument; else empty.
  ZYLICallTrac2_var OpenCreationRecord(const char* iMethod, int iCount, const ZYLBaseUnknown_var& iContainer,
                                       const ZYLISpecObject_var& iItem);
  // The end of a creation that gave _pattern: its design intent, the
  // record's output (the pattern as iInterface at iPosition) appended (the
  // journal takes the record over), the modify command on the pattern.
  void AdoptPattern(ZYLICallTrac2_var& ioRecord, const char* iInterface, int iPosition);
  // The design-intent attribute of a new pattern: the stored default when
  // the pattern has no item.
  void ApplyDesignIntent();
  ZYLPrtModifyPatternCommand* _modify = nullptr;
  ZYLISpecObject_var _pattern;
  ZYLPathElementAgent* _itemAgent;
};

class ZYLPrtCreateRectangularPatternCommand : public ZYLPrtCreatePatternCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateRectangularPatternCommand();
  ~ZYLPrtCreateRectangularPatternCommand() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLBoolean ActCreatePattern(void* iData) override;
};

// ZYLPrtCreateCircularPatternCommand: 1 circle, 2 instances spaced 20 and
// 45 degrees, the item at (1, 1), no axis nor centre yet, instances
// rotated; journals "AddNewCircPattern".
class ZYLPrtCreateCircularPatternCommand : public ZYLPrtCreatePatternCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateCircularPatternCommand();
  ~ZYLPrtCreateCircularPatternCommand() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLBoolean ActCreatePattern(void* iData) override;
};

// ZYLPrtCreateUserPatternCommand: one copy, no position yet; an item whose
// pattern extension refuses user patterns is refused ("PrtPattInp5");
// journals "AddNewUserPattern".
class ZYLPrtCreateUserPatternCommand : public ZYLPrtCreatePatternCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateUserPatternCommand();
  ~ZYLPrtCreateUserPatternCommand() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLBoolean ActCreatePattern(void* iData) override;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateRectangularPatternCommand();
ZYLBaseUnknown* fctCreateZYLPrtCreateUserPatternCommand();
ZYLBaseUnknown* fctCreateZYLPrtCreateCircularPatternCommand();

#endif
