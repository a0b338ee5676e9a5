/*
 * Builds a bar with a definition tree above two text fields, and mirrors each field's text in a
 * string member. InitTree creates the model and has to run before the tree can show anything;
 * until then RebuildTree only stores the tree. A check's result enters through ShowResult, which
 * sends the game name to its field by way of UpdateData and the tree to the model by way of
 * RebuildTree. Key presses and right clicks on the tree pass through eventFilter and leave the bar
 * as signals, so the commands themselves are carried out by whoever is connected to them.
 */
#include "browser/TreeDialogBar.h"

#include "browser/DefinitionTreeModel.h"
#include "browser/TreeViewState.h"
#include "language/ScriptCheck.h"
#include "resources/Commands.h"
#include "scripttext/ScriptText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The width follows the font: an X that is 8 pixels wide gives a button of 8 + 16 = 24 pixels.
QPushButton* MakeClearButton(QWidget* parent, const QString& whatsThis) {
    auto* button = new QPushButton(QStringLiteral("X"), parent);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("X")) + 16);
    button->setWhatsThis(whatsThis);
    return button;
}

} // namespace

CTreeDialogBar::CTreeDialogBar(QWidget* parent) : QWidget(parent) {
    setWindowTitle(tr("Class / Entity View"));
    BuildControls();
}

// View and model are both children of the bar and are deleted later, by the base class destructor.
// Detaching the model first means that the view no longer depends on it while the two go.
CTreeDialogBar::~CTreeDialogBar() {
    if (m_pTreeCtrl)
        m_pTreeCtrl->setModel(nullptr);
}

