#include "platform/AboutDlg.h"

#include "resources/Version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(QStringLiteral("About Varnel"));

    auto* pIcon = new QLabel(this);
    pIcon->setPixmap(QPixmap(QStringLiteral(":/icons/hicolor/48x48/apps/varnel.png")));
    auto* pText = new QLabel(QStringLiteral("Varnel Version " VARNEL_VERSION), this);
    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(pIcon, 0, Qt::AlignTop);
    pLayout->addWidget(pText, 1, Qt::AlignTop);
    pLayout->addWidget(pOk, 0, Qt::AlignTop);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}
