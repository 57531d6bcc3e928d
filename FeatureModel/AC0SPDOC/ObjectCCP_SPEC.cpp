/*
 * Gives single features, ordinary and compact, their part in copy, paste, link and cut, while the
 * container's extension drives the whole operation. The boundary methods add the feature to the
 * caller's list, Create makes its copy and records the pair, and Update re-points that copy's
 * links through the same table. This table is the state the features of one paste share: for
 * break-link copies, the source container must be paired and a reference of the same container
 * copied before its instances. ZYLSpecMapComponents pairs components created along with their
 * father, so that they are not created twice.
 */
#include "ObjectCCP_SPEC.h"

#include "ImplementationCCP_SPEC.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLILinkableObject.h"
#include "ZYLISearchObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecCCPServices.h"
#include "ZYLSpecChangeReference.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecLocalCopies.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecTraces.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

// The compact extension is built on the ordinary one: where it defines nothing of its own, as for
// BoundaryExtract, Link and Remove, compact features run the ordinary code.
ZYLImplementClass(ObjectCCP_SPEC, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSpecRoot", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLICutAndPastable, ObjectCCP_SPEC);
ZYLImplementClass(ObjectCCP_EARLYSPEC, ObjectCCP_SPEC, ZYLDataExtension, "ZYLEarlySpecAttr", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLICutAndPastable, ObjectCCP_EARLYSPEC);

namespace {
constexpr const char* kBrokenType = "ZYLSpecObject_Broken";
constexpr const char* kAmpersands = "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&\n";

ZYLTrace& ErrorTrace() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

// A startup type name not used yet for iContainer: the type, then type#1,
// type#2 and so on.
ZYLUnicodeString FreeTypeName(const ZYLUnicodeString& iType, ZYLFeatContainer* iContainer) {
  // The number is put behind the original type each time, not behind the last candidate: with
  // "Pad" and "Pad#1" taken the answer is "Pad#2", not "Pad#1#1". The loop ends at the first name
  // for which FindStartUp finds nothing.
  std::string candidate = iType.Std();
  int number = 0;
  for (;;) {
    ZYLBaseUnknown_var found(FindStartUp("ZYLISpecObject", ZYLUnicodeString(), ZYLUnicodeString(candidate.c_str()),
                                         iContainer),
                             ZYLAdopt);
    if (!found) return ZYLUnicodeString(candidate.c_str());
    candidate = iType.Std() + "#" + std::to_string(++number);
  }
}

// Copies into iCopy the values iSource holds itself, components left out.
void CopyOwnValues(ZYLSpecObject* iSource, ZYLSpecObject* iCopy) {
  ZYLListPtrZYLSpecAttribute keys;
  // Only values the source holds itself are taken; what it inherits reaches the copy through the
  // reference it is instantiated from. Components are skipped because in a break-link paste they
  // are features with copies of their own.
  iSource->ListAttrKeysModified(keys);
  for (ZYLSpecAttribute* key : keys) {
    ZYLSpecValRoot* value = key ? iSource->GetOwnValRoot(key) : nullptr;
    if (!value || value->IsComponent() || key->GetType() == tk_component) continue;
    if (!iSource->TestAttributeValue(key)) continue;  // declared, never set
    iCopy->CopyValue(iSource, key);
  }
}

// Stores the code if the caller asked for one. ZYLSpecMapComponents uses 1 for a component
// attribute missing on the copy, 2 for lists of different size and 3 for a component already
// paired with another copy.
int Counted(int* ioError, int iCode) {
  if (ioError) *ioError = iCode;
  return iCode;
}
}  // namespace

ObjectCCP_SPEC::ObjectCCP_SPEC() = default;
ObjectCCP_SPEC::~ObjectCCP_SPEC() = default;

ZYLSpecObject* ObjectCCP_SPEC::Feature() const { return ZYLSpecCcpFeatureOf(GetImpl(0)); }

// A feature offers no formats of its own. The container's lists decide whether an operation may
// run, and the container then calls the feature with the format already chosen.
ZYLListPtrZYLFormat ObjectCCP_SPEC::ListExtractFormats() { return ZYLListPtrZYLFormat(); }
ZYLListPtrZYLFormat ObjectCCP_SPEC::ListPasteFormats() { return ZYLListPtrZYLFormat(); }
ZYLListPtrZYLFormat ObjectCCP_SPEC::ListLinkFormats() { return ZYLListPtrZYLFormat(); }
ZYLListPtrZYLFormat ObjectCCP_SPEC::ListRemoveFormats() { return ZYLListPtrZYLFormat(); }

// Extracting and pasting as a whole belong to the container; a feature answers both with an empty
// result.
ZYLBaseUnknown_var ObjectCCP_SPEC::Extract(ZYLListValZYLBaseUnknown_var&, const ZYLFormat*) {
  return ZYLBaseUnknown_var();
}

ZYLListValZYLBaseUnknown_var ObjectCCP_SPEC::Paste(ZYLListValZYLBaseUnknown_var&, ZYLListValZYLBaseUnknown_var*,
                                                   const ZYLFormat*) {
  ZYLSpecCcpDebug("Paste_ObjectSpec=%d \n", 0);
  return ZYLListValZYLBaseUnknown_var();
}

// The first object that leads to a feature with a container decides. An object that is no feature
// itself is asked through ZYLSearchForInterface. With no list, or none that leads to a container,
// the container of the extended feature is the answer.
ZYLIContainer_var ObjectCCP_SPEC::FromContainer(const ZYLListValZYLBaseUnknown_var* iObjects) {
  if (iObjects) {
    for (const ZYLBaseUnknown_var& object : *iObjects) {
      ZYLSpecObject* feature = ZYLSpecCcpFeatureOf(object.Get());
      if (!feature) {
        ZYLBaseUnknown_var found(ZYLSearchForInterface(object.Get(), IID_ZYLISpecObject), ZYLAdopt);
        feature = ZYLSpecCcpFeatureOf(found.Get());
        if (feature) ZYLSpecCcpDebug("SpecBoundaryConvert: Have retreive a container by ZYLISearchObject\n");
      }
      if (feature && feature->GetFeatContainer())
        return ZYLIContainer_var(ZYLSpecCcpContainerObject(feature).Get());
    }
  }
  return ZYLIContainer_var(ZYLSpecCcpContainerObject(Feature()).Get());
}

// Finds the target through the container pair that the container's Create puts into the table.
// Without such a pair the feature's own container is used, so the copy lands beside its source.
ZYLBaseUnknown_var ObjectCCP_SPEC::TargetContainer(ZYLBaseUnknown_Associations& iTable, int& oInClipboard) {
  const ZYLBaseUnknown_var own = ZYLSpecCcpContainerObject(Feature());
  ZYLBaseUnknown_var target = own ? iTable.IsAssociatedTo(own) : ZYLBaseUnknown_var();
  if (!target) target = own;
  oInClipboard = ZYLSpecIsClipSource(ZYLIContainer_var(target.Get()));
  return target;
}

int ObjectCCP_SPEC::BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                    const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat* iFormat) {
  ZYLSpecObject* feature = Feature();
  int result = 1;
  // In this mode the feature is appended as it stands, without a test for duplicates or ancestors;
  // keeping the boundary free of them is up to the caller.
  if (!ZYLSpecCcpOldBoundary()) {
    if (!feature) return 0;
    ioBoundary.Append(ZYLBaseUnknown_var(feature));
    ZYLSpecCcpDebug("BoundaryExtract_ObjectSpec, Adding %s into Boundary\n", feature->GetName().ConvertToChar());
  } else if (!iObjects) {
    if (!feature) {
      ZYLSpecCcpDebug("*** BoundaryExtract_ObjectSpec: cannot create outside of Paste formats!!!\n");
      return 0;
    }
    // The relative reference format needs something to link to, so a feature that is not linkable
    // refuses it.
    if (ZYLFormatMatches(iFormat, ZYLSpecLinkFormat) && !ZYLILinkableObject_var(feature)) return 0;
    // A feature that is already covered, by itself or by an ancestor, is not appended but still
    // answers 1, because it will be copied all the same.
    if (!ZYLBaseUnknown_Locate(ioBoundary, ZYLBaseUnknown_var(feature)) &&
        !ZYLSpecHasAncestorInBoundary(feature, &ioBoundary)) {
      ioBoundary.Append(ZYLBaseUnknown_var(feature));
      ZYLSpecCcpDebug("BoundaryExtract_ObjectSpec, Adding %s into Boundary\n", ZYLSpecCcpName(feature).c_str());
    }
  } else {
    // With an object list the feature adds itself when it is not among those objects and answers
    // 0, so here the list and not the result carries the information.
    if (feature && !ZYLBaseUnknown_Locate(*iObjects, ZYLBaseUnknown_var(feature)))
      ioBoundary.Append(ZYLBaseUnknown_var(feature));
    result = 0;
  }
  ZYLSpecCcpDebug("BoundaryExtract_ObjectSpec=%d\n", result);
  return result;
}

