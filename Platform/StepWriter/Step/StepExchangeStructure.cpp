/*
 * Turns one model into the text of an exchange file and puts it on disk. WriteExchangeStructure
 * has WriteText build the whole text in memory first, so a value that cannot be written is found
 * before the disk is touched. WriteText writes the header, then passes the instances one by one to
 * a single DataWriter, which appends to the same string. The writer counts the references it had
 * to leave out, and WriteText takes that count over after the last instance.
 */
#include "StepExchangeStructure.h"

#include "SdaiSession.h"
#include "ZYLTextFile.h"
#include "ZYLUnicodeString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7E;
constexpr char16_t kHighSurrogateFirst = 0xD800;
constexpr char16_t kHighSurrogateLast = 0xDBFF;
constexpr char16_t kLowSurrogateFirst = 0xDC00;
constexpr char16_t kLowSurrogateLast = 0xDFFF;
// The instances whose text measures the room given to the rest.
constexpr size_t kInstancesBeforeReserve = 256;
// "ENDSEC;\nEND-ISO-10303-21;\n"
constexpr size_t kTrailerBytes = 32;
// No more room than this is asked for ahead (a text past it grows as usual).
constexpr size_t kMostReservedBytes = size_t{256} << 20;

// Writes exactly iDigits digits, highest first, keeping leading zeros: 0xE9 in 4 digits gives
// 00E9. Higher bits are dropped, so the caller must ask for enough digits.
void Hex(std::string& oOut, uint32_t iValue, int iDigits) {
  for (int d = iDigits - 1; d >= 0; --d) oOut += kHex[(iValue >> (4 * d)) & 0xF];
}

// Changes a to z alone, so the result does not depend on the locale and the bytes of other UTF-8
// characters stay whole. Null gives an empty text.
std::string Upper(const char* iText) {
  std::string s(iText ? iText : "");
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Appends the text quoted. A text of printable ASCII characters alone is
// its own UTF-16 form: it is copied as it is, but for the doubled ' and \.
void AppendQuoted(std::string& oOut, const std::string& iUtf8) {
  oOut += '\'';
  const char* const begin = iUtf8.data();
  const char* const end = begin + iUtf8.size();
  // An empty text passes this test too and comes out as two quotes.
  const bool printable = std::all_of(begin, end, [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= kFirstPrintable && u <= kLastPrintable;
  });
  if (printable) {
    const char* run = begin;
    for (const char* c = begin; c != end; ++c) {
      if (*c != '\'' && *c != '\\') continue;
      // The run is copied up to and including the special character, which is then added a second
      // time: it's becomes it''s. The next run starts behind it.
      oOut.append(run, c + 1);
      oOut += *c;
      run = c + 1;
    }
    oOut.append(run, end);
    oOut += '\'';
    return;
  }
  const std::u16string units = ZYLUnicodeString(iUtf8.c_str(), static_cast<int>(iUtf8.size())).ConvertToUTF16();
  // Tells which escape run is open. Neighbours of the same width share one run, so two é in a row
  // give \X2\00E900E9\X0\. The run has to be closed before a plain character, a run of the other
  // width and the final quote, or what follows would be read as hex digits.
  enum { kPlain, kX2, kX4 } mode = kPlain;
  auto close = [&]() {
    if (mode != kPlain) oOut += "\\X0\\";
    mode = kPlain;
  };
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    if (u >= kFirstPrintable && u <= kLastPrintable) {
      close();
      if (u == '\'') oOut += "''";
      else if (u == '\\') oOut += "\\\\";
      else oOut += static_cast<char>(u);
      continue;
    }
    // Joins a surrogate pair into one code point. For D83D DE00 this is 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, written as 0001F600. The size test keeps the look at the next unit inside
    // the text.
    if (u >= kHighSurrogateFirst && u <= kHighSurrogateLast && i + 1 < units.size() &&
        units[i + 1] >= kLowSurrogateFirst && units[i + 1] <= kLowSurrogateLast) {
      uint32_t cp = 0x10000u + ((static_cast<uint32_t>(u) - kHighSurrogateFirst) << 10) +
                    (static_cast<uint32_t>(units[i + 1]) - kLowSurrogateFirst);
      // Steps over the low half, which would otherwise be written again by itself.
      ++i;
      if (mode != kX4) {
        close();
        oOut += "\\X4\\";
        mode = kX4;
      }
      Hex(oOut, cp, 8);
      continue;
    }
    if (mode != kX2) {
      close();
      oOut += "\\X2\\";
      mode = kX2;
    }
    Hex(oOut, u, 4);
  }
  close();
  oOut += '\'';
}

