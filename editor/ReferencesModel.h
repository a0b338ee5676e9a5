#pragma once

#include <QAbstractListModel>
#include <QPointer>

#include <utility>
#include <vector>

class QTextDocument;

// The places a name is written at, as rows "Line N: the line's text", each made only when a
// view shows it: a class named by 10,000 statements lists at once.
class ReferencesModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Each place is the characters [first, second) of `document`.
    using Place = std::pair<int, int>;

    explicit ReferencesModel(QObject* parent = nullptr);

    void SetPlaces(QTextDocument* document, std::vector<Place> places);
    Place PlaceAt(int row) const { return m_places[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QPointer<QTextDocument> m_document;
    std::vector<Place> m_places;
};