void ObjectCCP_SPEC::ReportCreation(const char* iClass, ZYLSpecObject* iSource, ZYLSpecObject* iCopy,
                                    const ZYLFormat* iFormat, int iInClipboard) {
  // Building the report walks the reference chain, so it is skipped altogether unless debugging is
  // on.
  if (!ZYLSpecCcpDebugLevel()) return;
  ZYLTrace& trace = ErrorTrace();
  trace.TraPrint(1, "&&&&&&&&&&&&&&&&& Compte-rendu %s::Create sur %s &&&&&&&&&&&&&&&& \n", iClass,
                 ZYLSpecCcpName(iSource).c_str());
  trace.TraPrint(1, "-> Creating Object with format : %s \n", ZYLFormatName(iFormat));
  if (iCopy) {
    trace.TraPrint(1, "-> You've just created the spec : %s \n", ZYLSpecCcpName(iCopy).c_str());
    trace.TraPut(1, iInClipboard ? "-> it goes in the clipboard \n" : "-> it goes to the target \n");
    trace.TraPut(1, "-> Inst/Ref Graph : \n");
    ReportChain(iCopy);
  } else {
    trace.TraPut(1, "-> No object has been created \n");
  }
  trace.TraPut(1, kAmpersands);
}

void ObjectCCP_SPEC::ReportChain(ZYLSpecObject* iCopy) {
  // Climbs from the copy to the feature that has no reference. For a copy C of a reference R that
  // is itself an instance of S, it prints "R <--- C" and then "S <--- R".
  for (ZYLSpecObject* instance = iCopy; instance && instance->GetReferencePtr(); instance = instance->GetReferencePtr())
    ErrorTrace().TraPrint(1, "%s <--- %s\n", ZYLSpecCcpName(instance->GetReferencePtr()).c_str(),
                          ZYLSpecCcpName(instance).c_str());
}

