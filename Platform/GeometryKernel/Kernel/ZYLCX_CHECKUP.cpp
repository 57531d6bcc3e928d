/*
 * Records what check-ups find and prints it as text. Generate hands the reporter to an object's
 * CheckUp, which calls back into Visit and the reporting methods. Those methods all go through
 * Add, which copies their arguments into a Finding and updates the two error counters. Visits are
 * told apart by a serial drawn from a process-wide counter when the reporter is constructed. The
 * output operator reads only the stored findings, so it needs none of the checked objects.
 */
#include "ZYLCX_CHECKUP.h"

#include <atomic>

#include "ZYLError.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLUnicodeString.h"

namespace {
// The last serial given to a reporter; 0 is no reporter's.
std::atomic<uint32_t> lastSerial{0};

// The atomic increment hands each caller its own value, even across threads. After 4294967295 the
// counter wraps to 0, which the loop skips, so the next serial is 1.
uint32_t NextSerial() {
  uint32_t serial = ++lastSerial;
  while (serial == 0) serial = ++lastSerial;
  return serial;
}

uint32_t TagOf(const ZYLKRNObject* object) { return object ? object->GetPersistentTag() : 0u; }

// KindError has no case of its own and shares the default with unknown values.
const char* KindName(int kind) {
  switch (kind) {
    case ZYLCX_CHECKUP::KindOffense:
      return "Offense";
    case ZYLCX_CHECKUP::KindPotDeVin:
      return "PotDeVin";
    case ZYLCX_CHECKUP::KindWarning:
      return "Warning";
    case ZYLCX_CHECKUP::KindRespect:
      return "Respect";
    default:
      return "Error";
  }
}
}  // namespace

ZYLCX_CHECKUP::ZYLCX_CHECKUP(const char* name, int withRespect)
    : _name(name ? name : ""), _withRespect(withRespect ? 1 : 0), _serial(NextSerial()) {}

// The stamp is set before the caller goes on to the object's parts, so a check-up that comes back
// to the same object through a cycle gets false and can stop there.
bool ZYLCX_CHECKUP::Visit(ZYLKRNObject* object) {
  if (!object || object->_checkUpSerial == _serial) return false;
  object->_checkUpSerial = _serial;
  object->SetCheckMark(1);
  return true;
}

bool ZYLCX_CHECKUP::IsVisited(const ZYLKRNObject* object) const {
  // Turns false again once another reporter has visited the object, since the object holds a
  // single serial.
  return object && object->_checkUpSerial == _serial;
}

// The one place where findings are made and counted. Null subjects and keywords become empty
// strings.
void ZYLCX_CHECKUP::Add(int kind, int category, const ZYLKRNObject* object, const char* subject, const char* keyword,
                        int nbRelated, const ZYLKRNObject* const* related, int nbIntegers, const int32_t* integers,
                        int nbStrings, const ZYLUnicodeString* strings) {
  Finding finding;
  finding.kind = kind;
  finding.category = category;
  finding.object = TagOf(object);
  finding.subject = subject ? subject : "";
  finding.keyword = keyword ? keyword : "";
  // Each array of the finding is sized once.
  if (related && nbRelated > 0) {
    finding.related.reserve(static_cast<size_t>(nbRelated));
    // A null entry is kept as 0, not dropped, so positions still match the caller's array.
    for (int i = 0; i < nbRelated; ++i) finding.related.push_back(TagOf(related[i]));
  }
  // A count of -3 gives an empty range here, not a pointer before the array.
  if (integers) finding.integers.assign(integers, integers + (nbIntegers > 0 ? nbIntegers : 0));
  if (strings && nbStrings > 0) {
    finding.strings.reserve(static_cast<size_t>(nbStrings));
    for (int i = 0; i < nbStrings; ++i) finding.strings.emplace_back(strings[i].ConvertToChar());
  }
  _findings.push_back(std::move(finding));
  // One finding of each of the five kinds gives 3 errors, of which 2 are repressive: a PotDeVin
  // raises only the first counter.
  if (kind == KindOffense || kind == KindPotDeVin || kind == KindError) ++_errors;
  if (kind == KindOffense || kind == KindError) ++_repressive;
}

