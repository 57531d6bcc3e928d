// OLE records of the stand-in: compound files in global memory, fake objects
// saved and loaded, monikers that take plain paths only, headless bitmaps.
#include "ZYLWinOleObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const CLSID kClass = {0x00c0ffee, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};

// Takes over the text and frees it with CoTaskMemFree, so a caller must not use the pointer again.
// Null gives an empty string. The cast keeps one byte per character, which suits the ASCII names
// compared here.
std::string Narrow(LPOLESTR iText) {
  std::string out;
  for (const OLECHAR* p = iText; p && *p; ++p) out.push_back(static_cast<char>(*p));
  CoTaskMemFree(iText);
  return out;
}

// Each test starts with one registered server, whose name, extent of 1000 by 500 and extension the
// tests expect back. The teardown also checks for leaks: a test that forgets to release an object
// or a storage fails here, not where it forgot.
class OleRecords : public ::testing::Test {
 protected:
  void SetUp() override { ZYLWinRegisterOleServer(kClass, "Fake Drawing", 1000, 500, "fdr"); }
  void TearDown() override {
    ZYLWinResetOleServers();
    EXPECT_EQ(ZYLWinLiveOleObjectCount(), 0);
    EXPECT_EQ(ZYLWinLiveStorageCount(), 0);
  }
};

}  // namespace

TEST_F(OleRecords, ObjectSavedInGlobalMemoryLoadsBack) {
  ILockBytes* bytes = nullptr;
  IStorage* storage = nullptr;
  // The 1 makes the byte array free its block on its last release, so the test does not call
  // GlobalFree for it.
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, 1, &bytes), S_OK);
  ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage),
            S_OK);
  IOleObject* object = nullptr;
  ASSERT_EQ(OleCreate(kClass, IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, storage,
                      reinterpret_cast<void**>(&object)),
            S_OK);
  IPersistStorage* persist = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)), S_OK);
  ASSERT_EQ(OleSave(persist, storage, 1), S_OK);
  // The commit comes before the block is copied, so that what was saved has reached the bytes.
  ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
  persist->Release();
  object->Release();
  // The storage goes but bytes is kept, because it still owns the block read below.
  storage->Release();

  // Only the bytes of the block are read, through a copy of them.
  HGLOBAL block = nullptr;
  ASSERT_EQ(GetHGlobalFromILockBytes(bytes, &block), S_OK);
  const size_t size = GlobalSize(block);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  // The copy is made before bytes is released, since that release frees the first block. What
  // loads afterwards can come only from the copied bytes.
  std::memcpy(GlobalLock(copy), GlobalLock(block), size);
  GlobalUnlock(copy);
  GlobalUnlock(block);
  bytes->Release();
  ASSERT_EQ(CreateILockBytesOnHGlobal(copy, 1, &bytes), S_OK);
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READWRITE, nullptr, 0, &storage), S_OK);
  CLSID stored{};
  EXPECT_EQ(ReadClassStg(storage, &stored), S_OK);
  EXPECT_EQ(stored, kClass);
  ASSERT_EQ(OleLoad(storage, IID_IOleObject, nullptr, reinterpret_cast<void**>(&object)), S_OK);
  SIZEL extent{};
  object->GetExtent(DVASPECT_CONTENT, &extent);
  // These are the numbers registered in SetUp, seen through an object that was saved and loaded
  // again.
  EXPECT_EQ(extent.cx, 1000);
  EXPECT_EQ(extent.cy, 500);
  LPOLESTR type = nullptr;
  ASSERT_EQ(object->GetUserType(USERCLASSTYPE_FULL, &type), S_OK);
  EXPECT_EQ(Narrow(type), "Fake Drawing");
  IOleLink* link = nullptr;
  // An embedded object is not a link, so the query must refuse and link needs no release.
  EXPECT_EQ(object->QueryInterface(IID_IOleLink, reinterpret_cast<void**>(&link)), E_NOINTERFACE);
  object->Release();
  storage->Release();
  bytes->Release();
}

TEST_F(OleRecords, BytesThatAreNoCompoundFileDoNotOpen) {
  // GHND fills the blocks with zeros. The sizes cover an empty block, one of 7 bytes that ends
  // soon after its first four, and two longer ones that hold nothing but zeros behind them.
  for (size_t size : {0u, 7u, 512u, 4096u}) {
    HGLOBAL block = GlobalAlloc(GHND, size);
    if (size > 4) {
      std::memcpy(GlobalLock(block), "\xD0\xCF\x11\xE0", 4);
      GlobalUnlock(block);
    }
    ILockBytes* bytes = nullptr;
    ASSERT_EQ(CreateILockBytesOnHGlobal(block, 1, &bytes), S_OK);
    IStorage* storage = nullptr;
    EXPECT_TRUE(FAILED(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READWRITE, nullptr, 0, &storage))) << size;
    // A failed opening must leave no storage behind, or the count in TearDown would not be zero.
    EXPECT_EQ(storage, nullptr);
    bytes->Release();
  }
}