void ObjectCCP_EARLYSPEC::ReportCompactCreation(ZYLSpecObject* iSource, ZYLSpecObject* iCopy,
                                                const ZYLFormat* iFormat, int iInClipboard) {
  if (!ZYLSpecCcpDebugLevel()) return;
  ZYLTrace& trace = ErrorTrace();
  auto line = [&](const std::string& iText) { trace.TraPut(1, (iText + "\n").c_str()); };
  // The source name is left empty for a null source, so the report can be written in that case
  // too.
  const std::string source = iSource ? iSource->GetName().ConvertToChar() : "";
  line("&&&&&&&&&&&&&&&&& Compte-rendu ObjectCCP_EARLYSPEC::Create sur " + source + " &&&&&&&&&&&&&&&&");
  trace.TraPrint(1, "-> Creating Object with format : %s\n", ZYLFormatName(iFormat));
  if (iCopy) {
    const std::string copy = iCopy->GetName().ConvertToChar();
    line("-> You've just created the spec : " + copy);
    line("-> " + copy + (iInClipboard ? " goes in the clipboard" : " goes to the target"));
    line("-> Inst/Ref Graph : ");
    ReportChain(iCopy);
    line("");
  } else {
    line("-> No object has been created ");
  }
  trace.TraPut(1, kAmpersands);
}

// Works on the whole table, not just on the pair added last. With iFeaturesOnly, slots whose
// source is not a feature, such as a pair of containers, are left alone.
void ObjectCCP_SPEC::CopyProperties(ZYLBaseUnknown_Associations& ioTable, int iFeaturesOnly) {
  for (int slot = ioTable.Size(); slot >= 1; --slot) {
    const ZYLBaseUnknown_var source = ioTable.WasAssociatedTo(slot);
    if (iFeaturesOnly && !ZYLSpecCcpFeatureOf(source.Get())) continue;
    ZYLIProperty_var from(source.Get());
    ZYLIProperty_var to(ioTable.IsAssociatedTo(slot).Get());
    if (from && to) to->define_properties(from->get_all_properties());
  }
}

