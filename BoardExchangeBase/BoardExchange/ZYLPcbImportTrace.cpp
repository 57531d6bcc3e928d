/*
 * Passes each trace line on under the board import's channel family.
 */
#include "ZYLPcbImportTrace.h"

#include "ZYLPcbTrace.h"

void ZYLPcbImportTrace(int iChannel, const std::string& iLine) { ZYLPcbTraceLineOf("BOARDEXCHANGE", iChannel, iLine); }
