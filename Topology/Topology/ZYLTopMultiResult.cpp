/*
 * Keeps the bodies and journals of an operator with several results in parallel arrays, where one
 * index stands for one result. Results are read either through the cursor, NextResult then
 * GetResult, or by number. What a caller has taken decides what ReleaseResults still has to
 * destroy.
 */
#include "ZYLTopMultiResult.h"

#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"

namespace {

const char* const ZYLTopMultiResultCompleted = "ZYLTopMultiResult::AddResults";
// The arrays grow to twice what they must hold.
constexpr long ZYLTopMultiResultGrowth = 2;

}  // namespace

ZYLTopMultiResult::ZYLTopMultiResult(ZYLGeoFactory* factory) : ZYLKRNOperator(factory) {}

ZYLTopMultiResult::~ZYLTopMultiResult() {
  // Has to run here, while the base class part that supplies the factory still exists.
  ReleaseResults();
  if (!_configGiven) delete _config;
}

int ZYLTopMultiResult::NextResult() {
  ++_current;
  return _current >= 0 && _current < _count ? 1 : 0;
}

ZYLBody* ZYLTopMultiResult::GetResult(ZYLKRNJournalList* journal) {
  if (_current < 0 || _current >= _count) return nullptr;
  const size_t i = static_cast<size_t>(_current);
  _bodyTaken[i] = 1;
  // The stored journal stays with the operator, which still deletes it; only GetNumReport gives it
  // away.
  if (journal && _journals[i]) _journals[i]->Duplicate(journal);
  return _bodies[i];
}

void ZYLTopMultiResult::AddResults(ZYLBody** bodies, ZYLKRNJournalList** journals, long n) {
  if (!bodies || n <= 0) return;
  // With 3 results held, capacity 4 and 2 more coming, 4 < 5 makes the new capacity 10.
  if (_capacity < _count + n) {
    _capacity = static_cast<int>(ZYLTopMultiResultGrowth * (_count + n));
    _bodies.reserve(static_cast<size_t>(_capacity));
    _bodyTaken.reserve(static_cast<size_t>(_capacity));
    _journals.reserve(static_cast<size_t>(_capacity));
    _journalTaken.reserve(static_cast<size_t>(_capacity));
  }
  for (long k = 0; k < n; ++k) {
    ZYLBody* body = bodies[k];
    // A null body is stored too, so that bodies and journals keep the same index.
    if (body) body->Completed(1, ZYLTopMultiResultCompleted);
    _bodies.push_back(body);
    _bodyTaken.push_back(0);
    _journals.push_back(journals ? journals[k] : nullptr);
    _journalTaken.push_back(0);
  }
  _count += n;
}

void ZYLTopMultiResult::ReleaseResults() {
  for (size_t i = 0; i < static_cast<size_t>(_count); ++i) {
    // A body already handed out is left to its taker.
    if (!_bodyTaken[i] && _bodies[i] && GetFactory()) GetFactory()->Remove(static_cast<ZYLBaseUnknown*>(_bodies[i]), 1);
    delete _journals[i];  // those handed out are forgotten already
  }
  _bodies.clear();
  _bodyTaken.clear();
  _journals.clear();
  _journalTaken.clear();
  _count = 0;
}

ZYLBody* ZYLTopMultiResult::GetNumBody(long i) {
  // Numbers start at 1 and do not depend on the cursor.
  if (i < 1 || i > _count) return nullptr;
  _bodyTaken[static_cast<size_t>(i - 1)] = 1;
  return _bodies[static_cast<size_t>(i - 1)];
}

ZYLKRNJournalList* ZYLTopMultiResult::GetNumReport(long i) {
  if (i < 1 || i > _count) return nullptr;
  const size_t k = static_cast<size_t>(i - 1);
  // A second call for the same number answers null.
  ZYLKRNJournalList* journal = _journals[k];
  // Handed over: the caller deletes it, the operator forgets it.
  _journals[k] = nullptr;
  _journalTaken[k] = 1;
  return journal;
}

void ZYLTopMultiResult::SetSoftwareConfiguration(ZYLSoftwareConfiguration* configuration) {
  // Only a configuration made by GetConfig is deleted, which ends any pointer obtained from it
  // earlier.
  if (!_configGiven) delete _config;
  _config = configuration;
  _configGiven = 1;
}

ZYLSoftwareConfiguration* ZYLTopMultiResult::GetConfig() {
  // Also reached after a null configuration was given; clearing the flag makes the new one the
  // operator's to delete.
  if (!_config) {
    _config = new ZYLSoftwareConfiguration();
    _configGiven = 0;
  }
  return _config;
}
