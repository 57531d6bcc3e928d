/*
 * Keeps typed settings in layers: administrator defaults, the user's values, and a snapshot of the
 * user's values for rollback. The constructor parses both files into layers. Reads resolve a key
 * across the administrator and user layers and convert its stored text, while writes format values
 * to text and change the user layer in memory. SaveRepository formats that layer, writes the file
 * and then takes the snapshot. Objects live in one registry by name, which creates them on demand
 * and destroys them on reset.
 */
#include "ZYLSettingRepository.h"

#include "ZYLEnv.h"
#include "ZYLFileServices.h"
#include "ZYLMsgCatalog.h"
#include "ZYLTextFile.h"
#include "ZYLTextHelpers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// File format, one key a line:  key <TAB> flags <TAB> type <TAB> "value" <TAB> "value" ...
// flags: "-" or "L" (locked); type: int, uint, int64, double, text, chars, none.

namespace {

constexpr size_t kMaxSettingBytes = 4u << 20;

// One setting as a type name and its values as unquoted text. A Value kept in a layer has at least
// one element, because ParseLayer drops empty lists and Write demands a count of 1 or more.
struct Value {
  std::string _type;
  std::vector<std::string> _values;
};

struct Layer {
  std::map<std::string, Value> _values;
  std::set<std::string> _locks;
};

// Keys are written unquoted between tabs and newlines, so bytes below 0x20 are refused here. The
// unsigned cast keeps bytes from 0x80 up from comparing as negative where char is signed.
bool ValidKey(const char* iKey) {
  if (!iKey || !*iKey) return false;
  for (const char* p = iKey; *p; ++p)
    if (static_cast<unsigned char>(*p) < 0x20) return false;
  return true;
}

void ParseLayer(const std::string& iContent, Layer& oLayer) {
  size_t pos = 0;
  while (pos < iContent.size()) {
    size_t end = iContent.find('\n', pos);
    if (end == std::string::npos) end = iContent.size();
    std::string line = iContent.substr(pos, end - pos);
    pos = end + 1;
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i == line.size() || line[i] == '\t') {
        fields.push_back(line.substr(start, i - start));
        start = i + 1;
      }
    }
    if (fields.size() < 3 || !ValidKey(fields[0].c_str())) continue;
    Value value{fields[2], {}};
    bool ok = true;
    for (size_t i = 3; i < fields.size() && ok; ++i) {
      std::string text;
      ok = ZYLUnescapeQuoted(fields[i], &text);
      value._values.push_back(text);
    }
    // One badly quoted value discards the whole line, its lock included, which is why the lock is
    // recorded only after this test.
    if (!ok) continue;
    if (fields[1] == "L") oLayer._locks.insert(fields[0]);
    // A none line leaves just its lock. When a key appears twice, the later values replace the
    // earlier ones, but a lock from either line stays.
    if (value._type != "none" && !value._values.empty()) oLayer._values[fields[0]] = value;
  }
}

// Walks the union of locked and valued keys in sorted order, so a lock without a value still gets
// a line, of type none, which ParseLayer turns back into a lock. An unlocked int key B holding 5
// and 7 becomes the fields B, -, int, "5", "7".
std::string FormatLayer(const Layer& iLayer) {
  std::set<std::string> keys(iLayer._locks);
  for (const auto& [k, v] : iLayer._values) keys.insert(k);
  std::string out;
  for (const std::string& key : keys) {
    auto it = iLayer._values.find(key);
    out.append(key).append("\t").append(iLayer._locks.count(key) ? "L" : "-").append("\t");
    out.append(it == iLayer._values.end() ? std::string("none") : it->second._type);
    if (it != iLayer._values.end())
      for (const std::string& v : it->second._values) out.append("\t").append(ZYLEscapeQuoted(v));
    out += "\n";
  }
  return out;
}

