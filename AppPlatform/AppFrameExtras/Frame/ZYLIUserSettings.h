// A settings editor as the frame's settings dialog drives it: it builds its
// page inside the dialog, shows the repositories' values, then commits or
// cancels them when the user confirms or cancels, or resets them to their
// defaults. The repository argument may be null; an editor that keeps its
// own repositories ignores it.
//
// Lifetime: the page BuildSettingFrame makes is a child of the given dialog
// frame, which deletes it; the editor only remembers it.
#ifndef ZYLIUserSettings_h
#define ZYLIUserSettings_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLDlgFrame;
class ZYLSettingRepository;

class ZYLIUserSettings : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUserSettings);

 public:
  virtual void BuildSettingFrame(ZYLDlgFrame* iParent) = 0;
  virtual void SetUserSettingsValue(ZYLSettingRepository* iRepository) = 0;
  virtual void CommitModification(ZYLSettingRepository* iRepository) = 0;
  virtual void CancelModification(ZYLSettingRepository* iRepository) = 0;
  virtual void CloseWindowFromEditor() = 0;
  virtual void ResetUserSettingsValue() = 0;
};
ZYLDeclareHandler(ZYLIUserSettings);

template <class T>
class TIEZYLIUserSettings : public ZYLTie<ZYLIUserSettings, T> {
 public:
  using ZYLTie<ZYLIUserSettings, T>::ZYLTie;
  void BuildSettingFrame(ZYLDlgFrame* iParent) override { this->Target()->BuildSettingFrame(iParent); }
  void SetUserSettingsValue(ZYLSettingRepository* iRepository) override {
    this->Target()->SetUserSettingsValue(iRepository);
  }
  void CommitModification(ZYLSettingRepository* iRepository) override {
    this->Target()->CommitModification(iRepository);
  }
  void CancelModification(ZYLSettingRepository* iRepository) override {
    this->Target()->CancelModification(iRepository);
  }
  void CloseWindowFromEditor() override { this->Target()->CloseWindowFromEditor(); }
  void ResetUserSettingsValue() override { this->Target()->ResetUserSettingsValue(); }
};

#endif
