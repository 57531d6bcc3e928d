// Debug switches and facades of the geometric kernel.
//
// ZYLKRNDebug holds the process-wide switches (read once from the
// environment at first use: ZYLKRNCheckUpwardLinks, ZYLKRNEventsOnImplicit,
// ZYLKRNOdtStream; "1" turns a switch on) and the identity cast zylcxitf.
// ZYLCX_NKRN keeps named debug recorders: GetDebug(name) answers the same
// recorder for the same name; a recorder stores the lines written to it.
// ZYLKRNIsUnderODT always answers 0: the modeler never runs under the old
// test harness here.
#ifndef ZYLKRNDebug_h
#define ZYLKRNDebug_h

#include <string>
#include <vector>

class ZYLKRNDebug {
 public:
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
};

class ZYLCX_NKRN {
 public:
  // Null for a null name. Recorders live as long as the process.
  static ZYLCX_NKRN* GetDebug(const char* name);
  const std::string& GetName() const { return _name; }
  void Record(const char* line) { _lines.emplace_back(line ? line : ""); }
  const std::vector<std::string>& GetLines() const { return _lines; }
  void ClearLines() { _lines.clear(); }

  explicit ZYLCX_NKRN(const char* name) : _name(name) {}

 private:
  std::string _name;
  std::vector<std::string> _lines;
};

struct ZYLKRNIsUnderODT {
  static int GetOutput() { return 0; }
  static int ZYLCX_SOON() { return 0; }
};

// Kind of unstreaming in force (0 by default, 1 asks readers to drop
// cached data such as boxes).
struct ZYLCX_STREAM {
  static int UnstreamManagement();
  static void SetUnstreamManagement(int kind);
};

#endif
