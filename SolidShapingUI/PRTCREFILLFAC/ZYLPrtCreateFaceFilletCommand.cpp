/*
 * Fills in the steps that the shared face command leaves open for a fillet between two faces with
 * a radius. The fillet is made with empty faces, then receives its first face in shape mode and
 * its default radius, which is read back for the journal. The hooks find the fillet through
 * GetFillet and query the interface they need, doing nothing if it is not offered.
 */
#include "ZYLPrtCreateFaceFilletCommand.h"

#include <new>

#include "ZYLMetaClass.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtCreateFaceFilletCommand, ZYLPrtCreateFaceDressupCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateFaceFilletCommand(const ZYLString* iArgument) {
  return new (std::nothrow) ZYLPrtCreateFaceFilletCommand(iArgument);
}

namespace {
constexpr double kDefaultRadius = 5.0;

ZYLFillDictionary gCreator("ZYLPrtCreateFaceFilletCommand",
                           +[]() -> ZYLBaseUnknown* { return fctCreateZYLPrtCreateFaceFilletCommand(nullptr); });
ZYLFillDictionary gCreatorWithArgument("ZYLPrtCreateFaceFilletCommand", +[](void* iArgument) -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateFaceFilletCommand(static_cast<const ZYLString*>(iArgument));
});
}  // namespace

// The base class takes charge of the new modify command. It must be of this type, because
// GetModifyCommand casts the base pointer back without a check.
ZYLPrtCreateFaceFilletCommand::ZYLPrtCreateFaceFilletCommand(const ZYLString* iArgument)
    : ZYLPrtCreateFaceDressupCmd("CreateFaceFillet", iArgument, new ZYLPrtModifyFaceFilletCommand(1, iArgument)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletCommand::ZYLPrtCreateFaceFilletCommand");
}

ZYLPrtCreateFaceFilletCommand::~ZYLPrtCreateFaceFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletCommand::~ZYLPrtCreateFaceFilletCommand");
}

// Levels above 0 continue at ZYLPrtCreateCmd, so the shared face command between the two is
// skipped.
const char* ZYLPrtCreateFaceFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateFaceFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

// A null shape means part mode and gives the factory's default fillet. Otherwise the faces stay
// empty and 5.0 is a starting radius until ApplyDefaults runs.
ZYLISpecObject_var ZYLPrtCreateFaceFilletCommand::MakeFillet(ZYLIPrtFactory* iFactory,
                                                             const ZYLISpecObject_var& iShape) {
  if (!iShape) return iFactory->CreateDefaultFaceFillet();
  return iFactory->CreateFillet(ZYLISpecObject_var(), ZYLISpecObject_var(), kDefaultRadius, iShape);
}

void ZYLPrtCreateFaceFilletCommand::SetFirstFace(const ZYLISpecObject_var& iFace) {
  if (ZYLIFaceFillet_var fillet{GetFillet().Get()}) fillet->SetFace1(iFace);
}

void ZYLPrtCreateFaceFilletCommand::ApplyDefaults() {
  ZYLIFaceFillet_var fillet(GetFillet().Get());
  if (ZYLIPrtFaceFillet_var defaults{GetFillet().Get()}; defaults && fillet)
    fillet->ModifyRadius(defaults->GetDefaultRadius());
}

// The radius takes position 3, after the two faces at 1 and 2 and before the result at 4.
void ZYLPrtCreateFaceFilletCommand::CompleteRecord(ZYLICallTrac2* iRecord) {
  if (ZYLIFaceFillet_var fillet{GetFillet().Get()}) iRecord->SetDoubleArgument(fillet->GetRadius(), 3);
}

const char* ZYLPrtCreateFaceFilletCommand::ResultInterface() const { return ZYLMOFaceFilletName; }

void ZYLPrtCreateFaceFilletCommand::HandOver(const ZYLISpecObject_var& iFillet) {
  GetModifyCommand()->SetFillet(iFillet);
}
