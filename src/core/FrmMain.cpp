/*
 * The program's main window: a navigation bar on the left picks a list, a grid beside it shows
 * that list, and menus, a toolbar and a three-panel status bar act on it. A click on a navigation
 * item becomes a code (group * 100 + item); navigate stores that code in AppState.navCode, reads
 * the list into AppState.listRs and formats the grid. The add, modify and preview actions read
 * navCode when they fire, and use it to pick an editor or print window from the WindowRegistry.
 * Editors run modally, and the list is read again after each one. Print and settings windows are
 * kept by name in m_shared, so asking again raises the open window instead of making a second.
 */
#include "FrmMain.h"

#include "AppState.h"
#include "FrmLogin.h"
#include "GenFunc.h"
#include "ListCatalog.h"
#include "Settings.h"
#include "platform/grid/TextGrid.h"
#include "platform/ini/IniFile.h"
#include "platform/nav/NavigationBar.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Msg.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Creates an action owned by owner and named for lookup by objectName; the toolbar's short caption
// is set only when iconText is given.
QAction *makeAction(QObject *owner, const char *name, const QString &text, const QString &iconText = QString())
{
    auto *a = new QAction(text, owner);
    a->setObjectName(QString::fromLatin1(name));
    if (!iconText.isEmpty())
        a->setIconText(iconText);
    return a;
}