// Appends the real in the form's digits; false (nothing appended) when it
// is not finite.
bool AppendReal(std::string& oOut, double iValue) {
  if (!std::isfinite(iValue)) return false;
  char buffer[64];
  // Without a format or precision, to_chars gives the shortest digits that read back to the same
  // double, with a point whatever the locale.
  auto r = std::to_chars(buffer, buffer + sizeof buffer, iValue);
  const char* begin = buffer;
  const char* end = r.ptr;
  const char* e = std::find(begin, end, 'e');
  oOut.append(begin, e);
  // The point belongs before the exponent: 1e+300 is split into 1 and +300 and becomes 1.E+300.
  // Without an exponent e equals end, and the whole number is searched.
  if (std::find(begin, e, '.') == e) oOut += '.';
  if (e != end) {
    oOut += 'E';
    oOut.append(e + 1, end);
  }
  return true;
}

std::string TextList(const std::vector<std::string>& iTexts) {
  std::string out = "(";
  if (iTexts.empty()) out += "''";
  for (size_t i = 0; i < iTexts.size(); ++i) {
    if (i) out += ',';
    out += StepExchangeStructure::QuoteText(iTexts[i]);
  }
  return out + ")";
}

std::string NowUtc() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r fills the caller's own struct, so writes on several threads do not share a buffer as
  // they would with gmtime.
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
  return buffer;
}

// Writes the instances' lines straight into the text: no text, list or
// value of its own per instance.
class DataWriter {
 public:
  // Keeps a reference to the output, so the string must outlive the writer.
  DataWriter(SdaiModel* iModel, std::string& oOut) : _model(iModel), _out(oOut) {}

  // On false the line is left half written in the output; the caller has to discard the text.
  bool Instance(SdaiAppInstance* iInstance) {
    const SdaiEntity* e = iInstance->GetInstanceType();
    if (e != _entity) {
      // Instances of one entity mostly follow each other.
      _entity = e;
      _entityName = Upper(e->Name());
    }
    _out += '#';
    Int(iInstance->GetInstanceNameId());
    _out += '=';
    _out += _entityName;
    _out += '(';
    const int32_t slots = e->SlotCount();
    for (int32_t s = 0; s < slots; ++s) {
      if (s) _out += ',';
      if (!Value(iInstance->SlotValue(s))) return false;
    }
    _out += ");\n";
    return true;
  }
  int32_t Unwritten() const { return _unwritten; }

 private:
  void Int(int64_t v) {
    // The longest 64-bit number takes 20 characters with its sign, so the conversion cannot run
    // out of room.
    char buffer[24];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    _out.append(buffer, r.ptr);
  }

  // Calls itself for the members of an aggregate, at any depth. A real that is not finite makes
  // every level answer false, up to Instance.
  bool Value(const SdaiPrimitiveH& v) {
    switch (v.UnderlyingTypeCode()) {
      case SdaiTypeInteger: Int(v.GetInteger()); return true;
      case SdaiTypeReal: return AppendReal(_out, v.GetReal());
      case SdaiTypeBoolean: _out += v.GetBoolean() ? ".T." : ".F."; return true;
      case SdaiTypeLogical:
        _out += v.GetLogical() == sdaiLTRUE ? ".T." : v.GetLogical() == sdaiLFALSE ? ".F." : ".U.";
        return true;
      case SdaiTypeString: AppendQuoted(_out, v.GetStdString()); return true;
      case SdaiTypeBinary:
        // The leading 0 says that no bits are left over, which holds for whole bytes: 1A FF gives
        // "01AFF".
        _out += "\"0";
        for (uint8_t b : v.GetBytes()) Hex(_out, b, 2);
        _out += '"';
        return true;
      case SdaiTypeInstance: {
        auto* target = static_cast<SdaiAppInstance*>(v.GetInstance());
        // Name ids are written for this model's instances alone, so the id of an instance
        // elsewhere would point to nothing or to the wrong line. The loss is counted and the write
        // goes on.
        if (target->FindEntityInstanceModel() != _model) {
          ++_unwritten;
          _out += '$';
          return true;
        }
        _out += '#';
        Int(target->GetInstanceNameId());
        return true;
      }
      case SdaiTypeAggregate: {
        // The members in order, read in place: every place of an array or
        // a list, the members alone of a bag or a set (no holes).
        const SdaiAggrInstance* aggr = v.GetAggr();
        const bool ordered = aggr->GetAggrType() == SdaiAggrArray || aggr->GetAggrType() == SdaiAggrList;
        _out += '(';
        bool first = true;
        for (const SdaiPrimitiveH& m : aggr->Places()) {
          // A hole in a list or array is written as $ so that later members keep their places, as
          // in (1,$,3). In a bag or set it is skipped before the comma is added, giving (1,3).
          if (!ordered && !m.exists()) continue;
          if (!first) _out += ',';
          first = false;
          if (!Value(m)) return false;
        }
        _out += ')';
        return true;
      }
      default: _out += '$'; return true;
    }
  }

