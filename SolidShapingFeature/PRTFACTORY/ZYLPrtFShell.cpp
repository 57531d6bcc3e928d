/*
 * Defines the shell, thickness and thick surface types and makes features of them. Each creation
 * first has its startup looked up or made, then instantiates it, fills the attributes through keys
 * taken from the new feature's attribute access, and ends with Keep on a local creation object.
 * Shell and thickness share the helpers that define a contextual type and list the faces, while
 * the thick surface takes a surface and a side instead. The bodies run inside ZYLPrtFTraced, which
 * is given the text of the error line.
 */
#include "ZYLPrtFShell.h"

#include <memory>

#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtThickManipulator.h"
#include "ZYLSpecObject.h"

namespace {

// Every offset and thickness parameter starts at 0.0.
constexpr double OffsetInitial = 0.0;
// The thick surface's parameters keep the names saved parts carry.
const ZYLUnicodeString strTopOffsetParm("strTopOffset");
// Names the parameter only. The attribute that holds it is declared with strBotOffset, a separate
// constant, so the two are not interchangeable.
const ZYLUnicodeString strBotOffsetParm("strBotOffset");

// A type under MfContextualFeature, made when missing.
void ShellContextualType(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                    const std::function<void(ZYLSpecObject*)>& iDeclare) {
  // The base type is asked for before the lookup, even when iType already exists. Nothing is
  // returned in either case, so a caller that needs the startup must look it up again and handle a
  // null result.
  ZYLSpecObject* contextual = ZYLPrtFBaseStartUp(iContainer, MfContextualFeature);
  if (!contextual || ZYLPrtFFindStartUp(iContainer, iType)) return;
  ZYLPrtTrace().TraPutLN((std::string("creation des startup de ") + iType.Std()).c_str());
  ZYLPrtFDressUpType(iContainer, iType, contextual, iDeclare);
}

// The faces, listed in order, the B-rep ones aggregated.
void ListShellFaces(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const ZYLPrtFeatureList* iFaces) {
  ZYLPrtTrace().TraPutLN("Valuation des faces a retirer");
  if (!iFaces) return;
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  // The list counts from 1, so three faces are read at 1, 2 and 3. The same key is used on each
  // pass: as the attribute is a list, a call adds an entry and the order of the calls is the order
  // of the faces.
  for (int i = 1; i <= iFaces->Size(); ++i) {
    access->SetSpecObject(iKey, (*iFaces)[i].Get());
    // Listing a face only refers to it; this second call is what makes a B-rep face belong to the
    // feature. Both calls are needed for such a face.
    ZYLPrtFAggregateBRep(iFeature, (*iFaces)[i]);
  }
}

// Common to shell and thickness, whose face lists are declared alike; iFeatureLine changes nothing
// but the trace.
void DeclareShellFaces(ZYLSpecObject* iStartUp, const char* iFeatureLine) {
  ZYLPrtTrace().TraPutLN(iFeatureLine);
  ZYLPrtFDeclare(iStartUp, strOpeningList, tk_list, ZYLPrtFInput, ZYLUnicodeString(MfBrep));
}

}  // namespace

void ZYLPrtFShell::CreateShellStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFShell::CreateShellStartUp");
  ZYLPrtFTraced("ERROR in ZYLPrtFShell::CreateShellStartUp", [&] {
    // The declarations are passed as a function because they apply only to a startup being made;
    // when "Shell" exists already the function is not run.
    ShellContextualType(iContainer, strShell, [](ZYLSpecObject* iStartUp) {
      DeclareShellFaces(iStartUp, "Feature Shell");
      ZYLPrtTrace().TraPutLN("Attribut IntOffset");
      ZYLPrtFDeclare(iStartUp, strIntOffset, tk_specobject, ZYLPrtFInput);
      ZYLPrtTrace().TraPutLN("Attribut ExtOffset");
      ZYLPrtFDeclare(iStartUp, strExtOffset, tk_specobject, ZYLPrtFInput);
    });
  });
}

