// A short tour of the object modeler: a session, documents created, found,
// renamed, locked and closed, with the notifications the session and the
// documents publish.
#include "FakeStoredDocument.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLNotifications.h"
#include "ZYLSession.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDocumentProperty.h"
#include "ZYLILinkTables.h"
#include "ZYLSymbolProperty.h"
#include "ZYLStatStg.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPoint.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"
#include "ZYLCLE.h"
#include "ZYLCLEDataObject.h"
#include "ZYLFormat.h"
#include "ZYLTextTempo.h"
#include "ZYLWinClipboard.h"
#include "ZYLGraphContainer.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLContainerAdhesion.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

// A container of the previous-generation model database that keeps a text
// (streamed into its entity's data block when the document is saved).
class SampleTextCont : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  HRESULT Stream(ZYLStreamArea*& oArea) override {
    oArea = _text.empty() ? nullptr : ZYLNewStreamArea(_text.data(), static_cast<uint32_t>(_text.size()));
    return 0;
  }
  HRESULT UnStream(ZYLStreamArea* iArea) override {
    if (iArea && iArea->Get()) {
      const char* bytes = static_cast<const char*>(iArea->Get());
      _text.assign(bytes, strnlen(bytes, iArea->length()));  // the block ends with up to 7 zeros
    }
    return 0;
  }
  std::string _text;
};
ZYLImplementClass(SampleTextCont, ZYLContainerAdhesion, ZYLDataExtension, "SampleTextCont", "Sample");
ZYLBindInterface(ZYLIContainer, SampleTextCont);
ZYLBindInterface(ZYLIStream, SampleTextCont);

// The feature tour (FeatureTour.cpp).
void FeatureTour();
void CubeTour();
// The drilled plate tour (PlateTour.cpp).
void PlateTour();

// The part file tour (PartFileTour.cpp).
void PartFileTour();
// The copy-and-paste tour (CopyPasteTour.cpp).
void CopyPasteTour();
// The links tour (LinksTour.cpp).
void LinksTour();
// The schema container tour (SchemaContainerTour.cpp).
void SchemaContainerTour();

namespace {

void Show(const char* iEvent, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  auto* n = dynamic_cast<ZYLDocumentNotification*>(iNotification);
  const char* name = n && n->GiveDocument() ? n->GiveDocument()->StorageName().ConvertToChar() : "?";
  if (auto* rename = dynamic_cast<ZYLNameModificationNotification*>(iNotification))
    std::printf("  event %-34s %s -> %s\n", iNotification->IsA(), rename->GiveOldName().ConvertToChar(),
                rename->GiveNewName().ConvertToChar());
  else
    std::printf("  event %-34s %s\n", iNotification->IsA(), name);
  (void)iEvent;
}

const char* Status(HRESULT iStatus) {
  switch (iStatus) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_FAIL: return "E_FAIL";
    default: return "failure";
  }
}

// Prints the storages and streams of a compound file, indented.
void PrintTree(ZYLStorage* iStorage, int iDepth) {
  ZYLStatStg stat;
  while (SUCCEEDED(iStorage->EnumElements(stat, 0))) {
    std::string name = stat.name;
    if (!name.empty() && (name[0] == '\x03' || name[0] == '\x05'))
      name = (name[0] == '\x03' ? "\\x03" : "\\x05") + name.substr(1);
    if (stat.type == ZYLStgTypeStorage) {
      std::printf("  %*s%s/\n", 2 * iDepth, "", name.c_str());
      ZYLStorage* sub = nullptr;
      if (SUCCEEDED(iStorage->OpenStorage(stat.name.c_str(), 0, sub)) && sub) {
        PrintTree(sub, iDepth + 1);
        sub->Release();
      }
    } else {
      std::printf("  %*s%s (%llu bytes)\n", 2 * iDepth, "", name.c_str(), static_cast<unsigned long long>(stat.size));
    }
  }
}

