// Helpers of the topology tests.
#ifndef TestTopologyHelpers_h
#define TestTopologyHelpers_h

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "ZYLCGAMEM.h"
#include "ZYLError.h"
#include "ZYLKRNOutput.h"

// The identifier of the error fn raises (0 when it raises none), with the
// class name of the error in className when given.
inline uint32_t RaisedId(const std::function<void()>& fn, const char** className = nullptr) {
  try {
    fn();
  } catch (ZYLErrorException& e) {
    if (className) *className = e.Peek() ? e.Peek()->IsA() : nullptr;
    return e.Peek() ? e.Peek()->GetId() : 0xFFFFFFFFu;
  }
  return 0;
}

// The live count (allocations - releases) of every initialised pool.
using PoolCounts = std::map<const t_ZYLCXNewMetaBloc*, int64_t>;
inline PoolCounts PoolLiveCounts() {
  PoolCounts counts;
  for (const t_ZYLCXNewMetaBloc* pool : ZYLCGAMEM::Pools()) counts[pool] = pool->nballoc - pool->nbfree;
  return counts;
}

// "Pool +n, Pool -m" for every pool whose live count changed since
// before (a pool initialised since counting from 0), but the pools whose
// names start with one of ignored; empty when none did.
inline std::string PoolsChangedSince(const PoolCounts& before, std::initializer_list<std::string_view> ignored = {}) {
  std::ostringstream out;
  for (const auto& [pool, live] : PoolLiveCounts()) {
    const std::string_view name = pool->name ? pool->name : "";
    if (std::any_of(ignored.begin(), ignored.end(), [name](std::string_view prefix) { return name.starts_with(prefix); }))
      continue;
    const auto at = before.find(pool);
    const int64_t change = live - (at == before.end() ? 0 : at->second);
    if (change == 0) continue;
    if (out.tellp() > 0) out << ", ";
    out << (pool->name ? pool->name : "?") << (change > 0 ? " +" : " ") << change;
  }
  return out.str();
}

// Captures one of the modeler's outputs while it lives.
class OutputCapture {
 public:
  explicit OutputCapture(ZYLKRNOutput& output) : _output(output), _previous(output.GetStream()) {
    _output.SetStream(&text);
  }
  ~OutputCapture() { _output.SetStream(_previous); }
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;
  std::ostringstream text;

 private:
  ZYLKRNOutput& _output;
  std::ostream* _previous;
};

class ErrorOutput : public OutputCapture {
 public:
  ErrorOutput() : OutputCapture(ZYLKRNOutput::GetErrorOutput()) {}
};

#endif