ZYLISpecObject_var ZYLPrtFShell::CreateShell(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iFaces,
                                             double iInner, double iOuter) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFShell::CreateShell");
  return ZYLPrtFTraced("ERROR ZYLPrtFShell::CreateShell", [&] {
    // Gives back no startup, hence the lookup below. That lookup finds nothing when
    // MfContextualFeature could not be had, and the result is then an empty handler.
    CreateShellStartUp(iContainer);
    // Declared before the feature so that it can record the feature and both parameters; leaving
    // this body without reaching Keep leaves the creation unconfirmed.
    ZYLPrtFCreation creation;
    ZYLSpecObject* startUp = ZYLPrtFFindStartUp(iContainer, strShell);
    if (!startUp) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("Instanciate Shell");
    ZYLSpecObject* shell = ZYLPrtFNewFeature(creation, iContainer, startUp, ZYLISpecObject_var());
    if (!shell) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("Valuation des attributs du Shell");
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(shell));
    ListShellFaces(shell, ZYLKeySetSolidShaping::GetKeyShellFaceList(access.Get()), iFaces);
    ZYLPrtTrace().TraPutLN("Valuation de l attribut IntOffset");
    // The parameter is made at OffsetInitial and then takes the value asked: with iInner 2.0 and
    // iOuter 0.5, "IntOffset" goes from 0.0 to 2.0 and "ExtOffset", below, from 0.0 to 0.5. The
    // key chooses the attribute and the string names the parameter, so the two must be changed
    // together.
    ZYLPrtFMakeParm(creation, iContainer, shell, ZYLKeySetSolidShaping::GetKeyShellIntOffset(access.Get()),
                    ZYLPrtFMagnitude::Length, strIntOffset, OffsetInitial, iInner);
    ZYLPrtTrace().TraPutLN("Valuation de l attribut ExtOffset");
    ZYLPrtFMakeParm(creation, iContainer, shell, ZYLKeySetSolidShaping::GetKeyShellExtOffset(access.Get()),
                    ZYLPrtFMagnitude::Length, strExtOffset, OffsetInitial, iOuter);
    // Confirms the creation, so it must stay behind the last call that can raise; a step added
    // after it would no longer be undone on an error.
    creation.Keep();
    return ZYLPrtFHandler(shell);
  });
}

void ZYLPrtFThick::CreateThickStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFThick::CreateThickStartUp");
  ZYLPrtFTraced("ERROR in ZYLPrtFThick::CreateThickStartUp", [&] {
    ShellContextualType(iContainer, strThick, [](ZYLSpecObject* iStartUp) {
      DeclareShellFaces(iStartUp, "Feature Thickness");
      ZYLPrtTrace().TraPutLN("Attribut Offset");
      // The attribute is declared with the same constant as the type itself. The parameter put
      // into it later has another name, strThickness_Value.
      ZYLPrtFDeclare(iStartUp, strThick, tk_specobject, ZYLPrtFInput);
    });
  });
}

ZYLISpecObject_var ZYLPrtFThick::CreateThickness(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iFaces,
                                                 double iThickness) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFThick::CreateThickness");
  return ZYLPrtFTraced("ERROR ZYLPrtFThick::CreateThick", [&] {
    CreateThickStartUp(iContainer);
    ZYLPrtFCreation creation;
    ZYLSpecObject* startUp = ZYLPrtFFindStartUp(iContainer, strThick);
    if (!startUp) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("Instanciate Thickness");
    ZYLSpecObject* thick = ZYLPrtFNewFeature(creation, iContainer, startUp, ZYLISpecObject_var());
    if (!thick) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("Valuation des attributs du Thickness");
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(thick));
    ListShellFaces(thick, ZYLKeySetSolidShaping::GetKeyThicknessFaceList(access.Get()), iFaces);
    ZYLPrtTrace().TraPutLN("Valuation de l attribut Offset");
    ZYLCkeParm* parm =
        ZYLPrtFMakeParm(creation, iContainer, thick, ZYLKeySetSolidShaping::GetKeyThicknessThickness(access.Get()),
                        ZYLPrtFMagnitude::Length, strThickness_Value, OffsetInitial, iThickness);
    // The thickness refuses 0 through its own manipulator.
    if (parm) {
      // The manipulator can be attached only once the parameter exists, and by then
      // ZYLPrtFMakeParm has already valued it. The same thickness is therefore stored once more
      // with the manipulator in place: for 3.0 the parameter is made at 0.0, valued 3.0, then
      // given 3.0 again.
      parm->SetManipulator(std::make_shared<ZYLPrtThickManipulator>());
      parm->SetValueStored(iThickness);
    }
    creation.Keep();
    return ZYLPrtFHandler(thick);
  });
}