// A document with two containers saved to a compound file, then opened again
// in a fresh session.
void StoredDocumentTour() {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zyl_sample_" + std::to_string(::getpid()) + ".ZYLStoredPart")).string();
  ZYLSession* session = nullptr;
  Create_Session("storing session", session);
  ZYLDocument* document = nullptr;
  ZYLDocumentServices::New("ZYLStoredPart", document);
  FakeCompound* compound = FakeCompoundOf(document);
  compound->Add(ZYLUuid(), "PartBody")->_payload = "the body of the part";
  compound->Add(ZYLUuid(), "Sketches")->_payload = "two sketches";
  std::printf("\nSaveAs(%s): %s\n", path.c_str(), Status(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0)));
  Delete_Session("storing session");

  std::printf("storage tree of the file:\n");
  ZYLStorage* root = nullptr;
  if (SUCCEEDED(ZYLStorage::OpenRootStg(path.c_str(), 0, root)) && root) {
    PrintTree(root, 0);
    root->Release();
  }

  Create_Session("reading session", session);
  ZYLStorageManager::SetLoadMode(1);  // every container loaded with the document
  ZYLDocument* reopened = nullptr;
  std::printf("Open in a fresh session: %s\n", Status(ZYLDocumentServices::Open(path.c_str(), reopened)));
  if (FakeCompound* read = FakeCompoundOf(reopened))
    for (FakeAppContainer* c : read->_members)
      std::printf("  container %-9s \"%s\"\n", c->GetUserId().ConvertToChar(), c->_payload.c_str());
  ZYLStorageManager::SetLoadMode(0);
  Delete_Session("reading session");
  std::filesystem::remove(path);
}

// Document A points to document B and its navigation tree shows both;
// both are saved, a fresh session opens A and binding A's link loads B.
void LinkTour() {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string tag = std::to_string(::getpid());
  const std::string pathA = folder + "/zyl_sample_A_" + tag + ".ZYLStoredPart";
  const std::string pathB = folder + "/zyl_sample_B_" + tag + ".ZYLStoredPart";
  gLinkableRoots = 1;  // the root containers of the sample's documents can be pointed at
  ZYLSession* session = nullptr;
  Create_Session("linking session", session);
  ZYLDocument* a = nullptr;
  ZYLDocument* b = nullptr;
  ZYLDocumentServices::New("ZYLStoredPart", b);
  FakeCompoundOf(b)->Add(ZYLUuid(), "PartBody")->_payload = "B's body";
  ZYLDocumentServices::SaveAs(b, pathB.c_str(), "", 0);
  ZYLDocumentServices::New("ZYLStoredPart", a);
  FakeCompoundOf(a)->Add(ZYLUuid(), "PartBody")->_payload = "A's body";
  ZYLDocumentServices::SaveAs(a, pathA.c_str(), "", 0);

  // A link from A to B's root container, counted as persistent.
  ZYLIDocLinkManager_var links(static_cast<ZYLBaseUnknown*>(a));
  int32_t index = 0;
  HRESULT made = links ? links->GetIndex(b->ListContainer()[1], index, ZYLFindOrCreateIndex) : E_FAIL;
  if (SUCCEEDED(made)) made = links->AddRefForLink(index, ZYLLinkBoth, 0);
  if (FAILED(made)) {
    std::printf("\nno link could be made from A to B\n");
    Delete_Session("linking session");
    gLinkableRoots = 0;
    return;
  }
  std::printf("\nA links to %s (index %d)\n",
              GetFileFromName_B(a->GetDocumentProperty(1)->GetEntryOfIndex(index)->GetName_B()).ConvertToChar(),
              index);
  {
    // The navigation tree of A, two levels deep: A and the documents it points to.
    ZYLNavigBox tree(nullptr, "NavigationTree");
    tree.GetController()->SetDepth(2);
    tree.AddRoot(ZYLBaseUnknown_var(a));
    std::printf("tree of A:\n%s", tree.GetGraphContainer()->Print().c_str());
  }
  std::printf("Save(A with the documents it points to): %s\n", Status(ZYLDocumentServices::Save(a, 1)));
  links = NULL_var;
  Delete_Session("linking session");

  Create_Session("resolving session", session);
  ZYLDocument* reopened = nullptr;
  std::printf("Open(A) in a fresh session: %s\n", Status(ZYLDocumentServices::Open(pathA.c_str(), reopened)));
  std::printf("B in session before binding: %s\n",
              GetDocumentFromStorageName(pathB.c_str()) ? "yes" : "no");
  ZYLDocumentProperty* table = reopened ? reopened->GetDocumentProperty(1) : nullptr;
  ZYLBaseUnknown_var object;
  ZYLIBindParameters* parameters = ZYLBindParams();
  HRESULT bound = table ? table->Bind(index, {}, object, parameters, nullptr) : E_FAIL;
  parameters->Release();
  std::printf("Bind(link %d): %s; B in session after binding: %s\n", index, Status(bound),
              GetDocumentFromStorageName(pathB.c_str()) ? "yes" : "no");
  object = NULL_var;
  Delete_Session("resolving session");
  std::filesystem::remove(pathA);
  std::filesystem::remove(pathB);
  gLinkableRoots = 0;
}

