/*
 * Puts up a file box for picking a component catalog as soon as one is constructed: Build sets the
 * filter before Show, so the box first appears with its filter in place.
 */
#include "ZYLPCBOpenCatalog.h"
#include "ZYLPCBCommandSupport.h"

#include "ZYLPcbCatalogCommand.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLPCBOpenCatalog, ZYLDlgFile, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

namespace {
constexpr ZYLDlgStyle kOpenCatalogStyle = 0x2e00;
}

ZYLPCBOpenCatalog::ZYLPCBOpenCatalog() : ZYLDlgFile(ZYLPCBMainWindow(), "ZYLPCBOpenCatalog", kOpenCatalogStyle) {
  Build();
  Show();
}

ZYLPCBOpenCatalog::~ZYLPCBOpenCatalog() = default;

void ZYLPCBOpenCatalog::Build() { SetFilterStrings({"catalog ( *.catalog )", "*.catalog"}); }
