/*
 * Rows hold character positions fixed by SetPlaces, while their text is read from the live
 * document, so edits made afterwards can shift what a row shows.
 */
#include "editor/ReferencesModel.h"

#include <QTextBlock>
#include <QTextDocument>

ReferencesModel::ReferencesModel(QObject* parent) : QAbstractListModel(parent) {}

void ReferencesModel::SetPlaces(QTextDocument* document, std::vector<Place> places) {
    beginResetModel();
    m_document = document;
    m_places = std::move(places);
    endResetModel();
}

int ReferencesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_places.size());
}

QVariant ReferencesModel::data(const QModelIndex& index, int role) const {
    // The QPointer turns null when the document is deleted; rows then stay but are blank.
    if (role != Qt::DisplayRole || !index.isValid() || !m_document)
        return {};
    const QTextBlock block = m_document->findBlock(PlaceAt(index.row()).first);
    return tr("Line %1: %2").arg(block.blockNumber() + 1).arg(block.text().trimmed());
}
