// Records of an IDF file, one line at a time (layout: ZYLIdfParser.h), and
// the conversion of their fields to numbers. Every fault of the input is
// raised as a ZYLIdfRefusal with the line it was found on; the parser turns
// it into its "file:line: cause" text. Internal to BoardParser.
#ifndef ZYLIdfRecordReader_h
#define ZYLIdfRecordReader_h

#include "ZYLIdfParser.h"

#include <cstdint>
#include <string>
#include <vector>

struct ZYLIdfRefusal {
  int line = 0;
  std::string cause;
};

class ZYLIdfRecordReader {
 public:
  explicit ZYLIdfRecordReader(ZYLIdfSource& iSource) : _source(iSource) {}

  // Moves to the next line that is not blank: true with a record, false at
  // the end of the file. Raises on a long line, a NUL byte, an unclosed quote,
  // and at the end of a file that held no byte at all.
  bool Next();
  int Line() const { return _line; }
  bool IsKeyword() const { return _keyword; }
  // The keyword without its '.', on a keyword line.
  const std::string& Keyword() const { return _fields.front(); }
  const std::vector<std::string>& Fields() const { return _fields; }

  [[noreturn]] void Refuse(const std::string& iCause) const { throw ZYLIdfRefusal{_line, iCause}; }
  // Field i read as a finite real, or as an integer in [0, 2^31).
  double Real(size_t i, const char* iWhat) const;
  int32_t Count(size_t i, const char* iWhat) const;
  // Refuses a record whose field count lies outside [iMin, iMax].
  void ExpectFields(size_t iMin, size_t iMax, const char* iRecord) const;

  // Whether the text is written as an integer (digits, an optional sign).
  static bool LooksInteger(const std::string& iText);

 private:
  void Split(const std::string& iLine);

  ZYLIdfSource& _source;
  int _line = 0;
  bool _sawByte = false;
  bool _keyword = false;
  std::vector<std::string> _fields;
};

#endif
