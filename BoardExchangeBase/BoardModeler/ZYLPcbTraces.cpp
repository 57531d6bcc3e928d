#include "ZYLPcbTraces.h"

#include "ZYLPcbTrace.h"

namespace {

// The channels exist once the library is loaded.
[[maybe_unused]] ZYLTrace* const zylBoardModelerChannels = &ZYLPcbTraceChannel(0);

}  // namespace

ZYLTrace& ZYLBoardModelerTrace(int iChannel) { return ZYLPcbTraceChannel(iChannel); }

void ZYLBoardModelerTraceLine(int iChannel, const char* iText) {
  if (iText) ZYLPcbTraceLine(iChannel, iText);
}