// A bold, centred, sunken heading of fixed height (300 twips), used above the navigation bar and
// above the list grid.
QLabel *captionBox(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setFixedHeight(twips(300));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

FrmMain::FrmMain(AppState &state, const WindowRegistry &registry, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_registry(registry)
{
    setObjectName(QStringLiteral("FrmMain"));
    const QString ini = state.setupIni();
    // The bill background colour is read from section userset, with DefaultBillColor passed as the
    // value for the read to fall back on.
    m_state.billBColor = billColorSetting(
        ini::read(ini, QStringLiteral("userset"), QStringLiteral("BillBColor"), QString::fromLatin1(DefaultBillColor)));
    m_state.appTitle = ini::read(ini, QStringLiteral("Title"), QStringLiteral("AppTitle")).trimmed();
    setWindowTitle(m_state.appTitle);
    setMinimumSize(twips(6000), twips(4000));

    auto *central = new QWidget(this);
    m_navCaption = captionBox(QStringLiteral("导 航 条"), "txt_Navigation", central);
    m_listTitle = captionBox(QString(), "txt_List", central);
    m_nav = new NavigationBar(central);
    m_nav->setObjectName(QStringLiteral("Navigation"));
    // The bar and its caption get the same fixed width, so the caption sits exactly over the bar
    // in column 0.
    m_nav->setFixedWidth(twips(1880));
    m_navCaption->setFixedWidth(twips(1880));
    m_grid = new TextGrid(central);
    m_grid->setObjectName(QStringLiteral("Grd"));
    // The rows 修改记录 or a double click would open show white on black.
    m_grid->setRowSelection(true);
    m_grid->setSelectionColors(Qt::black, Qt::white);
    auto *layout = new QGridLayout(central);
    layout->setContentsMargins(2, 4, 8, 4);
    layout->setHorizontalSpacing(2);
    layout->setVerticalSpacing(2);
    layout->addWidget(m_navCaption, 0, 0);
    layout->addWidget(m_listTitle, 0, 1);
    layout->addWidget(m_nav, 1, 0);
    layout->addWidget(m_grid, 1, 1);
    // Only grid column 1 and row 1 stretch, so the list grid takes all extra space while the
    // captions and the navigation column keep their fixed sizes.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    setCentralWidget(central);

    buildActions();
    buildMenus();
    buildToolBar();
    statusBar()->setObjectName(QStringLiteral("SBar"));
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        m_panels[i]->setAlignment(Qt::AlignCenter);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(m_panels[i]);
    }
    // Filled once here so the panels have text before the first resize refreshes them.
    updateStatusBar();

    // For example, item 3 of group 6 gives code 603, which showList treats as the restore-free
    // backup command; every other code selects a list spec.
    connect(m_nav, &NavigationBar::itemClicked, this, [this](int group, int item) { navigate(group * 100 + item); });
    connect(m_grid, &TextGrid::doubleClicked, this, [this] {
        // A double click only acts while modify is enabled, so an empty list, a failed read, a
        // report, or list 602 for a non-administrator opens nothing.
        if (m_modify->isEnabled())
            m_modify->trigger();
    });
    connect(m_grid, &TextGrid::rightButtonReleased, this, [this](const QPoint &pos) { m_editMenu->popup(pos); });

    buildNavigation();
    // Selects item 1 of group 1, code 101 by the group * 100 + item rule, as the starting list.
    m_nav->clickItem(1, 1);
    m_state.idByte = idByteSetting(ini::read(ini, QStringLiteral("UserSet"), QStringLiteral("IDByte")));
}

void FrmMain::buildActions()
{
    m_export = makeAction(this, "F_Out", QStringLiteral("导出"));
    m_exit = makeAction(this, "F_Exit", QStringLiteral("退出(&X)"), QStringLiteral("退出"));
    m_exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_add = makeAction(this, "E_Add", QStringLiteral("新增记录(&N)..."), QStringLiteral("新增记录"));
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_add->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    m_modify = makeAction(this, "E_Modify", QStringLiteral("修改记录..."), QStringLiteral("修改记录"));
    m_modify->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_delete = makeAction(this, "E_Del", QStringLiteral("删除记录"), QStringLiteral("删除记录"));
    m_delete->setShortcut(QKeySequence(Qt::Key_Delete));
    m_delete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_delete->setEnabled(false);
    m_preview = makeAction(this, "F_PrintPreview", QStringLiteral("打印预览(&V)"), QStringLiteral("打印预览"));
    m_preview->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_billColor = makeAction(this, "W_BillBColor", QStringLiteral("单据颜色..."));
    m_password = makeAction(this, "F_ChangePassword", QStringLiteral("修改用户密码..."));
    m_company = makeAction(this, "W_UseCom", QStringLiteral("本单位名称"));
    m_help = makeAction(this, "H_Help", QStringLiteral("系统帮助"));
    m_help->setShortcut(QKeySequence(Qt::Key_F1));
    m_about = makeAction(this, "H_About", QStringLiteral("关于(&A)"));

    // Exit goes through close(), so closeEvent's confirmation and log entry apply to the menu, the
    // toolbar and the window's own close button alike.
    connect(m_exit, &QAction::triggered, this, &QWidget::close);
    // Each handler reads navCode when it fires, so it acts on whatever list is shown at that
    // moment, not on the list shown at construction.
    connect(m_add, &QAction::triggered, this, [this] { addRecord(m_state.navCode); });
    connect(m_modify, &QAction::triggered, this, [this] { modifyRecord(m_state.navCode); });
    connect(m_preview, &QAction::triggered, this, [this] { printList(m_state.navCode); });
    connect(m_billColor, &QAction::triggered, this, [this] { showShared(QStringLiteral("FrmBillBColor")); });
    connect(m_password, &QAction::triggered, this, [this] { runModal(QStringLiteral("FrmChangePassword")); });
    connect(m_company, &QAction::triggered, this, [this] { showShared(QStringLiteral("FrmComName")); });
    connect(m_help, &QAction::triggered, this, &FrmMain::showHelp);
    connect(m_about, &QAction::triggered, this, [this] { runModal(QStringLiteral("FrmAbout")); });
}

void FrmMain::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("File"));
    file->addAction(m_export);
    file->addSeparator()->setObjectName(QStringLiteral("F_3"));
    file->addAction(m_exit);

    m_editMenu = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    m_editMenu->setObjectName(QStringLiteral("Edit"));
    m_editMenu->addAction(m_add);
    m_editMenu->addAction(m_modify);
    m_editMenu->addAction(m_delete);
    m_editMenu->addSeparator()->setObjectName(QStringLiteral("F_2"));
    m_editMenu->addAction(m_preview);

    QMenu *window = menuBar()->addMenu(QStringLiteral("配置(&W)"));
    window->setObjectName(QStringLiteral("Window"));
    window->addAction(m_billColor);
    window->addSeparator()->setObjectName(QStringLiteral("W_1"));
    window->addAction(m_password);
    window->addSeparator()->setObjectName(QStringLiteral("W_2"));
    window->addAction(m_company);

    QMenu *help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("Help"));
    help->addAction(m_help);
    help->addSeparator()->setObjectName(QStringLiteral("H_1"));
    help->addAction(m_about);
}

void FrmMain::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("TBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->addAction(m_exit);
    bar->addSeparator();
    bar->addAction(m_preview);
    bar->addSeparator();
    bar->addAction(m_add);
    bar->addAction(m_modify);
    bar->addAction(m_delete);
}