// Makes an independent copy in two steps: first an empty feature of the right kind, a new startup
// or an instance, then the values the source holds itself. Links still lead to the source's side
// afterwards; the container's Update redirects them once the pairs are complete.
int ObjectCCP_SPEC::CreateBreakLink(ZYLBaseUnknown_Associations& ioTable) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return 0;
  ZYLSpecCcpDebug(" ObjectCCP_SPEC::Create for : %s\n", feature->GetName().ConvertToChar());
  const ZYLBaseUnknown_var own = ZYLSpecCcpContainerObject(feature);
  // Unlike TargetContainer there is no fallback to the feature's own container: without a
  // container pair the copy is refused.
  ZYLFeatContainer* target = ZYLSpecFeatContainerOf(own ? ioTable.IsAssociatedTo(own).Get() : nullptr);
  if (!target) {
    ErrorTrace().TraPrint(1, "#ObjectCCP_SPEC::Create# Target cont not found ! (src=[%s], cont=[%s])\n",
                          feature->IsA(), own ? own->GetImpl(0)->IsA() : "");
    return 0;
  }
  auto* literal = dynamic_cast<ZYLSpecLiteral*>(feature);
  ZYLSpecObject* copy = nullptr;
  // A startup is recognised by being its own startup. Anything else is an instance and goes
  // through its reference below.
  if (feature->GetStartUpPtr() == feature) {
    if (literal) {
      // A literal startup gets no new startup: an instance without data,
      // given the literal's local data below.
      copy = feature->InstanciateWithoutData(ZYLUnicodeString(), target, 0);
    } else {
      // The type name must be free in the target. When "Pad" already exists there, as in a paste
      // back into the same container, the new startup gets the type "Pad#1".
      const ZYLUnicodeString type = FreeTypeName(feature->GetTypeName(), target);
      // 1: neither the supertype's components nor its relatives are copied.
      copy = ZYLSpecObject::CreateStartUp(feature->GetName(), type, target, feature->GetSuperTypePtr(), 1);
      if (copy) {
        // Just the attributes the startup declares itself are added; those of the supertype come
        // with the supertype passed to CreateStartUp.
        for (ZYLSpecAttribute* attribute : feature->GetOwnAttributes())
          if (attribute) copy->AddAttribute(attribute, 1);
        ZYLSpecCcpDebug("creating StartUp: %s \n", copy->GetName().ConvertToChar());
      }
    }
  } else {
    ZYLSpecObject* reference = feature->GetReference();
    ZYLSpecObject* base = reference;
    // A reference from the same container is replaced by its copy, so that the new instance does
    // not depend on the source container. If A is an instance of R and both are pasted, A's copy
    // is an instance of R's copy. A reference from another container is used directly.
    if (reference && reference->GetFeatContainer() == feature->GetFeatContainer()) {
      base = ZYLSpecCcpFeatureOf(ioTable.IsAssociatedTo(ZYLBaseUnknown_var(reference)).Get());
      if (!base) {
        ErrorTrace().TraPrint(1, "#ObjectCCP_SPEC::Create# Target ref not found ! (src=[%s])\n", reference->IsA());
        // Instantiating from the original reference instead would tie the copy to the source
        // container, so the feature is left without a copy.
        return 0;
      }
    }
    // When the reference cannot be resolved, base is null, no copy is made and the method answers
    // 0 below.
    if (base) copy = base->InstanciateWithoutData(ZYLUnicodeString(), target, 0);
  }
  if (!copy) return 0;
  // A literal keeps its content as local data and not as attribute values, so it is filled by
  // another call than an ordinary feature.
  if (literal) {
    if (auto* literalCopy = dynamic_cast<ZYLSpecLiteral*>(copy)) literalCopy->SetLocalDatas(literal);
  } else {
    CopyOwnValues(feature, copy);
  }
  ZYLSpecCcpDebug("Feature created is : %p\n", static_cast<void*>(copy));
  // The pair is recorded after the copy has been filled. A feature that failed earlier has no
  // pair, and same-container instances of it then stop at the missing reference.
  ioTable.AddAssociation(ZYLBaseUnknown_var(feature), ZYLBaseUnknown_var(copy));
  return 1;
}

int ObjectCCP_SPEC::Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat) {
  if (ZYLFormatMatches(iFormat, ZYLSpecBreakLinkFormat)) return CreateBreakLink(ioTable);
  ZYLSpecObject* feature = Feature();
  if (!feature) return 0;
  // Happens when the feature is a component whose father was created before it: the father's copy
  // brought its own component, and a second copy must not be made. The answer 0 adds nothing to
  // the container's count.
  if (ioTable.IsAssociatedTo(ZYLBaseUnknown_var(feature))) {
    ZYLSpecCcpDebug("Create_ObjectSpec Composant Already Created : %s\n", ZYLSpecCcpName(feature).c_str());
    return 0;
  }
  int inClipboard = 0;
  const ZYLBaseUnknown_var targetObject = TargetContainer(ioTable, inClipboard);
  ZYLFeatContainer* target = ZYLSpecFeatContainerOf(targetObject.Get());
  ZYLSpecObject* reference = feature->GetReferencePtr();
  ZYLSpecObject* copy = nullptr;
  // With a loaded reference and the switch on, the copy starts as an instance of the source
  // itself, and ZYLSpecChangeReference then changes what it refers to. The other roads do without
  // that step: an instance of the resolved reference, which does not bring the source's local
  // values, or, for a feature without a reference, an instance of the feature itself.
  if (reference && reference->IsLoaded() && ZYLSpecCcpChangeReference()) {
    copy = feature->Instanciate(ZYLUnicodeString(), target);
    if (copy) ZYLSpecChangeReference(copy, nullptr, inClipboard);
  } else if (reference) {
    ZYLSpecCcpDebug("ObjectCCP_SPEC::Create : Instanciate sans donnees locales !\n");
    if (ZYLSpecObject* resolved = feature->GetReference()) copy = resolved->Instanciate(ZYLUnicodeString(), target);
  } else {
    ZYLSpecCcpDebug("ObjectCCP_SPEC::Create : Instanciate direct a partir de l'original !\n");
    copy = feature->Instanciate(ZYLUnicodeString(), target);
  }
  ReportCreation("ObjectCCP_SPEC", feature, copy, iFormat, inClipboard);
  int result = 1;
  if (copy) {
    ioTable.AddAssociation(ZYLBaseUnknown_var(feature), ZYLBaseUnknown_var(copy));
    // Instanciate has created the components of the copy as well; pairing them now lets Update
    // redirect links to them and keeps their own Create from making second copies. A feature with
    // two plain components answers 1 + 2 = 3.
    result += ZYLSpecMapComponents(ZYLISpecObject_var(feature), ZYLISpecObject_var(copy), ioTable, nullptr);
    ZYLSpecCcpDebug("Create_ObjectSpec Composant Created %s \n", ZYLSpecCcpName(copy).c_str());
  }
  ZYLSpecCcpDebug("Create_ObjectSpec return %d \n", result);
  return result;
}

