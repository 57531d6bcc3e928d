/*
 * Creates the boolean and trim features of a part and the startups they are instantiated from; no
 * geometry is computed here. A creation keeps one order: find or define the startup, instantiate
 * it, reference the second operand, insert the instance in the procedural view, make it current,
 * and only then keep it. The four kinds differ just in the type name they pass to
 * CreateBooleanOperation, while the trim also fills its face lists after the placement. The
 * container is found anew on each call, and ZYLPrtFCreation guards the new instance until Keep.
 */
#include "ZYLPrtBooleanFactory.h"

#include <string>

#include "PrtBooleanNames.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIModelEvents.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtBooleanFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtBooleanFactory, ZYLPrtBooleanFactory);
ZYLImplementClass(ZYLPrtTrimFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtTrimFactory, ZYLPrtTrimFactory);

namespace {

// Lives at file scope because the trim's attribute descriptions hold its address, not a copy.
const ZYLUnicodeString BRepTypeName(MfBrep);
constexpr const char* FactorySource = "SolidShapingFeature\\PRTBOOLEAN.m\\src\\ZYLPrtBooleanFactory";

void Trace(const std::string& iLine) { ZYLPrtTrace().TraPutLN(iLine.c_str()); }

// The feature container an object stands for: itself, the object it
// extends, or the container it plugs.
ZYLFeatContainer* ContainerOf(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  // A container given directly is answered first, without asking for an implementation; a factory,
  // being a data extension, takes the GetImpl way below.
  if (auto* container = dynamic_cast<ZYLFeatContainer*>(iObject)) return container;
  ZYLBaseUnknown* implementation = iObject->GetImpl(0);
  if (auto* container = dynamic_cast<ZYLFeatContainer*>(implementation)) return container;
  ZYLIFeatPlug_var plug(implementation);
  return plug ? plug->GetFeatContainer() : nullptr;
}

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

// The feature after which a new one goes: a body's last feature, else the
// first operand itself (none for none).
ZYLISpecObject_var DestinationOf(const ZYLISpecObject_var& iFirst) {
  if (!iFirst) {
    Trace("First_operand nul");
    return ZYLISpecObject_var();
  }
  // A body whose last feature is Pad.2 gives Pad.2; Pad.1 given itself stays Pad.1, even when
  // Pad.2 follows it.
  if (iFirst->IsSubTypeOf(MfTool)) {
    Trace("First_operand est un tool");
    ZYLIMechanicalTool_var tool(iFirst.Get());
    return tool ? ZYLPrtFHandler(tool->GetLastFeature()) : ZYLISpecObject_var();
  }
  return iFirst;
}

// Makes "SecondOperand" reference the second operand's result attribute.
void ReferenceSecond(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iSecond) {
  ZYLSpecObject* second = ZYLPrtFFeature(iSecond);
  if (!second) return;
  // The result attribute exists once it has been asked for.
  if (!ZYLMfToolResultOUT(second)) {
    ZYLISpecObject_var result;
    if (ZYLIShapeInOutAccess_var inOut = ZYLIShapeInOutAccess_var(iSecond.Get())) inOut->GetResultOUT(result);
  }
  // The value is a reference to the operand's MaResultOUT attribute rather than to the operand
  // itself; ZYLPrtOperationExt::GetTool reads the owner back from that reference. iFeature has to
  // answer ZYLISpecAttrAccess, since the handler is used without a test.
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  access->SetSpecAttribute(PrtOpe2.ConvertToChar(), iSecond.Get(), MaResultOUT);
}

// Places the new feature after the destination, makes it current and
// connects it to the second operand.
void Place(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iDestination, const ZYLISpecObject_var& iSecond,
           const char* iNotATool) {
  // A view, a part or a model events interface that is not answered skips its own step, and the
  // rest still runs. iFeature itself must not be null.
  ZYLISpecObject_var feature = ZYLPrtFHandler(iFeature);
  Trace("Destination " + NameOf(iDestination));
  if (ZYLIPrtProceduralView_var view = ZYLIPrtProceduralView_var(feature.Get())) view->InsertInProceduralView(iDestination);
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()));
  if (ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var()) prtPart->SetCurrentFeature(iFeature);
  // A lump removal has no second operand, so there is nothing to connect to; the placement above
  // is already done.
  if (!iSecond) return;
  // A second operand that is not a body is only traced and gets connected all the same.
  if (!iSecond->IsSubTypeOf(MfTool)) Trace(iNotATool);
  if (ZYLIModelEvents_var events = ZYLIModelEvents_var(feature.Get())) events->ConnectTo(iSecond.Get());
}

}  // namespace

