// The in-process clipboard, global memory and medium release.
#include "ZYLWinClipboard.h"

#include <gtest/gtest.h>

namespace {

// A counted data object that only records its count.
class CountedData : public IDataObject {
 public:
  HRESULT QueryInterface(const IID&, void** oObject) override {
    *oObject = nullptr;
    return E_NOINTERFACE;
  }
  // The count starts at zero and reaching zero destroys nothing, so a test can keep the object on
  // its stack and read _count as the references taken and not yet given back.
  uint32_t AddRef() override { return ++_count; }
  uint32_t Release() override { return --_count; }
  HRESULT GetData(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
  HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, int) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(uint32_t, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT DAdvise(FORMATETC*, uint32_t, IAdviseSink*, uint32_t*) override { return E_NOTIMPL; }
  HRESULT DUnadvise(uint32_t) override { return E_NOTIMPL; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  uint32_t _count = 0;
};

// The listener's untyped argument carries the address of the test's int counter.
void CountChange(void* iCounter) { ++*static_cast<int*>(iCounter); }

}  // namespace

TEST(WinClipboard, FormatIdsAreStablePerName) {
  uint32_t a = RegisterClipboardFormatA("WinTestA");
  // Windows gives registered formats the ids from 0xC000 up, apart from the predefined ones.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatA("WinTestA"), a);
  EXPECT_NE(RegisterClipboardFormatA("WinTestB"), a);
  EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
}

TEST(WinClipboard, SetGetFlushWithChangeEvents) {
  CountedData data;
  int changes = 0;
  int cookie = ZYLWinAddClipboardListener(&CountChange, &changes);
  ASSERT_EQ(OleSetClipboard(&data), S_OK);
  EXPECT_EQ(data._count, 1u);
  EXPECT_EQ(OleIsCurrentClipboard(&data), S_OK);
  IDataObject* got = nullptr;
  ASSERT_EQ(OleGetClipboard(&got), S_OK);
  EXPECT_EQ(got, &data);
  // The count goes 1 for the clipboard, 2 after the get, 1 here and 0 after the flush; without
  // this release the check for zero fails.
  got->Release();
  EXPECT_EQ(OleFlushClipboard(), S_OK);
  EXPECT_EQ(data._count, 0u);
  EXPECT_EQ(OleIsCurrentClipboard(&data), S_FALSE);
  // got still holds the address of data here, so the null check below proves that a failing call
  // clears its output.
  EXPECT_EQ(OleGetClipboard(&got), E_FAIL);
  EXPECT_EQ(got, nullptr);
  // Setting and flushing count one change each; the queries between them count none.
  EXPECT_EQ(changes, 2);
  ZYLWinRemoveClipboardListener(cookie);
  // The counter is a local variable, so the listener is removed before it goes out of scope; this
  // later change must leave it at 2.
  OleSetClipboard(nullptr);
  EXPECT_EQ(changes, 2);
}

TEST(WinClipboard, MediaReleaseTheirContent) {
  // Counts are compared with this starting value, so blocks alive before the test do not matter.
  int before = ZYLGlobalBlockCount();
  STGMEDIUM memory{};
  memory.tymed = TYMED_HGLOBAL;
  memory.hGlobal = GlobalAlloc(GHND, 10);
  EXPECT_EQ(GlobalSize(memory.hGlobal), 10u);
  EXPECT_EQ(ZYLGlobalBlockCount(), before + 1);
  ReleaseStgMedium(&memory);
  EXPECT_EQ(ZYLGlobalBlockCount(), before);
  EXPECT_EQ(memory.tymed, TYMED_NULL);
  // With a release object only that object is released.
  CountedData owner;
  owner.AddRef();
  STGMEDIUM shared{};
  shared.tymed = TYMED_HGLOBAL;
  shared.hGlobal = GlobalAlloc(GHND, 4);
  HGLOBAL kept = shared.hGlobal;
  shared.pUnkForRelease = &owner;
  ReleaseStgMedium(&shared);
  // The one reference added by hand is gone, while the block keeps its 4 bytes and has to be freed
  // by the test.
  EXPECT_EQ(owner._count, 0u);
  EXPECT_EQ(GlobalSize(kept), 4u);
  GlobalFree(kept);
  ReleaseStgMedium(nullptr);
}
