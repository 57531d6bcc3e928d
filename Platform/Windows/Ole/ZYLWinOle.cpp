/*
 * Defines the interface ids, the task allocator over malloc and free, and the release of a
 * transfer medium according to its kind.
 */
#include "ZYLWinOle.h"

#include <cstdlib>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDataObject = {0x0000010e, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

void* CoTaskMemAlloc(size_t iSize) { return std::malloc(iSize ? iSize : 1); }
void CoTaskMemFree(void* iBlock) { std::free(iBlock); }

void ReleaseStgMedium(STGMEDIUM* ioMedium) {
  if (!ioMedium) return;
  // With pUnkForRelease set, that object answers for the content, so freeing the content here as
  // well would release it twice.
  if (ioMedium->pUnkForRelease) {
    ioMedium->pUnkForRelease->Release();
  } else {
    switch (ioMedium->tymed) {
      case TYMED_HGLOBAL:
        GlobalFree(ioMedium->hGlobal);
        break;
      case TYMED_FILE:
        CoTaskMemFree(ioMedium->lpszFileName);
        break;
      case TYMED_ISTREAM:
      case TYMED_ISTORAGE:
        // Covers storages too: pstg shares the union with pstm and has the same type.
        if (ioMedium->pstm) ioMedium->pstm->Release();
        break;
      default:
        break;
    }
  }
  // Clearing the fields makes a second call on the same medium harmless.
  ioMedium->tymed = TYMED_NULL;
  ioMedium->hGlobal = nullptr;
  ioMedium->pUnkForRelease = nullptr;
}

size_t ZYLWideLength(const OLECHAR* iText) {
  size_t n = 0;
  if (iText)
    while (iText[n]) ++n;
  return n;
}
