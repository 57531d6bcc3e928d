/*
 * Turns tables of Entry values into access objects owned by unique_ptr: Toolbar builds through
 * Container, which builds each child through Access.
 */
#include "ZYLMockupBuild.h"

#include <utility>

namespace ZYLMockupBuild {

std::unique_ptr<ZYLCmdAccess> Access(const Entry& iEntry) {
  std::unique_ptr<ZYLCmdAccess> access;
  if (iEntry._header) {
    auto starter = std::make_unique<ZYLCmdStarter>(ZYLString(iEntry._name));
    starter->SetCommand(ZYLString(iEntry._header), kStarterMode);
    access = std::move(starter);
  } else {
    access = std::make_unique<ZYLCmdSeparator>(ZYLString(iEntry._name));
  }
  access->SetAccessPersistence(kPersistence);
  return access;
}

std::unique_ptr<ZYLCmdContainer> Container(const char* iName, std::initializer_list<Entry> iEntries,
                                           const char* iAnchor) {
  auto container = Root<ZYLCmdContainer>(iName);
  for (const Entry& entry : iEntries) {
    // The child now belongs to the container, so the returned raw pointer is the only way left
    // here to reach it for anchoring.
    ZYLCmdAccess* added = container->AddChainedChild(Access(entry));
    if (iAnchor) added->SetAnchorName(iAnchor);
  }
  return container;
}

std::unique_ptr<ZYLCmdContainer> Toolbar(const char* iName, int iPosition, std::initializer_list<Entry> iEntries) {
  // No anchor is passed, so toolbar children are placed by chaining alone.
  auto toolbar = Container(iName, iEntries);
  toolbar->AddView(kViewStyle, iPosition);
  return toolbar;
}

}  // namespace ZYLMockupBuild
