/*
 * Makes the fillet types, then fillets of these types. A creation runs the type step, has the new
 * feature placed after the insertion feature, values it through its keys and interfaces, and calls
 * Keep on its ZYLPrtFCreation scope last; an error before that leaves the scope to undo what was
 * made. The constant edge forms share EdgeFillet, which builds the ribbons one by one, while the
 * variable form lets the fillet build them and registers them afterwards. The types are not told
 * to the scope, so they outlive a creation that fails.
 */
#include "ZYLPrtFFillet.h"

#include "ZYLCkeParmManipulator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSpecObject.h"

namespace {

constexpr int RelimitationModeDefault = 0;
// The face fillet's radius: its first value, proposed value and step, and
// its range (above 0.0, no upper bound).
constexpr double FaceFilletRadiusInitial = 5.0;
constexpr double FaceFilletRadiusStep = 1.0;
constexpr double FaceFilletRadiusBound = 0.0;
// "VarFilletValidation" of a variable fillet made with or without objects.
constexpr int VarFilletValidated = 0;
constexpr int VarFilletWithoutObjects = -99;

// The creations share this text, so the error line does not tell which form failed; the trace line
// each writes on entry does.
const char* const CreateFilletError = "ERROR ZYLPrtFFillet::CreateFillet";

// Serves a new root, a root found and ModifyFilletStartUpR2, so that the name and the default stay
// the same in all three.
void DeclareRelimitationMode(ZYLSpecObject* iFillet) {
  ZYLPrtFDeclareInteger(iFillet, strBoundariesRelimitationMode, RelimitationModeDefault);
}

// The fillet type's startup, after the fillet types' startup step.
ZYLSpecObject* FilletTypeStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType) {
  // Run on each creation, it returns early once the four types stand. Without MfContextualFeature
  // it makes nothing, and the lookup below then finds only a type that was there before.
  ZYLPrtFFillet().CreateFilletStartUp(iContainer);
  return ZYLPrtFFindStartUp(iContainer, iType);
}

// A list holding the one object.
ZYLPrtFeatureList OneObject(const ZYLISpecObject_var& iObject) {
  ZYLPrtFeatureList list;
  list.Append(iObject);
  return list;
}

}  // namespace

ZYLISpecObject_var ZYLPrtFFillet::CreateRootFilletStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFillet::CreateRootFilletStartUp");
  return ZYLPrtFTraced("ERROR in ZYLPrtFFillet::CreateRootFilletStartUp", [&] {
    // Comes before the search for "Fillet": without the base type, even a root that exists is not
    // returned.
    ZYLSpecObject* contextual = ZYLPrtFBaseStartUp(iContainer, MfContextualFeature);
    // An empty handler is spelled out because the lambda's return type is deduced and its returns
    // must agree.
    if (!contextual) return ZYLISpecObject_var();
    ZYLSpecObject* fillet = ZYLPrtFFindStartUp(iContainer, strFillet);
    if (!fillet) {
      ZYLPrtTrace().TraPutLN("creation du startup de fillet");
      fillet = ZYLPrtFDressUpType(iContainer, strFillet, contextual, [](ZYLSpecObject* iStartUp) {
        ZYLPrtTrace().TraPutLN("Feature Fillet");
        DeclareRelimitationMode(iStartUp);
      });
    } else {
      // A type found is declared the mode again: one made before it gains
      // it, one that has it gets its default back to 0.
      DeclareRelimitationMode(fillet);
      // ZYLPrtFDressUpType does this only for a type it makes; a root found has just had an
      // attribute declared and needs its own call.
      ZYLPrtFHandler(fillet)->MakeDefinitionReady();
    }
    return ZYLPrtFHandler(fillet);
  });
}