void CTreeDialogBar::BuildControls() {
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("barTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));

    m_pTreeCtrl = new QTreeView(this);
    m_pTreeCtrl->setObjectName(QStringLiteral("treeControl"));
    m_pTreeCtrl->setAccessibleName(windowTitle()); // the caption above it names it
    m_pTreeCtrl->setHeaderHidden(true);
    m_pTreeCtrl->setRootIsDecorated(false); // no lines or button at the top level
    // Lets the view take one row's height for all rows instead of measuring each, which matters
    // with very large trees. It holds only as long as all rows are equally high.
    m_pTreeCtrl->setUniformRowHeights(true);
    m_pTreeCtrl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTreeCtrl->setWhatsThis(tr("The classes and entities of the last check, under the game "
                                 "name. Select one and press G to go to its statement, or L to "
                                 "use its name as the base class of new statements."));

    auto* baseLabel = new QLabel(tr("Base Class Name"), this);
    m_pBaseClassField = new QLineEdit(this);
    m_pBaseClassField->setObjectName(QStringLiteral("baseClassField"));
    m_pBaseClassField->setWhatsThis(
        tr("The base class that new entity and class statements name."));
    baseLabel->setBuddy(m_pBaseClassField); // screen readers name the field by its label
    m_pClearBaseClass = MakeClearButton(this, tr("Empties the Base Class Name field."));
    m_pClearBaseClass->setObjectName(QStringLiteral("clearBaseClass"));

    auto* gameLabel = new QLabel(tr("Game Name"), this);
    m_pGameNameField = new QLineEdit(this);
    m_pGameNameField->setObjectName(QStringLiteral("gameNameField"));
    m_pGameNameField->setWhatsThis(tr("The game that new statements name. A $DefNames statement "
                                      "sets it when the script is checked."));
    gameLabel->setBuddy(m_pGameNameField);
    m_pClearGameName = MakeClearButton(this, tr("Empties the Game Name field."));
    m_pClearGameName->setObjectName(QStringLiteral("clearGameName"));

    auto* baseRow = new QHBoxLayout;
    baseRow->addWidget(m_pBaseClassField);
    baseRow->addWidget(m_pClearBaseClass);
    auto* gameRow = new QHBoxLayout;
    gameRow->addWidget(m_pGameNameField);
    gameRow->addWidget(m_pClearGameName);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    // The stretch of 1 gives the tree the spare height; the labels and fields below keep their
    // own.
    layout->addWidget(m_pTreeCtrl, 1);
    layout->addWidget(baseLabel);
    layout->addLayout(baseRow);
    layout->addWidget(gameLabel);
    layout->addLayout(gameRow);
    setMinimumWidth(180);
    setMaximumWidth(260);

    connect(m_pClearBaseClass, &QPushButton::clicked, this, &CTreeDialogBar::OnClearBaseClassName);
    connect(m_pClearGameName, &QPushButton::clicked, this, &CTreeDialogBar::OnClearGameName);
}

// A second call changes nothing, because the model then exists already. The filter goes on both
// the control and its viewport: Qt delivers key presses to the view itself, but mouse and context
// menu events to the viewport inside it.
bool CTreeDialogBar::InitTree() {
    if (m_pModel == nullptr) {
        m_pModel = new DefinitionTreeModel(this);
        m_pTreeCtrl->setModel(m_pModel);
        m_pTreeCtrl->installEventFilter(this);
        m_pTreeCtrl->viewport()->installEventFilter(this);
    }
    return true;
}

void CTreeDialogBar::EnableControls(bool enable) {
    m_pTreeCtrl->setEnabled(enable);
    m_pBaseClassField->setEnabled(enable);
    m_pGameNameField->setEnabled(enable);
}

void CTreeDialogBar::ResetForParse() {
    if (m_pModel)
        m_pModel->Clear();
}

void CTreeDialogBar::ShowResult(const CheckResult& result) {
    // A check that recorded no game name leaves the name from before in place.
    if (result.gameNameRecorded) {
        m_strGameName = result.gameName;
        UpdateData(false);
    }
    RebuildTree(result.tree);
}

// Capture has to come before ShowResult, which replaces the tree and shows the new root closed.
// The state keeps names rather than nodes, so it outlives the old tree. Without a model there is
// no view state to keep, and the plain ShowResult is enough.
void CTreeDialogBar::ShowResultKeepingView(const CheckResult& result) {
    if (m_pModel == nullptr) {
        ShowResult(result);
        return;
    }
    const CTreeViewState state = CTreeViewState::Capture(*m_pTreeCtrl, *m_pModel);
    ShowResult(result);
    state.Restore(*m_pTreeCtrl, *m_pModel);
}

// The bar keeps a share in the tree besides the model's. That is why ResetForParse, which clears
// the model alone, leaves LastTree usable.
void CTreeDialogBar::RebuildTree(std::shared_ptr<const DefinitionTree> tree) {
    m_pTree = std::move(tree);
    if (m_pModel)
        m_pModel->ShowTree(m_pTree);
}

// The node belongs to the tree on show, so the pointer must not be kept beyond the next result.
const DefinitionNode* CTreeDialogBar::FindSelectedDefinition() const {
    if (m_pModel == nullptr)
        return nullptr;
    const QModelIndexList selected = m_pTreeCtrl->selectionModel()->selectedIndexes();
    // The item itself, not the first node that happens to share its name.
    return selected.isEmpty() ? nullptr : m_pModel->NodeAt(selected.first());
}

void CTreeDialogBar::LoadInfo() {
    const DefinitionNode* node = FindSelectedDefinition();
    if (node == nullptr || node->Parent() == nullptr) // nothing, or the game's root item
        return;
    // Classes and entities are treated alike here: whichever is selected lends its name.
    m_strBaseClassName = node->m_strName;
    UpdateData(false);
}

// Typing into a field does not touch the members, as no handler is connected to it. The text is
// fetched here, at the moment a caller asks for it.
std::string CTreeDialogBar::GetBaseClassName() {
    UpdateData(true);
    return m_strBaseClassName;
}

std::string CTreeDialogBar::GetGameName() {
    UpdateData(true);
    return m_strGameName;
}

void CTreeDialogBar::OnClearBaseClassName() {
    m_strBaseClassName.clear();
    UpdateData(false);
}

void CTreeDialogBar::OnClearGameName() {
    m_strGameName.clear();
    UpdateData(false);
}

// This is the border between the two kinds of text: the fields hold Qt strings and the members
// hold the script's bytes, so each direction has its own conversion.
void CTreeDialogBar::UpdateData(bool fromFields) {
    if (fromFields) {
        m_strBaseClassName = ToScriptString(m_pBaseClassField->text());
        m_strGameName = ToScriptString(m_pGameNameField->text());
    } else {
        m_pBaseClassField->setText(FromScriptBytes(m_strBaseClassName));
        m_pGameNameField->setText(FromScriptBytes(m_strGameName));
    }
}

// Returning true ends an event here, while false lets it go on to the tree.
bool CTreeDialogBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pTreeCtrl && event->type() == QEvent::KeyPress) {
        // The letter still reaches the tree's own search by typed letters afterwards.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Modifiers are not looked at, so g and Shift+G count alike.
        if (key == Qt::Key_G)
            emit goToEntryRequested();
        else if (key == Qt::Key_L)
            emit loadInfoRequested();
        return false;
    }
    if (watched == m_pTreeCtrl->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // The commands act on the item selected before: the click selects nothing.
            ShowTreeMenu(press->globalPosition().toPoint());
            // Were the press passed on, the view would select the item under the pointer.
            return true;
        }
    }
    // The menu has already opened on the press. The separate context menu event for the same click
    // stops here, so that it cannot travel up to a parent and open another menu.
    if (watched == m_pTreeCtrl->viewport() && event->type() == QEvent::ContextMenu)
        return true;
    return QWidget::eventFilter(watched, event);
}

// The two actions emit the same signals as the L and G keys, so a listener needs one connection
// per command. The menu can live on the stack because exec returns only once it is closed. With
// the pointer at x = 500 and a menu 120 wide, its left edge is put at 380.
void CTreeDialogBar::ShowTreeMenu(const QPoint& globalPosition) {
    QMenu menu(tr("Commands"), this);
    QAction* goToEntry = menu.addAction(Command(ID_GO_TO_ENTRY).Caption());
    QAction* loadInfo = menu.addAction(Command(ID_LOAD_INFO).Caption());
    connect(goToEntry, &QAction::triggered, this, &CTreeDialogBar::goToEntryRequested);
    connect(loadInfo, &QAction::triggered, this, &CTreeDialogBar::loadInfoRequested);
    // The menu's right edge stands at the pointer.
    menu.exec(globalPosition - QPoint(menu.sizeHint().width(), 0));
}
