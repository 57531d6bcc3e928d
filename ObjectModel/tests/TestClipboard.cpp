// Clipboard formats, the clipboard and drag engines and their data object.
#include "ZYLApplication.h"
#include "ZYLCLE.h"
#include "ZYLCLEDataObject.h"
#include "ZYLFormat.h"
#include "ZYLSystemFormat.h"
#include "ZYLTextTempo.h"
#include "ZYLWinClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ClipboardFixture : public ::testing::Test {
 protected:
  void SetUp() override { ZYLFormat::OpenSession(); }
  // Opening and closing with nothing set in between empties an engine, so no data object is left
  // over from the test. The formats go last, because the data objects are built on pointers to
  // them.
  void TearDown() override {
    ZYLOpenClipboard();
    ZYLCloseClipboard();
    ZYLOpenDrag();
    ZYLCloseDrag();
    ZYLSetSystemDrag(nullptr);
    ZYLWinResetClipboard();
    // A test may have opened a second session or stopped half way. The loop closes until the count
    // is 0, so that the next SetUp starts again at 1.
    while (ZYLFormat::CloseSession() > 0) {
    }
  }
};

// The var adopts the reference that comes with new, so the object is released when the last var
// lets go of it.
ZYLBaseUnknown_var NewText(const char* iText) {
  auto* tempo = new ZYLTextTempo();
  ZYLUnicodeString text(iText);
  tempo->SetText(text);
  return ZYLBaseUnknown_var(tempo, ZYLAdopt);
}

std::string TextOf(ZYLBaseUnknown* iObject) {
  ZYLIText_var text(iObject);
  return text ? std::string(text->Text().ConvertToChar()) : std::string("<no text>");
}

// A file format that writes a fixed content into its temporary file.
class NoteFileFormat : public ZYLSystemFileFormat {
 public:
  using ZYLSystemFileFormat::ZYLSystemFileFormat;
  int ObjectToTempoFile(ZYLBaseUnknown*, ZYLUnicodeString& ioPath) override {
    std::ofstream(ioPath.ConvertToChar()) << "note";
    return 1;
  }
};

// The list outlives a single test, so a test has to clear it before it registers Record.
std::vector<std::string> gEvents;
void Record(const char* iEvent, void*, ZYLNotification*, void*, ZYLCallback) {
  gEvents.push_back(iEvent);
}

}  // namespace

TEST_F(ClipboardFixture, DuplicateNamesKeepTheFirstAndSessionsCount) {
  auto* first = new ZYLFormat("Dup");
  auto* second = new ZYLFormat("Dup");
  EXPECT_EQ(ZYLFormat::GetRegisteredFormat("Dup"), first);
  // Deleting the duplicate must not take the registered entry of the same name with it.
  delete second;
  EXPECT_EQ(ZYLFormat::GetRegisteredFormat("Dup"), first);
  EXPECT_EQ(ZYLFormat::GetRegisteredFormat(nullptr), nullptr);
  auto* unnamed = new ZYLFormat(nullptr);
  ZYLListPtrZYLFormat list;
  list.Append(first);
  list.Append(unnamed);
  // Positions count from 1, so 0 is free to mean not found. A format without a name is found as
  // well.
  EXPECT_EQ(ZYLFormat_LocateMatching(list, unnamed), 2);
  EXPECT_EQ(ZYLFormat_LocateMatching(list, nullptr), 0);
  // One more session: closing it deletes nothing; the last close deletes all.
  EXPECT_EQ(ZYLFormat::OpenSession(), 2);
  EXPECT_EQ(ZYLFormat::CloseSession(), 1);
  EXPECT_EQ(ZYLFormat::GetRegisteredFormat("Dup"), first);
  EXPECT_EQ(ZYLFormat::CloseSession(), 0);
  EXPECT_EQ(ZYLFormat::GetAllRegisteredFormats()->Size(), 0);
  // All formats are gone here, first included. The new session gives TearDown one to close.
  ZYLFormat::OpenSession();
}

