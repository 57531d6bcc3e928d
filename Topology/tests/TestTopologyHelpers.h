// Helpers of the topology tests.
#ifndef TestTopologyHelpers_h
#define TestTopologyHelpers_h

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLCXCell.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLKetchup.h"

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

// Runs fn on a thread of its own whose stack holds stackBytes (a walk
// that recursed as deep as its input would overflow it) and waits for it;
// false when the thread could not be made. fn must not throw.
[[nodiscard]] inline bool RunOnSmallStack(const std::function<void()>& fn, size_t stackBytes = 256 * 1024) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stackBytes);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  const bool made = pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&fn)) == 0;
  if (made) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return made;
}

// What the engine's removal of a run's cells does to the subdivision
// objects they alone hold (cutting, intersection and confused objects a
// refused or unfinished run left): each concrete edge, then each concrete
// vertex, of container tagged from `from` on frees them (ClearSubd), held
// meanwhile so that its last occurrence going cannot free it under the
// cleaning; a cell removed by an earlier one's cleaning is passed over. A
// container freeing its cells runs the same cleaning (ReleaseBeforeFree).
template <class Cell>
void ClearSubdOfCellsFrom(ZYLKRNContainer& container, uint32_t from) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  std::vector<uint32_t> tags;
  for (ZYLKRNObject* object : objects)
    if (object->GetPersistentTag() >= from && dynamic_cast<Cell*>(object)) tags.push_back(object->GetPersistentTag());
  for (const uint32_t tag : tags) {
    ZYLKRNObject* object = container.FindObjectFromTag(tag);
    if (!object) continue;
    object->KRNAddRef();
    dynamic_cast<Cell*>(object)->ClearSubd();
    object->KRNRelease();
  }
}
// The live objects of container that are a Kind (bodies, cells ...).
template <class Kind>
int32_t CountObjectsOf(const ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  int32_t count = 0;
  for (ZYLKRNObject* object : objects)
    if (dynamic_cast<Kind*>(object)) ++count;
  return count;
}
inline void ClearSubdOfCellsFrom(ZYLKRNContainer& container, uint32_t from) {
  ClearSubdOfCellsFrom<ZYLCXEdge>(container, from);
  ClearSubdOfCellsFrom<ZYLCXVertex>(container, from);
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
// Installs an inventory client and mode, puts the former ones back on
// every exit.
class KetchupClientScope {
 public:
  KetchupClientScope(KetchupServer* client, KetchupServer::Mode mode)
      : _client(KetchupServer::client), _mode(KetchupServer::action) {
    KetchupServer::client = client;
    KetchupServer::action = mode;
  }
  ~KetchupClientScope() {
    KetchupServer::client = _client;
    KetchupServer::action = _mode;
  }
  KetchupClientScope(const KetchupClientScope&) = delete;
  KetchupClientScope& operator=(const KetchupClientScope&) = delete;

 private:
  KetchupServer* _client;
  KetchupServer::Mode _mode;
};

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

// The lines of a captured text, without their ends.
inline std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The test name of a table row (the parameter info of a parameterised
// suite): the row's name with its spaces turned into underscores.
struct RowName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
  }
};

#endif