void ZYLPrtFFillet::CreateFilletStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFillet::CreateFilletStartUp");
  ZYLPrtFTraced("ERROR in ZYLPrtFFillet::CreateFilletStartUp", [&] {
    if (!ZYLPrtFBaseStartUp(iContainer, MfContextualFeature)) return;
    // A root found alone (made by CreateRootFilletStartUp) still gets the
    // three types below it; found with them, nothing is made.
    ZYLSpecObject* root = ZYLPrtFFindStartUp(iContainer, strFillet);
    // Example: with only "Fillet" and "FaceFillet" there, the test fails and the root is reused.
    // ZYLPrtFDressUpType then returns the "FaceFillet" it finds without declaring anything, and
    // makes the two others.
    if (root && ZYLPrtFFindStartUp(iContainer, strFaceFillet) && ZYLPrtFFindStartUp(iContainer, strTritangentFillet) &&
        ZYLPrtFFindStartUp(iContainer, strEdgeFillet))
      return;
    ZYLPrtTrace().TraPutLN("creation des startup de fillet");
    if (!root) {
      ZYLPrtTrace().TraPutLN("Feature RootFillet");
      // Going through the root step keeps a single definition of "Fillet". It can give an empty
      // handler, hence the test that follows.
      root = ZYLPrtFFeature(CreateRootFilletStartUp(iContainer));
    }
    if (!root) return;
    const ZYLUnicodeString brep(MfBrep);
    // Shared by the face and tritangent types. The captures by reference hold because
    // ZYLPrtFDressUpType calls the declaring function before it returns.
    const auto faces = [&](ZYLSpecObject* iStartUp) {
      ZYLPrtTrace().TraPutLN("Attributs Fsur");
      ZYLPrtFDeclare(iStartUp, strFace1, tk_specobject, ZYLPrtFInput, brep);
      ZYLPrtFDeclare(iStartUp, strFace2, tk_specobject, ZYLPrtFInput, brep);
    };
    ZYLPrtFDressUpType(iContainer, strFaceFillet, root, [&](ZYLSpecObject* iStartUp) {
      ZYLPrtTrace().TraPutLN("Feature FaceFillet");
      faces(iStartUp);
      ZYLPrtTrace().TraPutLN("Attributs Rayon");
      ZYLPrtFDeclare(iStartUp, strRadius, tk_specobject, ZYLPrtFInput);
    });
    ZYLPrtFDressUpType(iContainer, strTritangentFillet, root, [&](ZYLSpecObject* iStartUp) {
      ZYLPrtTrace().TraPutLN("Feature TritangentFillet");
      faces(iStartUp);
      ZYLPrtTrace().TraPutLN("Attributs Remove Rsur");
      ZYLPrtFDeclare(iStartUp, strRemoveFace, tk_specobject, ZYLPrtFInput, brep);
    });
    ZYLPrtFDressUpType(iContainer, strEdgeFillet, root, [&](ZYLSpecObject* iStartUp) {
      ZYLPrtTrace().TraPutLN("Feature EdgeFillet");
      ZYLPrtTrace().TraPutLN("Attributs Ribbon");
      // Typed by the common ribbon, below which the constant and variable types stand, so one list
      // serves both kinds of edge fillet.
      ZYLPrtFDeclare(iStartUp, strRibbonList, tk_list, ZYLPrtFInput, strEdgeRibbon);
      ZYLPrtTrace().TraPutLN("Attributs FilletRadiiSet");
      ZYLPrtFDeclare(iStartUp, strFilletRadiiSet, tk_list, ZYLPrtFNeutral, strFilletRadius);
      ZYLPrtTrace().TraPutLN("Attributs VarFilletValidation");
      // Declared without a default. EdgeFillet does not write it; the variable form writes 0, then
      // -99 when it is given no list.
      ZYLPrtFDeclare(iStartUp, strVarFilletValidation, tk_integer, ZYLPrtFNeutral);
    });
  });
}

void ZYLPrtFFillet::ModifyFilletStartUpR2(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFillet::ModifyFilletStartUpR2");
  ZYLPrtFTraced("ERROR in ZYLPrtFFillet::ModifyFilletStartUpR2", [&] {
    if (ZYLSpecObject* fillet = ZYLPrtFFindStartUp(iContainer, strFillet)) DeclareRelimitationMode(fillet);
  });
}

