// ZYLCX_NKRNImpl: the topology library's dumps of the inputs of an
// operation (ZYLCX_NKRN::Dump). Its constructor installs it, its
// destructor removes it; ZYLCX_NKRN_INIT makes the one instance.
//
// Layout: the dump prefix (built at the first dump: "ZYLCX_NKRN_PREFIX",
// else "ODT_LOG_NAME", else "ZYLCX"), the save count, the log state, and
// the tags of the frozen federators already dumped.
//
// Each dump: a name (from the federator or the operator's name), one line
// in "<prefix>_LOG.txt" (ended by the operation's own line when it gives a
// one-line dumper), the objects' container written to "<name>.NKRN";
// every file in the debug folder, names from the environment kept inside
// it. Failures: a log that cannot be opened is off for the instance; an
// error raised while writing a container is dropped.
#ifndef ZYLCX_NKRNImpl_h
#define ZYLCX_NKRNImpl_h

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZYLKRNDebug.h"

class ZYLCXDumpOneLine;
class ZYLKRNContainer;

class ZYLCX_NKRNImpl : public ZYLCX_NKRN {
 public:
  ZYLCX_NKRNImpl();
  ~ZYLCX_NKRNImpl() override;
  static ZYLCX_NKRNImpl* _TheOne;

  const std::string& GetPrefix();
  int GetSaveCount() const { return _saves; }
  // The name of a dump of federator (null: the operator's name); skip is
  // set when a frozen federator already dumped is not dumped again.
  // Counts the save.
  std::string NextName(ZYLKRNObject* federator, bool& skip);
  // The federator part of a name: class without "ZYL", then the tag in
  // groups "_%01d_%03d_%03d_%03d".
  static std::string FederatorName(const char* className, uint32_t tag);

  // The saves of an operation's inputs (dumper may be null): a
  // null-terminated array, a list, two objects; with a federator, second
  // first, then the federator when it is another object, then the list.
  void Save(ZYLKRNObject* const* objects, const char* text, const ZYLCXDumpOneLine* dumper);
  void Save(const std::vector<ZYLKRNObject*>& objects, const char* text, const ZYLCXDumpOneLine* dumper);
  void Save(ZYLKRNObject* first, ZYLKRNObject* second, const char* text, const ZYLCXDumpOneLine* dumper);
  void SaveFederator(ZYLKRNObject* federator, ZYLKRNObject* second, const std::vector<ZYLKRNObject*>& objects,
                     const char* text, const ZYLCXDumpOneLine* dumper);

 protected:
  void SaveCommon(ZYLKRNObject* const* objects, const char* text, ZYLKRNObject* federator) override;

 private:
  enum class LogState : uint8_t { NotOpened, Usable, Failed };
  void SaveCommon(ZYLKRNObject* const* objects, const char* text, const ZYLCXDumpOneLine* dumper,
                  ZYLKRNObject* federator);
  void WriteLog(const std::string& name, ZYLKRNObject* const* objects, const char* text,
                const ZYLCXDumpOneLine* dumper);

  std::string _prefix;
  bool _prefixBuilt = false;
  int _saves = 0;
  LogState _log = LogState::NotOpened;
  std::set<std::pair<const ZYLKRNContainer*, uint32_t>> _savedFrozen;
};

#endif
