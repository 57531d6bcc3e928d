// A combo bound to an integer setting of a repository: the stored value is
// the index of the selected line. It shows the stored line, or its default
// selection when the key is absent or holds no line's index (negative, or
// past the last line); SetDefaultSelect shows the setting again. The user's
// selection is written into the repository at once (not saved). Lock and
// Unlock lock the setting; the combo is insensitive while it is locked.
//
// Lifetime: a counted dialog object like its base; the repository is the
// platform's. Failures: a write the repository refuses (administrator's
// lock) shows the stored value again; nothing throws.
#ifndef ZYLAdmRCombo2_h
#define ZYLAdmRCombo2_h

#include "ZYLAdmRSetting.h"
#include "ZYLDlgWidgets.h"

class ZYLAdmRCombo2 : public ZYLDlgCombo {
  ZYLDeclareClass;

 public:
  ZYLAdmRCombo2(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle, const char* iRepository,
                const char* iSetting);
  ~ZYLAdmRCombo2() override;

  // The line shown when the setting names none; iNotify 1 also sends the
  // combo's select notification (which writes the shown line).
  void SetDefaultSelect(int iRow, int iNotify = 0);
  int GetDefaultSelect() const { return _default; }
  // Shows the stored line (the default when the setting names none) and the
  // lock.
  void Refresh();
  int GetLock(int* oLocked) const { return _setting.GetLock(oLocked); }
  int Lock();
  int Unlock();

 private:
  void OnSelect(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  ZYLAdmRSetting _setting;
  int _default = -1;
};

#endif
