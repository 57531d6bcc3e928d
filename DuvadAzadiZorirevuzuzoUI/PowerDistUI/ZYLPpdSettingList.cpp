/*
 * Stores a list of texts as numbered pairs of length and text keys and reads such pairs back. Both
 * directions build their keys with ZYLPpdSettingKey and must be given the same prefixes. An empty
 * entry leaves a gap in the numbering, which the reader steps over.
 */
#include "ZYLPpdSettingList.h"

#include "ZYLSettingRepository.h"

#include <algorithm>
#include <vector>

std::string ZYLPpdSettingKey(const char* iPrefix, int iEntry) { return iPrefix + std::to_string(iEntry); }

int ZYLPpdReadSettingList(ZYLSettingRepository& iRepository, int iCount, const char* iLengthPrefix,
                          const char* iTextPrefix, ZYLListValZYLUnicodeString& ioList) {
  // The count is the highest position to try, not the number of filled entries. A list of A,
  // empty, B is written at 1 and 3: reading with 3 appends A and B and answers 2, while reading
  // with 2 would miss B.
  const int count = std::clamp(iCount, 0, ZYLPpdMaxSettingEntries);
  int appended = 0;
  std::vector<char> buffer;
  for (int n = 1; n <= count; ++n) {
    int length = 0;
    if (iRepository.ReadSetting(ZYLPpdSettingKey(iLengthPrefix, n).c_str(), &length) < 1) continue;
    if (length <= 0 || length > ZYLPpdMaxSettingLength) continue;
    buffer.assign(static_cast<size_t>(length), '\0');
    const int read = iRepository.ReadSetting(ZYLPpdSettingKey(iTextPrefix, n).c_str(), buffer.data(), length);
    if (read < 1) continue;
    // The stored text has no terminator, so the string is built from the count the read returned.
    const ZYLUnicodeString text(buffer.data(), read);
    if (text.IsEmpty()) continue;
    ioList.Append(text);
    ++appended;
  }
  return appended;
}

void ZYLPpdWriteSettingList(ZYLSettingRepository& iRepository, const ZYLListValZYLUnicodeString& iList,
                            const char* iLengthPrefix, const char* iTextPrefix) {
  for (int n = 1; n <= iList.Size(); ++n) {
    const ZYLUnicodeString& text = iList[n];
    if (text.IsEmpty()) continue;
    // The byte length: a text of non-ASCII characters comes back whole.
    const int length = text.GetLengthInByte();
    iRepository.WriteSetting(ZYLPpdSettingKey(iLengthPrefix, n).c_str(), &length);
    iRepository.WriteSetting(ZYLPpdSettingKey(iTextPrefix, n).c_str(), text.ConvertToChar(), length);
  }
}