ZYLFeatContainer* ZYLPrtBooleanFactory::Container() const {
  return ContainerOf(const_cast<ZYLPrtBooleanFactory*>(this));
}

ZYLISpecObject_var ZYLPrtBooleanFactory::CreateStartUpBooleanOperation(ZYLBaseUnknown* iContainer) {
  Trace("ZYLPrtBooleanFactory::CreateStartUpBooleanOperation");
  ZYLFeatContainer* container = ContainerOf(iContainer);
  if (!container) return ZYLISpecObject_var();
  // Asked for before the search, so the form feature's startup is requested even when the boolean
  // one exists; a null answer matters only if the boolean one has to be defined.
  ZYLSpecObject* form = ZYLPrtFBaseStartUp(container, MfFormFeature);
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(container, PrtBooleanOperation)) return ZYLPrtFHandler(found);
  if (!form) return ZYLISpecObject_var();
  // The four kinds declare no attributes of their own, so the second operand that ReferenceSecond
  // sets on them comes from this definition.
  return ZYLPrtFHandler(
      ZYLPrtFDefine(container, PrtBooleanOperation, form, {{&PrtOpe2, tk_specobject, ZYLPrtFInput}}));
}

// Shared by the four kinds: the common parent startup is secured first, then the kind's own is
// searched and, if missing, defined below the parent. A second call on the same container
// therefore finds the first one's startup instead of defining another.
ZYLISpecObject_var ZYLPrtBooleanFactory::KindStartUp(ZYLBaseUnknown* iContainer, const ZYLUnicodeString& iType) {
  Trace(std::string(" Adresse du proto ") + iType.ConvertToChar());
  ZYLFeatContainer* container = ContainerOf(iContainer);
  if (!container) return ZYLISpecObject_var();
  ZYLSpecObject* boolean = ZYLPrtFFindStartUp(container, PrtBooleanOperation);
  if (!boolean) boolean = ZYLPrtFFeature(CreateStartUpBooleanOperation(iContainer));
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(container, iType)) return ZYLPrtFHandler(found);
  if (!boolean) return ZYLISpecObject_var();
  return ZYLPrtFHandler(ZYLPrtFDefine(container, iType, boolean, {}));
}

ZYLISpecObject_var ZYLPrtBooleanFactory::CreateStartUpAdd(ZYLBaseUnknown* iContainer) {
  Trace("ZYLPrtBooleanFactory::CreateStartUpAdd");
  return KindStartUp(iContainer, PrtAdd);
}
ZYLISpecObject_var ZYLPrtBooleanFactory::CreateStartUpRemove(ZYLBaseUnknown* iContainer) {
  Trace("ZYLPrtBooleanFactory::CreateStartUpRemove");
  return KindStartUp(iContainer, PrtRemove);
}
ZYLISpecObject_var ZYLPrtBooleanFactory::CreateStartUpIntersect(ZYLBaseUnknown* iContainer) {
  Trace("ZYLPrtBooleanFactory::CreateStartUpIntersect");
  return KindStartUp(iContainer, PrtIntersect);
}
ZYLISpecObject_var ZYLPrtBooleanFactory::CreateStartUpAssemble(ZYLBaseUnknown* iContainer) {
  Trace("ZYLPrtBooleanFactory::CreateStartUpAssemble");
  return KindStartUp(iContainer, PrtAssemble);
}

ZYLISpecObject_var ZYLPrtBooleanFactory::CreateAdd(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) {
  Trace("ZYLPrtBooleanFactory::CreateAdd");
  Trace(" ===== CreateAdd : Update de l operation booleeenne   ===== ");
  return CreateBooleanOperation(iFirst, iSecond, PrtAdd);
}
ZYLISpecObject_var ZYLPrtBooleanFactory::CreateRemove(const ZYLISpecObject_var& iFirst,
                                                      const ZYLISpecObject_var& iSecond) {
  Trace("ZYLPrtBooleanFactory::CreateRemove");
  return CreateBooleanOperation(iFirst, iSecond, PrtRemove);
}
ZYLISpecObject_var ZYLPrtBooleanFactory::CreateIntersect(const ZYLISpecObject_var& iFirst,
                                                         const ZYLISpecObject_var& iSecond) {
  Trace("ZYLPrtBooleanFactory::CreateIntersect");
  return CreateBooleanOperation(iFirst, iSecond, PrtIntersect);
}
ZYLISpecObject_var ZYLPrtBooleanFactory::CreateAssemble(const ZYLISpecObject_var& iFirst,
                                                        const ZYLISpecObject_var& iSecond) {
  Trace("ZYLPrtBooleanFactory::CreateAssemble");
  return CreateBooleanOperation(iFirst, iSecond, PrtAssemble);
}