  SdaiModel* _model;
  std::string& _out;
  const SdaiEntity* _entity = nullptr;
  std::string _entityName;
  int32_t _unwritten = 0;
};

}  // namespace

StepExchangeStructure::StepExchangeStructure(SdaiModel* iModel) : _model(iModel) {
  // The name is copied once here; the caller may replace it through FileName() before writing.
  if (iModel) _fileName.Name = iModel->Name();
}

std::string StepExchangeStructure::QuoteText(const std::string& iUtf8) {
  std::string out;
  AppendQuoted(out, iUtf8);
  return out;
}

bool StepExchangeStructure::FormatReal(double iValue, std::string& oText) {
  // Tested before the clear, so oText keeps its old content on failure.
  if (!std::isfinite(iValue)) return false;
  oText.clear();
  return AppendReal(oText, iValue);
}

int StepExchangeStructure::WriteText(std::string& oText) {
  oText.clear();
  // The count stays 0 when the write fails, since it is taken from the writer only at the end.
  _unwritten = 0;
  if (!_model) return StepWriteErrModel;
  const SdaiSchema* schema = _model->Underlying_schema();
  std::string& out = oText;
  out += "ISO-10303-21;\nHEADER;\n";
  out += "FILE_DESCRIPTION(" + TextList(_description.Description) + ",'" + _description.ImplementationLevel() +
         "');\n";
  // An empty time stamp is filled in here but not stored, so a later write gets its own time.
  out += "FILE_NAME(" + QuoteText(_fileName.Name) + ',' +
         QuoteText(_fileName.TimeStamp.empty() ? NowUtc() : _fileName.TimeStamp) + ',' + TextList(_fileName.Author) +
         ',' + TextList(_fileName.Organization) + ',' + QuoteText(_fileName.PreprocessorVersion) + ',' +
         QuoteText(_fileName.OriginatingSystem) + ',' + QuoteText(_fileName.Authorisation) + ");\n";
  out += "FILE_SCHEMA((" + QuoteText(Upper(schema ? schema->Name() : "")) + "));\n";
  out += "ENDSEC;\nDATA;\n";
  std::vector<SdaiAppInstance*> instances;
  _model->Contents()->InstancesByNameId(instances);
  DataWriter data(_model, out);
  // Once the first instances are written, the text is given room for the
  // rest at their mean length and a quarter more, so that a large model's
  // text is not copied again and again as it grows.
  const size_t dataStart = out.size();
  for (size_t n = 0; n < instances.size(); ++n) {
    SdaiAppInstance* i = instances[n];
    if (n + kSdaiPrefetchAhead < instances.size()) SdaiPrefetchInstance(instances[n + kSdaiPrefetchAhead]);
    // True once at most, and only above 512 instances. With 1256 instances and a mean of 100
    // bytes, room is asked for 1000 * 125 + 32 = 125032 bytes more.
    if (n == kInstancesBeforeReserve && instances.size() > 2 * kInstancesBeforeReserve) {
      const size_t mean = (out.size() - dataStart) / kInstancesBeforeReserve;
      const size_t rest = std::min((instances.size() - n) * (mean + mean / 4) + kTrailerBytes, kMostReservedBytes);
      out.reserve(out.size() + rest);
    }
    if (!data.Instance(i)) {
      SdaiErrorEvent::Raise(SdaiErrValueType, "instance #" + std::to_string(i->GetInstanceNameId()) +
                                                  " holds a real that is not finite");
      oText.clear();
      return StepWriteErrValue;
    }
  }
  out += "ENDSEC;\nEND-ISO-10303-21;\n";
  _unwritten = data.Unwritten();
  if (_unwritten > 0) {
    SdaiErrorEvent::Raise(SdaiErrUnwrittenRef,
                          std::to_string(_unwritten) + " references to other models were written unset");
  }
  return StepWriteOk;
}

int StepExchangeStructure::WriteExchangeStructure(const char* iPath) {
  std::string text;
  int rc = WriteText(text);
  if (rc != StepWriteOk) return rc;
  // Only a null path falls back to the header's name; an empty path, given or fallen back to, ends
  // as an I/O error.
  const std::string path = iPath ? iPath : _fileName.Name;
  if (path.empty() || ZYLWriteTextFileAtomic(path, text) != 0) {
    SdaiErrorEvent::Raise(SdaiErrFile, "cannot write the exchange file " + path);
    return StepWriteErrIO;
  }
  return StepWriteOk;
}
