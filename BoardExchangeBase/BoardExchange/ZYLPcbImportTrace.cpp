#include "ZYLPcbImportTrace.h"

#include "ZYLTrace.h"

#include <array>

namespace {

constexpr int kImportTraceChannels = 3;
constexpr int kImportTraceBuffer = 1024;

ZYLTrace& ImportChannel(int iChannel) {
  static std::array<ZYLTrace, kImportTraceChannels> channels{
      ZYLTrace("BOARDEXCHANGE0", "BOARDEXCHANGE0 Trace ", 0, "STDERR", kImportTraceBuffer),
      ZYLTrace("BOARDEXCHANGE1", "BOARDEXCHANGE1 Trace ", 0, "STDERR", kImportTraceBuffer),
      ZYLTrace("BOARDEXCHANGE2", "BOARDEXCHANGE2 Trace ", 0, "STDERR", kImportTraceBuffer)};
  return channels[static_cast<size_t>(iChannel < 0 || iChannel >= kImportTraceChannels ? kImportTraceChannels - 1 : iChannel)];
}

}  // namespace

void ZYLPcbImportTrace(int iChannel, const std::string& iLine) {
  ZYLTrace& channel = ImportChannel(iChannel);
  if (!channel.IsActive()) return;
  channel.TraPutLN(iLine.c_str());
  channel.TraFlush();
}
