#pragma once

#include "lsp/CheckedDocument.h"
#include "lsp/TextDocument.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The documents the client has open, when each is due for its next check, and the result
// of its last check.
//
// A change puts the check off until the document has been quiet for the settle time, so
// that typing does not check every keystroke. A result is handed out for publishing only
// while its version is still the document's version.
class OpenDocuments {
public:
    using Clock = std::chrono::steady_clock;

    explicit OpenDocuments(Clock::duration settle) : m_settle(settle) {}

    void Open(std::string uri, int version, std::string text, Clock::time_point now);
    // False when the document is not open.
    bool Change(const std::string& uri, int version, std::vector<TextChange> changes,
                Clock::time_point now);
    bool Close(const std::string& uri);
    bool IsOpen(const std::string& uri) const { return m_documents.contains(uri); }
    // The open documents, in no particular order.
    std::vector<std::string> Uris() const;

    // When the next check is due, or nothing when none is waiting.
    std::optional<Clock::time_point> NextCheckDue() const;
    // Checks every document whose quiet period has ended by `now`.
    void RunDueChecks(Clock::time_point now);

    // The check of the document's current version, run now if it has not been; null when
    // the document is not open.
    std::shared_ptr<const CheckedDocument> CheckedNow(const std::string& uri);
    // The last check, whatever version it was of; null when there was none.
    std::shared_ptr<const CheckedDocument> LastChecked(const std::string& uri) const;
    // The text of the document's current version; null when it is not open.
    std::shared_ptr<const TextSnapshot> CurrentText(const std::string& uri) const;

    struct Finished {
        std::string uri;
        std::shared_ptr<const CheckedDocument> checked;
    };
    // Checks not published yet whose version is still current; each is handed out once.
    std::vector<Finished> TakeUnpublished();

private:
    struct Entry {
        TextDocument document;
        std::optional<Clock::time_point> checkDue;
        std::shared_ptr<const CheckedDocument> checked;
        bool unpublished = false;
    };
    void Check(Entry& entry);

    Clock::duration m_settle;
    std::unordered_map<std::string, Entry> m_documents;
};