TEST_F(ClipboardFixture, DescriptionsMatchAtThreeLevels) {
  // The order of registration decides the answers below: command comes before text, so a scan from
  // the end meets text first, while the lowest matching position belongs to command.
  ZYLFormat* command = CommandBindNativeFormat();
  ZYLFormat* text = TextBindNativeFormat();
  ZYLFormat* rep = RepBindNativeFormat();
  EXPECT_EQ(TextBindNativeFormat(), text);
  const ZYLListPtrZYLFormat& all = *ZYLFormat::GetAllRegisteredFormats();
  FORMATETC request{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  // Both text formats answer fully: the scan from the end stops at the one
  // registered last.
  EXPECT_EQ(OleToZYLFormat(&request, all), text);
  // Only the identifier matches: the lowest such position.
  FORMATETC fileRequest{CF_UNICODETEXT, nullptr, 0, -1, TYMED_FILE};
  EXPECT_EQ(OleToZYLFormat(&fileRequest, all), command);
  FORMATETC repRequest = *rep->GetImpl()->SystemFormat();
  EXPECT_EQ(OleToZYLFormat(&repRequest, all), rep);
  EXPECT_EQ(rep->GetImpl()->SystemFormat()->cfFormat, RegisterClipboardFormatA("Rep"));
  FORMATETC unknown{CF_TEXT, nullptr, 1, -1, 1};
  EXPECT_EQ(OleToZYLFormat(&unknown, all), nullptr);
  EXPECT_EQ(OleToZYLFormat(nullptr, all), nullptr);
}

TEST_F(ClipboardFixture, TextRoundTripThroughMemoryAndBoundedRead) {
  ZYLFormat* text = TextBindNativeFormat();
  ZYLSystemFormat* impl = text->GetImpl();
  ZYLBaseUnknown_var object = NewText("caf\xc3\xa9 au lait");
  FORMATETC description = *impl->SystemFormat();
  STGMEDIUM medium{};
  FORMATETC* d = &description;
  STGMEDIUM* m = &medium;
  ASSERT_EQ(impl->ProvideTempoData(object.Get(), d, m), 1);
  ASSERT_EQ(medium.tymed, TYMED_HGLOBAL);
  // The text has 12 characters, although the accented letter takes two bytes in the source string.
  // In UTF-16 with a terminating zero that is 2 * 13 = 26 bytes.
  EXPECT_EQ(GlobalSize(medium.hGlobal), 2u * (12 + 1));
  ZYLBaseUnknown* back = nullptr;
  ASSERT_EQ(impl->ProvideTempoObject(&description, &medium, back), 1);
  EXPECT_EQ(TextOf(back), "caf\xc3\xa9 au lait");
  EXPECT_EQ(impl->ReleaseTempoObject(back), 1);
  impl->ReleaseTempoData(&medium);

  // A block without a terminating zero is read up to its end only.
  STGMEDIUM raw{};
  raw.tymed = TYMED_HGLOBAL;
  // Six bytes hold exactly three characters, which leaves no room for a terminator. The reader has
  // to take the end from the size of the block.
  raw.hGlobal = GlobalAlloc(GHND, 6);
  auto* chars = static_cast<char16_t*>(GlobalLock(raw.hGlobal));
  chars[0] = u'a';
  chars[1] = u'b';
  chars[2] = u'c';
  GlobalUnlock(raw.hGlobal);
  ZYLBaseUnknown* bounded = nullptr;
  ASSERT_EQ(impl->ProvideTempoObject(&description, &raw, bounded), 1);
  EXPECT_EQ(TextOf(bounded), "abc");
  impl->ReleaseTempoObject(bounded);
  ReleaseStgMedium(&raw);
  // Objects without a text give no data; a wrong medium gives no object.
  ZYLBaseUnknown_var plain(new ZYLBaseUnknown(), ZYLAdopt);
  STGMEDIUM none{};
  m = &none;
  EXPECT_EQ(impl->ProvideTempoData(plain.Get(), d, m), 0);
  FORMATETC wrong{CF_TEXT, nullptr, 1, -1, 1};
  EXPECT_EQ(impl->ProvideTempoObject(&wrong, &medium, back), 0);
  // The pointer still held the object released above, so the refusal has to reset it.
  EXPECT_EQ(back, nullptr);
}

TEST_F(ClipboardFixture, FileDataLivesUntilAnotherFormatIsAsked) {
  auto* notes = new ZYLFormat("Notes");
  auto* noteImpl = new NoteFileFormat(notes);
  ZYLFormat* text = TextBindNativeFormat();
  ZYLBaseUnknown_var a = NewText("one"), b = NewText("two");
  ZYLListValZYLBaseUnknown_var objects;
  // The two lists are filled in the same order, one object for each format.
  objects.Append(a);
  objects.Append(b);
  ZYLListPtrZYLFormat formats;
  formats.Append(notes);
  formats.Append(text);
  auto* data = new IMyDataObjectCLE(objects, formats);
  // The test holds its own reference, so the data object and its temporary file stay available
  // until the requests below are done.
  data->AddRef();

  FORMATETC fileRequest = *noteImpl->SystemFormat();
  STGMEDIUM first{}, again{};
  ASSERT_EQ(data->GetData(&fileRequest, &first), S_OK);
  ASSERT_EQ(first.tymed, TYMED_FILE);
  std::u16string wide(first.lpszFileName);
  std::string path = ZYLUnicodeString(wide.c_str(), static_cast<int>(wide.size())).ConvertToChar();
  EXPECT_EQ(fs::path(path).parent_path().string(), ZYLClipboardTempFolder());
  EXPECT_TRUE(fs::exists(path));
  // The same format again: the same medium.
  ASSERT_EQ(data->GetData(&fileRequest, &again), S_OK);
  EXPECT_EQ(again.lpszFileName, first.lpszFileName);
  // Releasing both media leaves the file alone, because the data object still keeps it for further
  // requests of this format. A medium handed out must therefore not delete the file itself.
  ReleaseStgMedium(&first);
  ReleaseStgMedium(&again);
  EXPECT_TRUE(fs::exists(path));
  // Another format: the temporary file goes.
  FORMATETC textRequest = *text->GetImpl()->SystemFormat();
  STGMEDIUM textMedium{};
  ASSERT_EQ(data->GetData(&textRequest, &textMedium), S_OK);
  EXPECT_FALSE(fs::exists(path));
  ReleaseStgMedium(&textMedium);
  data->Release();
}

TEST_F(ClipboardFixture, ReleaseFileDeletesOnlyFilesTheFormatMade) {
  auto* format = new ZYLFormat("Foreign");
  auto* impl = new NoteFileFormat(format);
  fs::path foreign = fs::temp_directory_path() / ("zyl-foreign-" + std::to_string(::getpid()));
  std::ofstream(foreign) << "keep me";
  // One file can be held at a time, hence 0 for the second path. The first ReleaseFile returns 1
  // but leaves the foreign file on disk, and the next one finds nothing held and returns 0.
  ASSERT_EQ(impl->HoldFile(foreign.c_str()), 1);
  EXPECT_EQ(impl->HoldFile("/elsewhere"), 0);
  EXPECT_EQ(impl->ReleaseFile(), 1);
  EXPECT_TRUE(fs::exists(foreign));
  EXPECT_EQ(impl->ReleaseFile(), 0);
  fs::remove(foreign);
  std::string made = impl->AllocateDefaultSpace();
  ASSERT_FALSE(made.empty());
  EXPECT_NE(made, impl->AllocateDefaultSpace());
  EXPECT_EQ(made.rfind(ZYLClipboardTempFolder() + "/zylclipboard", 0), 0u);
}

TEST_F(ClipboardFixture, CopyThenPasteInTheSameProcess) {
  ZYLFormat* text = TextBindNativeFormat();
  ZYLFormat* command = CommandBindNativeFormat();
  ZYLBaseUnknown_var first = NewText("first"), second = NewText("second");
  ZYLOpenClipboard();
  ZYLSetClipboard(first.Get(), text);
  ZYLSetClipboard(second.Get(), command);
  ZYLCloseClipboard();
  // The very object that was set comes back, not one rebuilt from data. The order of the requests
  // does not matter, since each format keeps its own object.
  EXPECT_EQ(ZYLGetClipboard(command), second.Get());
  EXPECT_EQ(ZYLGetClipboard(text), first.Get());
  EXPECT_EQ(ZYLGetClipboard(nullptr), nullptr);
  EXPECT_EQ(ZYLGetClipboardFormats().Size(), 2);
}

TEST_F(ClipboardFixture, PasteOfTextFromAnotherServer) {
  ZYLFormat* text = TextBindNativeFormat();
  ZYLBaseUnknown_var copied = NewText("pasted text");
  ZYLListValZYLBaseUnknown_var objects;
  objects.Append(copied);
  ZYLListPtrZYLFormat formats;
  formats.Append(text);
  auto* foreign = new IMyDataObjectCLE(objects, formats);
  foreign->AddRef();
  OleSetClipboard(foreign);  // placed there by someone else than the engine
  // The engine did not set this object itself, so it has to build a new one from the data: the
  // pointer differs and the text is the same.
  ZYLBaseUnknown* pasted = ZYLGetClipboard(text);
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(pasted, copied.Get());
  EXPECT_EQ(TextOf(pasted), "pasted text");
  // The pasted object stays usable up to the next call.
  EXPECT_EQ(TextOf(ZYLGetClipboard(text)), "pasted text");
  foreign->Release();
}

TEST_F(ClipboardFixture, OpenThenCloseEmptiesAndNotifies) {
  ZYLCLE* engine = ZYLGetObjectClipboard();
  ZYLBaseUnknown_var object = NewText("x");
  ZYLSetClipboard(object.Get(), TextBindNativeFormat());  // opens implicitly
  ZYLCloseClipboard();
  ASSERT_NE(ZYLGetSystemClipboard(), nullptr);
  // Cleared after the copy, so the list starts with what the empty open and close cycle sends.
  gEvents.clear();
  ZYLCallback c1 = engine->AddCallback(ZYLCLE::GetEmptyClipEvent(), &Record);
  ZYLCallback c2 = engine->AddCallback(ZYLCLE::IsModifiedEvent(), &Record);
  int stamp = engine->GetTimeStamp();
  // Nothing is set between the two calls, so the close leaves the clipboard empty. The emptied
  // event has to come exactly once with a modified event last, and the time stamp has to grow.
  ZYLOpenClipboard();
  ZYLCloseClipboard();
  // Removed before the checks, because a failing ASSERT leaves the function at once and TearDown
  // would then run with Record still attached.
  engine->RemoveCallback(c1);
  engine->RemoveCallback(c2);
  // The viewer may add modified events of its own for the clipboard changes.
  auto emptied = std::find(gEvents.begin(), gEvents.end(), std::string(ZYLCLE::GetEmptyClipEvent()));
  ASSERT_NE(emptied, gEvents.end());
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), std::string(ZYLCLE::GetEmptyClipEvent())), 1);
  EXPECT_EQ(gEvents.back(), ZYLCLE::IsModifiedEvent());
  EXPECT_NE(emptied + 1, gEvents.end());
  EXPECT_EQ(ZYLGetSystemClipboard(), nullptr);
  IDataObject* current = nullptr;
  EXPECT_EQ(OleGetClipboard(&current), E_FAIL);
  EXPECT_GT(engine->GetTimeStamp(), stamp);
}

