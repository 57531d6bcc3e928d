#include "ZYLPcbTrace.h"

#include "ZYLTrace.h"

#include <array>
#include <cstdio>

namespace {

constexpr int ZYLPcbTraceChannels = 3;
constexpr int ZYLPcbTraceBuffer = 1024;

}  // namespace

ZYLTrace& ZYLPcbTraceChannel(int iChannel) {
  static std::array<ZYLTrace, ZYLPcbTraceChannels> channels{
      ZYLTrace("BOARDMODELER0", "BOARDMODELER0 Trace ", 0, "STDERR", ZYLPcbTraceBuffer),
      ZYLTrace("BOARDMODELER1", "BOARDMODELER1 Trace ", 0, "STDERR", ZYLPcbTraceBuffer),
      ZYLTrace("BOARDMODELER2", "BOARDMODELER2 Trace ", 0, "STDERR", ZYLPcbTraceBuffer)};
  return channels[static_cast<size_t>(iChannel < 0 || iChannel >= ZYLPcbTraceChannels ? ZYLPcbTraceChannels - 1
                                                                                       : iChannel)];
}

bool ZYLPcbTraceActive(int iChannel) { return ZYLPcbTraceChannel(iChannel).IsActive() != 0; }

void ZYLPcbTraceLine(int iChannel, const std::string& iLine) {
  ZYLTrace& channel = ZYLPcbTraceChannel(iChannel);
  if (!channel.IsActive()) return;
  channel.TraPutLN(iLine.c_str());
  channel.TraFlush();
}

std::string ZYLPcbStatusText(HRESULT iStatus) {
  if (iStatus == S_OK) return "S_OK";
  if (iStatus == E_FAIL) return "E_FAIL";
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(iStatus));
  return text;
}
