// The property pages' trace lines: channels "BOARDPROPERTIES0" to
// "BOARDPROPERTIES2" (the component page also writes on "BOARDEXCHANGE0"
// to "BOARDEXCHANGE2"), the board libraries' shared channels, made when
// the library is loaded.
#ifndef ZYLBoardPropertiesTrace_h
#define ZYLBoardPropertiesTrace_h

#include <string>

inline constexpr const char* ZYLBoardPropertiesFamily = "BOARDPROPERTIES";
inline constexpr const char* ZYLBoardExchangeFamily = "BOARDEXCHANGE";

void ZYLPropTrace(int iChannel, const std::string& iLine);
void ZYLPropExchangeTrace(int iChannel, const std::string& iLine);

#endif
