/*
 * Works out which containers of a compound appear as children of its tree node. GetChildren puts
 * each listed container through three tests: contents worth showing, a first identificator that is
 * not empty, and a type outside a fixed list. The content test depends on the type: a simulation
 * list is judged by an attribute of its members, other containers by the class names of theirs.
 * Nothing is cached, so each call reflects the members present at that time.
 */
#include "ZYLCompoundNavigation.h"

#include "ZYLCameraTools.h"
#include "ZYLIPrdNavigate.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"

#include <cstring>
#include <memory>

ZYLImplementClass(ZYLCompoundNavigation, ZYLBaseUnknown, ZYLDataExtension, "ZYLCompoundCont",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIPrdNavigContainer, ZYLCompoundNavigation);
ZYLBindInterface(ZYLINavigateObject, ZYLCompoundNavigation);

namespace {

constexpr const char* kCompoundNavigationText = "Applications";
constexpr const char* kCompoundNavigationSimList = "ZYLSimListCont";
constexpr const char* kCompoundNavigationAllType = "all_type";
constexpr int kCompoundNavigationHiddenAllTypes[] = {3, 4};
// These types stay out of the tree even when they have both contents and a name.
constexpr const char* kCompoundNavigationHiddenTypes[] = {
    "ZYLSiMuStartUpCont", "ZYLSiMuGenCont", "ContStoryBoard", "marker2DContainer", "CameraStartupContainer",
    "ContDressUp",        "MarkerStartupContainer"};
constexpr const char* kCompoundNavigationCatalogManager = "ZYLCatalogManager";
constexpr const char* kCompoundNavigationPlainClasses[] = {"List", kCompoundNavigationCatalogManager};

// Gives the class name of the implementation behind an interface pointer. The result is never
// null, so callers can hand it straight to strcmp; an unknown type becomes an empty name.
const char* CompoundNavigationTypeOf(ZYLBaseUnknown* iObject) {
  ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
  const char* type = impl ? impl->IsA() : nullptr;
  return type ? type : "";
}

// Compares whole names, so a class derived from a listed one does not match.
bool CompoundNavigationIn(const char* iName, const auto& iNames) {
  for (const char* name : iNames)
    if (std::strcmp(name, iName) == 0) return true;
  return false;
}

// A simulation list's member shows unless its "all_type" is 3 or 4.
bool CompoundNavigationShownSimulation(ZYLBaseUnknown* iMember) {
  ZYLISpecObject_var feature(iMember);
  // A member that is no feature never counts, whereas a feature without the attribute does. With
  // the attribute present, 3 hides the member and 5 shows it.
  if (!feature) return false;
  ZYLISpecAttribute_var kind(feature->GetAttribute(kCompoundNavigationAllType), ZYLAdopt);
  if (!kind) return true;
  const int value = kind->GetInteger(0);
  for (int hidden : kCompoundNavigationHiddenAllTypes)
    if (value == hidden) return false;
  return true;
}

// One qualifying member is enough, so the scan stops at the first; a null or empty container gives
// false.
bool CompoundNavigationHasSomethingToShow(ZYLIContainer* iContainer, const char* iType) {
  const std::vector<ZYLBaseUnknown_var> members = ZYLCameraListMembers(iContainer, "ZYLINavigateObject");
  const bool simulation = std::strcmp(iType, kCompoundNavigationSimList) == 0;
  for (const ZYLBaseUnknown_var& member : members) {
    const char* type = CompoundNavigationTypeOf(member.Get());
    if (!simulation) {
      // Two members of class "List" give false, and adding one of any class outside the plain ones
      // gives true. The continue below keeps these containers away from the "all_type" test.
      if (!CompoundNavigationIn(type, kCompoundNavigationPlainClasses)) return true;
      continue;
    }
    // Every feature container lists its catalog manager: it shows nothing
    // of its own, in a simulation list neither. A simulation list's other
    // members, lists included, show by their "all_type".
    if (std::strcmp(type, kCompoundNavigationCatalogManager) != 0 && CompoundNavigationShownSimulation(member.Get()))
      return true;
  }
  return false;
}

}  // namespace

ZYLUnicodeString ZYLCompoundNavigation::GetNavigInterfaceName() {
  return ZYLUnicodeString(ZYLINavigateObject::ClassName());
}

ZYLListValZYLUnicodeString* ZYLCompoundNavigation::GetIdentificators() {
  auto* texts = new ZYLListValZYLUnicodeString();
  texts->Append(ZYLUnicodeString(kCompoundNavigationText));
  return texts;
}

ZYLListValZYLBaseUnknown_var* ZYLCompoundNavigation::GetChildren() {
  ZYLIContainer_var compound(this);
  if (!compound) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> shown;
  _SEQUENCE_ZYLBaseUnknown_ptr listed;
  compound->ListMembersHere(ZYLIContainer::ClassName(), listed);
  std::vector<ZYLBaseUnknown_var> containers;
  // All references are adopted before the filtering starts, so those of rejected containers are
  // released as well.
  for (uint32_t i = 0; i < listed.length(); ++i) containers.emplace_back(listed[i], ZYLAdopt);
  for (const ZYLBaseUnknown_var& member : containers) {
    ZYLIContainer_var container(member.Get());
    if (!container) continue;
    const char* type = CompoundNavigationTypeOf(container.Get());
    const bool something = CompoundNavigationHasSomethingToShow(container.Get(), type);
    ZYLINavigateObject_var navigation(container.Get());
    // GetIdentificators returns a new list, as this class's own version does, so it is owned here
    // and deleted on each pass.
    std::unique_ptr<ZYLListValZYLUnicodeString> texts(navigation ? navigation->GetIdentificators() : nullptr);
    // The list counts from 1, so its size is checked before element 1 is read.
    const bool named = texts && texts->Size() >= 1 && !((*texts)[1] == ZYLUnicodeString());
    if (something && named && !CompoundNavigationIn(type, kCompoundNavigationHiddenTypes)) {
      // Made on the first hit, which is why the result is null and not an empty list when nothing
      // passes.
      if (!shown) shown = std::make_unique<ZYLListValZYLBaseUnknown_var>();
      shown->Append(container);
    }
  }
  return shown.release();
}
