// The modeler session of a ProeConverter run: started at most once (through
// the toolkit's start, which runs PROE_STARTUP_SCRIPT without a shell) and
// ended before every exit once started (also after a lost connection, so that
// what the toolkit handed out is released); models retrieved from their folder.
// Codes: StartProEngineer 0 or -1; LoadProEModel 0, -11 (connection lost),
// -59 (the file is no model the modeler reads) or -46 (not retrieved). The modeler's current folder is put back after each
// retrieval, whatever happened.
#ifndef ZYLProESession_h
#define ZYLProESession_h

#include "ZYLProToolkit.h"

#include <ostream>
#include <string>

int StartProEngineer(std::ostream& oMessages);
void EndProEngineer();
// iKind "prt" or "asm".
int LoadProEModel(const std::string& iPath, const std::string& iKind, ZYLProMdl* oModel);

// Ends the session when the scope ends, on every path.
class ZYLProESessionScope {
 public:
  ZYLProESessionScope() = default;
  ZYLProESessionScope(const ZYLProESessionScope&) = delete;
  ZYLProESessionScope& operator=(const ZYLProESessionScope&) = delete;
  ~ZYLProESessionScope() { EndProEngineer(); }
};

#endif
