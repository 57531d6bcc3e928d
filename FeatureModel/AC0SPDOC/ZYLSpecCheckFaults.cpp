/*
 * Tests features for single structural faults and finds the file an object belongs to. The tests
 * get father, reference and startup through the three accessors at the top, then give up early on
 * whatever is not local, since only a local feature's lists can be compared. A test that returns a
 * feature returns the one that fails to list its argument, so null means no finding. The result of
 * ZYLCheckHierarchyReference can go straight into ZYLCheckHierarchyMismatch, which accepts null.
 */
#include "ZYLSpecCheckFaults.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLFileServices.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSpecCCPServices.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"

#include <cstring>

namespace {
constexpr const char* kStarterName = "\\No\\No\\This\\is\\Provocation.starter";
constexpr const char* kPlaceholderName = "pipo";
constexpr const char* kBrokenKind = "ZYLSpecObject_Broken";

bool Usable(const ZYLSpecObject* iFeature) { return iFeature && !iFeature->IsNull() && !iFeature->IsEarly(); }
}  // namespace

ZYLSpecNamed* ZYLCheckFatherOf(const ZYLSpecObject* iFeature) {
  if (!iFeature) return nullptr;
  if (ZYLSpecNamed* father = iFeature->GetFather()) return father;
  return iFeature->GetFatherPtr();
}

ZYLSpecObject* ZYLCheckReferenceOf(ZYLSpecObject* iFeature) {
  if (!iFeature) return nullptr;
  if (ZYLSpecObject* reference = iFeature->GetReference()) return reference;
  return iFeature->GetReferencePtr();
}

ZYLSpecObject* ZYLCheckStartUpOf(ZYLSpecObject* iFeature) {
  if (!iFeature) return nullptr;
  if (ZYLSpecObject* startup = iFeature->GetStartUp()) return startup;
  return iFeature->GetStartUpPtr();
}

int ZYLCheckIsLocal(const ZYLSpecRoot* iObject) { return iObject && iObject->IsLoaded() ? 1 : 0; }

ZYLSpecObject* ZYLCheckComponentUnknown(ZYLSpecObject* iFeature) {
  if (!iFeature) return nullptr;
  auto* father = dynamic_cast<ZYLSpecObject*>(ZYLCheckFatherOf(iFeature));
  // A feature without father ends here too, as does one whose father is not a ZYLSpecObject,
  // because the cast then gives null.
  if (!father || !ZYLCheckIsLocal(father) || father->IsEarly()) return nullptr;
  ZYLListPtrZYLSpecObject components;
  father->ListComponents(components);
  return components.Locate(iFeature) ? nullptr : father;
}

int ZYLCheckOwnerUnknown(ZYLSpecObject* iOwner, ZYLSpecObject* iComponent) {
  if (!Usable(iOwner) || !Usable(iComponent)) return 0;
  if (!ZYLCheckIsLocal(iOwner) || !ZYLCheckIsLocal(iComponent)) return 0;
  // Asks the virtual accessor alone, without the stored-pointer fallback of ZYLCheckFatherOf: a
  // component whose GetFather gives null is a finding even if its stored pointer names the owner.
  return iComponent->GetFather() != iOwner ? 1 : 0;
}

ZYLSpecObject* ZYLCheckInstanceUnknown(ZYLSpecObject* iFeature) {
  if (!iFeature || iFeature->IsNull()) return nullptr;
  ZYLSpecObject* reference = ZYLCheckReferenceOf(iFeature);
  if (!reference || !ZYLCheckIsLocal(reference)) return nullptr;
  // The reference's instances, read only; a reference without any passes.
  ZYLListPtrZYLSpecObject instances;
  reference->GetInstances(instances);
  // An empty list proves nothing and passes; a list of three instances without the feature returns
  // the reference.
  if (instances.Size() == 0) return nullptr;
  return instances.Locate(iFeature) ? nullptr : reference;
}

