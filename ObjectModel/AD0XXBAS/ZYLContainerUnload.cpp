/*
 * Unloads a container in three steps: pointing objects untie themselves from its members, the
 * installed cutter handles links coming through symbolic links, and then the members unload. The
 * order matters because the first two steps need members that are still loaded. Both member steps
 * take their lists from MembersAnswering and walk them backwards.
 */
#include "ZYLContainerUnload.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLIUnloadInterfaces.h"

#include <vector>

ZYLImplementClass(ZYLContainerUnload, ZYLBaseUnknown, ZYLDataExtension, "ZYLContainer", "ObjectModelerBase");
ZYLBindInterface(ZYLIUnload, ZYLContainerUnload);

ZYLDefineInterface(ZYLIUnload, {0x6c1a0f40, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x04, 0x01}});
ZYLDefineInterface(ZYLIUntie, {0x6c1a0f41, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x04, 0x02}});
ZYLDefineInterface(ZYLIPointingObjects,
                   {0x6c1a0f42, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x04, 0x03}});

namespace {
ZYLUnloadLinkCutter gLinkCutter = nullptr;

std::vector<ZYLBaseUnknown_var> MembersAnswering(ZYLBaseUnknown* iContainer, const char* iInterface) {
  std::vector<ZYLBaseUnknown_var> result;
  ZYLIContainer_var container(iContainer);
  if (!container) return result;
  _SEQUENCE_ZYLBaseUnknown_ptr* members = container->ListMembers(iInterface);
  if (!members) return result;
  for (uint32_t i = 0; i < members->length(); ++i)
    if ((*members)[i]) result.emplace_back((*members)[i]);
  // Comes after the loop, which still reads the sequence; from here on the handles in the result
  // stand for the members.
  ZYLReleaseMembers(members);
  return result;
}
}  // namespace

void ZYLSetUnloadLinkCutter(ZYLUnloadLinkCutter iCutter) { gLinkCutter = iCutter; }

HRESULT ZYLContainerUnload::Unload() {
  ZYLBaseUnknown* container = GetImpl(0);
  // Fails before anything is cut when there is no container behind this extension.
  if (!container || container == this) return E_FAIL;
  // 1. Objects pointing at the members let go of them, last first.
  std::vector<ZYLBaseUnknown_var> pointed = MembersAnswering(container, "ZYLIPointingObjects");
  for (auto it = pointed.rbegin(); it != pointed.rend(); ++it) {
    ZYLIPointingObjects_var itf(it->Get());
    ZYLListValZYLBaseUnknown_var pointing;
    if (itf) itf->ListPointingObjects(pointing);
    // Walks from the last position down to 1, so positions still to be visited keep their numbers.
    for (int i = pointing.Size(); i >= 1; --i)
      if (ZYLIUntie_var untie = ZYLIUntie_var(pointing[i].Get())) untie->Untie(*it);
  }
  // 2. The links pointing into the container through its symbolic links.
  if (gLinkCutter) gLinkCutter(container);
  // 3. The members unload, last first; the first failure is answered.
  std::vector<ZYLBaseUnknown_var> unloadable = MembersAnswering(container, "ZYLIUnload");
  // The members are listed anew after the cutting, so this step sees the container as the first
  // two left it.
  for (auto it = unloadable.rbegin(); it != unloadable.rend(); ++it) {
    ZYLIUnload_var unload(it->Get());
    if (!unload) continue;
    HRESULT rc = unload->Unload();
    // Members already unloaded stay unloaded, and the ones before this one in the list are not
    // tried.
    if (FAILED(rc)) return rc;
  }
  return S_OK;
}