ZYLISpecObject_var ZYLPrtFOffset::CreateOffsetStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFOffset::CreateOffsetStartUp");
  return ZYLPrtFTraced("ERROR in ZYLPrtFOffset::CreateOffsetStartUp", [&] {
    // Here the lookup comes first, so the base type is not asked for when "ThickSurface" exists,
    // unlike in the two contextual types above.
    if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strThickSurface)) return ZYLPrtFHandler(found);
    ZYLSpecObject* form = ZYLPrtFBaseStartUp(iContainer, MfFormFeature);
    if (!form) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("creation des startup de ThickSurface");
    return ZYLPrtFHandler(ZYLPrtFDressUpType(iContainer, strThickSurface, form, [](ZYLSpecObject* iStartUp) {
      ZYLPrtFDeclare(iStartUp, strSurface, tk_specobject, ZYLPrtFInput);
      ZYLPrtFDeclare(iStartUp, strIsensOffset, tk_integer, ZYLPrtFInput);
      ZYLPrtFDeclare(iStartUp, strTopOffset, tk_specobject, ZYLPrtFInput);
      ZYLPrtFDeclare(iStartUp, strBotOffset, tk_specobject, ZYLPrtFInput);
    }));
  });
}

ZYLISpecObject_var ZYLPrtFOffset::CreateOffset(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSurface,
                                               int iSide, double iTop, double iBottom) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFOffset::CreateOffset");
  return ZYLPrtFTraced("ERROR ZYLPrtFOffset::CreateOffset", [&] {
    ZYLPrtFCreation creation;
    ZYLSpecObject* startUp = ZYLPrtFFeature(CreateOffsetStartUp(iContainer));
    ZYLPrtTrace().TraPutLN("Instanciate ThickSurface");
    ZYLSpecObject* thick = ZYLPrtFNewFeature(creation, iContainer, startUp, ZYLISpecObject_var());
    if (!thick) return ZYLISpecObject_var();
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(thick));
    ZYLPrtTrace().TraPutLN("Valuation de la surface a offseter");
    // The surface is set as a reference without the ZYLPrtFAggregateBRep call that faces get, so
    // the thick surface does not take ownership of it.
    access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyThickSurfaceSurface(access.Get()), iSurface.Get());
    // The side is stored as it comes, with no range check, and does not alter the two offsets:
    // iTop and iBottom go to their own parameters whatever iSide is.
    access->SetInteger(ZYLKeySetSolidShaping::GetKeyThickSurfaceIsensOffset(access.Get()), iSide);
    ZYLPrtTrace().TraPutLN("Valuation de l attribut TopOffset");
    ZYLPrtFMakeParm(creation, iContainer, thick, ZYLKeySetSolidShaping::GetKeyThickSurfaceTopOffset(access.Get()),
                    ZYLPrtFMagnitude::Length, strTopOffsetParm, OffsetInitial, iTop);
    ZYLPrtTrace().TraPutLN("Valuation de l attribut BotOffset");
    ZYLPrtFMakeParm(creation, iContainer, thick, ZYLKeySetSolidShaping::GetKeyThickSurfaceBotOffset(access.Get()),
                    ZYLPrtFMagnitude::Length, strBotOffsetParm, OffsetInitial, iBottom);
    creation.Keep();
    return ZYLPrtFHandler(thick);
  });
}