void ZYLCX_CHECKUP::Offense(int category, const ZYLKRNObject* object, const char* subject, const char* keyword,
                            int nbRelated, const ZYLKRNObject* const* related, int nbIntegers, const int32_t* integers,
                            int nbStrings, const ZYLUnicodeString* strings, int /*reserved*/) {
  Add(KindOffense, category, object, subject, keyword, nbRelated, related, nbIntegers, integers, nbStrings, strings);
}

void ZYLCX_CHECKUP::PotDeVin(int category, const ZYLKRNObject* object, const char* subject, const char* keyword,
                             int nbRelated, const ZYLKRNObject* const* related, int nbIntegers,
                             const int32_t* integers, int nbStrings, const ZYLUnicodeString* strings) {
  Add(KindPotDeVin, category, object, subject, keyword, nbRelated, related, nbIntegers, integers, nbStrings, strings);
}

void ZYLCX_CHECKUP::Warning(const ZYLKRNObject* object, const char* subject, const char* keyword, int nbRelated,
                            const ZYLKRNObject* const* related, int nbIntegers, const int32_t* integers,
                            int nbStrings, const ZYLUnicodeString* strings) {
  Add(KindWarning, -1, object, subject, keyword, nbRelated, related, nbIntegers, integers, nbStrings, strings);
}

void ZYLCX_CHECKUP::Respect(const ZYLKRNObject* object, const char* subject, int nbRelated,
                            const ZYLKRNObject* const* related, int nbIntegers, const int32_t* integers,
                            int nbStrings, const ZYLUnicodeString* strings) {
  Add(KindRespect, -1, object, subject, nullptr, nbRelated, related, nbIntegers, integers, nbStrings, strings);
}

// A null error is still recorded and counted in both counters, with identifier 0 and no text. A
// null related object is passed with count 0, so the report shows no tag for it.
void ZYLCX_CHECKUP::ReportError(const ZYLKRNObject* object, const ZYLKRNObject* related, ZYLError* error,
                                int category, int /*mode*/) {
  const ZYLKRNObject* relatedList[1] = {related};
  const int32_t id = error ? static_cast<int32_t>(error->GetId()) : 0;
  ZYLUnicodeString text;
  if (error) text = error->GetNLSMessage();
  Add(KindError, category, object, "Error", nullptr, related ? 1 : 0, relatedList, 1, &id, error ? 1 : 0, &text);
}

int ZYLCX_CHECKUP::Generate(ZYLKRNObject* object, int /*kind*/, int /*reserved*/) {
  if (!object) return 0;
  object->CheckUp(this);
  // Tests all findings held so far, so warnings alone, or findings from an earlier call, also give
  // 1.
  return _findings.empty() ? 0 : 1;
}

// A finding prints, for example, as: Offense [1] object 42 Subject Keyword #7 3 "text", indented
// by two spaces.
ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLCX_CHECKUP& reporter) {
  output << "Check-up " << reporter.GetName().c_str() << ": " << reporter.NumberOfErrors() << " error(s), "
         << reporter.NumberOfRepressiveErrors() << " repressive\n";
  for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings()) {
    output << "  " << KindName(f.kind);
    // Category 0 is a real one, hence the comparison with >= 0; only the -1 of warnings and
    // respects is left out.
    if (f.category >= 0) output << " [" << f.category << "]";
    output << " object " << f.object << " " << f.subject.c_str();
    if (!f.keyword.empty()) output << " " << f.keyword.c_str();
    for (uint32_t tag : f.related) output << " #" << tag;
    for (int32_t v : f.integers) output << " " << v;
    for (const std::string& s : f.strings) output << " \"" << s.c_str() << "\"";
    output << "\n";
  }
  return output;
}
