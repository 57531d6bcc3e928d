/*
 * Ties a combo's selection to an integer setting through _setting: Refresh carries the stored
 * index to the screen and OnSelect carries the user's choice back. Lines must be in place before
 * SetDefaultSelect or Refresh runs, since a stored index is checked against the line count.
 */
#include "ZYLAdmRCombo2.h"

#include "ZYLMetaClass.h"
#include "ZYLSettingRepository.h"

ZYLImplementClassNoCreate(ZYLAdmRCombo2, ZYLDlgCombo, ZYLImplementation, "ZYLNull", "AdminSettingsWidgets");

ZYLAdmRCombo2::ZYLAdmRCombo2(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle,
                             const char* iRepository, const char* iSetting)
    : ZYLDlgCombo(iFather, iName, iStyle), _setting(iRepository, iSetting) {
  AddAnalyseNotificationCB(this, GetComboSelectNotification(), ZYLCommandMethodOf(&ZYLAdmRCombo2::OnSelect),
                           nullptr);
  // The stored line is not shown yet: an index can be matched only once lines exist, so the first
  // SetDefaultSelect or Refresh does it.
  SetSensitivity(_setting.Sensitivity());
}

ZYLAdmRCombo2::~ZYLAdmRCombo2() = default;

void ZYLAdmRCombo2::SetDefaultSelect(int iRow, int iNotify) {
  _default = iRow;
  Refresh();
  if (iNotify) SetSelect(GetSelect(), 1);
}

void ZYLAdmRCombo2::Refresh() {
  ZYLSettingRepository* repository = _setting.Repository();
  int stored = -1;
  const int count = repository ? repository->ReadSetting(_setting.Key(), &stored) : 0;
  // An index past the lines names no entry: the setting reads as absent.
  const int row = count >= 1 && stored >= 0 && stored < GetLineCount() ? stored : _default;
  SetSelect(row, 0);
  SetSensitivity(_setting.Sensitivity());
}

int ZYLAdmRCombo2::Lock() {
  const int rc = _setting.Lock();
  SetSensitivity(_setting.Sensitivity());
  return rc;
}

int ZYLAdmRCombo2::Unlock() {
  const int rc = _setting.Unlock();
  SetSensitivity(_setting.Sensitivity());
  return rc;
}

void ZYLAdmRCombo2::OnSelect(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLSettingRepository* repository = _setting.Repository();
  const int row = GetSelect();
  if (!repository || row < 0) return;
  // A refused write falls back to the stored line; Refresh selects with notify 0, so this callback
  // is not entered again.
  if (repository->WriteSetting(_setting.Key(), &row) < 1) Refresh();
}
