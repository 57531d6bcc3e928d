// The setting of a board command's test: the board libraries' message
// catalogs on the catalog path, the headless frame with no message shown
// yet (Up), and all of it gone again (Down).
#ifndef BoardCommandFrame_h
#define BoardCommandFrame_h

#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLMsgCatalog.h"

#include <cstdlib>

inline void BoardCommandFrameUp() {
  ::setenv("ZYLMsgCatalogPath", ZYL_PCB_MSG_DIR, 1);
  ZYLMsgCatalog::ResetCatalogs();
  ZYLFrameDriver::Setup();
  ZYLDlgNotify::Reset();
}

inline void BoardCommandFrameDown() {
  ZYLFrameDriver::Teardown();
  ZYLDlgNotify::Reset();
  ::unsetenv("ZYLMsgCatalogPath");
  ZYLMsgCatalog::ResetCatalogs();
}

#endif