ZYLISpecObject_var ZYLPrtFFillet::CreateFillet(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iFace1,
                                               const ZYLISpecObject_var& iFace2, double iRadius,
                                               const ZYLISpecObject_var& iInsert) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFillet::CreateFillet Face");
  return ZYLPrtFTraced(CreateFilletError, [&] {
    // Declared before the feature is made, so that it can undo the feature on a way out that does
    // not reach Keep.
    ZYLPrtFCreation creation;
    ZYLSpecObject* startUp = FilletTypeStartUp(iContainer, strFaceFillet);
    ZYLPrtTrace().TraPutLN("Instanciate ");
    ZYLSpecObject* fillet = ZYLPrtFNewFeature(creation, iContainer, startUp, iInsert);
    if (!fillet) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("Valuation des attributs ");
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(fillet));
    // Without a parameter factory no parameter is made, and the fillet goes on with "Radius" not
    // valued.
    ZYLPrtFMakeParm(creation, iContainer, fillet, ZYLKeySetSolidShaping::GetKeyFaceFilletRadius(access.Get()),
                    ZYLPrtFMagnitude::Length, strRadius, FaceFilletRadiusInitial, iRadius,
                    [](ZYLIParmManipulator& ioManipulator) {
                      // The call takes both ends of the range, so the bound is passed twice. At
                      // the lower end 0.0 itself is excluded; at the upper end ZYLCkeBoundNone
                      // goes with it, so the second 0.0 limits nothing. A radius of 0.1 is thus in
                      // range.
                      ioManipulator.SetAccurateRange(FaceFilletRadiusBound, ZYLCkeBoundExclusive,
                                                     FaceFilletRadiusBound, ZYLCkeBoundNone);
                      ioManipulator.SetStep(FaceFilletRadiusStep);
                      ioManipulator.SetValue(FaceFilletRadiusInitial);
                    });
    // The handler is empty when the feature does not answer the interface, and the faces are then
    // skipped without an error. A null face is skipped too, so a fillet may come back with one
    // face or none.
    if (ZYLIFaceFillet_var faces = ZYLIFaceFillet_var(static_cast<ZYLBaseUnknown*>(fillet))) {
      if (iFace1) faces->SetFace1(iFace1);
      if (iFace2) faces->SetFace2(iFace2);
    }
    // From here on the scope no longer undoes anything, so a step that may raise belongs above
    // this line.
    creation.Keep();
    return ZYLPrtFHandler(fillet);
  });
}

ZYLISpecObject_var ZYLPrtFFillet::CreateFillet(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iFace1,
                                               const ZYLISpecObject_var& iFace2,
                                               const ZYLISpecObject_var& iRemoveFace,
                                               const ZYLISpecObject_var& iInsert) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFillet::CreateFillet Tritangent");
  return ZYLPrtFTraced(CreateFilletError, [&] {
    ZYLPrtFCreation creation;
    ZYLSpecObject* startUp = FilletTypeStartUp(iContainer, strTritangentFillet);
    ZYLPrtTrace().TraPutLN("Instanciate ");
    ZYLSpecObject* fillet = ZYLPrtFNewFeature(creation, iContainer, startUp, iInsert);
    if (!fillet) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("Valuation des attributs ");
    // No parameter is made: this form is given by its three faces alone. Each is tested by itself,
    // so a null one leaves only that attribute unset.
    if (ZYLITritangentFillet_var faces = ZYLITritangentFillet_var(static_cast<ZYLBaseUnknown*>(fillet))) {
      if (iFace1) faces->SetFace1(iFace1);
      if (iFace2) faces->SetFace2(iFace2);
      if (iRemoveFace) faces->SetRemoveFace(iRemoveFace);
    }
    creation.Keep();
    return ZYLPrtFHandler(fillet);
  });
}

ZYLISpecObject_var ZYLPrtFFillet::CreateFillet(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects,
                                               int iPropagation, double iRadius, const ZYLISpecObject_var& iInsert) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFillet::CreateFillet Edge");
  // Null and 0 stand for no kept edges. iObjects is passed on unchanged, because EdgeFillet gives
  // a null list a meaning of its own.
  return EdgeFillet(iContainer, iObjects, iPropagation, iRadius, nullptr, 0, iInsert);
}

