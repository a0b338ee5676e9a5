#include "editor/DocumentCheck.h"

#include "editor/LiveChecker.h"
#include "editor/VarnelDoc.h"

#include <QTextDocument>

DocumentCheck* DocumentCheck::Of(CVarnelDoc* document) {
    auto* check = document->findChild<DocumentCheck*>(QString(), Qt::FindDirectChildrenOnly);
    return check ? check : new DocumentCheck(document);
}

// A script shown cut short is not the script on screen: typing checks only the text that is.
// The check while typing goes on after errors, so that every failing statement is marked at
// once; opening and Verify stop at the first error, as their console says.
DocumentCheck::DocumentCheck(CVarnelDoc* document)
    : QObject(document), m_document(document),
      m_live(new LiveChecker(
          document->TextDocument(),
          [this]() -> std::optional<CheckOptions> {
              if (!m_verifiable || m_document->IsShownCut())
                  return std::nullopt;
              CheckOptions options =
                  OptionsForNextCheck(m_last ? m_last->result.gameName : std::string());
              options.recoverFromErrors = true;
              return options;
          },
          this)) {
    qRegisterMetaType<CheckOutcomePtr>();
    connect(m_live, &LiveChecker::checked, this, &DocumentCheck::Publish);
}

CheckOutcomePtr DocumentCheck::CheckNow(CheckOrigin origin, const QObject* requester,
                                        const std::string& gameNameFallback) {
    const CheckOptions options = OptionsForNextCheck(gameNameFallback);
    const std::string& script = m_document->ScriptBytes();
    auto outcome = std::make_shared<CheckOutcome>();
    outcome->origin = origin;
    outcome->requester = requester;
    outcome->result = CheckScript(script, options);
    outcome->markers = std::make_shared<const CheckMarkers>(outcome->result.diagnostics, script);
    CheckOutcomePtr shared = std::move(outcome);
    m_lastOpenOrVerify = shared;
    Publish(shared);
    return shared;
}

CheckOptions DocumentCheck::OptionsForNextCheck(const std::string& gameNameFallback) const {
    CheckOptions options;
    options.gameNameFallback = gameNameFallback;
    if (m_last) {
        const DefinitionTree& tree = *m_last->result.tree;
        options.previousRootGame = tree.RootGame();
        options.previousRootLine = tree.Root().m_nLine;
    }
    return options;
}

void DocumentCheck::Publish(CheckOutcomePtr outcome) {
    m_last = outcome;
    emit checked(std::move(outcome));
}

void DocumentCheck::SetCheckWhileTyping(bool on) {
    if (on == m_live->IsEnabled())
        return;
    m_live->SetEnabled(on);
    emit checkWhileTypingChanged(on);
    if (on)
        m_live->CheckNow(); // the text may have changed while it was off
}

bool DocumentCheck::IsCheckingWhileTyping() const {
    return m_live->IsEnabled();
}
