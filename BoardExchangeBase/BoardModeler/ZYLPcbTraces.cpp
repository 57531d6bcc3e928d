#include "ZYLPcbTraces.h"

namespace {

ZYLTrace* MakeChannels() {
  static ZYLTrace channels[] = {{"BOARDMODELER0", "BOARDMODELER0 Trace ", 0, "STDERR", 1024},
                                {"BOARDMODELER1", "BOARDMODELER1 Trace ", 0, "STDERR", 1024},
                                {"BOARDMODELER2", "BOARDMODELER2 Trace ", 0, "STDERR", 1024}};
  return channels;
}
[[maybe_unused]] ZYLTrace* const zylBoardModelerChannels = MakeChannels();

}  // namespace

ZYLTrace& ZYLBoardModelerTrace(int iChannel) {
  return MakeChannels()[iChannel >= 0 && iChannel <= 2 ? iChannel : 2];
}

void ZYLBoardModelerTraceLine(int iChannel, const char* iText) {
  ZYLTrace& channel = ZYLBoardModelerTrace(iChannel);
  if (channel.IsActive() && iText) channel.TraPutLN(iText);
}
