// The file box in which the user picks a component catalog (".catalog"),
// on the frame's main window. It is built and shown at once by its
// constructor: one filter "catalog ( *.catalog )". What its OK, CANCEL and
// window close mean is the commands' to say (their agents take them).
#ifndef ZYLPCBOpenCatalog_h
#define ZYLPCBOpenCatalog_h

#include "ZYLDlgWidgets.h"

class ZYLPCBOpenCatalog : public ZYLDlgFile {
  ZYLDeclareClass;

 public:
  ZYLPCBOpenCatalog();
  ~ZYLPCBOpenCatalog() override;
  void Build();
};

#endif