TEST_F(ClipboardFixture, DragCycleAndASecondSystemDrag) {
  ZYLFormat* text = TextBindNativeFormat();
  ZYLBaseUnknown_var object = NewText("dragged");
  // Closing a drag that was not opened is answered with 0.
  EXPECT_EQ(ZYLCloseDrag(), 0);
  ZYLOpenDrag();
  ZYLSetDrag(object.Get(), text);
  EXPECT_EQ(ZYLCloseDrag(1), 1);
  IDataObject* first = ZYLGetSystemDrag();
  ASSERT_NE(first, nullptr);
  // The drop side rebuilds a temporary object from the data.
  EXPECT_EQ(TextOf(ZYLGetDrag(text)), "dragged");
  ZYLListValZYLBaseUnknown_var none;
  ZYLListPtrZYLFormat noFormats;
  auto* other = new IMyDataObjectCLE(none, noFormats);
  other->AddRef();
  // A system drag in place is not replaced by another data object, while setting the same one
  // again is accepted.
  EXPECT_EQ(ZYLSetSystemDrag(other), 0);
  EXPECT_EQ(ZYLGetSystemDrag(), first);
  EXPECT_EQ(ZYLSetSystemDrag(first), 1);
  other->Release();
}

TEST_F(ClipboardFixture, DataObjectRefusals) {
  ZYLFormat* text = TextBindNativeFormat();
  ZYLListValZYLBaseUnknown_var objects;
  objects.Append(NewText("t"));
  ZYLListPtrZYLFormat formats;
  formats.Append(text);
  auto* data = new IMyDataObjectCLE(objects, formats);
  data->AddRef();
  IEnumFORMATETC* enumerator = nullptr;
  EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &enumerator), DV_E_FORMATETC);
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &enumerator), S_OK);
  EXPECT_EQ(enumerator->Skip(1), S_FALSE);
  FORMATETC record{};
  uint32_t fetched = 0;
  EXPECT_EQ(enumerator->Next(1, &record, &fetched), S_OK);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(record.cfFormat, CF_UNICODETEXT);
  EXPECT_EQ(enumerator->Next(1, &record, &fetched), S_FALSE);
  // Without a place for the count, a caller could not tell how many of the two records were
  // filled, so a null pointer is refused here.
  EXPECT_EQ(enumerator->Next(2, &record, nullptr), E_POINTER);
  enumerator->Release();
  EXPECT_EQ(data->QueryGetData(nullptr), DV_E_FORMATETC);
  FORMATETC out{};
  EXPECT_EQ(data->GetCanonicalFormatEtc(text->GetImpl()->SystemFormat(), &out), DATA_S_SAMEFORMATETC);
  EXPECT_EQ(data->GetDataHere(&record, nullptr), DV_E_FORMATETC);
  data->Release();
}

TEST_F(ClipboardFixture, ViewerCountsClipboardChangesWithAnApplication) {
  std::unique_ptr<ZYLApplication> application;
  // An application is created only if the process has none yet. The pointer declared outside the
  // condition keeps it alive up to the end of the test.
  if (!ZYLApplication::MainApplication()) application = std::make_unique<ZYLApplication>();
  int seen = IsSessionClipViewerLaunched();
  ASSERT_GE(seen, 1);
  ZYLCLE* engine = ZYLGetObjectClipboard();
  int stamp = engine->GetTimeStamp();
  ZYLListValZYLBaseUnknown_var none;
  ZYLListPtrZYLFormat noFormats;
  auto* other = new IMyDataObjectCLE(none, noFormats);
  other->AddRef();
  OleSetClipboard(other);  // a change made by someone else
  // The clipboard holds its own reference by now, so the test can give up the one it took.
  other->Release();
  // One change by someone else moves the viewer's count and the engine's time stamp by exactly one
  // each, although no call went through the engine.
  EXPECT_EQ(IsSessionClipViewerLaunched(), seen + 1);
  EXPECT_EQ(engine->GetTimeStamp(), stamp + 1);
  OleFlushClipboard();
}
