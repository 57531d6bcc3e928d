/*
 * Supplies the tritangent steps for the shared face command, which runs the chart and calls these
 * hooks in order. The fillet starts with three empty faces; shape mode then sets the first one,
 * and the rest is left to the modify command. No radius is passed or recorded here, and a third
 * face takes its place in the journal.
 */
#include "ZYLPrtCreateTriFilletCommand.h"

#include <new>

#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtCreateTriFilletCommand, ZYLPrtCreateFaceDressupCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateTriFilletCommand(const ZYLString* iArgument) {
  return new (std::nothrow) ZYLPrtCreateTriFilletCommand(iArgument);
}

namespace {
// Both entries share one name; the one without an argument passes null and so starts the command
// in part mode.
ZYLFillDictionary gCreator("ZYLPrtCreateTriFilletCommand",
                           +[]() -> ZYLBaseUnknown* { return fctCreateZYLPrtCreateTriFilletCommand(nullptr); });
ZYLFillDictionary gCreatorWithArgument("ZYLPrtCreateTriFilletCommand", +[](void* iArgument) -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateTriFilletCommand(static_cast<const ZYLString*>(iArgument));
});
}  // namespace

// The base class disposes of the modify command created here and receives the same argument, so
// both settle their kind from one string.
ZYLPrtCreateTriFilletCommand::ZYLPrtCreateTriFilletCommand(const ZYLString* iArgument)
    : ZYLPrtCreateFaceDressupCmd("CreateTriFillet", iArgument, new ZYLPrtModifyTriFilletCommand(1, iArgument)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletCommand::ZYLPrtCreateTriFilletCommand");
}

ZYLPrtCreateTriFilletCommand::~ZYLPrtCreateTriFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletCommand::~ZYLPrtCreateTriFilletCommand");
}

// Level 1 and above start at ZYLPrtCreateCmd and so pass over the shared face command.
const char* ZYLPrtCreateTriFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateTriFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

// One factory call serves both modes: in part mode the shape is simply null.
ZYLISpecObject_var ZYLPrtCreateTriFilletCommand::MakeFillet(ZYLIPrtFactory* iFactory,
                                                            const ZYLISpecObject_var& iShape) {
  return iFactory->CreateFillet(ZYLISpecObject_var(), ZYLISpecObject_var(), ZYLISpecObject_var(), iShape);
}

void ZYLPrtCreateTriFilletCommand::SetFirstFace(const ZYLISpecObject_var& iFace) {
  if (ZYLITritangentFillet_var fillet{GetFillet().Get()}) fillet->SetFace1(iFace);
}

// Position 3 is the third face, not yet chosen, hence a null reference. The shared command has
// filled 1 and 2 and adds the result at 4.
void ZYLPrtCreateTriFilletCommand::CompleteRecord(ZYLICallTrac2* iRecord) {
  iRecord->SetInputObject(GetNullReference().Get(), 1, 3);
}

const char* ZYLPrtCreateTriFilletCommand::ResultInterface() const { return ZYLMOTritangentFilletName; }

// Also called with an empty fillet when a failed creation is dropped.
void ZYLPrtCreateTriFilletCommand::HandOver(const ZYLISpecObject_var& iFillet) {
  GetModifyCommand()->SetFillet(iFillet);
}
