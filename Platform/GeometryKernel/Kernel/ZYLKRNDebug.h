// Debug switches and facades of the geometric kernel.
//
// ZYLKRNDebug holds the process-wide switches (read once from the
// environment at first use: ZYLKRNCheckUpwardLinks, ZYLKRNEventsOnImplicit,
// ZYLKRNOdtStream; "1" turns a switch on) and the identity cast zylcxitf.
// ZYLCX_NKRN keeps named debug recorders: GetDebug(name) answers the same
// recorder for the same name; a recorder stores the lines written to it.
// ZYLKRNIsUnderODT always answers 0: the modeler never runs under the old
// test harness here.
//
// Installed implementations: the topology library installs one object
// deriving from ZYLKRNDebug and one deriving from ZYLCX_NKRN (not owned
// here; each removes itself when destroyed). While one is installed the
// statics of ZYLKRNDebug forward to its virtual operations; with none they
// keep the answers above (the environment switches, 0 for the trace
// queries, nothing for the colour).
//
// The debug folder: every debug file (reports, dumps, logs, replay
// files) is written in one folder, the working directory unless
// SetDebugFolder chose another. ZYLKRNDebugFilePath keeps a name that
// comes from outside (the environment) inside it: backslashes become
// slashes, and the root, empty, "." and ".." parts are dropped.
//
// Container services: ZYLCreateKRNContainer, ZYLLoadKRNContainer,
// KRNLoadRootContainer, ZYLSaveKRNContainer and ZYLCloseKRNContainer are
// the installed implementation's (which logs them in the log book); with
// none installed they answer null and do nothing.
//
// Debug display facades (no display here): PutColor, ZYLKRNActivateDebug
// (a process-wide debug mode and check points, counted), ZYLKRNDebugUI (no
// implementation unless a test installs one), ZYLKRNAnnotation and the log
// book ZYLKRNLogBook (replay lines kept in memory, temporary identifiers,
// the item name of one object, the items of objects kept for later lines;
// the current log book of the process, none unless its owner sets one).
#ifndef ZYLKRNDebug_h
#define ZYLKRNDebug_h

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class ZYLBaseUnknown;
class ZYLGeoFactory;
class ZYLGeoFactoryKRN;
class ZYLKRNObject;
class ZYLKRNStream;
class ZYLKRNVersionDefinition;

class ZYLKRNDebug {
 public:
  ZYLKRNDebug() = default;
  virtual ~ZYLKRNDebug();
  ZYLKRNDebug(const ZYLKRNDebug&) = delete;
  ZYLKRNDebug& operator=(const ZYLKRNDebug&) = delete;
  // The installed implementation (null when none); Install(nullptr)
  // removes it. Answers the previous one.
  static ZYLKRNDebug* Install(ZYLKRNDebug* implementation);
  static ZYLKRNDebug* GetInstalled();

  static int CheckUpwardLinksIsOn();
  // Sets the upward-link check switch; answers the previous value.
  static int CheckUpwardLinksTemporaryChange(int on);
  // 1 when the environment switch is on or implicit events are activated.
  static int EventsOnImplicit();
  // Brackets that switch the events of implicit objects (their deletion
  // callbacks among them) on and off; they nest, and an unmatched
  // Desactivate changes nothing.
  static void ActivateImplicitEvents();
  static void DesactivateImplicitEvents();
  static int OdtStreamOn();
  // Reads the environment again (for tests).
  static void ReadSwitches();
  template <class T>
  static T* zylcxitf(T* object) {
    return object;
  }
  // The colour mark of an object in the debug display: nothing is shown.
  static void PutColor(ZYLKRNObject* object, int red, int green, int blue);
  // The deeper check switches (0 when nothing is installed).
  static int CheckCurveActive();
  static int CheckEdgeCurveActive();
  static int CheckPOECActive();
  // 1 when the modeler runs under a test harness (0 when nothing is
  // installed).
  static int IsUnderTestHarness();