int ObjectCCP_SPEC::Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
                           ZYLListValZYLBaseUnknown_var*) {
  ZYLSpecObject* copy = Feature();
  // For break-link copies the container's Update has redirected the links before it calls this
  // method, so there is nothing left to change.
  if (ZYLFormatMatches(iFormat, ZYLSpecBreakLinkFormat)) {
    ZYLSpecCcpDebug("ObjectCCP_SPEC::Update for : %s\n", copy ? copy->GetName().ConvertToChar() : "");
    return 1;
  }
  ZYLSpecCcpDebug("ObjectCCP_SPEC::Update : Entering Update Mode for %s \n", ZYLSpecCcpName(copy).c_str());
  // The lookup goes from the copy back to its source, because this extension sits on the copy
  // during Update.
  ZYLSpecObject* source = ZYLSpecCcpFeatureOf(ioTable.WasAssociatedTo(ZYLBaseUnknown_var(copy)).Get());
  if (!copy || !source) {
    ZYLSpecCcpDebug("  ERROR Update : No Association for this object !!!\n");
    return 0;
  }
  // Different startups are reported but do not stop the update; the attributes are still gone
  // through.
  if (!source->GetStartUpPtr() || source->GetStartUpPtr() != copy->GetStartUpPtr())
    ZYLSpecCcpDebug("WARNING>>> Update_ObjectSpec, new startup differs from old one\n");
  UpdateLinkAttributes(ioTable, source, copy, 0);
  ZYLSpecCcpDebug("ObjectCCP_SPEC::Update OK on %s \n", ZYLSpecCcpName(copy).c_str());
  if (ZYLSpecCcpDebugLevel() == 2) copy->Dump();
  return 2;
}

// A feature does not link anything itself: it adds itself to the list, once, and leaves the work
// to the container's Link.
ZYLListValZYLBaseUnknown_var ObjectCCP_SPEC::Link(ZYLListValZYLBaseUnknown_var& iObjects,
                                                  ZYLListValZYLBaseUnknown_var*, const ZYLFormat*) {
  const ZYLBaseUnknown_var self(Feature());
  if (self && !ZYLBaseUnknown_Locate(iObjects, self)) iObjects.Append(self);
  return ZYLListValZYLBaseUnknown_var();
}

// Nothing is deleted here. The feature adds itself to the list, once, and answers 0; the removal
// itself takes place in the container's Remove.
int ObjectCCP_SPEC::Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat*) {
  const ZYLBaseUnknown_var self(Feature());
  if (self && !ZYLBaseUnknown_Locate(ioObjects, self)) ioObjects.Append(self);
  return 0;
}

// A feature answers 1 when it will go, whether it is added now, is already listed or goes with a
// listed ancestor. The answer 0 makes the container refuse the whole cut.
int ObjectCCP_SPEC::BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var*,
                                   const ZYLFormat*) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return 0;
  if (ZYLBaseUnknown_Locate(ioBoundary, ZYLBaseUnknown_var(feature))) {
    ZYLSpecCcpDebug("BoundaryRemove_SPEC, one element yet in boundary!!!\n");
    return 1;
  }
  // A broken feature that still has a reference pointer is an instance even though its reference
  // may not resolve, so it can be cut and must not be caught by the startup test.
  const bool broken = feature->IsAKindOf(kBrokenType) && feature->GetReferencePtr();
  // A reference that cannot be resolved makes a startup too.
  if (!broken && !feature->GetReference()) {
    ZYLSpecCcpDebug("WARNING>>>: BoundaryRemove_SPEC, cannot remove a Startup!!! \n");
    return 0;
  }
  // Comes after the startup test, so a startup is refused even when one of its ancestors is
  // already listed.
  if (ZYLSpecHasAncestorInBoundary(feature, &ioBoundary)) {
    ZYLSpecCcpDebug("BoundaryRemove_SPEC, father already in boundary!!!\n");
    return 1;
  }
  ioBoundary.Append(ZYLBaseUnknown_var(feature));
  ZYLSpecCcpDebug("BoundaryRemove_SPEC, adding %s to Boundary\n", ZYLSpecCcpName(feature).c_str());
  if (ZYLSpecCcpDebugLevel() == 2) feature->Dump();
  return 1;
}

