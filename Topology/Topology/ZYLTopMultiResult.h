// ZYLTopMultiResult: base of operators that give several result bodies,
// each with an optional journal. A derived operator's Run calls
// AddResults; its caller walks them with BeginningResult, NextResult and
// GetResult.
//
// Ownership: a body handed out (GetResult, GetNumBody) is the caller's;
// the others are removed from the factory by ReleaseResults and by the
// destructor. A journal handed out by GetNumReport is the caller's (the
// operator forgets it); GetResult only copies the journal into the
// caller's, and the operator deletes its own. A software configuration
// given by the caller stays the caller's; one made by GetConfig is the
// operator's.
#ifndef ZYLTopMultiResult_h
#define ZYLTopMultiResult_h

#include <memory>
#include <vector>

#include "ZYLKRNOperator.h"
#include "ZYLSoftwareConfiguration.h"

class ZYLBody;
class ZYLKRNJournalList;

class ZYLTopMultiResult : public ZYLKRNOperator {
 public:
  explicit ZYLTopMultiResult(ZYLGeoFactory* factory);
  ~ZYLTopMultiResult() override;

  long GetNumberOfResults() const { return _count; }
  // Before the first result.
  void BeginningResult() { _current = -1; }
  // 1 while the advanced current index is a result.
  int NextResult();
  // The current body (null when the current index is none), handed to the
  // caller; journal (when given) receives a copy of its journal.
  ZYLBody* GetResult(ZYLKRNJournalList* journal = nullptr);

  virtual void SetSoftwareConfiguration(ZYLSoftwareConfiguration* configuration);
  virtual ZYLSoftwareConfiguration* GetSoftwareConfiguration() const { return _config; }

 protected:
  // n bodies and their journals (journals may be null, or entries of it);
  // the operator owns them from then on.
  void AddResults(ZYLBody** bodies, ZYLKRNJournalList** journals, long n);
  // Removes the bodies not handed out, deletes the journals still held.
  void ReleaseResults();
  long GetNumCur() const { return _current; }
  // The i-th (1-based) body or journal, handed to the caller; null out of
  // range.
  ZYLBody* GetNumBody(long i);
  ZYLKRNJournalList* GetNumReport(long i);
  // The configuration, a default one made when there is none.
  virtual ZYLSoftwareConfiguration* GetConfig();

 private:
  ZYLSoftwareConfiguration* _config = nullptr;
  int _configGiven = 0;
  int _capacity = 0;
  std::vector<ZYLBody*> _bodies;
  std::vector<int> _bodyTaken;
  std::vector<ZYLKRNJournalList*> _journals;  // owned while not handed out
  std::vector<int> _journalTaken;
  long _count = 0;
  long _current = -2;
};

#endif