ZYLISpecObject_var ZYLPrtFFillet::CreateFillet(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects,
                                               int iPropagation, double iRadius, const ZYLPrtFeatureList* iKeptEdges,
                                               const ZYLISpecObject_var& iInsert) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFillet::CreateFillet Edge rolling");
  // Both lists are required: a null one counts as empty.
  const ZYLPrtFeatureList none;
  // The local empty list lives until the call returns. Empty objects yield no ribbon, so the
  // radius, the propagation and the kept edges are then set nowhere, whereas the form without kept
  // edges gets one ribbon for a null list.
  return EdgeFillet(iContainer, iObjects ? iObjects : &none, iPropagation, iRadius, iKeptEdges ? iKeptEdges : &none,
                    1, iInsert);
}

// Builds the constant edge fillets for both forms. iKeptEdges is read when iKeeping is not 0 and
// must not be null then; iObjects may be null.
ZYLISpecObject_var ZYLPrtFFillet::EdgeFillet(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects,
                                             int iPropagation, double iRadius, const ZYLPrtFeatureList* iKeptEdges,
                                             int iKeeping, const ZYLISpecObject_var& iInsert) {
  return ZYLPrtFTraced(CreateFilletError, [&] {
    ZYLPrtFCreation creation;
    ZYLSpecObject* startUp = FilletTypeStartUp(iContainer, strEdgeFillet);
    ZYLPrtTrace().TraPutLN("Instanciate Fillet");
    ZYLSpecObject* fillet = ZYLPrtFNewFeature(creation, iContainer, startUp, iInsert);
    if (!fillet) return ZYLISpecObject_var();
    // The ribbons are asked of the part factory the container answers to. Raising when there is
    // none happens inside the scope, so the fillet already placed is taken away again.
    ZYLIPrtFactory_var factory(iContainer->GetImpl(0));
    if (!factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(fillet));
    ZYLISpecAttrKey* ribbons = ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get());
    // Without a list: one ribbon, without object.
    const int count = iObjects ? iObjects->Size() : 1;
    for (int i = 1; i <= count; ++i) {
      // The scope is handed over with the ribbon, as the ribbon must go with the fillet when a
      // later step or a later pass raises.
      ZYLISpecObject_var ribbon = ZYLPrtFHandler(ZYLPrtFNeeded(factory->CreateCstEdgeFilletRibbon(), creation));
      ZYLPrtFAddDescendant(fillet, ZYLPrtFFeature(ribbon));
      ZYLPrtTrace().TraPutLN("Valuation des attributs du ribbon");
      // Only the first ribbon gets the radius and the kept edges. With three objects, ribbons 2
      // and 3 receive just their object and the propagation.
      if (i == 1)
        if (ZYLIPrtCstEdgeRibbon_var constant = ZYLIPrtCstEdgeRibbon_var(ribbon.Get())) constant->ModifyRadius(iRadius);
      ZYLIPrtEdgeRibbon_var edges(ribbon.Get());
      // ModifyObject takes a list, so the one object is wrapped. The ribbon made for a null list
      // skips this but still gets the propagation.
      if (edges && iObjects) edges->ModifyObject(OneObject((*iObjects)[i]));
      if (edges) edges->ModifyPropagation(iPropagation);
      if (i == 1 && iKeeping) {
        ZYLISpecAttrAccess_var ribbonAccess(ribbon.Get());
        ZYLISpecAttrKey* kept = ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonKeepEdgeList(ribbonAccess.Get());
        for (int k = 1; k <= iKeptEdges->Size(); ++k) {
          // Setting a feature on a list attribute adds an element, so the kept edges stand in the
          // order given.
          ribbonAccess->SetSpecObject(kept, (*iKeptEdges)[k].Get());
          ZYLPrtFAggregateBRep(ZYLPrtFFeature(ribbon), (*iKeptEdges)[k]);
        }
      }
      ZYLPrtTrace().TraPutLN("Valuation des attributs du fillet");
      // One element is added in each pass, so "RibbonList" follows the order of iObjects.
      access->SetSpecObject(ribbons, ribbon.Get());
    }
    creation.Keep();
    return ZYLPrtFHandler(fillet);
  });
}