  // Container services of the installed implementation (see above). A
  // factory they answer is the caller's, closed by ZYLCloseKRNContainer;
  // version receives the version the container was read from.
  static ZYLGeoFactoryKRN* ZYLCreateKRNContainer(double resolution);
  static ZYLGeoFactoryKRN* ZYLLoadKRNContainer(std::istream& in, ZYLKRNVersionDefinition*& version);
  static ZYLGeoFactoryKRN* KRNLoadRootContainer(ZYLKRNStream& stream, ZYLKRNVersionDefinition*& version);
  static void ZYLSaveKRNContainer(ZYLGeoFactory* factory, std::ostream& out);
  static void ZYLCloseKRNContainer(ZYLGeoFactoryKRN* factory);

 protected:
  virtual int _CheckUpwardLinksIsOn() = 0;
  virtual int _CheckUpwardLinksTemporaryChange(int value) = 0;
  virtual void _PutColor(ZYLKRNObject*, int, int, int) {}
  virtual int _CheckCurveActive() { return 0; }
  virtual int _CheckEdgeCurveActive() { return 0; }
  virtual int _CheckPOECActive() { return 0; }
  virtual int _IsUnderTestHarness() { return 0; }
  virtual ZYLGeoFactoryKRN* _ZYLCreateKRNContainer(double) { return nullptr; }
  virtual ZYLGeoFactoryKRN* _ZYLLoadKRNContainer(std::istream&, ZYLKRNVersionDefinition*&) { return nullptr; }
  virtual ZYLGeoFactoryKRN* _KRNLoadRootContainer(ZYLKRNStream&, ZYLKRNVersionDefinition*&) { return nullptr; }
  virtual void _ZYLSaveKRNContainer(ZYLGeoFactory*, std::ostream&) {}
  virtual void _ZYLCloseKRNContainer(ZYLGeoFactoryKRN*) {}
};

// The debug folder (see above). An empty path is the working directory.
void ZYLKRNSetDebugFolder(const std::filesystem::path& folder);
const std::filesystem::path& ZYLKRNGetDebugFolder();
// name made safe and placed in the debug folder; an empty or all-dropped
// name becomes "unnamed".
std::filesystem::path ZYLKRNDebugFilePath(const std::string& name);
// The relative form of a name from outside: backslashes turned into
// slashes, the root, empty, "." and ".." parts dropped.
std::string ZYLKRNSafeRelativeName(const std::string& name);

// A named activator of the kernel debug mode. The mode is process-wide:
// SetDebugMode sets it for every activator; CheckPoint only counts.
class ZYLKRNActivateDebug {
 public:
  explicit ZYLKRNActivateDebug(const char* name) : _name(name ? name : "") {}
  const std::string& GetName() const { return _name; }
  static void SetDebugMode(int on);
  static int GetDebugMode();
  void CheckPoint(const char* label = nullptr);
  int GetCheckPointCount() const { return _checkPoints; }

 private:
  std::string _name;
  int _checkPoints = 0;
};

// An annotation of the debug display (a text attached to geometry).
class ZYLKRNAnnotation {
 public:
  explicit ZYLKRNAnnotation(const char* text = "") : _text(text ? text : "") {}
  virtual ~ZYLKRNAnnotation() = default;
  const std::string& GetText() const { return _text; }

 private:
  std::string _text;
};

// The implementation of the debug display. There is none by default;
// SetKRNImplement installs one (not owned), for tests.
class ZYLKRNDebugUI {
 public:
  virtual ~ZYLKRNDebugUI() = default;
  static ZYLKRNDebugUI* GetKRNImplement();
  static void SetKRNImplement(ZYLKRNDebugUI* implementation);
  // The annotation leaves the display; the caller still owns it.
  virtual void RemoveAnnotation(ZYLKRNAnnotation* annotation) = 0;
};

