// The record of an operator's set-up calls: each call's name, in the order
// the caller made them, for the tests and traces that check what a feature
// passed. Held by value in the operator; nothing to free.
#ifndef ZYLTopSetUpRecord_h
#define ZYLTopSetUpRecord_h

#include <string>
#include <vector>

class ZYLTopSetUpRecord {
 public:
  const std::vector<std::string>& GetSetUpCalls() const { return _calls; }

 protected:
  void Record(const char* iCall) { _calls.emplace_back(iCall); }

 private:
  std::vector<std::string> _calls;
};

#endif
