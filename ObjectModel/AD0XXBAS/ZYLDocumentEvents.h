// Sending document notifications: from the session (life events) and from
// the document itself (modification events).
#ifndef ZYLDocumentEvents_h
#define ZYLDocumentEvents_h

class ZYLDocument;

enum class ZYLDocLifeEvent { Create, Initialize, Remove };
enum class ZYLDocModificationEvent { LinkAddition, LinkDeletion, NameModification, EditorModification };

// Sends the life notification of the document, published by the session;
// nothing when there is no session or it publishes no such events.
void ZYLSendDocumentLifeEvent(ZYLDocLifeEvent iEvent, ZYLDocument* iDocument);
// Sends a modification notification published by iPublisher about
// iDocument; the names are used by NameModification only.
void ZYLSendDocumentModificationEvent(ZYLDocModificationEvent iEvent, ZYLDocument* iPublisher, ZYLDocument* iDocument,
                                      const char* iOldName = nullptr, const char* iNewName = nullptr);

#endif