// The log book of replayable modeler calls: lines appended in memory and
// temporary identifiers prefix + number (1, 2 ...).
//
// The current log book (SetCurrent; not owned, none by default) records
// the modeler's calls. A call asks OpenItem for an item: it gets the
// current book when there is one and no item is open (a call made inside
// a logged call is not logged again), else null; a call that got the book
// closes the item with CloseItem on every exit.
class ZYLKRNLogBook {
 public:
  ZYLKRNLogBook() = default;
  ~ZYLKRNLogBook();
  ZYLKRNLogBook(const ZYLKRNLogBook&) = delete;
  ZYLKRNLogBook& operator=(const ZYLKRNLogBook&) = delete;
  // Answers the previous current book.
  static ZYLKRNLogBook* SetCurrent(ZYLKRNLogBook* book);
  static ZYLKRNLogBook* GetCurrent();
  static ZYLKRNLogBook* OpenItem();
  void CloseItem() { _itemOpen = false; }
  int IsItemOpen() const { return _itemOpen ? 1 : 0; }
  // A new item of the given type: a temporary identifier "var" + number,
  // declared by the line "    <type>* <id>;".
  std::string DeclareItem(const char* type);
  // The item of an object that later lines name (StoreItem); FindItem
  // answers "NULL" for an object without item, DropItem forgets it.
  void StoreItem(const void* object, const std::string& item) { _items[object] = item; }
  std::string FindItem(const void* object) const;
  void DropItem(const void* object) { _items.erase(object); }
  std::string GetTemporaryId(const char* prefix);
  // The replay name of one object: "tag" and its persistent tag, "NULL"
  // for a null object or one that is not a modeler object. The context
  // object does not change the name here.
  std::string ZYLKRNInitItem(ZYLBaseUnknown* object, ZYLBaseUnknown* context);
  void Write(const std::string& text) { _text += text; }
  const std::string& GetText() const { return _text; }

 private:
  std::string _text;
  int _lastId = 0;
  bool _itemOpen = false;
  std::map<const void*, std::string> _items;
};

class ZYLKRNObject;

class ZYLCX_NKRN {
 public:
  virtual ~ZYLCX_NKRN();
  ZYLCX_NKRN(const ZYLCX_NKRN&) = delete;
  ZYLCX_NKRN& operator=(const ZYLCX_NKRN&) = delete;
  // The installed dump implementation (null when none); Install(nullptr)
  // removes it. Answers the previous one.
  static ZYLCX_NKRN* Install(ZYLCX_NKRN* implementation);
  static ZYLCX_NKRN* GetInstalled();
  // The dump of the inputs of an operation: objects, a null-terminated
  // array; federator the object that names the dump (may be null). Does
  // nothing unless an implementation is installed and dumps are not
  // deactivated.
  static void Dump(ZYLKRNObject* const* objects, const char* text, ZYLKRNObject* federator = nullptr);
  // The dump state the operators set: the current operator's name, the
  // distinct-names switch, the number of dumps done, and the temporary
  // deactivation (answers the previous value).
  static void SetOperatorName(const char* name);
  static const std::string& GetOperatorName();
  static void SetDistinctNames(int on);
  static int GetDistinctNames();
  static int GetSavesDone();
  static void CountSave();
  static int TemporaryDesactivate(int off);

  // Null for a null name. Recorders live as long as the process.
  static ZYLCX_NKRN* GetDebug(const char* name);
  // The recorder of that name when one was made, else null (nothing is
  // made): what a debug entry that must exist first asks.
  static ZYLCX_NKRN* FindDebug(const char* name);
  const std::string& GetName() const { return _name; }
  void Record(const char* line) { _lines.emplace_back(line ? line : ""); }
  const std::vector<std::string>& GetLines() const { return _lines; }
  void ClearLines() { _lines.clear(); }

  explicit ZYLCX_NKRN(const char* name) : _name(name) {}

 protected:
  // The installed implementation's dump; federator may be null.
  virtual void SaveCommon(ZYLKRNObject* const*, const char*, ZYLKRNObject*) {}

 private:
  std::string _name;
  std::vector<std::string> _lines;
};

struct ZYLKRNIsUnderODT {
  static int GetOutput() { return ZYLKRNDebug::IsUnderTestHarness(); }
  static int ZYLCX_SOON() { return 0; }
};

// Kind of unstreaming in force (0 by default, 1 asks readers to drop
// cached data such as boxes).
struct ZYLCX_STREAM {
  static int UnstreamManagement();
  static void SetUnstreamManagement(int kind);
};

#endif