// Only the second operand is required: an unset first operand gives an unset destination, and the
// feature is still instantiated. With a body ending in Pad.2 as first operand and Body.2 as
// second, the new feature goes after Pad.2 and references the result of Body.2.
ZYLISpecObject_var ZYLPrtBooleanFactory::CreateBooleanOperation(const ZYLISpecObject_var& iFirst,
                                                                const ZYLISpecObject_var& iSecond,
                                                                const ZYLUnicodeString& iType) {
  Trace("ZYLPrtBooleanFactory::CreateBooleanOperation");
  Trace(" Nom du premier operande :" + NameOf(iFirst));
  Trace(" Nom du second  operande :" + NameOf(iSecond));
  ZYLFeatContainer* container = Container();
  // Nothing to combine with: nothing is made.
  if (!container || !iSecond) return ZYLISpecObject_var();
  ZYLBaseUnknown* self = static_cast<ZYLBaseUnknown*>(container);
  ZYLISpecObject_var startup = ZYLPrtFHandler(ZYLPrtFFindStartUp(container, iType));
  if (!startup) {
    // Only the four known kinds are defined on demand. Another type, PrtTrim for instance, gets
    // through only if its startup is already in the container; otherwise the raise below ends the
    // call before anything is instantiated.
    if (iType == PrtAdd || iType == PrtRemove || iType == PrtIntersect || iType == PrtAssemble)
      startup = KindStartUp(self, iType);
    else
      ZYLRaise(new ZYLMfErrNotYetImplemented(ZYLMfErrNotYetImplemented::NotYet1), FactorySource, __LINE__);
  }
  if (!startup) return ZYLISpecObject_var();
  ZYLPrtFCreation creation;
  ZYLSpecObject* feature = ZYLPrtFInstanciate(ZYLPrtFFeature(startup), container);
  if (!feature) return ZYLISpecObject_var();
  // Begin comes after the null test, so the returns above have nothing to undo; from here to Keep
  // an exception makes the guard remove the instance.
  creation.Begin(feature, 1);
  ReferenceSecond(feature, iSecond);
  Trace(" Adresse de hSec (OK=1)");
  Place(feature, DestinationOf(iFirst), iSecond,
        " ZYLPrtBooleanFactory::CreateBooleanOperation : second operand is not a tool !! ");
  creation.Keep();
  return ZYLPrtFHandler(feature);
}

ZYLISpecObject_var ZYLPrtTrimFactory::CreateStartUpTrim(ZYLBaseUnknown* iContainer) {
  Trace("ZYLPrtTrimFactory::CreateStartUpTrim");
  try {
    ZYLFeatContainer* container = ContainerOf(iContainer);
    if (!container) return ZYLISpecObject_var();
    ZYLSpecObject* boolean = ZYLPrtFFindStartUp(container, PrtBooleanOperation);
    if (!boolean) boolean = ZYLPrtFFeature(CreateStartUpBooleanOperation(iContainer));
    if (ZYLSpecObject* found = ZYLPrtFFindStartUp(container, PrtTrim)) return ZYLPrtFHandler(found);
    if (!boolean) return ZYLISpecObject_var();
    Trace("creation du startup de Trim");
    // Two lists stand alone and four form two pairs matched by position. GetFacesToTrim and
    // GetAdjFacesToTrim read them back under these same names, so a list added here has no effect
    // on the build until RunTrim reads it.
    return ZYLPrtFHandler(ZYLPrtFDefine(container, PrtTrim, boolean,
                                        {{&PrtOpe2, tk_specobject, ZYLPrtFInput},
                                         {&PrtRemoveFaces, tk_list, ZYLPrtFInput, &BRepTypeName},
                                         {&PrtKeepFaces, tk_list, ZYLPrtFInput, &BRepTypeName},
                                         {&PrtRemoveByAdjacentFaces, tk_list, ZYLPrtFInput, &BRepTypeName},
                                         {&PrtAdjacentForRemoveFaces, tk_list, ZYLPrtFInput, &BRepTypeName},
                                         {&PrtKeepByAdjacentFaces, tk_list, ZYLPrtFInput, &BRepTypeName},
                                         {&PrtAdjacentForKeepFaces, tk_list, ZYLPrtFInput, &BRepTypeName}}));
  } catch (const ZYLErrorException&) {
    Trace("ERROR in ZYLPrtTrimFactory::CreateStartUpTrim");
    throw;
  }
}

