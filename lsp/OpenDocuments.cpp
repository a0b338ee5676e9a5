/*
 * Keeps one entry per open document and moves it through a cycle: opening or changing it sets a
 * due time, a check stores a result and clears that time, and the result then waits to be taken
 * for publishing. A check can run because its time has come or because a caller needs a current
 * result at once. Whether a result is current is decided by comparing the address of its text with
 * that of the document's snapshot.
 */
#include "lsp/OpenDocuments.h"

void OpenDocuments::Open(std::string uri, int version, std::string text, Clock::time_point now) {
    // The document gets its own `uri` before the next statement moves the string into the map key.
    // Opening a URI that is already open replaces the whole entry, its last check included.
    TextDocument document(uri, version, std::move(text));
    m_documents.insert_or_assign(std::move(uri),
                                 Entry{std::move(document), now + m_settle, nullptr, false});
}

bool OpenDocuments::Change(const std::string& uri, int version, std::vector<TextChange> changes,
                           Clock::time_point now) {
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return false;
    found->second.document.Apply(std::move(changes), version);
    // Each change restarts the wait. The earlier result stays in the entry, so LastChecked can
    // still return it.
    found->second.checkDue = now + m_settle;
    return true;
}

bool OpenDocuments::Close(const std::string& uri) {
    return m_documents.erase(uri) > 0;
}

std::vector<std::string> OpenDocuments::Uris() const {
    std::vector<std::string> uris;
    uris.reserve(m_documents.size());
    for (const auto& [uri, entry] : m_documents)
        uris.push_back(uri);
    return uris;
}

std::optional<OpenDocuments::Clock::time_point> OpenDocuments::NextCheckDue() const {
    std::optional<Clock::time_point> next;
    for (const auto& [uri, entry] : m_documents)
        if (entry.checkDue && (!next || *entry.checkDue < *next))
            next = entry.checkDue;
    return next;
}

void OpenDocuments::RunDueChecks(Clock::time_point now) {
    for (auto& [uri, entry] : m_documents)
        if (entry.checkDue && *entry.checkDue <= now)
            Check(entry);
}

void OpenDocuments::Check(Entry& entry) {
    entry.checked = std::make_shared<const CheckedDocument>(entry.document.Snapshot(),
                                                            entry.document.Version());
    entry.checkDue.reset();
    entry.unpublished = true;
}

std::shared_ptr<const CheckedDocument> OpenDocuments::CheckedNow(const std::string& uri) {
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return nullptr;
    Entry& entry = found->second;
    // Check also clears the due time, so a check forced here is not repeated by RunDueChecks
    // unless the document changes again.
    if (!entry.checked || &entry.checked->Text() != entry.document.Snapshot().get())
        Check(entry);
    return entry.checked;
}

std::shared_ptr<const CheckedDocument> OpenDocuments::LastChecked(const std::string& uri) const {
    const auto found = m_documents.find(uri);
    return found == m_documents.end() ? nullptr : found->second.checked;
}

std::shared_ptr<const TextSnapshot> OpenDocuments::CurrentText(const std::string& uri) const {
    const auto found = m_documents.find(uri);
    return found == m_documents.end() ? nullptr : found->second.document.Snapshot();
}

std::vector<OpenDocuments::Finished> OpenDocuments::TakeUnpublished() {
    std::vector<Finished> finished;
    for (auto& [uri, entry] : m_documents) {
        if (!entry.unpublished)
            continue;
        // The flag is cleared even for an outdated result, which is thereby dropped. `checked` is
        // not null here, because only Check sets the flag, after storing a result.
        entry.unpublished = false;
        if (&entry.checked->Text() == entry.document.Snapshot().get())
            finished.push_back({uri, entry.checked});
    }
    return finished;
}
