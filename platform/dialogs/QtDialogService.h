#pragma once

#include "platform/dialogs/DialogService.h"

namespace talus::dialogs {

// Message boxes, clipboard and print dialog of Qt Widgets.
class QtDialogService : public DialogService
{
public:
    Answer message(MessageKind kind, const QString& text, Buttons buttons,
                   const QString& title = {}) override;
    void setClipboardText(const QString& text) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
    QString saveFileName(QWidget* parent, const QString& defaultSuffix) override;
};

} // namespace talus::dialogs