// A body of the topology: an edge between two vertices bounding a face
// through a loop, the face in a shell; then the counts the body keeps.
void TopologyTour() {
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = factory.CreateBody();
  auto* cx = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  std::printf("\nempty body: %d domains, %d active objects\n", body->GetNbDomains(), cx->GetCircleCount());
  ZYLEdge* edge = body->CreateEdge();
  edge->AddBoundingCell(body->CreateVertex(), 1, nullptr);
  edge->AddBoundingCell(body->CreateVertex(), -1, nullptr);
  // A loop takes edges whose direction along their curve is known.
  dynamic_cast<ZYLCXEdge*>(edge->GetImpl())->SetGeometryOrientation(1);
  ZYLLoop* loop = body->CreateLoop(1);
  ZYLFace* face = body->CreateFace();
  face->AddBoundingCell(edge, 1, loop);
  ZYLShell* shell = body->CreateShell(3);
  dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
  body->AddDomain(shell);
  std::printf("body with a face bounded by an edge: %d domains, %d active objects, %d reached from the body\n",
              body->GetNbDomains(), cx->GetCircleCount(),
              cx->Down(ZYLCXTopology::ScanAll, ZYLCXTopology::ActionPlain, nullptr, nullptr));
}

// A wire of three edges (a 3-4-5 segment, a quarter circle of radius 2 and
// a segment of 4): its vertices by rank, the tangents along it and at its
// ends, and its length.
void WireTour() {
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = factory.CreateBody();
  const ZYLMathPoint corners[4] = {{0, 0, 0}, {3, 4, 0}, {5, 6, 0}, {9, 6, 0}};
  ZYLCXVertex* vertices[4] = {};
  for (int i = 0; i < 4; ++i) {
    vertices[i] = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
    vertices[i]->SetPoint(factory.CreateCartesianPoint(corners[i]));
  }
  ZYLCurve* curves[3] = {
      factory.CreateLine(corners[0], corners[1]),
      factory.CreateCircle(ZYLMathPoint(3, 6, 0), ZYLMathVector(0, -1, 0), ZYLMathVector(1, 0, 0), 2.0,
                           ZYLCrvLimits(0, ZYLPIBY2)),
      factory.CreateLine(corners[2], corners[3])};
  auto* wire = dynamic_cast<ZYLCXWire*>(body->CreateWire()->GetImpl());
  double length = 0;
  for (int i = 0; i < 3; ++i) {
    ZYLEdge* itf = body->CreateEdge();
    itf->AddBoundingCell(vertices[i]->GetCellInterface(), 1, nullptr);
    itf->AddBoundingCell(vertices[i + 1]->GetCellInterface(), -1, nullptr);
    auto* edge = dynamic_cast<ZYLCXEdge*>(itf->GetImpl());
    ZYLSimCurve* curve = factory.CreateSimCurve(curves[i]);
    edge->SetCurve(curve, 1);
    const ZYLCrvLimits& limits = curve->GetLimits();
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(limits.GetLow())),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(limits.GetHigh())));
    wire->InsertEdgeImpl(edge, 0, 1, 1);
    ZYLMathVector tangent;
    edge->EvalTangent(ZYLCrvParam(limits.GetLow()), tangent, 1);
    std::printf("%sedge %d: length %.6f, unit tangent at its start (%.3f, %.3f, %.3f)\n", i ? "" : "\n", i + 1,
                edge->CalcLength(), tangent.GetX(), tangent.GetY(), tangent.GetZ());
    length += edge->CalcLength();
  }
  for (int rank = 0; rank <= 3; ++rank) {
    ZYLMathPoint at;
    wire->GetVertex(rank)->EstimateCenter(at);
    std::printf("vertex %d of the wire: (%g, %g, %g)\n", rank, at.GetX(), at.GetY(), at.GetZ());
  }
  ZYLCXVertex* start = nullptr;
  ZYLCXVertex* end = nullptr;
  ZYLMathVector startTangent, endTangent;
  wire->GetExtremities(&start, &end, &startTangent, &endTangent);
  std::printf("ends: vertex %d with tangent (%g, %g, %g), vertex %d with tangent (%g, %g, %g)\n",
              wire->GetVertexRank(start), startTangent.GetX(), startTangent.GetY(), startTangent.GetZ(),
              wire->GetVertexRank(end), endTangent.GetX(), endTangent.GetY(), endTangent.GetZ());
  std::printf("length of the wire: %.6f (5 + pi + 4 = %.6f)\n", length, 9 + ZYLPI);
  wire->ClearRing();  // its uses hold points of the factory's container
}

