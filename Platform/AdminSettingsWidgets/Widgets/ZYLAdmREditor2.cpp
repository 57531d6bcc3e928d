/*
 * Shows a text setting in an edit field and writes edits back through _setting. Refresh reads
 * towards the screen, OnModify writes towards the repository, and Lock, Unlock and Refresh take
 * the sensitivity anew from the setting's lock state.
 */
#include "ZYLAdmREditor2.h"

#include "ZYLMetaClass.h"
#include "ZYLSettingRepository.h"

ZYLImplementClassNoCreate(ZYLAdmREditor2, ZYLDlgEditor, ZYLImplementation, "ZYLNull", "AdminSettingsWidgets");

ZYLAdmREditor2::ZYLAdmREditor2(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle,
                               const char* iRepository, const char* iSetting)
    : ZYLDlgEditor(iFather, iName, iStyle), _setting(iRepository, iSetting) {
  AddAnalyseNotificationCB(this, GetEditModifyNotification(), ZYLCommandMethodOf(&ZYLAdmREditor2::OnModify),
                           nullptr);
  // A text needs no lines to be matched against, so the stored value shows from construction on,
  // without waiting for SetDefaultText.
  Refresh();
}

ZYLAdmREditor2::~ZYLAdmREditor2() = default;

void ZYLAdmREditor2::SetDefaultText(const ZYLString& iText) {
  _default = iText;
  Refresh();
}

void ZYLAdmREditor2::Refresh() {
  ZYLSettingRepository* repository = _setting.Repository();
  ZYLUnicodeString stored;
  if (repository && repository->ReadSetting(_setting.Key(), &stored) >= 1)
    SetText(ZYLString(stored.ConvertToChar()));
  else
    SetText(_default);
  SetSensitivity(_setting.Sensitivity());
}

int ZYLAdmREditor2::Lock() {
  const int rc = _setting.Lock();
  SetSensitivity(_setting.Sensitivity());
  return rc;
}

int ZYLAdmREditor2::Unlock() {
  const int rc = _setting.Unlock();
  SetSensitivity(_setting.Sensitivity());
  return rc;
}

void ZYLAdmREditor2::OnModify(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLSettingRepository* repository = _setting.Repository();
  if (!repository) return;
  const ZYLUnicodeString text(GetText().CastToCharPtr());
  // A refused write, answered below 1, puts the stored text back in place of what was typed.
  if (repository->WriteSetting(_setting.Key(), &text) < 1) Refresh();
}
