// The setting an administered widget edits: a key of a named repository,
// with its lock. A widget is insensitive while its setting is locked (by the
// administrator or by a user's Lock).
//
// Failures: without the repository (a name that is no bare name) every read
// answers absent, every write and lock -1; nothing throws.
#ifndef ZYLAdmRSetting_h
#define ZYLAdmRSetting_h

#include "ZYLString.h"

class ZYLSettingRepository;

class ZYLAdmRSetting {
 public:
  ZYLAdmRSetting(const char* iRepository, const char* iKey);
  // The repository, or null.
  ZYLSettingRepository* Repository() const;
  const char* Key() const { return _key.CastToCharPtr(); }
  // 0 and the lock state (1 locked); -1 without a repository or a bad key.
  int GetLock(int* oLocked) const;
  // The repository's Lock and Unlock of the key: 0, or -1 when refused.
  int Lock();
  int Unlock();
  // The sensitivity the widget takes: insensitive while locked.
  int Sensitivity() const;

 private:
  ZYLString _repository;
  ZYLString _key;
};

#endif