ZYLISpecObject_var ZYLPrtFFillet::CreateFillet(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects,
                                               int iPropagation, int iVariation, const ZYLISpecObject_var& iInsert) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFFillet::CreateFillet Edge Variable ");
  return ZYLPrtFTraced(CreateFilletError, [&] {
    ZYLPrtFCreation creation;
    ZYLSpecObject* startUp = FilletTypeStartUp(iContainer, strEdgeFillet);
    ZYLPrtTrace().TraPutLN("Instanciate Fillet");
    // Validated before the procedural view places it.
    ZYLSpecObject* fillet = ZYLPrtFNewFeature(creation, iContainer, startUp, iInsert, [](ZYLSpecObject* iFillet) {
      ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFillet));
      access->SetInteger(ZYLKeySetSolidShaping::GetKeyEdgeFilletVarFilletValidation(access.Get()), VarFilletValidated);
    });
    if (!fillet) return ZYLISpecObject_var();
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(fillet));
    ZYLISpecAttrKey* validation = ZYLKeySetSolidShaping::GetKeyEdgeFilletVarFilletValidation(access.Get());
    ZYLISpecAttrKey* ribbons = ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get());
    ZYLPrtTrace().TraPutLN("Valuation des attributs du fillet");
    // What the fillet's own operations make is the creation's too.
    auto ribbonsMade = [&] {
      // Called straight after the operation that fills "RibbonList" and before the ribbons are
      // valued, so that an error while valuing them removes them too.
      for (int i = 1; i <= access->GetListSize(ribbons); ++i)
        creation.Made(ZYLPrtFFeature(access->GetSpecObject(ribbons, i)));
    };
    // Null and empty differ here: an empty list is still handed to the fillet and leaves the
    // validation at 0, while null takes the other branch and ends at -99.
    if (iObjects) {
      if (ZYLIEdgeFillet_var edges = ZYLIEdgeFillet_var(static_cast<ZYLBaseUnknown*>(fillet))) {
        edges->AddObject(*iObjects);
        ribbonsMade();
      }
      // Runs over the ribbons the fillet holds and not over iObjects, since AddObject decides how
      // the objects are spread. A ribbon that does not answer the variable interface gets the
      // propagation only.
      for (int i = 1; i <= access->GetListSize(ribbons); ++i) {
        ZYLISpecObject_var ribbon = access->GetSpecObject(ribbons, i);
        if (ZYLIPrtEdgeRibbon_var edge = ZYLIPrtEdgeRibbon_var(ribbon.Get())) edge->ModifyPropagation(iPropagation);
        if (ZYLIPrtVarEdgeRibbon_var variable = ZYLIPrtVarEdgeRibbon_var(ribbon.Get()))
          variable->ModifyVariation(iVariation);
      }
    } else {
      ZYLPrtTrace().TraPutLN("Creation d'un ruban vide fillet variable");
      // Receives the new ribbon from AddVariableEdgeFilletRibbon; it stays empty when the fillet
      // does not answer that interface.
      ZYLISpecObject_var ribbon;
      if (ZYLIPrtVariableEdgeFillet_var variable =
              ZYLIPrtVariableEdgeFillet_var(static_cast<ZYLBaseUnknown*>(fillet))) {
        variable->AddVariableEdgeFilletRibbon(ribbon);
        ribbonsMade();
      }
      // Replaces the 0 written before the fillet was placed, whether or not a ribbon could be
      // added.
      access->SetInteger(validation, VarFilletWithoutObjects);
      if (ZYLIPrtEdgeRibbon_var edge = ZYLIPrtEdgeRibbon_var(ribbon.Get())) edge->ModifyPropagation(iPropagation);
      if (ZYLIPrtVarEdgeRibbon_var variation = ZYLIPrtVarEdgeRibbon_var(ribbon.Get()))
        variation->ModifyVariation(iVariation);
    }
    creation.Keep();
    return ZYLPrtFHandler(fillet);
  });
}
