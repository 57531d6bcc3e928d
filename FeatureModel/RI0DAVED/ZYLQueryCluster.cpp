/*
 * Tests an object against a named cluster by walking its entries in order and stopping at the
 * first one that fails. A "father:" entry recurses into the inherited cluster, while the other
 * entries query the object and look at whether a pointer came back. The wanted interface is picked
 * up on the way, from the first entry or inherited cluster that yields it, and is released again
 * if a later entry fails. A stack of the cluster names under test, shared by the recursive calls,
 * stops inheritance loops.
 */
#include "ZYLQueryCluster.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecTraces.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char kFatherPrefix[] = "father:";
// sizeof counts the terminator, so this is 8 - 1 = 7, the number of characters to compare and then
// strip.
constexpr size_t kFatherPrefixLength = sizeof(kFatherPrefix) - 1;
constexpr char kNegation = '!';

// The "SpecError" channel, written only while it is on.
class ClusterTrace {
 public:
  ClusterTrace() : _on(ZYLSpecTraceOn(ZYLSpecChannel::Error) != 0) {}
  template <class... Args>
  void Print(const char* iFormat, Args... iArgs) const {
    if (_on) ZYLSpecTrace(ZYLSpecChannel::Error).TraPrint(1, iFormat, iArgs...);
  }
  void Put(const char* iText) const {
    if (_on) ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, iText);
  }

 private:
  bool _on;
};

// The texts of a cluster's entries, in order, up to the first record
// without text (copied: the dictionary's chain is only valid until the next
// lookup of that name).
std::vector<std::string> EntriesOf(const char* iCluster) {
  std::vector<std::string> entries;
  for (const SupportedInterface* s = GetSupportedInterfaces(iCluster); s && s->_Name; s = s->_Next)
    entries.emplace_back(s->_Name);
  return entries;
}

// The clusters being tested, outermost first: inheriting one of them again
// would recurse without end.
using ClusterStack = std::vector<std::string>;

HRESULT Query(ZYLBaseUnknown* iObject, const char* iCluster, const char* iInterfaceName, void** oInterface,
              ClusterStack& ioTesting) {
  const ClusterTrace trace;
  // Unusable arguments leave the caller's pointer as it was.
  if (!iCluster || !iObject || iObject->IsNull()) return E_FAIL;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  if (!impl) return E_FAIL;
  trace.Print("\n#QueryCluster# On essaie le cluster %s sur un objet de type %s ", iCluster, impl->IsA());
  // From here on a null *oInterface means "not found yet"; the final status and the cleanup below
  // both rely on it.
  if (oInterface) *oInterface = nullptr;
  bool wanted = oInterface != nullptr;
  const std::vector<std::string> entries = EntriesOf(iCluster);
  HRESULT result = E_FAIL;
  if (entries.empty()) {
    trace.Put("\n#QueryCluster# Le cluster ne contient aucune interface !!!");
  } else {
    ioTesting.emplace_back(iCluster);
    for (const std::string& entry : entries) {
      trace.Print("\n# %s ? ", entry.c_str());
      if (entry.compare(0, kFatherPrefixLength, kFatherPrefix) == 0) {
        const std::string father = entry.substr(kFatherPrefixLength);
        // Checked before recursing. The break leaves just the entry loop, so the pop_back below
        // still runs. Since names are popped after their test, two fathers may share an ancestor:
        // it is tested twice and is not taken for a loop.
        if (std::find(ioTesting.begin(), ioTesting.end(), father) != ioTesting.end()) {
          trace.Put("\n#QueryCluster# Heritage en boucle !!!");
          result = E_FAIL;
          break;
        }
        trace.Print(" Query sur cluster pere...%s", father.c_str());
        result = S_OK;
        if (father != ZYLRootClusterName) {
          if (wanted) {
            // E_NOINTERFACE from a father means satisfied but not handed out: the loop goes on and
            // later entries may still supply the interface.
            result = Query(impl, father.c_str(), iInterfaceName, oInterface, ioTesting);
            if (*oInterface) wanted = false;
          } else {
            // The interface is already held or was not asked for. Passing oInterface again would
            // reset it to null and lose the reference held there.
            result = Query(impl, father.c_str(), "", nullptr, ioTesting);
          }
        }
        if (result == E_FAIL) break;
        continue;
      }
      const bool negated = !entry.empty() && entry[0] == kNegation;
      const std::string name = negated ? entry.substr(1) : entry;
      trace.Print(" Query on %s ", name.c_str());
      void* answer = nullptr;
      const HRESULT asked = impl->QueryInterface(name.c_str(), &answer);
      trace.Print(" res=%x => ", static_cast<unsigned>(asked));
      // The pointer decides, not the status, which is just traced. A non-null answer carries a
      // reference that both branches must release.
      if (answer) {
        auto* found = static_cast<ZYLBaseUnknown*>(answer);
        if (negated) {
          found->Release();
          trace.Put("KO !");
          result = E_FAIL;
          break;
        }
        trace.Put("OK.");
        if (wanted && iInterfaceName && name == iInterfaceName) {
          trace.Put(" Interface found !");
          // This reference is for the caller; the Release below gives back the one from
          // QueryInterface.
          found->AddRef();
          *oInterface = found;
          wanted = false;
        }
        found->Release();
      } else if (!negated) {
        trace.Put("KO !");
        result = E_FAIL;
        break;
      } else {
        trace.Put("OK.");
      }
      result = S_OK;
    }
    ioTesting.pop_back();
  }
  // Requirements met but nothing found turns S_OK into E_NOINTERFACE; an interface found before a
  // later failure is released and nulled.
  if (oInterface && !*oInterface && result == S_OK) {
    trace.Put("\nLe query sur l'interface demandee a echoue !");
    result = E_NOINTERFACE;
  } else if (result == E_FAIL) {
    trace.Put("\n# GROS ECHEC !");
    if (oInterface && *oInterface) {
      static_cast<ZYLBaseUnknown*>(*oInterface)->Release();
      *oInterface = nullptr;
    }
  }
  trace.Put("\n#QueryCluster# Exit\n");
  return result;
}

}  // namespace

HRESULT ZYLQueryCluster(ZYLBaseUnknown* iObject, const char* iCluster, const char* iInterfaceName,
                        void** oInterface) {
  ClusterStack testing;
  return Query(iObject, iCluster, iInterfaceName, oInterface, testing);
}
