#pragma once

#include <QString>
#include <QTemporaryFile>

class QPrinter;

// Where a print goes while its pages are drawn: a spool file of its own,
// made in the temporary folder and known there by no name, handed on only
// once every page is drawn. A print to a printer queue goes to the queue
// (CUPS) with the job options chosen in the print dialog; a print to a file
// replaces that file whole (QSaveFile). A print stopped half-way, cancelled
// or failed, thus sends nothing to the printer and leaves the file as it
// was: what was drawn goes with the spool.
//
// QPrinter::abort() cannot do this on a queue: Qt's CUPS engine cannot take
// a job back, and sends whatever was drawn as soon as the painter ends.
class PrintSpool
{
public:
    // Takes over where the printer, as the print dialog set it up, sends
    // its pages.
    explicit PrintSpool(QPrinter &printer);

    // The queue or the file the print goes to, as the operator knows it.
    QString target() const;
    // Makes the spool and points the printer at it; before the painting
    // begins. False, with the reason, when no spool can be made: nothing
    // may be drawn then, or the printer would send it to its queue itself.
    bool open(QString *reason);
    // Hands the complete print on. False, with the queue's reason when it
    // gives one, when the queue or the file does not take it.
    bool deliver(QString *reason);

private:
    QPrinter &m_printer;
    const QString m_file; // the file printed to, or empty
    QTemporaryFile m_spool;
    QString m_pages; // the spool's path while it is open
};
