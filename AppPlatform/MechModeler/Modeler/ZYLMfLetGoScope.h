// One build's bodies let go (ZYLMfReportHistory::LetGo): on every way out
// of the scope, those that no report of the part stores any more leave the
// part's geometric container (RemoveLetGoBodies). A build opens the scope
// before it hands over its feature's former result and lets it end once it
// has stored its new one (or given up); no build state may still keep a body
// let go, since geometry handles do not hold their bodies. A null history
// lets nothing go.
#ifndef ZYLMfLetGoScope_h
#define ZYLMfLetGoScope_h

#include "ZYLMfProcReport.h"

class ZYLMfLetGoScope {
 public:
  explicit ZYLMfLetGoScope(ZYLMfReportHistory* iHistory) : _history(iHistory) {}
  ~ZYLMfLetGoScope() {
    if (_history) _history->RemoveLetGoBodies();
  }
  ZYLMfLetGoScope(const ZYLMfLetGoScope&) = delete;
  ZYLMfLetGoScope& operator=(const ZYLMfLetGoScope&) = delete;
  // Lets the feature's former result go: the body its report stores.
  void LetGoResultOf(const std::string& iFeature) const {
    if (ZYLMfProcReport* former = _history ? _history->Find(iFeature) : nullptr) _history->LetGo(former->GetResult());
  }

 private:
  ZYLMfReportHistory* _history;
};

#endif