// The two plain face lists and the two pairs end up in list attributes that RunTrim reads when the
// feature is built. iRemove and iKeep are references and may be empty; the four pointers may be
// null.
ZYLISpecObject_var ZYLPrtTrimFactory::CreateTrim2(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond,
                                                  const ZYLPrtSpecList& iRemove, const ZYLPrtSpecList& iKeep,
                                                  const ZYLPrtSpecList* iRemoveByAdjacent,
                                                  const ZYLPrtSpecList* iAdjacentForRemove,
                                                  const ZYLPrtSpecList* iKeepByAdjacent,
                                                  const ZYLPrtSpecList* iAdjacentForKeep) {
  Trace("ZYLPrtTrimFactory::CreateTrim2");
  try {
    ZYLFeatContainer* container = Container();
    if (!container || !iFirst) return ZYLISpecObject_var();
    ZYLISpecObject_var second = iSecond;
    if (second && second->IsSubTypeOf(MfTool)) {
      ZYLIMechanicalTool_var tool(second.Get());
      // Example: with Pad.1 as first operand and Body.2, whose last feature is Pad.1, as second,
      // both name the same solid. The second is dropped and its attribute stays unset, so that the
      // trim has one body, the case in which RunTrim calls RemoveLump.
      if (tool && tool->GetLastFeature() == iFirst->GetSpecObject()) {
        Trace("Cas Remove_Lump");
        // Only the local copy is cleared, so the steps below must use second and not iSecond.
        second = ZYLISpecObject_var();
      }
    }
    ZYLISpecObject_var startup = ZYLPrtFHandler(ZYLPrtFFindStartUp(container, PrtTrim));
    if (!startup) startup = CreateStartUpTrim(static_cast<ZYLBaseUnknown*>(container));
    if (!startup) return ZYLISpecObject_var();
    Trace("Instanciate Trim");
    ZYLPrtFCreation creation;
    ZYLSpecObject* trim = ZYLPrtFInstanciate(ZYLPrtFFeature(startup), container);
    if (!trim) return ZYLISpecObject_var();
    creation.Begin(trim, 1);
    Trace("Valuation des attributs");
    if (second)
      ReferenceSecond(trim, second);
    else
      Trace("Cas du Remove Lump");
    Trace("L'instance de Trim devient courant");
    Place(trim, DestinationOf(iFirst), second, "ZYLPrtTrimFactory::CreateTrim : second operand is not a tool !!");
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(trim));
    // Without the descendants interface the lists are still filled and no child is added.
    ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(trim));
    // Null entries are kept so that the pairs stay aligned.
    auto append = [&](const ZYLUnicodeString& iList, const ZYLISpecObject_var& iElement) {
      // Position 0 adds at the end of the list, so the order of the calls is the order of the
      // entries.
      access->SetSpecObject(iList.ConvertToChar(), iElement.Get(), 0);
      // Only an element that is itself a B-rep feature becomes a child of the trim; others are
      // just referenced.
      if (iElement && descendants && ZYLIMfBRep_var(iElement.Get())) descendants->AddChild(iElement);
    };
    Trace("Valuation des faces a retirer");
    for (int i = 1; i <= iRemove.Size(); ++i) append(PrtRemoveFaces, iRemove[i]);
    Trace("Valuation des faces a garder");
    for (int i = 1; i <= iKeep.Size(); ++i) append(PrtKeepFaces, iKeep[i]);
    auto pairs = [&](const ZYLPrtSpecList* iFaces, const ZYLPrtSpecList* iAdjacent, const ZYLUnicodeString& iFirstList,
                     const ZYLUnicodeString& iSecondList) {
      if (!iFaces) return;
      // The first list sets the length. Faces F1, F2 with the single adjacent A1 give F1, F2 and
      // A1, null; with one face and two adjacents, the second adjacent is left out.
      for (int i = 1; i <= iFaces->Size(); ++i) {
        append(iFirstList, (*iFaces)[i]);
        append(iSecondList, iAdjacent && i <= iAdjacent->Size() ? (*iAdjacent)[i] : ZYLISpecObject_var());
      }
    };
    Trace("Valuation des couples face a retirer + face adjacente");
    pairs(iRemoveByAdjacent, iAdjacentForRemove, PrtRemoveByAdjacentFaces, PrtAdjacentForRemoveFaces);
    Trace("Valuation des couples face a garder + face de split");
    pairs(iKeepByAdjacent, iAdjacentForKeep, PrtKeepByAdjacentFaces, PrtAdjacentForKeepFaces);
    // Kept only once the lists are filled: an error in any append above takes the whole trim out
    // again.
    creation.Keep();
    return ZYLPrtFHandler(trim);
  } catch (const ZYLErrorException&) {
    Trace("ERROR ZYLPrtTrimFactory::CreateTrim2 ");
    throw;
  }
}
