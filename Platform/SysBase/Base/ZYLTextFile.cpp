/*
 * Reads and replaces whole text files, and splits, trims, quotes and unquotes text. The file
 * functions touch the caller's string or the target file only once the work before that has
 * succeeded. Unquoting reverses quoting, which the settings format depends on.
 */
#include "ZYLTextFile.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int ZYLReadTextFile(const std::string& iPath, size_t iMaxBytes, std::string* oContent) {
  if (!oContent) return -1;
  FILE* f = std::fopen(iPath.c_str(), "rb");
  if (!f) return -1;
  std::string content;
  char buf[8192];
  size_t n;
  bool tooBig = false;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Tested before appending, so content never exceeds iMaxBytes; a file of exactly that size
    // still passes.
    if (content.size() + n > iMaxBytes) {
      tooBig = true;
      break;
    }
    content.append(buf, n);
  }
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (tooBig || failed) return -1;
  *oContent = std::move(content);
  return 0;
}

int ZYLWriteTextFileAtomic(const std::string& iPath, const std::string& iContent) {
  // The temporary file sits in the target's folder because rename can replace a file in one step
  // only within one file system.
  std::string temp = iPath + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return -1;
  size_t done = 0;
  bool ok = true;
  // write may take fewer bytes than asked, so each round goes on from what is already done.
  while (done < iContent.size()) {
    ssize_t w = write(fd, iContent.data() + done, iContent.size() - done);
    if (w <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(w);
  }
  // The data is forced out before the rename, so the final name is not given to a file whose
  // contents are still pending.
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && std::rename(name.data(), iPath.c_str()) != 0) ok = false;
  if (!ok) unlink(name.data());
  return ok ? 0 : -1;
}

std::string ZYLTrim(const std::string& iText) {
  size_t b = iText.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = iText.find_last_not_of(" \t\r\n");
  return iText.substr(b, e - b + 1);
}

std::vector<std::string> ZYLSplitList(const char* iText, const char* iSeparators) {
  std::vector<std::string> parts;
  if (!iText) return parts;
  std::string current;
  for (const char* p = iText; *p; ++p) {
    if (std::strchr(iSeparators, *p)) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// Escaping tab and newline keeps a value within one field of one settings line: a, tab, b becomes
// "a\tb", with a backslash and a t.
std::string ZYLEscapeQuoted(const std::string& iText) {
  std::string out = "\"";
  for (char c : iText) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

bool ZYLUnescapeQuoted(const std::string& iQuoted, std::string* oText) {
  if (iQuoted.empty() || iQuoted[0] != '"') return false;
  std::string out;
  size_t i = 1;
  for (; i < iQuoted.size(); ++i) {
    char c = iQuoted[i];
    if (c == '"') break;
    if (c == '\\' && i + 1 < iQuoted.size()) {
      char n = iQuoted[++i];
      switch (n) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        // Covers the escaped quote and backslash; any other escaped character stands for itself.
        default: out += n;
      }
    } else {
      out += c;
    }
  }
  if (i >= iQuoted.size()) return false;  // no closing quote
  std::string rest = ZYLTrim(iQuoted.substr(i + 1));
  if (!rest.empty() && rest != ";") return false;
  *oText = std::move(out);
  return true;
}