// A text copied to the clipboard by another program and pasted here: the
// engine builds a temporary text object from the clipboard's memory.
void ClipboardTour() {
  ZYLFormat::OpenSession();
  ZYLFormat* text = TextBindNativeFormat();
  auto* copied = new ZYLTextTempo();
  ZYLUnicodeString words("copied words");
  copied->SetText(words);
  ZYLOpenClipboard();
  ZYLSetClipboard(copied, text);
  ZYLCloseClipboard();
  std::printf("\nclipboard holds the copied object itself: %s\n", ZYLGetClipboard(text) == copied ? "yes" : "no");
  // Another program's data object replaces the engine's on the clipboard.
  ZYLListValZYLBaseUnknown_var objects;
  objects.Append(ZYLBaseUnknown_var(copied));
  ZYLListPtrZYLFormat formats;
  formats.Append(text);
  auto* other = new IMyDataObjectCLE(objects, formats);
  other->AddRef();
  OleSetClipboard(other);
  other->Release();
  ZYLIText_var pasted(ZYLGetClipboard(text));
  std::printf("pasted text: \"%s\" (a new object: %s)\n", pasted ? pasted->Text().ConvertToChar() : "",
              pasted && pasted.Get()->GetImpl() != copied ? "yes" : "no");
  pasted = NULL_var;
  copied->Release();
  ZYLOpenClipboard();
  ZYLCloseClipboard();
  ZYLFormat::CloseSession();
}

// Prints a container and the containers under it, indented.
void PrintContainers(ZYLBaseUnknown* iContainer, int iDepth) {
  ZYLIStream_var streamed(iContainer);
  auto* text = streamed ? dynamic_cast<SampleTextCont*>(streamed->GetImpl(1)) : nullptr;
  std::printf("  %*s%s%s%s%s\n", 2 * iDepth, "", iContainer->GetImpl(0)->IsA(), text ? " \"" : "",
              text ? text->_text.c_str() : "", text ? "\"" : "");
  ZYLIContainer_var container(iContainer);
  ZYLMembersHolder members(container ? container->ListMembers("ZYLIContainer") : nullptr);
  for (uint32_t i = 0; members && i < members->length(); ++i) PrintContainers((*members)[i], iDepth + 1);
}

