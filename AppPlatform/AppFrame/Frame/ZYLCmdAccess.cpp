/*
 * Fills and searches the access tree, in which the child list carries ownership and the next
 * pointers form a separate chain; a starter looks up its header by identifier at each start.
 */
#include "ZYLCmdAccess.h"

#include "ZYLCommandHeader.h"

#include <string>
#include <utility>

ZYLCmdAccess* ZYLCmdAccess::AddChild(std::unique_ptr<ZYLCmdAccess> iChild) {
  if (!iChild) return nullptr;
  _children.push_back(std::move(iChild));
  return _children.back().get();
}

ZYLCmdAccess* ZYLCmdAccess::AddChild(std::unique_ptr<ZYLCmdAccess> iChild, const char* iPosition) {
  if (!iChild) return nullptr;
  iChild->_position = ZYLString(iPosition ? iPosition : "");
  return AddChild(std::move(iChild));
}

ZYLCmdAccess* ZYLCmdAccess::SetChild(std::unique_ptr<ZYLCmdAccess> iChild) {
  if (!iChild) return nullptr;
  return _children.insert(_children.begin(), std::move(iChild))->get();
}

ZYLCmdAccess* ZYLCmdAccess::AddChainedChild(std::unique_ptr<ZYLCmdAccess> iChild) {
  if (!iChild) return nullptr;
  // Read before the append, which makes the new child the last one. A first child has no
  // predecessor to link.
  ZYLCmdAccess* previous = _children.empty() ? nullptr : _children.back().get();
  ZYLCmdAccess* added = AddChild(std::move(iChild));
  if (previous) previous->SetNext(added);
  return added;
}

// Each child's subtree is searched before the next child, so a deep match under the first child
// wins over a direct second child. The node itself is not tested.
ZYLCmdAccess* ZYLCmdAccess::Find(const char* iName) {
  if (!iName) return nullptr;
  for (const auto& child : _children) {
    if (std::string(child->GetName().CastToCharPtr()) == iName) return child.get();
    if (ZYLCmdAccess* found = child->Find(iName)) return found;
  }
  return nullptr;
}

ZYLCommand* ZYLCmdStarter::Start() {
  ZYLCommandHeader* header = ZYLCommandHeader::GetHeaderFromList(_header);
  return header ? header->StartCommand() : nullptr;
}
