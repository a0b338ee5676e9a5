/*
 * Builds the box as one row of icon, version text and button; Qt's parent links own the widgets
 * and delete them with the dialog.
 */
#include "platform/AboutDlg.h"

#include "resources/Version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Varnel"));

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/hicolor/48x48/apps/varnel.png")));
    auto* text = new QLabel(tr("Varnel Version %1").arg(QStringLiteral(VARNEL_VERSION)), this);
    auto* ok = new QPushButton(tr("OK"), this);
    // Lets Enter press the button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    layout->addWidget(ok, 0, Qt::AlignTop);
    // Holds the dialog at the layout's preferred size, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
