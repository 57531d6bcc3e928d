/*
 * Keeps one header manager per editor in a process-wide map, where each manager records the parts
 * handed to it.
 */
#include "ZYLIMMUICmdHeaderManager.h"

#include <map>
#include <memory>

namespace {

std::map<const ZYLFrmEditor*, std::unique_ptr<ZYLMMUICmdHeaderManager>>& Managers() {
  static std::map<const ZYLFrmEditor*, std::unique_ptr<ZYLMMUICmdHeaderManager>> managers;
  return managers;
}

}  // namespace

ZYLMMUICmdHeaderManager* ZYLMMUICmdHeaderManager::Of(ZYLFrmEditor* iEditor) {
  if (!iEditor) return nullptr;
  // Indexing inserts an empty slot for an editor not seen before; the next line fills it, and
  // later calls find the same manager.
  std::unique_ptr<ZYLMMUICmdHeaderManager>& manager = Managers()[iEditor];
  if (!manager) manager = std::make_unique<ZYLMMUICmdHeaderManager>();
  return manager.get();
}

// Destroys the manager, so pointers obtained from Of for this editor must not be used afterwards.
// An editor without a manager is ignored.
void ZYLMMUICmdHeaderManager::Forget(ZYLFrmEditor* iEditor) { Managers().erase(iEditor); }

void ZYLMMUICmdHeaderManager::UpdateCmdHeaders(ZYLBaseUnknown* iPart) {
  if (!iPart) return;
  // Records the implementation rather than the interface pointer given, which stands in only when
  // there is none. A part refreshed twice appears twice.
  ZYLBaseUnknown* impl = iPart->GetImpl(0);
  _refreshed.push_back(impl ? impl : iPart);
}
