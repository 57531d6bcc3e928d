/*
 * Finds message texts by catalog and key and fills in their parameters. Lookups go through Load,
 * which reads a catalog file on first use and keeps the result in one process-wide map.
 * LoadMsgCatalog checks that the file was found and remembers its name alone, so a later
 * BuildMessage looks the catalog up again by that name.
 */
#include "ZYLMsgCatalog.h"

#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLTextFile.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr size_t kMaxCatalogBytes = 4u << 20;

struct Catalog {
  // Stays false for a name whose file was not found: LoadMsgCatalog raises on it, while
  // FindMessage just sees an empty catalog.
  bool _found = false;
  std::map<std::string, std::string> _messages;
};

std::map<std::string, std::unique_ptr<Catalog>>& Catalogs() {
  // Allocated once and never destroyed, so static destructors can still look messages up.
  static auto* catalogs = new std::map<std::string, std::unique_ptr<Catalog>>;
  return *catalogs;
}

// Parses "Key = "text";" lines.
void Parse(const std::string& iContent, Catalog& oCatalog) {
  size_t pos = 0;
  while (pos < iContent.size()) {
    size_t end = iContent.find('\n', pos);
    if (end == std::string::npos) end = iContent.size();
    std::string line = ZYLTrim(iContent.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == '#' || line.compare(0, 2, "//") == 0) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = ZYLTrim(line.substr(0, eq));
    std::string value = ZYLTrim(line.substr(eq + 1));
    if (key.empty()) continue;
    std::string text;
    if (!value.empty() && value[0] == '"') {
      if (!ZYLUnescapeQuoted(value, &text)) continue;
    } else {
      if (!value.empty() && value.back() == ';') value.pop_back();
      text = ZYLTrim(value);
    }
    // A key repeated in the file keeps its last text.
    oCatalog._messages[key] = text;
  }
}

const Catalog* Load(const char* iName) {
  if (!ZYLMsgCatalog::IsBareName(iName)) return nullptr;
  auto& catalogs = Catalogs();
  auto it = catalogs.find(iName);
  if (it != catalogs.end()) return it->second.get();
  auto catalog = std::make_unique<Catalog>();
  std::string file = std::string(iName) + ".ZYLMsg";
  for (const std::string& folder : ZYLSplitList(ZYLGetEnv("ZYLMsgCatalogPath"), ":;")) {
    std::string content;
    if (ZYLReadTextFile(folder + "/" + file, kMaxCatalogBytes, &content) == 0) {
      Parse(content, *catalog);
      catalog->_found = true;
      break;
    }
  }
  // A miss is stored too, so a file added later is not seen until ResetCatalogs. The returned
  // pointer is valid until then.
  return (catalogs[iName] = std::move(catalog)).get();
}

[[noreturn]] void RaiseMissing(const char* iName) {
  auto* error = new ZYLResourceError(0u, "MissingCatalog", "SysBase");
  const char* params[] = {iName ? iName : ""};
  error->SetNLSParameters(1, params);
  ZYLThrow(error);
}

}  // namespace

int ZYLMsgCatalog::IsBareName(const char* iName) {
  if (!iName || !*iName) return 0;
  if (std::strchr(iName, '/') || std::strchr(iName, '\\') || std::strstr(iName, "..")) return 0;
  return 1;
}

void ZYLMsgCatalog::LoadMsgCatalog(const char* iCatalogName) {
  const Catalog* catalog = Load(iCatalogName);
  if (!catalog || !catalog->_found) RaiseMissing(iCatalogName);
  // Set only after the check, so a failed load leaves the earlier name in place.
  _name = iCatalogName;
}

ZYLUnicodeString ZYLMsgCatalog::BuildMessage(const char* iKey, const ZYLUnicodeString* iParams, int iCount,
                                             const ZYLUnicodeString& iDefault) const {
  return BuildMessage(_name.ConvertToChar(), iKey, iParams, iCount, iDefault);
}

ZYLUnicodeString ZYLMsgCatalog::BuildMessage(const char* iCatalogName, const char* iKey,
                                             const ZYLUnicodeString* iParams, int iCount,
                                             const ZYLUnicodeString& iDefault) {
  ZYLUnicodeString text;
  if (!FindMessage(iCatalogName, iKey, &text)) text = iDefault;
  return Substitute(text, iParams, iCount);
}

int ZYLMsgCatalog::FindMessage(const char* iCatalogName, const char* iKey, ZYLUnicodeString* oText) {
  if (!iKey) return 0;
  const Catalog* catalog = Load(iCatalogName);
  if (!catalog) return 0;
  auto it = catalog->_messages.find(iKey);
  if (it == catalog->_messages.end()) return 0;
  if (oText) *oText = ZYLUnicodeString(it->second.c_str());
  return 1;
}

ZYLUnicodeString ZYLMsgCatalog::Substitute(const ZYLUnicodeString& iTemplate, const ZYLUnicodeString* iParams,
                                           int iCount) {
  const std::string& in = iTemplate.Std();
  std::string out;
  for (size_t i = 0; i < in.size();) {
    // A marker needs a first digit from 1 to 9, so "/p0" is copied as it stands.
    if (in[i] == '/' && i + 2 < in.size() && in[i + 1] == 'p' && in[i + 2] >= '1' && in[i + 2] <= '9') {
      size_t j = i + 2;
      // All following digits belong to the number: "/p12" is parameter 12, not parameter 1
      // followed by "2". Reading stops once the index reaches 100000, which keeps it from
      // overflowing; digits after that are copied as text.
      int index = 0;
      while (j < in.size() && in[j] >= '0' && in[j] <= '9' && index < 100000) index = index * 10 + (in[j++] - '0');
      // Parameter text goes straight to the output and is not scanned again, so a "/p1" inside a
      // parameter stays.
      if (iParams && index >= 1 && index <= iCount) out += iParams[index - 1].Std();
      i = j;
    } else {
      out += in[i++];
    }
  }
  return ZYLUnicodeString(out.c_str(), static_cast<int>(out.size()));
}

void ZYLMsgCatalog::ResetCatalogs() { Catalogs().clear(); }
