/*
 * Shows a laid-out report one page at a time, with paging, zoom and fit-to-width tools, and prints
 * it or exports it as PDF. PageView paints the current page by asking the viewer for its report,
 * layout, page and zoom. The viewer holds that state, and every change goes through updateView,
 * which refreshes the buttons and labels and resizes the page widget to the scaled sheet so the
 * scroll area follows. Printing sends the chosen pages through a PrintSpool and export writes a
 * PDF file. Both show page progress, stop without a message when cancelled, and report failures
 * through fail().
 */
#include "ReportViewer.h"

#include "PageProgress.h"
#include "PrintSpool.h"
#include "ReportPainter.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Msg.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace report {

// The sheet of the current page on a grey ground.
class PageView : public QWidget
{
public:
    // Grey margin around the sheet in pixels; the shadow adds 3 more at right and bottom, which is
    // why sizes elsewhere add 2 × kBorder + 3.
    static constexpr int kBorder = 12;

    PageView(const ReportViewer &viewer, QWidget *parent) : QWidget(parent), m_viewer(viewer) {}

    // Pixels per layout unit: zoom times the widget's logical dots per inch over report units per
    // inch. E.g. zoom 1.5 on a 96-dpi screen gives 144 / kUnitsPerInch.
    double scale() const { return m_viewer.zoom() * logicalDpiX() / kUnitsPerInch; }
    QSize sheetSize() const
    {
        const QSizeF s = m_viewer.layout().pageSize * scale();
        return QSize(qRound(s.width()), qRound(s.height()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const QRect sheet(QPoint(kBorder, kBorder), sheetSize());
        // The darker copy, offset by 3 pixels, is drawn first, so the white sheet covers all of it
        // but a strip at the right and bottom.
        p.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(sheet, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // After this translation and scale, paintPage draws in layout units from the sheet's
        // corner.
        p.translate(sheet.topLeft());
        p.scale(scale(), scale());
        paintPage(p, m_viewer.report(), m_viewer.layout(), m_viewer.currentPage());
    }

private:
    const ReportViewer &m_viewer;
};

} // namespace report

namespace {

const double kMinZoom = 0.25, kMaxZoom = 4.0, kZoomStep = 1.25;

QString suggestedFileName(const QString &title)
{
    QString name = title.trimmed();
    for (QChar &c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return (name.isEmpty() ? QStringLiteral("报表") : name) + QStringLiteral(".pdf");
}

} // namespace

ReportViewer::ReportViewer(Report report, report::Layout layout, QWidget *parent)
    : QWidget(parent), m_report(std::move(report)), m_layout(std::move(layout))
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    auto *tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("ViewerToolBar"));
    tools->setLayout(bar);

    m_first = addButton("cmd_First", QStringLiteral("首页"));
    m_previous = addButton("cmd_Previous", QStringLiteral("上一页"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lbl_Page"));
    m_next = addButton("cmd_Next", QStringLiteral("下一页"));
    m_last = addButton("cmd_Last", QStringLiteral("末页"));
    QToolButton *zoomOut = addButton("cmd_ZoomOut", QStringLiteral("缩小"));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("lbl_Zoom"));
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000%")));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    QToolButton *zoomIn = addButton("cmd_ZoomIn", QStringLiteral("放大"));
    QToolButton *fit = addButton("cmd_FitWidth", QStringLiteral("页宽"));
    QToolButton *print = addButton("cmd_Print", QStringLiteral("打印"));
    QToolButton *pdf = addButton("cmd_ExportPdf", QStringLiteral("导出PDF"));

    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_pageLabel, m_next, m_last})
        bar->addWidget(w);
    bar->addSpacing(16);
    for (QWidget *w : std::initializer_list<QWidget *>{zoomOut, m_zoomLabel, zoomIn, fit})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addStretch();

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("PageArea"));
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setBackgroundRole(QPalette::Dark);
    // The page widget holds a reference to this viewer and reads its state on each paint, so the
    // viewer must outlive it.
    m_view = new report::PageView(*this, m_area);
    m_area->setWidget(m_view);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(tools);
    box->addWidget(m_area, 1);

    // Page requests are passed on unchecked; setCurrentPage clamps them to the report's pages.
    connect(m_first, &QToolButton::clicked, this, [this] { setCurrentPage(0); });
    connect(m_previous, &QToolButton::clicked, this, [this] { setCurrentPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setCurrentPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { setCurrentPage(m_layout.pageCount - 1); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { setZoom(m_zoom / kZoomStep); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { setZoom(m_zoom * kZoomStep); });
    connect(fit, &QToolButton::clicked, this, &ReportViewer::fitWidth);
    connect(print, &QToolButton::clicked, this, &ReportViewer::print);
    connect(pdf, &QToolButton::clicked, this, &ReportViewer::exportPdf);
    // The shortcuts stay active on the first and last page; clamping in setCurrentPage keeps Page
    // Up on page 0 and Page Down on the last page.
    auto *pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(pageUp, &QShortcut::activated, this, [this] { setCurrentPage(m_page - 1); });
    auto *pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(pageDown, &QShortcut::activated, this, [this] { setCurrentPage(m_page + 1); });

    // Starts in fit-to-width mode; this call also makes the first updateView.
    fitWidth();
}

QToolButton *ReportViewer::addButton(const char *name, const QString &text)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void ReportViewer::setCurrentPage(int page)
{
    m_page = std::clamp(page, 0, m_layout.pageCount - 1);
    // Each page change shows the new page from its top.
    m_area->verticalScrollBar()->setValue(0);
    updateView();
}

void ReportViewer::setZoom(double zoom)
{
    // An explicit zoom leaves fit-to-width mode, so later resizes keep it.
    m_fitWidth = false;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    updateView();
}

void ReportViewer::fitWidth()
{
    m_fitWidth = true;
    // The sheet's width in pixels at zoom 1.
    const double sheet = m_layout.pageSize.width() * m_view->logicalDpiX() / report::kUnitsPerInch;
    // A sheet fitted to the width is taller than the area: leave room for
    // the vertical scroll bar.
    const int room = m_area->maximumViewportSize().width() - m_area->verticalScrollBar()->sizeHint().width()
                     - 2 * report::PageView::kBorder - 3;
    // E.g. 800 pixels of room for a sheet 1000 pixels wide at zoom 1 gives zoom 0.8; the result is
    // held between 25% and 400%.
    m_zoom = std::clamp(room / sheet, kMinZoom, kMaxZoom);
    updateView();
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only in fit-to-width mode does a resize change the zoom.
    if (m_fitWidth)
        fitWidth();
}

void ReportViewer::updateView()
{
    const int last = m_layout.pageCount - 1;
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < last);
    m_last->setEnabled(m_page < last);
    m_pageLabel->setText(m_layout.pageText(m_page));
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
    // Sizing the page widget to the sheet plus its border and shadow lets the scroll area show
    // scroll bars when the sheet is larger than the viewport.
    m_view->resize(m_view->sheetSize() + QSize(2, 2) * report::PageView::kBorder + QSize(3, 3));
    m_view->update();
}

void ReportViewer::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.title);
    QPrintDialog dialog(&printer, this);
    // The dialog numbers pages from 1; the viewer numbers them from 0.
    dialog.setMinMax(1, m_layout.pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    // Set before the dialog so it opens on the report's page setup; set again below, after the
    // dialog, over whatever was chosen there.
    printer.setPageLayout(m_layout.pageLayout());
    if (modal::exec(&dialog) != QDialog::Accepted)
        return;
    int first = 0, last = m_layout.pageCount - 1;
    // A page range is clipped to the report: pages 3 to 9 of a 5-page report print indexes 2 to 4.
    // A range wholly past the end leaves first above last, which counts as a failure below.
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(printer.fromPage(), 1) - 1;
        last = std::min(printer.toPage(), m_layout.pageCount) - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // Chosen through the PrintCurrentPage option offered in the dialog: only the page on
        // screen is printed.
        first = last = m_page;
    }
    // Printed as previewed: A4 in the report's orientation, from the corner.
    printer.setFullPage(true);
    printer.setPageLayout(m_layout.pageLayout());
    PrintSpool spool(printer);
    QString reason;
    // Nothing is drawn unless the spool opened, so no page reaches the printer's queue directly.
    bool ok = spool.open(&reason);
    if (ok) {
        PageProgress progress(this, QStringLiteral("打印"), QStringLiteral("打印"), last - first + 1);
        // A printer left in its error state also counts as failure, even when every page was
        // drawn.
        ok = first <= last && report::renderPages(printer, m_report, m_layout, first, last, progress.pageDone())
             && printer.printerState() != QPrinter::Error;
        // On cancel no error is shown and deliver is never called.
        if (progress.cancelled())
            return; // the pages drawn so far go with the spool
    }
    // deliver runs only after every chosen page was drawn; reason carries the spool's or the
    // queue's explanation when one was given.
    if (!ok || !spool.deliver(&reason)) {
        const QString text = QStringLiteral("无法打印到“%1”。").arg(msg::quotedPath(spool.target()));
        fail(reason.isEmpty() ? text : text + QLatin1Char('\n') + reason);
    }
}

void ReportViewer::exportPdf()
{
    QString file = filedialog::saveFileName(this, QStringLiteral("导出PDF"), suggestedFileName(m_report.title),
                                            QStringLiteral("PDF 文件 (*.pdf)"));
    if (file.isEmpty())
        return;
    // A name without a pdf suffix, in any letter case, gets .pdf appended: "report" becomes
    // "report.pdf", "report.PDF" is kept.
    if (QFileInfo(file).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        file += QStringLiteral(".pdf");
    bool ok = false;
    {
        PageProgress progress(this, QStringLiteral("导出PDF"), QStringLiteral("导出"), m_layout.pageCount);
        ok = report::writePdf(file, m_report, m_layout, progress.pageDone());
        if (progress.cancelled())
            return;
    }
    if (!ok)
        fail(QStringLiteral("无法写入文件“%1”。").arg(msg::quotedPath(QDir::toNativeSeparators(file))));
}

// Shows the message as an error, then emits failed(); both print and exportPdf end here on
// failure.
void ReportViewer::fail(const QString &reason)
{
    msg::error(this, reason);
    emit failed();
}
