// Cuts a text into tokens at separator characters.
#ifndef ZYLToken_h
#define ZYLToken_h

#include "ZYLString.h"

class ZYLToken {
 public:
  explicit ZYLToken(const ZYLString& iText) : _text(iText) {}
  // The next token (separators skipped); empty at the end of the text.
  ZYLString GetNextToken(const char* iSeparators = " \t\n\r");
  // Starts again from the beginning of the text.
  void Reset() { _position = 0; }

 private:
  ZYLString _text;
  int _position = 0;
};

#endif