// The user folder: ZYLSettingPath, else a private folder made once.
std::string UserFolder() {
  if (const char* path = ZYLGetEnv("ZYLSettingPath"); path && *path) return path;
  static std::string privateFolder;
  if (privateFolder.empty()) {
    char temp[ZYLMaxPath];
    if (ZYLGetTempDirectory(temp, sizeof temp) != 0) return std::string();
    std::string pattern = std::string(temp) + "/zylsettings-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return std::string();
    privateFolder = buf.data();
    // The private folder holds only this library's files: remove them at exit.
    std::atexit([] {
      ZYLListValZYLString names;
      if (ZYLReadDirectory(privateFolder.c_str(), "*.ZYLSettings", names) == 0)
        for (const ZYLString& n : names) ZYLDeleteFile((privateFolder + "/" + n.CastToCharPtr()).c_str());
      rmdir(privateFolder.c_str());
    });
  }
  return privateFolder;
}

std::string FileName(const std::string& iName) { return iName + ".ZYLSettings"; }

}  // namespace

struct ZYLSettingRepository::Data {
  std::string _name;
  Layer _admin;
  Layer _user;
  Layer _committed;

  // Takes the whole list from one layer and never merges the two. With administrator 5 and user 7
  // the result is 7, or 5 if the administrator locked the key. A locked key without an
  // administrator value gives null, even if the user has one.
  const Value* Effective(const std::string& iKey) const {
    if (!_admin._locks.count(iKey)) {
      auto u = _user._values.find(iKey);
      if (u != _user._values.end()) return &u->second;
    }
    auto a = _admin._values.find(iKey);
    return a == _admin._values.end() ? nullptr : &a->second;
  }

  // Shared body of the reads that convert value by value. Asking for 5 values of a key that holds
  // 2 gives 2. When a conversion fails the answer is -1, though the elements before it have
  // already been stored in oValues.
  template <class T, class Convert>
  int Read(const char* iKey, T* oValues, int iCount, std::initializer_list<const char*> iTypes, Convert iConvert) const {
    if (!ValidKey(iKey) || !oValues || iCount < 1) return -1;
    const Value* v = Effective(iKey);
    if (!v) return 0;
    bool typeOk = false;
    for (const char* t : iTypes) typeOk = typeOk || v->_type == t;
    if (!typeOk) return -1;
    int n = std::min(iCount, static_cast<int>(v->_values.size()));
    for (int i = 0; i < n; ++i)
      if (!iConvert(v->_values[static_cast<size_t>(i)], &oValues[i])) return -1;
    return n;
  }

  // Replaces the key's list in the user layer together with its type, so an int key can become
  // text. Only the administrator's locks refuse a write; the user's own are not consulted.
  template <class T, class Format>
  int Write(const char* iKey, const T* iValues, int iCount, const char* iType, Format iFormat) {
    if (!ValidKey(iKey) || !iValues || iCount < 1 || _admin._locks.count(iKey)) return -1;
    Value v{iType, {}};
    for (int i = 0; i < iCount; ++i) v._values.push_back(iFormat(iValues[i]));
    _user._values[iKey] = std::move(v);
    return iCount;
  }
};

struct ZYLSettingRegistry {
  // The map is allocated once and never deleted, so repositories stay reachable while other static
  // objects are destroyed at exit. The deleter is a function of this struct because the
  // repository's destructor is private and this struct is its friend.
  static std::map<std::string, std::unique_ptr<ZYLSettingRepository, void (*)(ZYLSettingRepository*)>>& Map() {
    static auto* map =
        new std::map<std::string, std::unique_ptr<ZYLSettingRepository, void (*)(ZYLSettingRepository*)>>;
    return *map;
  }
  static void Destroy(ZYLSettingRepository* iRepository) { delete iRepository; }
  static ZYLSettingRepository* Make(const char* iName) { return new ZYLSettingRepository(iName); }
};

