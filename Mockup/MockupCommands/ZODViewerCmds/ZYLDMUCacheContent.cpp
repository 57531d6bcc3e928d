// The cache content dialog.
#include "ZYLDMUCacheContent.h"

#include "ZYLApplicationFrame.h"
#include "ZYLEnv.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSettingRepository.h"
#include "ZYLViewerExport.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

// Builds a dialog that reports the state of the viewer cache and lists its files. The constructor
// does nearly all the work: it lays out the widgets, hooks the callbacks, fills the status labels
// from the settings repository, fills the folder combo, lists the default cache and shows the
// window. After that only two events matter: choosing a folder lists that folder again, and
// closing ends the dialog. The combo's row order is shared knowledge, since row 0 stands for the
// local cache and the later rows for release folders.
ZYLImplementClassNoCreate(ZYLDMUCacheContent, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");

// Without an application frame the dialog is still made, with a null father.
ZYLDlgDialog* fctCreateZYLDMUCacheContent() {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  return new ZYLDMUCacheContent(frame ? frame->GetMainWindow() : nullptr);
}
ZYLRegisterCreator(ZYLDMUCacheContent);

namespace {

constexpr const char* ZYLDMUCacheContentCatalog = "ZYLDMUCacheContent";
constexpr const char* ZYLDMUCacheContentRepository = "ZYLMONGXCache";
// One entry type serves the used size, the file listing and the text of the third column, so the
// three stay consistent.
constexpr const char* ZYLDMUCacheContentType = "vrp";
constexpr ZYLDlgStyle ZYLDMUCacheContentDialogStyle = 0x800;
constexpr ZYLDlgStyle ZYLDMUCacheContentGeneralStyle = 0xC0000;
constexpr ZYLDlgStyle ZYLDMUCacheContentStretchStyle = 0x40000;
constexpr int ZYLDMUCacheContentActive = 1;
constexpr int ZYLDMUCacheContentInactive = 0;
constexpr int64_t ZYLDMUCacheContentDefaultSize = 104857600;  // 100 MB
constexpr int64_t ZYLDMUCacheContentMegabyte = 1048576;
// Must match the number of titles given to SetColumnTitles and the columns 0 to 2 filled by
// ListCache.
constexpr int ZYLDMUCacheContentColumns = 3;
// Release paths are read in growing blocks, up to what the key holds.
constexpr int ZYLDMUCacheContentFirstBlock = 16;

ZYLString ZYLDMUCacheContentMessage(const char* iKey) {
  return ZYLString(
      ZYLMsgCatalog::BuildMessage(ZYLDMUCacheContentCatalog, iKey, nullptr, 0, ZYLUnicodeString("")).Std());
}

// The release cache paths the key holds, at most iMaximum of them.
std::vector<ZYLString> ZYLDMUCacheContentReleasePaths(const ZYLSettingRepository& iRepository, unsigned int iMaximum) {
  // Asks for a block of paths and doubles the block while it comes back full, because a full block
  // may mean that more are left. With iMaximum 40 and 20 paths held, the first pass asks for 16
  // and gets 16, the second asks for 32 and gets 20, and the result is cut to 20. With iMaximum
  // 1000000 and 3 paths held, only 16 slots are ever made.
  std::vector<ZYLString> paths;
  if (iMaximum == 0) return paths;
  int block = ZYLDMUCacheContentFirstBlock;
  for (;;) {
    const int wanted = static_cast<int>(std::min<unsigned int>(iMaximum, static_cast<unsigned int>(block)));
    // Each pass reads again from the first path, so the slots are reset rather than appended to.
    paths.assign(static_cast<size_t>(wanted), ZYLString());
    const int read = iRepository.ReadSetting("ReleaseCachePath", paths.data(), wanted);
    // A read that fails or finds nothing gives an empty result, even if an earlier, smaller block
    // had succeeded.
    if (read <= 0) {
      paths.clear();
      break;
    }
    // Ends on a short block, which means the key is exhausted, or once the full maximum was asked
    // for. Without the second test a key holding exactly iMaximum paths would loop forever, since
    // wanted could not grow further.
    if (read < wanted || static_cast<unsigned int>(wanted) == iMaximum) {
      paths.resize(static_cast<size_t>(read));
      break;
    }
    block *= 2;
  }
  return paths;
}

}  // namespace

ZYLDMUCacheContent::ZYLDMUCacheContent(ZYLCommand* iFather)
    : ZYLDlgDialog(iFather, ZYLString("CacheContent"), ZYLDMUCacheContentDialogStyle) {
  // 1. Widgets and layout.
  _frameGeneral = ZYLMake<ZYLDlgFrame>(this, ZYLString("frameGeneral"), ZYLDMUCacheContentGeneralStyle);
  _frameStatus = ZYLMake<ZYLDlgFrame>(_frameGeneral.Get(), ZYLString("frameStatus"), ZYLDMUCacheContentStretchStyle);
  _frameFilter = ZYLMake<ZYLDlgFrame>(_frameGeneral.Get(), ZYLString("frameFilter"), 0);
  _frameFile = ZYLMake<ZYLDlgFrame>(_frameGeneral.Get(), ZYLString("frameFile"), 0);
  _frameGeneral->SetGridConstraints(_frameStatus.Get(), 0, 0, 1, 1, 0);
  _frameGeneral->SetGridConstraints(_frameFilter.Get(), 1, 0, 1, 1, 0);
  _frameGeneral->SetGridConstraints(_frameFile.Get(), 2, 0, 1, 1, 0);
  // Lays six labels out in three rows of two: index 3, for instance, is named "status4" and sits
  // in row 1, column 1. The odd indexes, in the right-hand column, receive the values set below.
  for (int i = 0; i < 6; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "status%d", i + 1);
    _status[i] = ZYLMake<ZYLDlgLabel>(_frameStatus.Get(), ZYLString(name), 0);
    _frameStatus->SetGridConstraints(_status[i].Get(), i / 2, i % 2, 1, 1, 0);
  }
  _filterLabel = ZYLMake<ZYLDlgLabel>(_frameFilter.Get(), ZYLString("filterLabel"), 0);
  _filterCombo = ZYLMake<ZYLDlgCombo>(_frameFilter.Get(), ZYLString("filterCombo"), ZYLDMUCacheContentStretchStyle);
  _frameFilter->SetGridConstraints(_filterLabel.Get(), 0, 0, 1, 1, 0);
  _frameFilter->SetGridConstraints(_filterCombo.Get(), 1, 0, 1, 1, 0);
  _fileList = ZYLMake<ZYLDlgMultiList>(_frameFile.Get(), ZYLString("fileList"), ZYLDMUCacheContentStretchStyle,
                                       ZYLDMUCacheContentColumns);
  _fileList->SetColumnTitles({ZYLDMUCacheContentMessage("ViewManipulate.Col1"),
                              ZYLDMUCacheContentMessage("ViewManipulate.Col2"),
                              ZYLDMUCacheContentMessage("ViewManipulate.Col3")});
  _frameFile->Attach4Sides(_fileList.Get());
  const ZYLCommandMethod close = ZYLCommandMethodOf(&ZYLDMUCacheContent::CloseCB);
  // The window's close box and Cancel share one callback, so both end the dialog in the same way.
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), close, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), close, nullptr);
  AddAnalyseNotificationCB(_filterCombo.Get(), _filterCombo->GetComboSelectNotification(),
                           ZYLCommandMethodOf(&ZYLDMUCacheContent::FilterCB), nullptr);

  // May be null, so each read below is guarded and has a fallback.
  const ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(ZYLDMUCacheContentRepository);
  const ZYLString unit = ZYLDMUCacheContentMessage("ViewManipulate.Unit");
  // Large enough for any 64-bit value: at most 20 characters with the sign, plus the terminating
  // zero.
  char number[32];
  // 2. Used size, whole megabytes.
  std::snprintf(number, sizeof number, "%" PRId64, SizeUsedInCache(ZYLDMUCacheContentType) / ZYLDMUCacheContentMegabyte);
  _status[3]->SetTitle(ZYLString((std::string(number) + " " + unit.Std()).c_str()));
  // 3. Activation.
  int activation = ZYLDMUCacheContentInactive;
  if (repository) repository->ReadSetting("CacheActivation", &activation);
  // A stored value other than 1 or 0 leaves the label empty instead of claiming a state.
  _status[1]->SetTitle(activation == ZYLDMUCacheContentActive     ? ZYLDMUCacheContentMessage("ViewManipulate.StatusOn")
                       : activation == ZYLDMUCacheContentInactive ? ZYLDMUCacheContentMessage("ViewManipulate.StatusOff")
                                                                  : ZYLString());
  // 4. Maximum size.
  int64_t maximum = ZYLDMUCacheContentDefaultSize;
  if (repository) repository->ReadSetting("CacheSize", &maximum);
  std::snprintf(number, sizeof number, "%" PRId64, maximum / ZYLDMUCacheContentMegabyte);
  _status[5]->SetTitle(ZYLString((std::string(number) + unit.Std()).c_str()));
  // 5. Cache folders: the local one (selected), then the release ones.
  ZYLString local;
  // Only a return of 1 counts as a stored folder; otherwise the environment variable decides, and
  // an unset variable gives an empty text.
  if (!repository || repository->ReadSetting("LocalCacheDir", &local) != 1) {
    const char* variable = ZYLGetEnv("ZYLCache");
    local = ZYLString(variable ? variable : "");
  }
  // Added even when empty, because FilterCB relies on row 0 being the local cache.
  _filterCombo->SetLine(local);
  unsigned int releaseCount = 0;
  // A count that could not be read is put back to 0, which makes the path reader return at once.
  if (repository && repository->ReadSetting("NbReleaseDir", &releaseCount) != 1) releaseCount = 0;
  if (repository)
    for (const ZYLString& path : ZYLDMUCacheContentReleasePaths(*repository, releaseCount)) _filterCombo->SetLine(path);
  _filterCombo->SetSelect(0, 0);
  // 6. The default cache's files; 7. shown.
  ListCache(nullptr);
  SetVisibility(ZYLDlgShow);
}

