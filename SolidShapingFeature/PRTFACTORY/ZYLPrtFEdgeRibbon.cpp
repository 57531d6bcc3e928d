/*
 * Makes the sub-features that fillets are built from, each on the same path: a startup step finds
 * or makes the type, then the type is looked up by name and instantiated. The constant and
 * variable ribbon types stand below a common ribbon type, which their startup step makes first
 * when it is missing. The calls share no state but the types standing in the container, so a
 * repeated call finds what an earlier one made.
 */
#include "ZYLPrtFEdgeRibbon.h"

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSpecObject.h"

namespace {

// The constant and variable ribbons' "FilletType".
constexpr int ConstantFilletType = 0;
constexpr int VariableFilletType = 1;
constexpr int EdgeRibbonDefault = 0;
constexpr int VariationDefault = 0;

// The lookup comes first to spare the search for the supertype. That search finds
// MfInternalFeature but does not make it, so a container without it passes null on as the
// supertype.
ZYLSpecObject* RibbonInternalType(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                            const std::function<void(ZYLSpecObject*)>& iDeclare) {
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, iType)) return found;
  return ZYLPrtFDressUpType(iContainer, iType, ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfInternalFeature)),
                            iDeclare);
}

// A ribbon type under "EdgeRibbon", its "FilletType" set once made.
// "EdgeRibbon" is made first when missing, even where the type exists.
void RibbonType(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType, int iFilletType,
                const std::function<void(ZYLSpecObject*)>& iDeclare) {
  ZYLSpecObject* ribbon = ZYLPrtFFindStartUp(iContainer, strEdgeRibbon);
  // An error raised in here is traced at each level it crosses. Coming from
  // CreateCstEdgeFilletRibbon, it writes the common startup's line, then the constant startup's,
  // then the creation's: three lines for one error.
  if (!ribbon) ribbon = ZYLPrtFFeature(ZYLPrtFEdgeRibbon().CreateEdgeFilletRibbonStartUp(iContainer));
  // Tested here although ZYLPrtFDressUpType looks too: a type found must not reach the write of
  // "FilletType" below.
  if (ZYLPrtFFindStartUp(iContainer, iType)) return;
  ZYLSpecObject* startup = ZYLPrtFDressUpType(iContainer, iType, ribbon, iDeclare);
  if (!startup) return;
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(startup));
  // The attribute is declared on "EdgeRibbon" and reached here through the supertype. The value
  // goes on the startup, 0 for constant and 1 for variable, and not on each new instance.
  access->SetInteger(ZYLKeySetSolidShaping::GetKeyEdgeRibbonFilletType(access.Get()), iFilletType);
}

// A new instance of the type the startup step gives.
ZYLISpecObject_var NewRibbonInstance(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType) {
  // The startup step must have run before: the type is only looked up here, by name, as the
  // constant, variable and radius steps return nothing.
  return ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFindStartUp(iContainer, iType), iContainer));
}

}  // namespace

ZYLISpecObject_var ZYLPrtFEdgeRibbon::CreateEdgeFilletRibbonStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFEdgeRibbon::CreateEdgeFilletRibbonStartUp");
  return ZYLPrtFTraced("ERROR in ZYLPrtFEdgeRibbon::CreateEdgeFilletRibbonStartUp", [&] {
    return ZYLPrtFHandler(RibbonInternalType(iContainer, strEdgeRibbon, [](ZYLSpecObject* iStartUp) {
      // No default is given here, because the two types below write their own value once made.
      ZYLPrtFDeclare(iStartUp, strFilletType, tk_integer, ZYLPrtFInput);
      ZYLPrtFDeclare(iStartUp, strObjectList, tk_list, ZYLPrtFInput, ZYLUnicodeString(MfBrep));
      ZYLPrtFDeclareInteger(iStartUp, strPropagation, EdgeRibbonDefault);
      ZYLPrtFDeclareInteger(iStartUp, strMode, EdgeRibbonDefault);
    }));
  });
}