TEST_F(OleRecords, DisplayNamesAreParsedAsPlainPathsOnly) {
  IBindCtx* context = nullptr;
  ASSERT_EQ(CreateBindCtx(0, &context), S_OK);
  // A colon after a drive letter passes, but one after a program id or a URL scheme does not;
  // neither do an item name behind an exclamation mark and the empty name.
  struct Case {
    const char16_t* _name;
    HRESULT _expected;
  } cases[] = {{u"/data/plan.fdr", S_OK},       {u"C:\\data\\plan.fdr", S_OK}, {u"", MK_E_SYNTAX},
               {u"plan.fdr!Sheet1", MK_E_SYNTAX}, {u"Excel.Sheet:x", MK_E_SYNTAX}, {u"http://host/x", MK_E_SYNTAX}};
  for (const Case& c : cases) {
    IMoniker* moniker = nullptr;
    uint32_t eaten = 0;
    EXPECT_EQ(MkParseDisplayName(context, c._name, &eaten, &moniker), c._expected);
    if (moniker) {
      LPOLESTR name = nullptr;
      ASSERT_EQ(moniker->GetDisplayName(context, nullptr, &name), S_OK);
      // The whole name must be consumed: "/data/plan.fdr" gives 14 for both numbers.
      EXPECT_EQ(ZYLWideLength(name), eaten);
      CoTaskMemFree(name);
      moniker->Release();
    }
  }
  // Binding a file moniker makes the file's object; nothing runs.
  const std::string path = (std::filesystem::temp_directory_path() / "zylwin_bind_test.fdr").string();
  std::ofstream(path) << "drawing";
  // Widening byte by byte is right for ASCII paths.
  const std::u16string wide(path.begin(), path.end());
  IMoniker* moniker = nullptr;
  ASSERT_EQ(CreateFileMoniker(wide.c_str(), &moniker), S_OK);
  IOleObject* object = nullptr;
  // The file's extension is the one registered in SetUp, and its content is plain text, not a
  // saved object.
  ASSERT_EQ(moniker->BindToObject(context, nullptr, IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(OleIsRunning(object), 0);
  EXPECT_TRUE(ZYLWinOleVerbs(object).empty());
  object->Release();
  moniker->Release();
  std::filesystem::remove(path);
  context->Release();

  LPOLESTR text = nullptr;
  ASSERT_EQ(StringFromCLSID(kClass, &text), S_OK);
  // The last eight bytes are printed as a group of two and a group of six, with hexadecimal digits
  // in upper case.
  EXPECT_EQ(Narrow(text), "{00C0FFEE-0001-0002-0102-030405060708}");
}

TEST(WinGdi, WhiteBitmapsAtNinetySixDotsPerInch) {
  // 2540 hundredths of a millimetre are one inch, hence 96 pixels. Halves round away from zero,
  // 1.5 to 2 and -1.5 to -2, and a zero divisor gives -1.
  EXPECT_EQ(MulDiv(2540, 96, 2540), 96);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 5, 3);
  // PatBlt paints the bitmap selected in the context, so the selection must come first.
  SelectObject(memory, bitmap);
  ASSERT_EQ(PatBlt(memory, 0, 0, 5, 3, WHITENESS), 1);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biBitCount = 24;
  // With no buffer the call reports the size needed in the header; the second call copies the rows
  // and returns their number, 3.
  ASSERT_EQ(GetDIBits(screen, bitmap, 0, 3, nullptr, &info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 16u * 3u);  // 15 bytes a row padded to 16
  unsigned char bits[48];
  ASSERT_EQ(GetDIBits(screen, bitmap, 0, 3, bits, &info, DIB_RGB_COLORS), 3);
  EXPECT_EQ(bits[0], 0xFF);
  // Five pixels of 3 bytes fill the indexes 0 to 14, so this is the last colour byte of the first
  // row.
  EXPECT_EQ(bits[14], 0xFF);
  EXPECT_EQ(bits[15], 0x00);  // padding
  EXPECT_EQ(DeleteObject(bitmap), 0);  // still selected
  // Deleting the context ends the selection, after which the same bitmap can be deleted.
  DeleteDC(memory);
  EXPECT_EQ(DeleteObject(bitmap), 1);
  ReleaseDC(nullptr, screen);
}
