// A text field bound to a text setting of a repository. It shows the stored
// text, or its default text when the key is absent (SetDefaultText shows the
// setting again); what the user types is written into the repository at
// once (not saved: saving is the repository owner's). Lock and Unlock lock
// the setting; the field is insensitive while the setting is locked.
//
// Lifetime: a counted dialog object like its base; the repository is the
// platform's. Failures: a write the repository refuses (administrator's
// lock) leaves the stored value; nothing throws.
#ifndef ZYLAdmREditor2_h
#define ZYLAdmREditor2_h

#include "ZYLAdmRSetting.h"
#include "ZYLDlgWidgets.h"

class ZYLAdmREditor2 : public ZYLDlgEditor {
  ZYLDeclareClass;

 public:
  ZYLAdmREditor2(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle, const char* iRepository,
                 const char* iSetting);
  ~ZYLAdmREditor2() override;

  void SetDefaultText(const ZYLString& iText);
  const ZYLString& GetDefaultText() const { return _default; }
  // Shows the stored text (the default when absent) and the lock.
  void Refresh();
  // The visible width in characters (stored only).
  void SetVisibleTextWidth(int iWidth) { _width = iWidth; }
  int GetVisibleTextWidth() const { return _width; }
  int GetLock(int* oLocked) const { return _setting.GetLock(oLocked); }
  int Lock();
  int Unlock();

 private:
  void OnModify(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  ZYLAdmRSetting _setting;
  ZYLString _default;
  int _width = 0;
};

#endif