// ---------------------------------------------------------------------------
// Compact features.
// ---------------------------------------------------------------------------

ObjectCCP_EARLYSPEC::ObjectCCP_EARLYSPEC() = default;
// The compact class releases nothing here; the handles used in its methods give back what they
// hold.
ObjectCCP_EARLYSPEC::~ObjectCCP_EARLYSPEC() = default;

// Follows the same two roads as the ordinary Create, but both start with the test for an existing
// copy, so a compact component that already has its pair is not made again under either format.
int ObjectCCP_EARLYSPEC::Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat) {
  auto* feature = dynamic_cast<ZYLEarlySpecAttr*>(Feature());
  if (!feature) return 0;
  if (ioTable.IsAssociatedTo(ZYLBaseUnknown_var(feature))) {
    ErrorTrace().TraPrint(1, "Create_EarlyObjectSpec Composant Already Created <%s> \n",
                          feature->GetName().ConvertToChar());
    return 0;
  }
  int inClipboard = 0;
  const ZYLBaseUnknown_var targetObject = TargetContainer(ioTable, inClipboard);
  if (ZYLFormatMatches(iFormat, ZYLSpecBreakLinkFormat)) {
    ZYLSpecCcpDebug(" ObjectCCP_EARLYSPEC::Create for : %s\n", feature->GetName().ConvertToChar());
    const ZYLBaseUnknown_var own = ZYLSpecCcpContainerObject(feature);
    ZYLFeatContainer* target = ZYLSpecFeatContainerOf(own ? ioTable.IsAssociatedTo(own).Get() : nullptr);
    if (!target) {
      ErrorTrace().TraPrint(1, "#ObjectCCP_EARLYSPEC::Create# Target cont not found ! (src=[%s], cont=[%s])\n",
                            feature->IsA(), own ? own->GetImpl(0)->IsA() : "");
      return 1;
    }
    ZYLHandler<ZYLEarlySpecAttr> copy;
    if (ZYLEarlySpecAttr* reference = feature->GetReferencePtr()) {
      ZYLEarlySpecAttr* base = reference;
      // The same rule as for ordinary features: a reference in the source container is replaced by
      // its copy from the table, one from elsewhere is used as it is.
      if (reference->GetFeatContainer() == feature->GetFeatContainer()) {
        base = dynamic_cast<ZYLEarlySpecAttr*>(
            ZYLSpecCcpFeatureOf(ioTable.IsAssociatedTo(ZYLBaseUnknown_var(reference)).Get()));
        if (!base) {
          // Never instantiated from a missing reference: not copied.
          ErrorTrace().TraPrint(1, "#ObjectCCP_EARLYSPEC::Create# Target ref not found ! (src=[%s])\n",
                                reference->IsA());
          return 0;
        }
      }
      // The new instance takes the name of the reference; the data of the source follows in
      // CopyDataFrom, which serves the road without a reference as well.
      ZYLEarlySpecAttr* made = base->InstanciateWithoutData(reference->GetName(), target, 0, nullptr, nullptr);
      copy = made;
      // The handle takes hold of the feature on the line before, so that this Release cannot drop
      // the last reference. It applies just to a feature without a plug.
      if (made && !made->GetFeatPlug()) made->Release();
    } else {
      // A compact feature without a reference cannot be instantiated from one, so it is
      // duplicated; the handle adopts the reference that Copy returns.
      copy = ZYLHandler<ZYLEarlySpecAttr>(feature->Copy(), ZYLAdopt);
    }
    if (!copy) return 0;
    copy->CopyDataFrom(feature, 1, 0, 1, nullptr, nullptr, nullptr);
    ZYLSpecCcpDebug("Feature created is : %p\n", static_cast<void*>(copy.Get()));
    ioTable.AddAssociation(ZYLBaseUnknown_var(feature), ZYLBaseUnknown_var(copy.Get()));
    return 1;
  }
  ZYLFeatContainer* target = ZYLSpecFeatContainerOf(targetObject.Get());
  auto* copy = dynamic_cast<ZYLEarlySpecAttr*>(feature->Instanciate(ZYLUnicodeString(), target));
  // The copy is made as an instance of the source and its reference is changed right afterwards,
  // before the components are paired.
  if (copy) ZYLEarlySpecAttr::ChangeEarlyRef(copy, inClipboard);
  ReportCompactCreation(feature, copy, iFormat, inClipboard);
  int result = 1;
  if (copy) {
    ioTable.AddAssociation(ZYLBaseUnknown_var(feature), ZYLBaseUnknown_var(copy));
    // The components of the copy exist already and are just paired here, so the answer is 1 plus
    // the number of pairs added, nested ones included.
    result += ZYLSpecMapComponents(ZYLISpecObject_var(feature), ZYLISpecObject_var(copy), ioTable, nullptr);
    if (!ZYLSpecCcpNoProperty()) {
      ZYLSpecCcpDebug("\n### CCP_EARLYSPEC ### Properties copy for %d object(s)\n", ioTable.Size());
      // Container pairs are in the table too; the argument 1 keeps this call to slots whose source
      // is a feature.
      CopyProperties(ioTable, 1);
    }
    ZYLSpecCcpDebug("Create_EarlyObjectSpec Composant Created %s \n", copy->GetName().ConvertToChar());
  }
  if (ZYLSpecCcpDebugLevel()) ErrorTrace().TraPut(1, "Create_EarlyObjectSpec return ");
  return result;
}