ZYLSettingRepository* ZYLSettingRepository::GetRepository(const char* iName) {
  if (!ZYLMsgCatalog::IsBareName(iName)) return nullptr;
  auto& map = ZYLSettingRegistry::Map();
  auto it = map.find(iName);
  if (it != map.end()) return it->second.get();
  auto* repository = ZYLSettingRegistry::Make(iName);
  map.emplace(iName, std::unique_ptr<ZYLSettingRepository, void (*)(ZYLSettingRepository*)>(
                         repository, &ZYLSettingRegistry::Destroy));
  return repository;
}

// Destroys the objects, so pointers handed out by GetRepository before this call must no longer be
// used.
void ZYLSettingRepository::ResetRepositories() { ZYLSettingRegistry::Map().clear(); }

ZYLSettingRepository::ZYLSettingRepository(const char* iName) : _data(new Data) {
  _data->_name = iName;
  std::string content;
  if (const char* admin = ZYLGetEnv("ZYLAdminSettingPath"); admin && *admin)
    if (ZYLReadTextFile(std::string(admin) + "/" + FileName(iName), kMaxSettingBytes, &content) == 0)
      ParseLayer(content, _data->_admin);
  std::string folder = UserFolder();
  if (!folder.empty() && ZYLReadTextFile(folder + "/" + FileName(iName), kMaxSettingBytes, &content) == 0)
    ParseLayer(content, _data->_user);
  _data->_committed = _data->_user;
}

ZYLSettingRepository::~ZYLSettingRepository() { delete _data; }

const char* ZYLSettingRepository::GetName() const { return _data->_name.c_str(); }

int ZYLSettingRepository::ReadSetting(const char* iKey, int* oValues, int iCount) const {
  return _data->Read(iKey, oValues, iCount, {"int"}, [](const std::string& s, int* o) { return ZYLTextToNum(s, o) == 1; });
}

int ZYLSettingRepository::ReadSetting(const char* iKey, unsigned int* oValues, int iCount) const {
  // The text goes through double, which holds each 32-bit integer exactly. 4294967295 passes the
  // range test; -1 and 4294967296 fail it before the cast, which would be undefined for them.
  return _data->Read(iKey, oValues, iCount, {"uint"}, [](const std::string& s, unsigned int* o) {
    double d = 0;
    if (ZYLTextToNum(s, &d) != 1 || d < 0 || d > 4294967295.0) return false;
    *o = static_cast<unsigned int>(d);
    return true;
  });
}

int ZYLSettingRepository::ReadSetting(const char* iKey, double* oValues, int iCount) const {
  return _data->Read(iKey, oValues, iCount, {"double"},
                     [](const std::string& s, double* o) { return ZYLTextToNum(s, o) == 1; });
}

int ZYLSettingRepository::ReadSetting(const char* iKey, ZYLString* oValues, int iCount) const {
  return _data->Read(iKey, oValues, iCount, {"text"}, [](const std::string& s, ZYLString* o) {
    *o = ZYLString(s);
    return true;
  });
}

int ZYLSettingRepository::ReadSetting(const char* iKey, ZYLUnicodeString* oValues, int iCount) const {
  return _data->Read(iKey, oValues, iCount, {"text"}, [](const std::string& s, ZYLUnicodeString* o) {
    *o = ZYLUnicodeString(s.c_str(), static_cast<int>(s.size()));
    return true;
  });
}

int ZYLSettingRepository::ReadSetting(const char* iKey, int64_t* oValues, int iCount) const {
  return _data->Read(iKey, oValues, iCount, {"int64", "int"}, [](const std::string& s, int64_t* o) {
    if (s.empty() || s.size() > 21) return false;
    // strtoll reports overflow through errno and does not clear it on success, so it is reset
    // first. The end test refuses trailing characters, as in 12x.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return false;
    *o = static_cast<int64_t>(value);
    return true;
  });
}

int ZYLSettingRepository::WriteSetting(const char* iKey, const int64_t* iValues, int iCount) {
  return _data->Write(iKey, iValues, iCount, "int64", [](int64_t v) { return std::to_string(v); });
}