void ZYLPrtFEdgeRibbon::CreateCstEdgeFilletRibbonStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFEdgeRibbon::CreateCstEdgeFilletRibbonStartUp");
  ZYLPrtFTraced("ERROR in ZYLPrtFEdgeRibbon::CreateCstEdgeFilletRibbonStartUp", [&] {
    RibbonType(iContainer, strCstEdgeRibbon, ConstantFilletType, [](ZYLSpecObject* iStartUp) {
      ZYLPrtFDeclare(iStartUp, strRadius, tk_specobject, ZYLPrtFInput);
      // ZYLPrtFFillet::EdgeFillet fills this list on a fillet's first ribbon, and only in the form
      // with kept edges.
      ZYLPrtFDeclare(iStartUp, strKeepEdgeList, tk_list, ZYLPrtFInput, ZYLUnicodeString(MfBrep));
    });
  });
}

void ZYLPrtFEdgeRibbon::CreateVarEdgeFilletRibbonStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFEdgeRibbon::CreateVarEdgeFilletRibbonStartUp");
  ZYLPrtFTraced("ERROR in ZYLPrtFEdgeRibbon::CreateVarEdgeFilletRibbonStartUp", [&] {
    RibbonType(iContainer, strVarEdgeRibbon, VariableFilletType, [](ZYLSpecObject* iStartUp) {
      ZYLPrtFDeclareInteger(iStartUp, strVariation, VariationDefault);
      // The elements are typed by name. This step does not make the "FilletRadius" type;
      // CreateFilletRadiusStartUp does.
      ZYLPrtFDeclare(iStartUp, strFilletRadiusList, tk_list, ZYLPrtFInput, strFilletRadius);
    });
  });
}

ZYLISpecObject_var ZYLPrtFEdgeRibbon::CreateEdgeFilletRibbon(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFEdgeRibbon::CreateEdgeFilletRibbon");
  return ZYLPrtFTraced("ERROR in ZYLPrtFEdgeRibbon::CreateEdgeFilletRibbon", [&] {
    CreateEdgeFilletRibbonStartUp(iContainer);
    return NewRibbonInstance(iContainer, strEdgeRibbon);
  });
}

ZYLISpecObject_var ZYLPrtFEdgeRibbon::CreateCstEdgeFilletRibbon(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFEdgeRibbon::CreateCstEdgeFilletRibbon");
  return ZYLPrtFTraced("ERROR in ZYLPrtFEdgeRibbon::CreateCstEdgeFilletRibbon", [&] {
    // Makes "EdgeRibbon" as well when it is missing, so this may be the first ribbon call on a
    // container.
    CreateCstEdgeFilletRibbonStartUp(iContainer);
    return NewRibbonInstance(iContainer, strCstEdgeRibbon);
  });
}

ZYLISpecObject_var ZYLPrtFEdgeRibbon::CreateVarEdgeFilletRibbon(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFEdgeRibbon::CreateVarEdgeFilletRibbon");
  return ZYLPrtFTraced("ERROR in ZYLPrtFEdgeRibbon::CreateVarEdgeFilletRibbon", [&] {
    CreateVarEdgeFilletRibbonStartUp(iContainer);
    return NewRibbonInstance(iContainer, strVarEdgeRibbon);
  });
}

void ZYLPrtFFilletRadius::CreateFilletRadiusStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFilletRadius::CreateFilletRadiusStartUp");
  ZYLPrtFTraced("ERROR in ZYLPrtFFilletRadius::CreateFilletRadiusStartUp", [&] {
    // Goes through RibbonInternalType and not RibbonType: a radius is no ribbon, so "EdgeRibbon"
    // is neither needed nor made for it.
    RibbonInternalType(iContainer, strFilletRadius, [](ZYLSpecObject* iStartUp) {
      ZYLPrtFDeclare(iStartUp, strVertex, tk_specobject, ZYLPrtFInput);
      ZYLPrtFDeclare(iStartUp, strRadius, tk_specobject, ZYLPrtFInput);
    });
  });
}

ZYLISpecObject_var ZYLPrtFFilletRadius::CreateFilletRadius(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFilletRadius::CreateFilletRadius");
  return ZYLPrtFTraced("ERROR in ZYLPrtFFilletRadius::CreateFilletRadius", [&] {
    CreateFilletRadiusStartUp(iContainer);
    return NewRibbonInstance(iContainer, strFilletRadius);
  });
}
