// One shape build's belongings, freed on every way out of the build: the
// operator (deleted first), the report begun (dropped unless KeepReport
// was called) and the bodies made only for the build (removed from the
// part's geometry; a null body is ignored).
//
// Operator: the topological operator the build runs (ZYLTopPrism,
// ZYLTopRevol, ZYLTopSweep ...). The scope neither copies nor moves.
#ifndef ZYLPrtBuildScope_h
#define ZYLPrtBuildScope_h

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLMfProcReport.h"

template <class Operator>
class ZYLPrtBuildScope {
 public:
  ZYLPrtBuildScope(ZYLGeoFactory* iFactory, ZYLMfReportHistory* iHistory) : _factory(iFactory), _history(iHistory) {}
  ~ZYLPrtBuildScope() {
    op.reset();
    if (_history && report) ZYLMfCloseReport(*_history, report);
    for (ZYLBody* body : _made)
      if (_factory && body) _factory->Remove(static_cast<ZYLBaseUnknown*>(body));
  }
  ZYLPrtBuildScope(const ZYLPrtBuildScope&) = delete;
  ZYLPrtBuildScope& operator=(const ZYLPrtBuildScope&) = delete;
  void Made(ZYLBody* iBody) {
    if (iBody) _made.push_back(iBody);
  }
  void KeepReport() { report = nullptr; }

  std::unique_ptr<Operator> op;
  ZYLMfProcReport* report = nullptr;

 private:
  ZYLGeoFactory* _factory;
  ZYLMfReportHistory* _history;
  std::vector<ZYLBody*> _made;
};

#endif
