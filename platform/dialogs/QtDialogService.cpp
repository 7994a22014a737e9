/*
 * Shows the dialogs with Qt Widgets and turns their results into the service's own answers. Each
 * modal call first puts a PointerCursor on the stack, so the pointer is ordinary while the dialog
 * runs and the earlier one returns on every way out.
 */
#include "platform/dialogs/QtDialogService.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace talus::dialogs {

namespace {
QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
// While a box or dialog is open the pointer is the ordinary one, also when a run's wait cursor
// is on (the user answers it); the wait cursor comes back when it closes.
class PointerCursor
{
public:
    // Remembers whether an override was present at construction, so the destructor pops only what
    // this object pushed.
    PointerCursor() : m_lifted(QGuiApplication::overrideCursor() != nullptr)
    {
        // Qt stacks override cursors: the arrow goes on top of the wait cursor, and one restore
        // uncovers it again.
        if (m_lifted)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~PointerCursor()
    {
        if (m_lifted)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore a second time and take away the run's own cursor.
    PointerCursor(const PointerCursor&) = delete;
    PointerCursor& operator=(const PointerCursor&) = delete;

private:
    bool m_lifted;
};
} // namespace

Answer QtDialogService::message(MessageKind kind, const QString& text, Buttons buttons,
                                const QString& title)
{
    // The library's texts break lines with CR LF; a label wants LF alone.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Declared before the box, so it is destroyed after it and the wait cursor returns only once
    // the box is gone.
    const PointerCursor pointer;
    QMessageBox box(iconOf(kind), title.isEmpty() ? defaultTitle(kind) : title, shown,
                    QMessageBox::NoButton, QApplication::activeWindow());
    // With a single button there is nothing to tell apart, so closing the box by any means counts
    // as Ok.
    if (buttons == Buttons::Ok) {
        box.addButton(buttonText(Answer::Ok), QMessageBox::AcceptRole);
        box.exec();
        return Answer::Ok;
    }
    QPushButton* yes = box.addButton(buttonText(Answer::Yes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(buttonText(Answer::No), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape and the window's close button then count as No, although Enter defaults to Yes.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

void QtDialogService::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

bool QtDialogService::printDialog(QPrinter& printer, QWidget* parent)
{
    const PointerCursor pointer;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString QtDialogService::saveFileName(QWidget* parent, const QString& defaultSuffix)
{
    const PointerCursor pointer;
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // Cancelling and an empty selection both give the empty name that callers read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace talus::dialogs
