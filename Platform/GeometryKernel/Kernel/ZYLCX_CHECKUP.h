// The check-up reporter: collects what the check-up of modeler objects
// finds and renders it as a report.
//
// Generate(object) runs the object's CheckUp with this reporter; objects
// check their own rules, send findings here and check up what they are
// made of. An object's CheckUp starts with Visit(this), so that each object
// is visited once per reporter, over all its Generate calls. Each reporter
// has its own serial, kept by the objects it visits: a check-up reaches
// only the objects the checked one leads to, and a new reporter sees none
// of them visited without any clearing. Visit also sets the object's check
// mark (GetCheckMark), which tells that a check-up went through it.
// An object keeps the serial of the last reporter that visited it: a
// reporter used again after another went through its objects visits them
// again. Serials are process-wide (atomic); 2^32 reporters wrap around.
//
// Findings are kept with the persistent tags of their objects (0 for a
// null object), never with pointers: a report outlives what it names.
// Counting: offences, pots-de-vin and reported errors are errors;
// offences and reported errors are repressive errors; warnings and
// respects are neither.
#ifndef ZYLCX_CHECKUP_h
#define ZYLCX_CHECKUP_h

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class ZYLError;
class ZYLKRNObject;
class ZYLKRNOutput;
class ZYLUnicodeString;

class ZYLCX_CHECKUP {
 public:
  enum Category : int {
    CategoryTopology = 0,
    CategoryGeometry = 1,
    CategoryCurve = 2,
    CategoryWorkingData = 3,
    CategoryContinuity = 4,
    CategoryBox = 5,
    CategoryActiveBody = 6
  };
  enum Kind : int { KindOffense = 1, KindPotDeVin = 2, KindWarning = 3, KindRespect = 4, KindError = 5 };

  struct Finding {
    int kind = 0;
    int category = -1;  // -1 for warnings and respects
    uint32_t object = 0;
    std::string subject;
    std::string keyword;
    std::vector<uint32_t> related;
    std::vector<int32_t> integers;
    std::vector<std::string> strings;  // UTF-8
  };

  // withRespect nonzero asks the checked objects for their respects.
  explicit ZYLCX_CHECKUP(const char* name, int withRespect = 0);
  ZYLCX_CHECKUP(const ZYLCX_CHECKUP&) = delete;
  ZYLCX_CHECKUP& operator=(const ZYLCX_CHECKUP&) = delete;

  // Arrays may be null when their count is 0 (a negative count counts as
  // 0); entries of related may be null. The trailing argument of Offense is
  // kept for callers (0).
  void Offense(int category, const ZYLKRNObject* object, const char* subject, const char* keyword, int nbRelated,
               const ZYLKRNObject* const* related, int nbIntegers, const int32_t* integers, int nbStrings,
               const ZYLUnicodeString* strings, int reserved = 0);
  void PotDeVin(int category, const ZYLKRNObject* object, const char* subject, const char* keyword, int nbRelated,
                const ZYLKRNObject* const* related, int nbIntegers, const int32_t* integers, int nbStrings,
                const ZYLUnicodeString* strings);
  void Warning(const ZYLKRNObject* object, const char* subject, const char* keyword, int nbRelated,
               const ZYLKRNObject* const* related, int nbIntegers, const int32_t* integers, int nbStrings,
               const ZYLUnicodeString* strings);
  void Respect(const ZYLKRNObject* object, const char* subject, int nbRelated, const ZYLKRNObject* const* related,
               int nbIntegers, const int32_t* integers, int nbStrings, const ZYLUnicodeString* strings);
  // An error object made by a checking operator; its identifier and text
  // are kept (the caller keeps and deletes the error). Mode is kept for
  // callers (1).
  void ReportError(const ZYLKRNObject* object, const ZYLKRNObject* related, ZYLError* error, int category,
                   int mode = 1);

  int IsWithRespect() const { return _withRespect; }
  // Marks object visited by this reporter (and sets its check mark); false
  // when it already was, or is null.
  bool Visit(ZYLKRNObject* object);
  bool IsVisited(const ZYLKRNObject* object) const;
  // Runs object's check-up (see above); answers nonzero when the reporter
  // holds findings. A null object answers 0. Kind and reserved are kept
  // for callers (0, 0).
  int Generate(ZYLKRNObject* object, int kind = 0, int reserved = 0);

  int NumberOfErrors() const { return _errors; }
  int NumberOfRepressiveErrors() const { return _repressive; }
  const std::deque<Finding>& GetFindings() const { return _findings; }
  const std::string& GetName() const { return _name; }

 private:
  void Add(int kind, int category, const ZYLKRNObject* object, const char* subject, const char* keyword,
           int nbRelated, const ZYLKRNObject* const* related, int nbIntegers, const int32_t* integers,
           int nbStrings, const ZYLUnicodeString* strings);

  std::string _name;
  int _withRespect;
  uint32_t _serial;
  int _errors = 0;
  int _repressive = 0;
  // A deque: a finding, once made, never moves (a check-up of a large
  // body makes one per vertex or face).
  std::deque<Finding> _findings;
};

// The report: a heading line with the name and the counts, then one line
// per finding.
ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLCX_CHECKUP& reporter);

#endif
