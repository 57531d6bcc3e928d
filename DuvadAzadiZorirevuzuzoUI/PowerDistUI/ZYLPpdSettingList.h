// A list of paths kept in the panel's settings repository, one entry per
// position n from 1: a length key (prefix + n, the entry's byte length) and
// a text key (prefix + n, its 8-bit text, without terminator). The project
// tab ("PathLength"/"FilePath") and the cables tab ("CBLPULL_L"/"CBLPULL_S",
// "CBLSIZE_L"/"CBLSIZE_S") share this layout; each writes its own count and
// current-entry keys around it.
//
// Reading is defensive, for a file anyone may edit: a count above
// ZYLPpdMaxSettingEntries reads as that many, a negative one as none; a
// length of 0 or less, or above ZYLPpdMaxSettingLength, skips its entry, and
// so does a text that cannot be read. Failures: none raised.
#ifndef ZYLPpdSettingList_h
#define ZYLPpdSettingList_h

#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

#include <string>

class ZYLSettingRepository;

inline constexpr int ZYLPpdMaxSettingLength = 1024;
inline constexpr int ZYLPpdMaxSettingEntries = 10000;

// The key of entry n: the prefix followed by n in decimal.
std::string ZYLPpdSettingKey(const char* iPrefix, int iEntry);

// Appends the non-empty entries 1 to iCount that read, in order (no
// duplicate check); answers how many were appended.
int ZYLPpdReadSettingList(ZYLSettingRepository& iRepository, int iCount, const char* iLengthPrefix,
                          const char* iTextPrefix, ZYLListValZYLUnicodeString& ioList);

// Writes the length and text keys of every non-empty entry, by position.
void ZYLPpdWriteSettingList(ZYLSettingRepository& iRepository, const ZYLListValZYLUnicodeString& iList,
                            const char* iLengthPrefix, const char* iTextPrefix);

#endif
