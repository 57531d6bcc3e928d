/*
 * Keeps one tree view flag for the process, read from the repository when the object is first
 * asked for.
 */
#include "ZYLMMTreeViewSettings.h"

#include "ZYLSettingRepository.h"

namespace {
constexpr const char* kRepository = "TreeViewSettings";
constexpr const char* kVisuTool = "VisuTool";
}  // namespace

ZYLMMTreeViewSettings::ZYLMMTreeViewSettings() {
  int value = 0;
  // Only an answer of 1 counts as read; a stored 5 becomes 1.
  if (ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(kRepository))
    if (repository->ReadSetting(kVisuTool, &value) == 1) _visuTool = value != 0 ? 1 : 0;
}

ZYLMMTreeViewSettings* ZYLMMTreeViewSettings::GetTreeViewSettings() {
  static ZYLMMTreeViewSettings settings;
  return &settings;
}

void ZYLMMTreeViewSettings::SetVisuTool(int iVisuTool) {
  // Normalized first, because the member itself is what gets written.
  _visuTool = iVisuTool != 0 ? 1 : 0;
  if (ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(kRepository))
    repository->WriteSetting(kVisuTool, &_visuTool);
}