ZYLSpecObject* ZYLCheckHierarchyReference(ZYLSpecObject* iFeature) {
  ZYLSpecObject* reference = ZYLCheckReferenceOf(iFeature);
  if (!reference || !ZYLCheckIsLocal(reference) || reference->IsAKindOf(kBrokenKind)) return nullptr;
  return reference;
}

int ZYLCheckHierarchyMismatch(ZYLSpecObject* iStartUp, ZYLSpecObject* iReference) {
  if (!iReference) return 0;
  ZYLSpecObject* referenceStartUp = ZYLCheckStartUpOf(iReference);
  if (!referenceStartUp) return 0;
  // Take a reference R with startup S: a feature whose startup is S or R passes, any other startup
  // gives 1, and so does a null one, since R and S are both non-null here.
  return iStartUp != iReference && iStartUp != referenceStartUp ? 1 : 0;
}

int ZYLCheckTypeMismatch(const ZYLSpecObject* iFeature, const ZYLSpecObject* iStartUp) {
  if (!iFeature || !iStartUp) return 0;
  // Compares identity, not kinship: a feature whose class derives from its startup's class is a
  // mismatch as well.
  return iFeature->GetMetaObject() != iStartUp->GetMetaObject() ? 1 : 0;
}

ZYLUnicodeString ZYLCheckFileOf(const ZYLSpecNamed* iObject) {
  if (!iObject) return ZYLUnicodeString();
  _SEQUENCE_octet name;
  // A link is answered here for good, with an empty string if it has no complete name. Other
  // unloaded objects fall through to the document lookup.
  if (!iObject->IsLoaded()) {
    // A link: the complete name of its index and identifier.
    if (const auto* link = dynamic_cast<const ZYLSpecLink*>(iObject))
      return link->GetCompleteName(name) ? GetFileFromName_B(name) : ZYLUnicodeString();
  }
  // The document goes before the identifier; name is still empty here and stays so for anything
  // that is no ZYLSpecObject, which gives the empty result at the end.
  if (ZYLDocument* document = ZYLSpecDocumentOf(iObject)) return document->StorageName();
  if (const auto* feature = dynamic_cast<const ZYLSpecObject*>(iObject)) {
    // A local feature without document: its identifier itself.
    name = ZYLSpecIdentifierOf(const_cast<ZYLSpecObject*>(feature));
  }
  return name.length() ? GetFileFromName_B(name) : ZYLUnicodeString();
}

ZYLUnicodeString ZYLCheckFileOf(const ZYLSpecExternal* iExternal) {
  if (!iExternal) return ZYLUnicodeString();
  const _SEQUENCE_octet name = iExternal->GetExternalName();
  return name.length() ? GetFileFromName_B(name) : ZYLUnicodeString();
}

std::vector<ZYLBaseUnknown_var> ZYLCheckListFeatures(ZYLBaseUnknown* iContainer) {
  std::vector<ZYLBaseUnknown_var> features;
  ZYLFeatContainer* container = ZYLSpecFeatContainerOf(iContainer);
  if (!container) return features;
  _SEQUENCE_ZYLBaseUnknown_ptr members;
  container->ListInstances("ZYLISpecObject", members);
  features.reserve(members.length());
  // Each listed feature comes with a reference of its own, handed over.
  for (uint32_t i = 0; i < members.length(); ++i) features.emplace_back(members[i], ZYLAdopt);
  return features;
}

int ZYLCheckIsScratchFile(const ZYLUnicodeString& iFile) {
  const char* file = iFile.ConvertToChar();
  // An unknown file, which ZYLCheckFileOf reports as an empty string, is therefore not taken for a
  // scratch file.
  if (!file || !*file) return 0;
  // Both names must match whole and in case: "pipo" is accepted here, but a path ending in "/pipo"
  // is left to the folder test.
  if (std::strcmp(file, kStarterName) == 0 || std::strcmp(file, kPlaceholderName) == 0) return 1;
  return ZYLSpecIsScratchName(file);
}
