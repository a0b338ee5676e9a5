#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// What the two wizards share: the user picks an item, fills in up to four labelled fields
// and presses Finish, and the dialog composes one statement for the script view to insert.
// A subclass names the items, fills the texts of an item and builds the statement.
class CWizardDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFieldCount = 4;

    // The statement built by Finish, as 8-bit script text; empty unless Finish was pressed.
    std::string GetResult() const { return m_strResult; }

protected:
    CWizardDlg(const QString& title, const QStringList& items, QWidget* parent);

    // Sets m_strDescription, m_strLabel and m_strParam for the item at `index` (0..3).
    virtual void SetItemTexts(int index) = 0;
    virtual std::string BuildResult(int index,
                                    const std::array<std::string, kFieldCount>& values) const = 0;
    // Whether choosing an item puts the keyboard focus into the first field.
    virtual bool MovesFocusToFirstField() const = 0;

    QListWidget* m_listItems = nullptr;
    QString m_strDescription;
    std::array<QString, kFieldCount> m_strLabel;
    std::array<QString, kFieldCount> m_strParam;
    std::string m_strResult;

private slots:
    void OnSelchangeItemList();
    void OnFinish();

private:
    void CreateControls(const QStringList& items);
    QWidget* CreateParameterGroup();
    void OnInitDialog();
    void UpdateData(bool saveAndValidate);
    void ShowFields();
    int SelectedIndex() const;
    void RestoreSelection();

    int m_chosenItem = -1;
    QLabel* m_descriptionLabel = nullptr;
    std::array<QLabel*, kFieldCount> m_fieldLabels{};
    std::array<QLineEdit*, kFieldCount> m_fields{};
    QPushButton* m_finishButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
