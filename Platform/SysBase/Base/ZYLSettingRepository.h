// Setting repositories. A repository "Name" is kept in the text file
// "Name.ZYLSettings" of the folder named by ZYLSettingPath (by default a
// private folder made under the temporary directory), over an administrator
// layer: the same file name in the folder named by ZYLAdminSettingPath (read
// only). Administrator values are the defaults; a key the administrator
// locked cannot be changed by the user.
//
// Writes change the repository in memory. Commit makes the current values the
// ones Rollback returns to; SaveRepository commits and writes the user file.
#ifndef ZYLSettingRepository_h
#define ZYLSettingRepository_h

#include "ZYLString.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class ZYLSettingRepository {
 public:
  // The repository of that name (made and read on the first request; the
  // same object afterwards); null when the name is not a bare name. Owned by
  // the platform.
  static ZYLSettingRepository* GetRepository(const char* iName);
  // Test fixtures: forget every repository (unsaved changes are lost).
  static void ResetRepositories();

  const char* GetName() const;

  // Each read fills up to iCount values and answers how many it filled
  // (1 or more); 0 when the key is absent; -1 for a bad argument or a key
  // holding another type.
  int ReadSetting(const char* iKey, int* oValues, int iCount = 1) const;
  int ReadSetting(const char* iKey, unsigned int* oValues, int iCount = 1) const;
  int ReadSetting(const char* iKey, double* oValues, int iCount = 1) const;
  int ReadSetting(const char* iKey, ZYLString* oValues, int iCount = 1) const;
  int ReadSetting(const char* iKey, ZYLUnicodeString* oValues, int iCount = 1) const;
  // 64-bit integers (sizes in bytes ...): reads keys written as 64-bit or
  // as int; a value outside the 64-bit range is a bad value (-1).
  int ReadSetting(const char* iKey, int64_t* oValues, int iCount = 1) const;
  // Character-array form: fills at most iCount 8-bit characters (no
  // terminator added) and answers how many it filled; 0 when the key is
  // absent or empty; -1 for a bad argument or a key of another type.
  int ReadSetting(const char* iKey, char* oChars, int iCount) const;
  // Each write replaces the key's values with iCount values and answers
  // iCount; -1 for a bad argument or a key locked by the administrator.
  int WriteSetting(const char* iKey, const int* iValues, int iCount = 1);
  int WriteSetting(const char* iKey, const unsigned int* iValues, int iCount = 1);
  int WriteSetting(const char* iKey, const double* iValues, int iCount = 1);
  int WriteSetting(const char* iKey, const ZYLString* iValues, int iCount = 1);
  int WriteSetting(const char* iKey, const ZYLUnicodeString* iValues, int iCount = 1);
  int WriteSetting(const char* iKey, const int64_t* iValues, int iCount = 1);
  // Character-array form: stores iCount 8-bit characters as one value (a 0
  // among them is kept); answers iCount, -1 as above.
  int WriteSetting(const char* iKey, const char* iChars, int iCount);

  // 0 on success, -1 when the file cannot be written (the old file is kept).
  int SaveRepository();
  void Commit();
  void Rollback();
  // Drops the user's values: the administrator's apply again.
  void ResetToAdminValues();
  // 0 and the lock state (1 locked) of the key; -1 for a bad key.
  int GetLock(const char* iKey, int* oLocked) const;
  // The user's own lock on a key (kept in the user file); -1 when the
  // administrator locked the key.
  int Lock(const char* iKey);
  int Unlock(const char* iKey);

 private:
  explicit ZYLSettingRepository(const char* iName);
  ~ZYLSettingRepository();
  ZYLSettingRepository(const ZYLSettingRepository&) = delete;
  ZYLSettingRepository& operator=(const ZYLSettingRepository&) = delete;
  friend struct ZYLSettingRegistry;
  struct Data;
  Data* _data;
};

#endif
