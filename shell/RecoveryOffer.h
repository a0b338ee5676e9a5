#pragma once

class DocumentWindows;
class QWidget;
class RecoveryStore;

// At the start: when Varnels that have ended left unsaved text behind, asks what to do with
// it (CRecoveryDlg) and does it. Recovered scripts open as modified documents whose copies
// this Varnel keeps from then on; a copy cut short opens with what it holds and a warning;
// one that cannot be read is named and left where it is.
void OfferRecovery(RecoveryStore& store, DocumentWindows& documents, QWidget* parent);
