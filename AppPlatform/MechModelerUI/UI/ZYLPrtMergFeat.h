// The merge panel of the commands that combine two bodies: built from the
// argument of the command header that started the command ("ASSEMBLE",
// "ADD", "REMOVE" or "INTERSECT"), it tells the operation (Operation: 1
// assemble, 2 intersect, 3 remove, 4 add; 0 for any other argument) and
// shows the body operated (InitPanel) and the body it goes into (SetLoc).
// Its OK, Cancel and window-close notifications are the dialog's.
//
// Headless: the names shown are kept and read back (GetOperatedName,
// GetLocationName); InitPanel shows the panel.
//
// Lifetime: the panel belongs to the command that made it (delayed
// destruction).
#ifndef ZYLPrtMergFeat_h
#define ZYLPrtMergFeat_h

#include "ZYLDlgWidgets.h"
#include "ZYLUnicodeString.h"

inline constexpr int ZYLPrtMergAssemble = 1;
inline constexpr int ZYLPrtMergIntersect = 2;
inline constexpr int ZYLPrtMergRemove = 3;
inline constexpr int ZYLPrtMergAdd = 4;

class ZYLPrtMergFeat : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  // iArgument may be null (no operation).
  ZYLPrtMergFeat(ZYLCommand* iFather, const ZYLString* iArgument);
  ~ZYLPrtMergFeat() override;
  ZYLPrtMergFeat(const ZYLPrtMergFeat&) = delete;
  ZYLPrtMergFeat& operator=(const ZYLPrtMergFeat&) = delete;

  // Shows the panel on the operated body; iMode is kept (1: a body picked).
  void InitPanel(const ZYLUnicodeString& iOperated, int iMode);
  void SetLoc(const ZYLUnicodeString& iLocation);
  int Operation() const { return _operation; }
  int GetMode() const { return _mode; }
  const ZYLUnicodeString& GetOperatedName() const { return _operated; }
  const ZYLUnicodeString& GetLocationName() const { return _location; }
  // The code of a header argument (0 when unknown).
  static int OperationOf(const char* iArgument);

 private:
  int _operation = 0;
  int _mode = 0;
  ZYLUnicodeString _operated;
  ZYLUnicodeString _location;
};

#endif
