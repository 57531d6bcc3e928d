/*
 * Resolves a repository by name at each call and forwards the key's lock operations to it. No
 * repository pointer is kept between calls.
 */
#include "ZYLAdmRSetting.h"

#include "ZYLDialog.h"
#include "ZYLSettingRepository.h"

ZYLAdmRSetting::ZYLAdmRSetting(const char* iRepository, const char* iKey)
    : _repository(iRepository ? iRepository : ""), _key(iKey ? iKey : "") {}

ZYLSettingRepository* ZYLAdmRSetting::Repository() const {
  return ZYLSettingRepository::GetRepository(_repository.CastToCharPtr());
}

int ZYLAdmRSetting::GetLock(int* oLocked) const {
  ZYLSettingRepository* repository = Repository();
  return repository ? repository->GetLock(Key(), oLocked) : -1;
}

int ZYLAdmRSetting::Lock() {
  ZYLSettingRepository* repository = Repository();
  return repository ? repository->Lock(Key()) : -1;
}

int ZYLAdmRSetting::Unlock() {
  ZYLSettingRepository* repository = Repository();
  return repository ? repository->Unlock(Key()) : -1;
}

// A failed GetLock counts as unlocked: without a repository it answers -1 and the widget stays
// sensitive.
int ZYLAdmRSetting::Sensitivity() const {
  int locked = 0;
  return GetLock(&locked) == 0 && locked ? ZYLDlgInsensitive : ZYLDlgSensitive;
}