// Break-link copies have had their pointers re-aimed in the container's Update, so they just
// answer 1 here.
int ObjectCCP_EARLYSPEC::Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
                                ZYLListValZYLBaseUnknown_var*) {
  if (ZYLFormatMatches(iFormat, ZYLSpecBreakLinkFormat)) return 1;
  auto* feature = dynamic_cast<ZYLEarlySpecAttr*>(Feature());
  if (!feature) return 0;
  // Asks the copy, not the source, what it points to. A pointed feature with a copy in the table
  // is replaced by that copy; one without a pair stays, so links to features outside the paste are
  // kept.
  std::unique_ptr<ZYLListValZYLISpecObject_var> pointed(feature->ListAllSpecObjects(ZYLEarlySpecAttr::SpecObjects));
  if (pointed)
    for (const ZYLISpecObject_var& object : *pointed)
      if (ZYLISpecObject_var copy(ioTable.IsAssociatedTo(ZYLBaseUnknown_var(object.Get())).Get()); object && copy)
        feature->ReplaceAllSpecObjects(object, copy, ZYLEarlySpecAttr::SpecObjects);
  return 2;
}

// Differs from the ordinary version in two answers: there is no startup test, so a compact feature
// without a reference can be cut, and a missing feature answers 1 instead of 0, which does not
// stop the container's loop.
int ObjectCCP_EARLYSPEC::BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                        const ZYLListValZYLBaseUnknown_var*, const ZYLFormat*) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return 1;
  if (ZYLBaseUnknown_Locate(ioBoundary, ZYLBaseUnknown_var(feature))) {
    ZYLSpecCcpDebug("BoundaryRemove_SPEC, one element already in boundary!!!\n");
    return 1;
  }
  if (ZYLSpecHasAncestorInBoundary(feature, &ioBoundary)) {
    ZYLSpecCcpDebug("BoundaryRemove_SPEC, father yet in boundary!!!\n");
    return 1;
  }
  ioBoundary.Append(ZYLBaseUnknown_var(feature));
  ZYLSpecCcpDebug("BoundaryRemove_SPEC, adding %s to Boundary\n", ZYLSpecCcpName(feature).c_str());
  if (ZYLSpecCcpDebugLevel() == 2) feature->Dump();
  return 1;
}

// ---------------------------------------------------------------------------
// Component mapping.
// ---------------------------------------------------------------------------

