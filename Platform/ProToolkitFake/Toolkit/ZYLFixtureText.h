// Fixture text shared by the toolkit fakes (header only; the Unigraphics fake
// includes it from here).
//
// Layout: one statement a line; fields separated by blanks or tabs; a field
// may be a quoted string ("a b", with \" and \\ inside); '#' outside quotes
// starts a comment to the end of the line; blank lines are skipped.
// Errors name the file and line: "FILE:LINE: reason".
//
// Faults: the statement `fault CALL STATUS [id N] [at K]` makes the K-th call
// of CALL (every call without `at`) on item N (any item without `id`) answer
// STATUS. ZYLFixtureFaults counts each fault's matching calls separately.
#ifndef ZYLFixtureText_h
#define ZYLFixtureText_h

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

struct ZYLFixtureLine {
  int _Line = 0;
  std::vector<std::string> _Fields;
};

// Absolute, normalised form of a path ('\\' read as '/'); a relative path is
// taken from iBase (the current folder when empty).
inline std::string ZYLFixtureAbsolutePath(const std::string& iPath, const std::string& iBase) {
  std::string p = iPath;
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.empty() || p[0] != '/') {
    std::string base = iBase;
    if (base.empty()) {
      char cwd[4096];
      base = getcwd(cwd, sizeof cwd) ? cwd : "/";
    }
    p = base + "/" + p;
  }
  std::string normal = std::filesystem::path(p).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

constexpr size_t ZYLFixtureMaxBytes = size_t(64) << 20;

// Reads and splits a fixture file. 0, or -1 with oError set.
inline int ZYLReadFixtureLines(const std::string& iPath, std::vector<ZYLFixtureLine>& oLines, std::string& oError) {
  oLines.clear();
  FILE* f = std::fopen(iPath.c_str(), "rb");
  if (!f) {
    oError = iPath + ": cannot open";
    return -1;
  }
  std::string text;
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() <= ZYLFixtureMaxBytes) text.append(buffer, n);
  std::fclose(f);
  if (text.size() > ZYLFixtureMaxBytes) {
    oError = iPath + ": too large";
    return -1;
  }
  int lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    ++lineNo;
    ZYLFixtureLine line;
    line._Line = lineNo;
    size_t i = pos;
    while (i < end) {
      char c = text[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        std::string field;
        ++i;
        bool closed = false;
        while (i < end) {
          if (text[i] == '\\' && i + 1 < end) {
            field += text[i + 1];
            i += 2;
          } else if (text[i] == '"') {
            closed = true;
            ++i;
            break;
          } else {
            field += text[i++];
          }
        }
        if (!closed) {
          oError = iPath + ":" + std::to_string(lineNo) + ": unterminated string";
          return -1;
        }
        line._Fields.push_back(field);
      } else {
        size_t start = i;
        while (i < end && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
        line._Fields.push_back(text.substr(start, i - start));
      }
    }
    if (!line._Fields.empty()) oLines.push_back(std::move(line));
    pos = end + 1;
  }
  return 0;
}

// Reads the fields of one statement in order; the first failure is kept
// with the file and line.
class ZYLFixtureFields {
 public:
  ZYLFixtureFields(const std::string& iPath, const ZYLFixtureLine& iLine) : _path(iPath), _line(iLine) {}
  bool Ok() const { return _error.empty(); }
  const std::string& Error() const { return _error; }
  size_t Left() const { return _next < _line._Fields.size() ? _line._Fields.size() - _next : 0; }
  bool Fail(const std::string& iReason) {
    if (_error.empty()) _error = _path + ":" + std::to_string(_line._Line) + ": " + iReason;
    return false;
  }
  bool Text(std::string& o) {
    if (!Ok()) return false;
    if (Left() == 0) return Fail("missing field after " + _line._Fields[_next - 1]);
    o = _line._Fields[_next++];
    return true;
  }
  bool Int(int& o) {
    std::string t;
    if (!Text(t)) return false;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), o);
    return (ec == std::errc() && p == t.data() + t.size()) || Fail("bad number " + t);
  }
  bool Double(double& o) {
    std::string t;
    if (!Text(t)) return false;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), o);
    return (ec == std::errc() && p == t.data() + t.size() && std::isfinite(o)) || Fail("bad number " + t);
  }
  bool Doubles(double* o, int iCount) {
    for (int k = 0; k < iCount; ++k)
      if (!Double(o[k])) return false;
    return true;
  }
  // The next field when it equals iWord (consumed), else false.
  bool Option(const char* iWord) {
    if (Ok() && Left() > 0 && _line._Fields[_next] == iWord) {
      ++_next;
      return true;
    }
    return false;
  }
  bool End() { return !Ok() ? false : Left() == 0 || Fail("unexpected field " + _line._Fields[_next]); }

 private:
  std::string _path;
  const ZYLFixtureLine& _line;
  size_t _next = 1;  // field 0 is the statement's keyword
  std::string _error;
};

struct ZYLFixtureFault {
  std::string _Call;
  int _Status = 0;
  bool _HasId = false;
  int _Id = 0;
  int _At = 0;  // 0: every matching call
  int _Seen = 0;
};

class ZYLFixtureFaults {
 public:
  // Parses the fields after "fault".
  bool Add(ZYLFixtureFields& ioFields) {
    ZYLFixtureFault f;
    if (!ioFields.Text(f._Call) || !ioFields.Int(f._Status)) return false;
    while (ioFields.Ok() && ioFields.Left() > 0) {
      if (ioFields.Option("id")) {
        f._HasId = ioFields.Int(f._Id);
      } else if (ioFields.Option("at")) {
        if (ioFields.Int(f._At) && f._At < 1) return ioFields.Fail("at counts from 1");
      } else {
        return ioFields.End();
      }
    }
    if (!ioFields.Ok()) return false;
    _faults.push_back(f);
    return true;
  }
  void Append(const ZYLFixtureFaults& iOther) { _faults.insert(_faults.end(), iOther._faults.begin(), iOther._faults.end()); }
  void Clear() { _faults.clear(); }
  // A call of iCall on item iId (iHasId false: no item): 0 when no fault
  // fires, else its status.
  int Check(const char* iCall, bool iHasId = false, int iId = 0) {
    int status = 0;
    for (ZYLFixtureFault& f : _faults) {
      if (f._Call != iCall || (f._HasId && (!iHasId || f._Id != iId))) continue;
      ++f._Seen;
      if (status == 0 && (f._At == 0 || f._At == f._Seen)) status = f._Status;
    }
    return status;
  }
  // The status of a fault on iCall without `at` or `id`, for programs that
  // read their script once; 0 when none.
  int StatusOf(const char* iCall) const {
    for (const ZYLFixtureFault& f : _faults)
      if (f._Call == iCall && !f._HasId && f._At == 0) return f._Status;
    return 0;
  }

 private:
  std::vector<ZYLFixtureFault> _faults;
};

#endif