ZYLDMUCacheContent::~ZYLDMUCacheContent() = default;

ZYLString ZYLDMUCacheContent::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? ZYLString("ZYLDMUCacheContent") : ZYLString();
}

// Hides at once but delays the destruction, because this runs inside a notification sent by the
// dialog itself.
void ZYLDMUCacheContent::CloseCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  SetVisibility(ZYLDlgHide);
  RequestDelayedDestruction();
}

void ZYLDMUCacheContent::FilterCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  const int row = _filterCombo->GetSelect();
  // Row 0 is the local cache and a negative row means no choice; both list the default cache
  // through null, not through the text shown in the combo.
  if (row <= 0) {
    ListCache(nullptr);
    return;
  }
  ZYLString directory;
  // If the row's text cannot be read, the list keeps its present content.
  if (_filterCombo->GetLine(directory, row) != 1) return;
  ListCache(directory.CastToCharPtr());
}

void ZYLDMUCacheContent::ListCache(const char* iDirectory) {
  // Cleared before the query, so a failed query cannot leave another folder's files on show.
  _fileList->ClearLine();
  std::vector<ZYLString> names, sizes;
  int count = 0;
  if (ViewCache(ZYLDMUCacheContentType, iDirectory, names, sizes, count) != 0) return;
  const ZYLString type(ZYLDMUCacheContentType);
  for (int i = 0; i < count; ++i) {
    // Setting column 0 without a row adds the line and returns its row; the other two columns must
    // use that row to land on the same line.
    const int row = _fileList->SetColumnItem(0, names[static_cast<size_t>(i)]);
    _fileList->SetColumnItem(1, sizes[static_cast<size_t>(i)], row, ZYLDlgReplace);
    _fileList->SetColumnItem(2, type, row, ZYLDlgReplace);
  }
}