int ZYLSpecMapComponents(const ZYLISpecObject_var& iSource, const ZYLISpecObject_var& iCopy,
                         ZYLBaseUnknown_Associations& ioTable, int* oError) {
  // Walks source and copy side by side and records each component of the source with the one at
  // the same place in the copy. The answer counts new pairs at every depth. The caller chooses the
  // strictness: with oError the walk stops at the first mismatch and tells its code, while with
  // null, as both Create methods call it, some mismatches are reported and the walk goes on.
  if (oError) *oError = 0;
  // A null side is reported and counts nothing, which the recursive calls rely on when a component
  // has no partner.
  if (!iSource) {
    ZYLSpecCcpDebug("WARNING>>> AddingMappingComponents, (old) NULL elem provided\n");
    return 0;
  }
  if (!iCopy) {
    ZYLSpecCcpDebug("WARNING>>> AddingMappingComponents, (new) NULL elem provided (old=%s)\n",
                    iSource->GetName().ConvertToChar());
    return 0;
  }
  ZYLSpecObject* source = iSource->GetSpecObject();
  ZYLSpecObject* copy = iCopy->GetSpecObject();
  if (!source || !copy) return 0;
  int count = 0;
  // Pairs one position; false when the mapping must stop.
  auto mapPosition = [&](ZYLSpecObject* iSourceComponent, ZYLSpecObject* iCopyComponent, bool iStopOnMismatch) {
    if (!iSourceComponent) return true;
    const ZYLBaseUnknown_var existing = ioTable.IsAssociatedTo(ZYLBaseUnknown_var(iSourceComponent));
    // The pair is recorded before going down into its components. A component with two plain
    // components of its own adds 1 + 2 = 3 to the count.
    if (!existing) {
      ioTable.AddAssociation(ZYLBaseUnknown_var(iSourceComponent), ZYLBaseUnknown_var(iCopyComponent));
      count += 1 + ZYLSpecMapComponents(ZYLISpecObject_var(iSourceComponent), ZYLISpecObject_var(iCopyComponent),
                                        ioTable, oError);
      return !(oError && *oError);
    }
    // A component that is already paired with the same copy is fine and is not counted again. If
    // it is paired with another one, the first pair stays. The walk then goes on just for compact
    // features without oError; ordinary features stop in either case.
    if (existing->GetImpl(0) != (iCopyComponent ? iCopyComponent->GetImpl(0) : nullptr)) {
      ErrorTrace().TraPut(1, "#ZYLSpecMapComponents#WARNING# components mismatch !!!\n");
      Counted(oError, 3);
      return !iStopOnMismatch && !oError;
    }
    return true;
  };
  if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(source)) {
    auto* compactCopy = dynamic_cast<ZYLEarlySpecAttr*>(copy);
    // Compact features list their components in one sequence, so the partner is found by position
    // alone. If the copy is not compact, its list is empty and the sizes differ.
    std::unique_ptr<ZYLListValZYLISpecObject_var> from(compact->ListAllSpecObjects(ZYLEarlySpecAttr::Components));
    std::unique_ptr<ZYLListValZYLISpecObject_var> to(
        compactCopy ? compactCopy->ListAllSpecObjects(ZYLEarlySpecAttr::Components) : nullptr);
    const int fromSize = from ? from->Size() : 0;
    const int toSize = to ? to->Size() : 0;
    if (fromSize != toSize) {
      ErrorTrace().TraPrint(1, "#ZYLSpecMapComponents#WARNING# obj<%s> lists size mismatch !!!\n",
                            source->GetName().ConvertToChar());
      // In strict mode nothing of this feature has been paired yet, so the count is 0 and the
      // caller learns the reason from code 2.
      if (oError) return Counted(oError, 2), 0;
    }
    // Without oError the common part is still paired: sizes 3 and 5 give the positions 3, 2 and 1,
    // and the last two of the longer list are left out.
    for (int i = std::min(fromSize, toSize); i >= 1; --i) {
      ZYLSpecObject* from_i = (*from)[i] ? (*from)[i]->GetSpecObject() : nullptr;
      ZYLSpecObject* to_i = (*to)[i] ? (*to)[i]->GetSpecObject() : nullptr;
      if (!mapPosition(from_i, to_i, false)) break;
    }
    return count;
  }
  ZYLListPtrZYLSpecAttribute keys;
  // Ordinary features are compared attribute by attribute, limited to component values the source
  // holds itself.
  source->ListAttrKeysModified(keys);
  for (ZYLSpecAttribute* key : keys) {
    ZYLSpecValRoot* value = key ? source->GetOwnValRoot(key) : nullptr;
    if (!value || !value->IsComponent()) continue;
    // The copy may have its own key object for the attribute, so the key is looked up by name.
    ZYLSpecAttribute* copyKey = copy->GetAttrKeyPtr(key->GetName());
    ZYLSpecValRoot* copyValue = copyKey ? copy->GetOwnValRoot(copyKey) : nullptr;
    // A missing component value on the copy ends the mapping even without oError. Pairs found for
    // earlier attributes stay in the table and in the count.
    if (!copyValue) {
      ErrorTrace().TraPut(1, "#ZYLSpecMapComponents#WARNING# structure mismatch !!!\n");
      Counted(oError, 1);
      return count;
    }
    const int fromSize = value->GetListSize();
    const int toSize = copyValue->GetListSize();
    if (fromSize != toSize) {
      ErrorTrace().TraPut(1, "#ZYLSpecMapComponents#WARNING# lists size mismatch !!!\n");
      if (oError) {
        *oError = 2;
        return count;
      }
    }
    // With sizes 4 and 2 and no oError, positions 2 and 1 are paired and the others are passed
    // over.
    for (int i = std::min(fromSize, toSize); i >= 1; --i) {
      ZYLSpecObject* from_i = value->GetSpecObject(i);
      if (!from_i) {
        // An empty source position counts as a pair, as a component without
        // a copy does (the recursive call only warns). It is not recorded:
        // the table gives a null source no position of its own, so the copy
        // would later be found paired with the next source added.
        count += 1 + ZYLSpecMapComponents(ZYLISpecObject_var(), ZYLISpecObject_var(copyValue->GetSpecObject(i)),
                                          ioTable, oError);
        if (oError && *oError) return count;
        continue;
      }
      // Passing true makes a component that is already paired with another copy end the walk, with
      // the count reached so far.
      if (!mapPosition(from_i, copyValue->GetSpecObject(i), true)) return count;
    }
  }
  return count;
}
