// The upward-link control: a debugging check, run after activations, that
// every downward link of a cell, a domain or a body has its upward link in
// the same body and back, and that the counts kept by bodies and cells
// match what their links give (ZYLCXTopology::CheckActivation and
// CheckUpwardLinks). It only reads the topology.
//
// Layout: process-wide state, none of it locked (the topology runs on one
// thread): the report file (built at the first query made while the switch
// ZYLKRNDebug::CheckUpwardLinksIsOn is on, created empty then, in the
// debug folder: "VELDT.CheckUpwardLinks", or "CheckUpwardLinks" under a
// test harness), the control number, the anomaly count, the exit status
// read once from the environment variable "CheckUpwardLinks", and the exit
// hook.
//
// Failures: each anomaly is one line appended to the report (only while
// the switch is on); a control that found anomalies appends its summary,
// closes the report and, when the exit status is 55, calls the exit hook
// with 55. The default hook raises ZYLTopObjInternalError with id 55; the
// library never ends the process (a program that wants it installs a hook
// that does). Errors raised while scanning end the scan and are dropped.
#ifndef ZYLCXUpwardLinkControl_h
#define ZYLCXUpwardLinkControl_h

#include <cstdint>
#include <filesystem>
#include <string>

// The exit status that calls the hook.
inline constexpr int ZYLCXUpwardLinksExitStatus = 55;

using ZYLCXUpwardLinksExitHook = void (*)(int status);
// Installs hook (null: the default); answers the previous one.
ZYLCXUpwardLinksExitHook ZYLCXSetUpwardLinksExitHook(ZYLCXUpwardLinksExitHook hook);

// The state of the control, for its callers and tests.
struct ZYLCXUpwardLinkState {
  int32_t controlNumber = 0;
  int32_t anomalies = 0;
};
const ZYLCXUpwardLinkState& ZYLCXGetUpwardLinkState();
// The report path (empty until the first query while the switch is on).
const std::filesystem::path& ZYLCXGetUpwardLinkReport();
// Forgets the report path and the exit status read, so that the next
// control builds and reads them again (the debug folder or the
// environment changed).
void ZYLCXResetUpwardLinkReport();
// Appends one anomaly (counted in any case, written while the switch is
// on).
void ZYLCXReportUpwardAnomaly(const std::string& line);

#endif