// Does not go through Read, since iCount here counts characters within one stored value. front()
// relies on layers never keeping an empty list.
int ZYLSettingRepository::ReadSetting(const char* iKey, char* oChars, int iCount) const {
  if (!ValidKey(iKey) || !oChars || iCount < 1) return -1;
  const Value* v = _data->Effective(iKey);
  if (!v) return 0;
  if (v->_type != "chars") return -1;
  const std::string& chars = v->_values.front();
  const size_t n = std::min(static_cast<size_t>(iCount), chars.size());
  std::copy_n(chars.data(), n, oChars);
  return static_cast<int>(n);
}

// The characters become one value, so Write's answer of 1 is turned into iCount. The arguments are
// tested first because the string is built before Write checks anything.
int ZYLSettingRepository::WriteSetting(const char* iKey, const char* iChars, int iCount) {
  if (!iChars || iCount < 1) return -1;
  const std::string chars(iChars, static_cast<size_t>(iCount));
  return _data->Write(iKey, &chars, 1, "chars", [](const std::string& v) { return v; }) < 0 ? -1 : iCount;
}

int ZYLSettingRepository::WriteSetting(const char* iKey, const int* iValues, int iCount) {
  return _data->Write(iKey, iValues, iCount, "int", [](int v) { return ZYLTextFromNum(v); });
}

int ZYLSettingRepository::WriteSetting(const char* iKey, const unsigned int* iValues, int iCount) {
  return _data->Write(iKey, iValues, iCount, "uint", [](unsigned int v) { return std::to_string(v); });
}

int ZYLSettingRepository::WriteSetting(const char* iKey, const double* iValues, int iCount) {
  return _data->Write(iKey, iValues, iCount, "double", [](double v) { return ZYLTextFromNum(v); });
}

int ZYLSettingRepository::WriteSetting(const char* iKey, const ZYLString* iValues, int iCount) {
  return _data->Write(iKey, iValues, iCount, "text", [](const ZYLString& v) { return v.Std(); });
}

int ZYLSettingRepository::WriteSetting(const char* iKey, const ZYLUnicodeString* iValues, int iCount) {
  return _data->Write(iKey, iValues, iCount, "text", [](const ZYLUnicodeString& v) { return v.Std(); });
}

// Writes the user layer alone. Commit follows a successful write: on failure the changes stay in
// memory and Rollback still returns to the earlier snapshot.
int ZYLSettingRepository::SaveRepository() {
  std::string folder = UserFolder();
  if (folder.empty()) return -1;
  if (ZYLWriteTextFileAtomic(folder + "/" + FileName(_data->_name), FormatLayer(_data->_user)) != 0) return -1;
  Commit();
  return 0;
}

void ZYLSettingRepository::Commit() { _data->_committed = _data->_user; }
void ZYLSettingRepository::Rollback() { _data->_user = _data->_committed; }

// The user's locks stay, and the snapshot is not touched, so Rollback can bring the dropped values
// back until the next Commit or save.
void ZYLSettingRepository::ResetToAdminValues() { _data->_user._values.clear(); }

int ZYLSettingRepository::GetLock(const char* iKey, int* oLocked) const {
  if (!ValidKey(iKey)) return -1;
  if (oLocked) *oLocked = (_data->_admin._locks.count(iKey) || _data->_user._locks.count(iKey)) ? 1 : 0;
  return 0;
}

int ZYLSettingRepository::Lock(const char* iKey) {
  if (!ValidKey(iKey) || _data->_admin._locks.count(iKey)) return -1;
  _data->_user._locks.insert(iKey);
  return 0;
}

int ZYLSettingRepository::Unlock(const char* iKey) {
  if (!ValidKey(iKey) || _data->_admin._locks.count(iKey)) return -1;
  _data->_user._locks.erase(iKey);
  return 0;
}