// A document whose containers live in a model of the previous-generation
// database, saved with SaveDoc and loaded back with LoadDoc into a fresh
// document of a fresh session.
void ContainerTreeTour() {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zyl_sample_tree_" + std::to_string(::getpid()) + ".SampleMODoc"))
          .string();
  ZYLMOExtTestPlugIn plugIn;  // writes the model into the document's file
  // The sample's container types, defined in each session (a session ends
  // with its late types).
  auto defineTypes = [] {
    ZYLObject::DefType("SampleRootCont", "ZYLContainer");
    ZYLObject::DefType("SampleTextCont", "ZYLContainer");
  };
  ZYLSession* session = nullptr;
  Create_Session("container session", session);
  defineTypes();
  ZYLDocument* document = ZYLDocument::Create("SampleMODoc", "");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer("SampleRootCont", nullptr, 1, nullptr);
  document->AddContainerToDocument(root);
  auto textContainer = [](ZYLMOPlug* iFather, const char* iText) {
    ZYLMOPlug* plug = ZYLMOPlug::CreateContainer("SampleTextCont", iFather, 1, nullptr);
    dynamic_cast<SampleTextCont*>(ZYLIStream_var(plug)->GetImpl(1))->_text = iText;
    return plug;
  };
  textContainer(root, "the body of the part");
  ZYLMOPlug* sketches = ZYLMOPlug::CreateContainer("SampleRootCont", root, 1, nullptr);
  textContainer(sketches, "a sketch");
  textContainer(sketches, "another sketch");
  // Every document of this kind has a compound container for its
  // applicative containers (none here).
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  std::printf("\ncontainer tree saved:\n");
  PrintContainers(root, 0);
  std::printf("SaveDoc(%s): %d\n", path.c_str(), SaveDoc(path.c_str(), document));
  DeleteZYLMOModel(document);
  Delete_Session("container session");

  Create_Session("container reading session", session);
  defineTypes();
  ZYLDocument* fresh = ZYLDocument::Create("SampleMODoc", "");
  std::printf("LoadDoc in a fresh session: %d\ncontainer tree loaded:\n", LoadDoc(path.c_str(), fresh));
  ZYLBaseUnknown_var loaded(fresh->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  if (loaded) PrintContainers(loaded, 0);
  loaded = NULL_var;
  DeleteZYLMOModel(fresh);
  Delete_Session("container reading session");
  std::filesystem::remove(path);
}

}  // namespace

int main() {
  ZYLSession* session = nullptr;
  Create_Session("sample session", session);
  std::printf("session \"%s\" created\n", session->Get_Id_Session());

  ZYLIDocLifeEvents_var life(session);
  ZYLCallbackManager* manager = life->GetCallbackManager();
  for (const char* event : {life->GetCreateDocumentNotification(), life->GetInitializeDocumentNotification(),
                            life->GetRemoveDocumentNotification()})
    manager->AddCallback(event, &Show);

  ZYLDocument* part = nullptr;
  ZYLDocument* assembly = nullptr;
  std::printf("New(\"ZYLPart\"): %s\n", Status(ZYLDocumentServices::New("ZYLPart", part)));
  std::printf("New(\"asm\"):     %s\n", Status(ZYLDocumentServices::New("asm", assembly)));

  ZYLIDocModificationEvents_var modifications(part);
  modifications->GetCallbackManager()->AddCallback(modifications->GetNameModificationNotification(), &Show);
  part->storageName("/parts/Shaft.ZYLPart");

  ZYLDocument* found = nullptr;
  HRESULT status = ZYLDocumentServices::GetDocumentInSession("/parts/Shaft.ZYLPart", found);
  std::printf("GetDocumentInSession(/parts/Shaft.ZYLPart): %s, same document: %s\n", Status(status),
              found == part ? "yes" : "no");
  std::printf("GetDocumentInSession(ZYLPart1.ZYLPart):     %s\n",
              Status(ZYLDocumentServices::GetDocumentInSession("ZYLPart1.ZYLPart", found)));

  ZYLLockDocument(*part);
  std::printf("Remove(locked part): %s\n", Status(ZYLDocumentServices::Remove(part)));
  ZYLUnLockDocument(*part);  // the last lock closes the document
  std::printf("documents in session after unlock: %d\n", ListDocuments()->Size());
  std::printf("Remove(assembly): %s\n", Status(ZYLDocumentServices::Remove(assembly)));
  std::printf("documents in session: %d\n", ListDocuments()->Size());

  Delete_Session("sample session");
  std::printf("session deleted\n");

  StoredDocumentTour();
  LinkTour();
  TopologyTour();
  WireTour();
  CubeTour();
  PlateTour();
  ClipboardTour();
  ContainerTreeTour();
  FeatureTour();
  PartFileTour();
  CopyPasteTour();
  LinksTour();
  SchemaContainerTour();
  return 0;
}