void FrmMain::buildNavigation()
{
    // Groups and items are added in the order navigationGroups gives them, and each item's caption
    // comes from its list spec.
    for (const NavGroup &g : navigationGroups()) {
        const int group = m_nav->addGroup(g.caption);
        for (int code : g.codes)
            m_nav->addItem(group, listSpec(code)->caption);
    }
    m_nav->setCurrentGroup(1);
}

void FrmMain::updateStatusBar()
{
    // Refreshed only on resize and after a repeated sign-in, so the time panel shows when it was
    // last refreshed, not a running clock.
    m_panels[0]->setText(QStringLiteral("恒远软件工作室"));
    m_panels[1]->setText(QStringLiteral("当前操作员：") + m_state.currentOperatorName.trimmed());
    m_panels[2]->setText(QStringLiteral("当前时间：")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void FrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    updateStatusBar();
}

void FrmMain::navigate(int code)
{
    // The code is stored before the list is read, so actions triggered later target this list even
    // if reading it fails.
    m_state.navCode = code;
    showList(code);
    formatGrid(code);
}

void FrmMain::showList(int code)
{
    // Add and modify are re-enabled on every call, so each restriction below applies only to the
    // list now being shown.
    m_grid->clear();
    m_add->setEnabled(true);
    m_modify->setEnabled(true);
    const ListSpec *list = listSpec(code);
    if (!list)
        return;
    // A command entry runs its command and returns with the grid cleared and the previous title
    // left in place.
    if (list->kind == ListSpec::Action) {
        switch (code) {
        case 601: signInAgain(); break;
        case 603: runModal(QStringLiteral("FrmBackup")); break;
        case 604: runModal(QStringLiteral("FrmRestore")); break;
        case 606: showHelp(); break;
        }
        return;
    }
    m_listTitle->setText(list->title);
    // On list 602, a user who is not an administrator can neither add nor modify.
    if (code == 602 && !m_state.isAdministrator()) {
        m_add->setEnabled(false);
        m_modify->setEnabled(false);
    }
    // The list shown before is freed before the next one is read.
    m_state.listRs.reset();
    // The previous list's error text is cleared, so a failure reported earlier never sticks to
    // this list.
    m_state.listFailure.clear();
    try {
        WaitCursor wait; // a summary of many lines takes a while
        m_state.listRs = readList(m_state.db, *list);
    } catch (const DbError &e) {
        // On failure an empty table replaces the result, so listRs stays non-null for formatGrid;
        // modify is turned off, add only for reports, and the grid stays cleared because bind is
        // skipped.
        m_state.listRs = std::make_shared<const ResultTable>();
        m_state.listFailure = e.text();
        m_modify->setEnabled(false);
        if (list->kind == ListSpec::Report)
            m_add->setEnabled(false);
        msg::error(this, QStringLiteral("无法显示%1：\n%2").arg(list->title, e.text()));
        return;
    }
    // An empty list can still be added to, but has no row to modify.
    if (m_state.listRs->isEmpty())
        m_modify->setEnabled(false);
    m_grid->bind(m_state.listRs);
    if (list->kind == ListSpec::Report) {
        m_add->setEnabled(false);
        m_modify->setEnabled(false);
    }
    // Column 0 becomes the row-number column, which is why formatGrid treats data from grid column
    // 1, and why result column c - 1 maps to grid column c.
    m_grid->setTextMatrix(0, 0, QStringLiteral("行号"));
    m_grid->numberRows();
}

void FrmMain::formatGrid(int code)
{
    for (int c = 0; c < m_grid->cols(); ++c)
        m_grid->setColAlignment(c, 1);
    m_grid->setFixedAlignment(4);
    const ListSpec *list = listSpec(code);
    // Command entries keep only the alignment set above.
    if (!list || list->kind == ListSpec::Action)
        return;
    // Codes and numbers whole; free text up to a readable width, whole in
    // its tooltip.
    for (int c = 1; c < m_grid->cols(); ++c) {
        // For example, grid column 3 is whole-width when 3 is in codeColumns or result column 2
        // holds numbers; otherwise it is capped.
        const bool whole = list->codeColumns.contains(c) || (m_state.listRs && m_state.listRs->holdsNumbers(c - 1));
        m_grid->setColFit(c, whole ? ColFit::Whole : ColFit::Capped);
    }
    // Non-administrators on list 602 get hiddenOperatorWidths in place of the spec's widths. The
    // loop stops at the shorter of the widths and the columns, so a width list of either length is
    // accepted.
    const QVector<int> widths = (code == 602 && !m_state.isAdministrator()) ? hiddenOperatorWidths() : list->widths;
    for (int c = 0; c < widths.size() && c < m_grid->cols(); ++c)
        m_grid->setColWidth(c, widths[c]);
}

void FrmMain::addRecord(int code)
{
    openEditor(code, 1, QString());
}

void FrmMain::modifyRecord(int code)
{
    // The record id is taken from grid column 1 of the current row, the first data column after
    // the row numbers.
    openEditor(code, 2, m_grid->textMatrix(m_grid->row(), 1));
}

void FrmMain::openEditor(int code, int editMode, const QString &id)
{
    // The mode goes into AppState before the window is made, so the window can read it while it is
    // built.
    m_state.editMode = editMode;
    if (const WindowRegistry::Editor *e = m_registry.editor(code)) {
        QDialog *dlg = e->make(m_state, id, this);
        // A window that is a LoadableWindow is shown only if load() returns true; other windows
        // are shown directly. The dialog is deleted in every case, including when it is null.
        auto *loadable = dynamic_cast<LoadableWindow *>(dlg);
        if (dlg && (!loadable || loadable->load()))
            modal::exec(dlg);
        delete dlg;
    }
    // Whatever the editor did, the list shows the table as it now is.
    showList(code);
    formatGrid(code);
}

void FrmMain::printList(int code)
{
    const WindowRegistry::ListPrint *p = m_registry.listPrint(code);
    if (!p)
        return;
    // Only one print window is kept per name; asking again raises the open window.
    if (QWidget *open = m_shared.value(p->name)) {
        open->raise();
        open->activateWindow();
        return;
    }
    QWidget *w = p->make(m_state);
    if (!w)
        return;
    // Deleted by Qt when the user closes it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    m_shared.insert(p->name, w);
    w->showMaximized();
}

void FrmMain::signInAgain()
{
    FrmLogin login(m_state, FrmLogin::Mode::SignInAgain, this);
    // Only an accepted re-sign-in refreshes the panels, so they name the new operator.
    if (modal::exec(&login) == QDialog::Accepted)
        updateStatusBar();
}

void FrmMain::runModal(const QString &windowName)
{
    const WindowRegistry::WindowFactory *make = m_registry.window(windowName);
    if (!make)
        return;
    // The window is made with this main window as its parent. It is shown modally only if it is a
    // QDialog, and deleted afterwards either way.
    QWidget *w = (*make)(m_state, this);
    if (auto *dlg = qobject_cast<QDialog *>(w))
        modal::exec(dlg);
    delete w;
}

void FrmMain::showShared(const QString &windowName)
{
    if (QWidget *open = m_shared.value(windowName)) {
        open->raise();
        open->activateWindow();
        return;
    }
    const WindowRegistry::WindowFactory *make = m_registry.window(windowName);
    if (!make)
        return;
    // Shared windows have no parent, so they are separate top-level windows; closeEvent closes
    // them when the program ends.
    QWidget *w = (*make)(m_state, nullptr);
    if (!w)
        return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    m_shared.insert(windowName, w);
    w->show();
}

void FrmMain::showHelp()
{
    msg::critical(this, QStringLiteral("系统提示"), QStringLiteral("未找到帮助文件！"));
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // The question and the log entry happen once; after the exit is confirmed, a later close goes
    // straight to closing the other windows.
    if (!m_exitConfirmed) {
        if (!msg::yesNo(this, QStringLiteral("系统提示"), QStringLiteral("真的要退出本系统？"))) {
            event->ignore();
            return;
        }
        try {
            // A failure to write the exit log is shown but does not stop the exit.
            writeOperatorLog(m_state.db, m_state.currentOperatorID, QDateTime::currentDateTime(),
                             QStringLiteral("退出系统"));
        } catch (const DbError &e) {
            msg::error(this, e.text());
        }
        m_exitConfirmed = true;
    }
    // The program ends with its main window: the previews and settings
    // windows go with it.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // This window is skipped so that closing the others does not re-enter this handler.
        if (w != this && w->isVisible())
            w->close();
    }
    event->accept();
}
